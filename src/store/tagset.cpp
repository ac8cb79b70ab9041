/*
 * Keeps a table's tags and one order per tag. Loading, setting or dropping tags goes through
 * setInitial, which empties all orders, so tags_ and orders_ have equal length and a tag's 1-based
 * number less one indexes both. An order is filled on first use; record changes are passed only to
 * filled ones, as an empty one reads the records when it is built.
 */
#include "store/tagset.h"

#include "store/diskfile.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/tagfile.h"

#include <QFile>
#include <QFileInfo>

namespace kelvara::store {

TagSet::TagSet(const RecordFile& records, const QString& tagPath)
    : records_(records), path_(tagPath) {}

void TagSet::load() {
    if (path_.isEmpty())
        return;
    tagfile::Contents contents = tagfile::read(path_);
    // A damaged tag file counts as foreign too, yet the tags read from it are still taken over.
    foreign_ = contents.foreign || !contents.damage.isEmpty();
    setInitial(contents.tags);
}

void TagSet::setInitial(const TagList& tags) {
    tags_ = tags;
    reset();
}

void TagSet::setTags(const TagList& tags) {
    refuseWhenDamaged();
    tagfile::validate(tags);
    // Compiled only for the exception a bad expression throws: this comes before the write, so a
    // refused list leaves the file and the built orders unchanged.
    for (const TagDef& tag : tags)
        KeyExpression(tag.expression, records_.columns(), tag.name);
    if (!path_.isEmpty())
        tagfile::write(path_, tags);
    foreign_ = false;
    setInitial(tags);
}

void TagSet::drop() {
    refuseWhenDamaged();
    if (!path_.isEmpty())
        removeFile(path_);
    foreign_ = false;
    setInitial({});
}

// A damaged table's files stay as they are, its tag list among them.
void TagSet::refuseWhenDamaged() const {
    if (!records_.damage().isEmpty())
        throw StoreError(QStringLiteral("Cannot change the tags: %1").arg(records_.damage()));
}

int TagSet::orderOf(const QString& name) const {
    for (int i = 0; i < tags_.size(); ++i)
        if (tags_[i].name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The number must be from 1 to the tag count; the 0 that orderOf gives for an unknown name has no
// slot.
void TagSet::compile(int number) const {
    if (!orders_[number - 1]) {
        const TagDef& tag = tags_[number - 1];
        KeyExpression(tag.expression, records_.columns(), tag.name);
    }
}

TagOrder& TagSet::order(int number) {
    std::unique_ptr<TagOrder>& slot = orders_[number - 1];
    if (!slot) {
        const TagDef& tag = tags_[number - 1];
        auto built =
            std::make_unique<TagOrder>(KeyExpression(tag.expression, records_.columns(), tag.name));
        built->build(records_);
        // Stored only after a complete build, so an exception leaves the slot empty and the next
        // call builds again.
        slot = std::move(built);
    }
    return *slot;
}

void TagSet::appended(int recno) {
    for (auto& order : orders_)
        if (order)
            order->appended(recno, records_.record(recno));
}

void TagSet::changed(int recno) {
    const bool live = !records_.isDeleted(recno);
    for (auto& order : orders_)
        if (order)
            order->changed(recno, records_.record(recno), live);
}

void TagSet::liveChanged(int recno, bool live) {
    for (auto& order : orders_)
        if (order)
            order->setLive(recno, live);
}

void TagSet::reset() {
    orders_.clear();
    orders_.resize(std::size_t(tags_.size()));
}

} // namespace kelvara::store
