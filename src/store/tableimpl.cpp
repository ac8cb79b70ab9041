/*
 * Moves a cursor over a table's live records and passes each change to the records first and to
 * the tags second, since the tags take their keys from the stored records. Movement runs either
 * through record numbers or through the active tag's order; both skip deleted records and end in
 * the same end-of-file and beginning-of-file states. Callers number visible fields, which
 * columnOf_ translates to the record file's columns. Bulk loads and rewrites leave the orders
 * alone while they run and reset them afterwards.
 */
#include "store/tableimpl.h"

#include "store/codepage.h"
#include "store/fieldcodec.h"
#include "store/storeerror.h"

#include <algorithm>

namespace kelvara::store {

TableImpl::TableImpl(std::unique_ptr<RecordFile> records, const QString& tagPath)
    : records_(std::move(records)), tags_(*records_, tagPath) {
    // Hidden columns get no field number. With columns A, hidden, B the fields are A and B, and
    // columnOf_ is {0, 2}.
    const QList<Column>& columns = records_->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].hidden)
            continue;
        fields_.append(columns[i].def);
        columnOf_.push_back(i);
    }
}

// Ignores case and surrounding blanks in the wanted name; returns -1 when no visible field
// matches.
int TableImpl::fieldIndex(const QString& name) const {
    const QString wanted = name.trimmed();
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TableImpl::requireField(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw StoreError(
            QStringLiteral("The table %1 has no field \"%2\"")
                .arg(records_->path().isEmpty() ? QStringLiteral("in memory") : records_->path(),
                     name));
    return index;
}

// Guards the changes made through the cursor: it throws at either end of the table, so no write
// goes to record number 0.
int TableImpl::requireRecord() const {
    if (!onRecord())
        throw StoreError(QStringLiteral("There is no current record to change"));
    return recno_;
}

// Does not check the number; callers pass a record they have already found to exist.
void TableImpl::moveTo(int recno) {
    recno_ = recno;
    eof_ = bof_ = false;
}

void TableImpl::moveToEof() {
    recno_ = 0;
    eof_ = true;
    bof_ = false;
}

// Starts before the first record and steps forward, so deleted records and the active order are
// handled by skip(). When no live record is found, both flags are set, which is how an empty table
// shows.
void TableImpl::goTop() {
    recno_ = 0;
    bof_ = true;
    eof_ = false;
    if (!skip(1))
        eof_ = bof_ = true;
}

void TableImpl::goBottom() {
    moveToEof();
    if (!skip(-1))
        eof_ = bof_ = true;
}

// A count of 0 does not move; it only tells whether the cursor is on a record.
bool TableImpl::skip(int count) {
    if (count == 0)
        return onRecord();
    return order_ == 0 ? skipPhysical(count) : skipOrdered(count);
}

bool TableImpl::skipPhysical(int count) {
    const int total = records_->count();
    // The end counts as total + 1 and the beginning as 0, so one step from either lands on a real
    // record. The end is tested first: with both flags set, the walk starts from the end.
    int at = eof_ ? total + 1 : (bof_ ? 0 : recno_);
    const int step = count > 0 ? 1 : -1;
    for (int left = count > 0 ? count : -count; left > 0; --left) {
        // Deleted records do not use up the count. With 5 records and number 3 deleted, skip(2)
        // from record 2 goes to 4 and then to 5.
        do
            at += step;
        while (at >= 1 && at <= total && records_->isDeleted(at));
        if (at < 1 || at > total)
            break;
    }
    if (at > total) {
        moveToEof();
        return false;
    }
    if (at < 1) {
        recno_ = 0;
        bof_ = true;
        eof_ = false;
        return false;
    }
    if (step > 0)
        records_->passed(at);
    moveTo(at);
    return true;
}

bool TableImpl::skipOrdered(int count) {
    const TagOrder& order = tags_.order(order_);
    // Wider than int, so that adding a large count cannot overflow before the range checks.
    long long at;
    if (eof_) {
        at = order.size();
    } else if (bof_) {
        at = -1;
    } else {
        // For a record missing from the order this is the position of the entry after it. If it
        // belongs between positions 2 and 3, the result is 3: skip(-1) gives 2, and skip(1) gives
        // 3 only because of the decrement below.
        at = order.positionOf(recno_);
        // A current record that left the order (deleted) sits between two entries.
        if (!order.contains(recno_) && count > 0)
            --at;
    }
    at += count;
    if (at >= order.size()) {
        moveToEof();
        return false;
    }
    if (at < 0) {
        recno_ = 0;
        bof_ = true;
        eof_ = false;
        return false;
    }
    moveTo(order.recnoAt(int(at)));
    return true;
}

// A deleted record is refused like a number out of range: the cursor goes to the end and the
// result is false.
bool TableImpl::goTo(int recno) {
    if (recno < 1 || recno > records_->count() || records_->isDeleted(recno)) {
        moveToEof();
        return false;
    }
    moveTo(recno);
    return true;
}

// Order 0 is record number order; 1 and up select a tag. The cursor stays on its record.
void TableImpl::setOrder(int order) {
    if (order < 0 || order > tags_.tags().size())
        throw StoreError(QStringLiteral("The table has no index order %1").arg(order));
    // The order is built when first walked or searched: a table set on its order and moved to a
    // record by number costs no pass over the records.
    if (order > 0)
        tags_.compile(order);
    order_ = order;
}

// Finds the first entry whose key begins with the sought bytes. Among the keys "AA ", "ABC" and
// "AC ", seeking the bytes "AB" gives position 1, which matches. A miss moves to the end of the
// table, not to the nearest key.
bool TableImpl::seek(const QVariant& key) {
    if (order_ == 0)
        throw StoreError(QStringLiteral("A seek needs an index order"));
    const TagOrder& order = tags_.order(order_);
    const std::optional<QByteArray> prefix =
        order.expression().seekPrefix(key, records_->codePage());
    // A key that yields no prefix is treated as a miss.
    const int at = prefix ? order.lowerBound(*prefix) : order.size();
    if (prefix && order.keyStartsWith(at, *prefix)) {
        moveTo(order.recnoAt(at));
        return true;
    }
    moveToEof();
    return false;
}

// Tag numbers may mean other tags after a change to the list, so the cursor falls back to record
// number order.
void TableImpl::afterTagsChanged() {
    order_ = 0;
}

// The view points into the record's own bytes and owns nothing, so it must not be kept across
// changes to the table. Off a record it is empty.
QByteArrayView TableImpl::stored(int field) const {
    if (field < 0 || field >= fields_.size())
        throw StoreError(QStringLiteral("The table has no field number %1").arg(field));
    if (!onRecord())
        return {};
    const Column& c = records_->columns()[columnOf_[field]];
    return QByteArrayView(records_->record(recno_) + c.offset, c.length);
}

QVariant TableImpl::value(int field) const {
    if (field < 0 || field >= fields_.size())
        throw StoreError(QStringLiteral("The table has no field number %1").arg(field));
    // Off a record a field reads as the empty value of its column, but a bad field number still
    // throws.
    if (!onRecord())
        return fieldcodec::emptyValue(records_->columns()[columnOf_[field]]);
    return records_->value(recno_, columnOf_[field]);
}

void TableImpl::replace(int field, const QVariant& value) {
    if (field < 0 || field >= fields_.size())
        throw StoreError(QStringLiteral("The table has no field number %1").arg(field));
    const int recno = requireRecord();
    records_->setValue(recno, columnOf_[field], value);
    // Comes after the write, because the new key is built from the stored record.
    tags_.changed(recno);
}

// Checks all field numbers and the cursor before anything is written, so a bad number changes
// nothing. The tags are told once for the whole set.
void TableImpl::replaceFields(const QList<std::pair<int, QVariant>>& changes) {
    RecordFile::ColumnValues byColumn;
    byColumn.reserve(std::size_t(changes.size()));
    for (const auto& [field, value] : changes) {
        if (field < 0 || field >= fields_.size())
            throw StoreError(QStringLiteral("The table has no field number %1").arg(field));
        byColumn.emplace_back(columnOf_[field], value);
    }
    const int recno = requireRecord();
    records_->setValues(recno, byColumn);
    tags_.changed(recno);
}

// Spreads values given in field order over all columns. With columns A, hidden, B the values {x,
// y} become {x, invalid, y}; fields left out at the end also stay invalid.
QVariantList TableImpl::byColumn(const QVariantList& values) const {
    if (values.size() > fields_.size())
        throw StoreError(QStringLiteral("%1 values given for a table of %2 fields")
                             .arg(values.size())
                             .arg(fields_.size()));
    QVariantList byColumn(records_->columns().size());
    for (int i = 0; i < values.size(); ++i)
        byColumn[columnOf_[i]] = values[i];
    return byColumn;
}

void TableImpl::append(const QVariantList& values) {
    const int recno = records_->append(byColumn(values));
    tags_.appended(recno);
    moveTo(recno);
}

// Leaves the cursor on the record, even once it is deleted. The tags hear only of real changes of
// state, which their count of leaving records relies on.
void TableImpl::setDeleted(bool deleted) {
    const int recno = requireRecord();
    if (records_->isDeleted(recno) == deleted)
        return;
    records_->setDeleted(recno, deleted);
    tags_.liveChanged(recno, !deleted);
}

// Numbers out of range and records already deleted are ignored, and repeats are merged: in a table
// of 50 live records {7, 3, 7, 99} marks 3 and 7. The cursor does not move.
void TableImpl::deleteRecords(const QList<int>& recnos) {
    std::vector<int> marking;
    marking.reserve(std::size_t(recnos.size()));
    for (int recno : recnos)
        if (recno >= 1 && recno <= records_->count() && !records_->isDeleted(recno))
            marking.push_back(recno);
    std::sort(marking.begin(), marking.end());
    marking.erase(std::unique(marking.begin(), marking.end()), marking.end());
    records_->setDeleted(marking);
    for (int recno : marking)
        tags_.liveChanged(recno, false);
}

// Takes a number rather than the cursor, since goTo() refuses deleted records.
void TableImpl::recallRecord(int recno) {
    if (recno < 1 || recno > records_->count() || !records_->isDeleted(recno))
        return;
    records_->setDeleted(recno, false);
    tags_.liveChanged(recno, true);
}

void TableImpl::beginBulk() {
    records_->beginBulk();
}

// Neither the tags nor the cursor follow until endBulk().
void TableImpl::appendInBulk(const QVariantList& values) {
    records_->appendInBulk(byColumn(values));
}

// Copies the source's current record and throws when the source is not on one.
std::vector<int> TableImpl::appendCopyInBulk(const TableImpl& source,
                                             const QVariantList& overrides) {
    return records_->appendCopyInBulk(*source.records_, source.requireRecord(), overrides);
}

// A field number past the end of either table gives false instead of an exception.
bool TableImpl::copiesAsStored(const TableImpl& source, int field) const {
    return field < fields_.size() && field < source.fields_.size() &&
           records_->copiesAsStored(*source.records_, source.columnOf_[std::size_t(field)],
                                    columnOf_[std::size_t(field)]);
}

// The orders are built again from the records when next used: once for the whole load instead
// of one insertion per record.
int TableImpl::endBulk() {
    const int appended = records_->endBulk();
    tags_.reset();
    // Goes to the last record when something was added; otherwise the cursor stays.
    if (appended > 0)
        goTo(records_->count());
    return appended;
}

void TableImpl::abandonBulk() {
    records_->abandonBulk();
    tags_.reset();
}

void TableImpl::rewrite(bool keepLive) {
    records_->rewrite(keepLive);
    // A rewrite may lay the fields out anew (wider memo pointers).
    for (std::size_t i = 0; i < columnOf_.size(); ++i)
        fields_[qsizetype(i)] = records_->columns()[columnOf_[i]].def;
    tags_.reset();
    // The old record number is not carried over. The tags are reset first because goTop() may walk
    // an order.
    goTop();
}

} // namespace kelvara::store
