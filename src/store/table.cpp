/*
 * Puts the public table interface in front of a TableImpl, which joins a RecordFile with its tag
 * list. Each factory builds the records, fills the tag list and moves to the top before handing
 * the table out. After that, calls go to the TableImpl or through it to the records or tags, and
 * access by field name first turns the name into a position. BulkAppend drives the bulk calls of
 * the same TableImpl, with a flag that tells its destructor whether the run is still open.
 */
#include "store/table.h"

#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/tableimpl.h"
#include "store/tablepaths.h"

namespace kelvara::store {

namespace {

std::unique_ptr<TableImpl> withTags(std::unique_ptr<RecordFile> records, const QString& tagPath) {
    return std::make_unique<TableImpl>(std::move(records), tagPath);
}

} // namespace

Table::Table(std::unique_ptr<TableImpl> impl) : impl_(std::move(impl)) {}

// Defined here because table.h only declares TableImpl, and the unique_ptr needs the complete type
// to delete it.
Table::~Table() = default;

std::unique_ptr<Table> Table::open(const QString& dbfPath, OpenMode mode) {
    auto impl = withTags(RecordFile::open(dbfPath, mode), tablepaths::tagFile(dbfPath));
    impl->tags().load();
    impl->goTop();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Table>(new Table(std::move(impl)));
}

std::unique_ptr<Table> Table::create(const QString& dbfPath, const FieldList& fields,
                                     const TagList& tags) {
    auto impl = withTags(RecordFile::create(dbfPath, fields, tags), tablepaths::tagFile(dbfPath));
    impl->tags().setInitial(tags);
    impl->goTop();
    return std::unique_ptr<Table>(new Table(std::move(impl)));
}

std::unique_ptr<Table> Table::memory(const FieldList& fields, const TagList& tags) {
    // A memory table has no tag file, hence the empty path.
    auto impl = withTags(RecordFile::memory(fields), QString());
    impl->tags().setTags(tags);
    impl->goTop();
    return std::unique_ptr<Table>(new Table(std::move(impl)));
}

QString Table::path() const {
    return impl_->records().path();
}
bool Table::isMemory() const {
    return impl_->records().isMemory();
}
bool Table::isExclusive() const {
    return impl_->records().isExclusive();
}
const FieldList& Table::fields() const {
    return impl_->fields();
}
int Table::fieldIndex(const QString& name) const {
    return impl_->fieldIndex(name);
}
const RecordFile& Table::records() const {
    return impl_->records();
}
QString Table::damage() const {
    return impl_->records().damage();
}

int Table::recordCount() const {
    return impl_->records().count();
}
int Table::deletedCount() const {
    const RecordFile& records = impl_->records();
    int deleted = 0;
    // Record numbers start at 1. Each call reads the marks of the whole table, so the cost grows
    // with its size.
    for (int recno = 1; recno <= records.count(); ++recno)
        deleted += records.isDeleted(recno) ? 1 : 0;
    return deleted;
}
bool Table::hasLiveRecords() const {
    const RecordFile& records = impl_->records();
    for (int recno = 1; recno <= records.count(); ++recno)
        if (!records.isDeleted(recno))
            return true;
    return false;
}
bool Table::needsPack() const {
    // The header flag is tested first, so when it is set the scan of all deletion marks is
    // skipped.
    return (impl_->records().header().tableFlags & 0x01) != 0 || deletedCount() > 0;
}

void Table::goTop() {
    impl_->goTop();
}
void Table::goBottom() {
    impl_->goBottom();
}
bool Table::skip(int count) {
    return impl_->skip(count);
}
bool Table::goTo(int recno) {
    return impl_->goTo(recno);
}
bool Table::eof() const {
    return impl_->eof();
}
bool Table::bof() const {
    return impl_->bof();
}
int Table::recNo() const {
    return impl_->recNo();
}

const TagList& Table::tags() const {
    return impl_->tags().tags();
}

void Table::setTags(const TagList& tags) {
    impl_->tags().setTags(tags);
    // An order is a position in the tag list, so after a change the same number may mean another
    // tag or none; the TableImpl has to be told each time the list changes.
    impl_->afterTagsChanged();
}

void Table::dropTags() {
    impl_->tags().drop();
    impl_->afterTagsChanged();
}

void Table::setOrder(int order) {
    impl_->setOrder(order);
}

void Table::setOrder(const QString& tagName) {
    const int order = impl_->tags().orderOf(tagName);
    // Order 0 is also the physical order, so passing it on for an unknown name would silently
    // switch to that instead of reporting the name.
    if (order == 0)
        throw StoreError(QStringLiteral("The table has no index tag \"%1\"").arg(tagName));
    impl_->setOrder(order);
}

int Table::order() const {
    return impl_->order();
}
bool Table::seek(const QVariant& key) {
    return impl_->seek(key);
}

QVariant Table::value(int field) const {
    return impl_->value(field);
}
QByteArrayView Table::stored(int field) const {
    return impl_->stored(field);
}
QVariant Table::value(const QString& name) const {
    return impl_->value(impl_->requireField(name));
}
QString Table::text(const QString& name) const {
    // Conversion follows QVariant: a value that cannot be converted gives an empty string here,
    // and 0, a null date or false in the three methods below, without an error.
    return value(name).toString();
}
double Table::number(const QString& name) const {
    return value(name).toDouble();
}
QDate Table::date(const QString& name) const {
    return value(name).toDate();
}
bool Table::logical(const QString& name) const {
    return value(name).toBool();
}
bool Table::isDeleted() const {
    return impl_->isDeleted();
}

void Table::replace(const QString& name, const QVariant& value) {
    impl_->replace(impl_->requireField(name), value);
}

void Table::replace(int field, const QVariant& value) {
    impl_->replace(field, value);
}
void Table::replaceFields(const QList<std::pair<int, QVariant>>& changes) {
    impl_->replaceFields(changes);
}

void Table::append() {
    // An empty value list stands for a blank record.
    impl_->append({});
}
void Table::append(const QVariantList& values) {
    impl_->append(values);
}
void Table::deleteRecord() {
    impl_->setDeleted(true);
}
void Table::deleteRecords(const QList<int>& recnos) {
    impl_->deleteRecords(recnos);
}
void Table::recall() {
    impl_->setDeleted(false);
}
void Table::recallRecord(int recno) {
    impl_->recallRecord(recno);
}
void Table::pack() {
    // The flag says whether live records are kept: pack() keeps them, zap() keeps none.
    impl_->rewrite(true);
}
void Table::zap() {
    impl_->rewrite(false);
}
void Table::flush() {
    impl_->records().flush();
}

BulkAppend::BulkAppend(Table& table) : table_(table) {
    // If this throws, the destructor does not run, so abandonBulk() is not called for a run that
    // never began. The table is held by reference and must outlive this object.
    table_.impl_->beginBulk();
}

BulkAppend::~BulkAppend() {
    if (open_)
        table_.impl_->abandonBulk();
}

void BulkAppend::append(const QVariantList& values) {
    table_.impl_->appendInBulk(values);
}

std::vector<int> BulkAppend::appendFrom(const Table& source, const QVariantList& overrides) {
    // Takes one record per call, the one the source stands on; the caller moves the source between
    // calls.
    return table_.impl_->appendCopyInBulk(*source.impl_, overrides);
}

bool BulkAppend::copiesAsStored(const Table& source, int field) const {
    return table_.impl_->copiesAsStored(*source.impl_, field);
}

int BulkAppend::finish() {
    // The flag is cleared only after endBulk() returns. If it throws, open_ stays true and the
    // destructor abandons the new records.
    const int appended = table_.impl_->endBulk();
    open_ = false;
    return appended;
}

} // namespace kelvara::store
