/*
 * Declares the class that joins a record file, its tags and one cursor. Callers position the
 * cursor, then read or change the record under it; changes made through here keep the tags in step
 * with the records. The bulk calls belong together: beginBulk(), the appends, then endBulk() or
 * abandonBulk().
 */
#pragma once

#include "store/recordfile.h"
#include "store/tagset.h"

#include <memory>
#include <vector>

namespace kelvara::store {

// The workings behind Table: the records, the tags, and the cursor (current record and active
// order) that moves over them.
class TableImpl {
public:
    TableImpl(std::unique_ptr<RecordFile> records, const QString& tagPath);

    RecordFile& records() { return *records_; }
    const RecordFile& records() const { return *records_; }
    TagSet& tags() { return tags_; }
    const TagSet& tags() const { return tags_; }
    const FieldList& fields() const { return fields_; }
    int fieldIndex(const QString& name) const;
    // The field by name; throws StoreError when the table has none.
    int requireField(const QString& name) const;

    void goTop();
    void goBottom();
    bool skip(int count);
    bool goTo(int recno);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Gives 0 at either end, even if recno_ still holds a number.
    int recNo() const { return onRecord() ? recno_ : 0; }
    void setOrder(int order);
    int order() const { return order_; }
    bool seek(const QVariant& key);
    void afterTagsChanged();

    QVariant value(int field) const;
    QByteArrayView stored(int field) const;
    bool isDeleted() const { return onRecord() && records_->isDeleted(recno_); }
    void replace(int field, const QVariant& value);
    void replaceFields(const QList<std::pair<int, QVariant>>& changes);
    void append(const QVariantList& values);
    void setDeleted(bool deleted);
    void deleteRecords(const QList<int>& recnos);
    void recallRecord(int recno);
    void rewrite(bool keepLive);
    void beginBulk();
    void appendInBulk(const QVariantList& values);
    std::vector<int> appendCopyInBulk(const TableImpl& source, const QVariantList& overrides);
    bool copiesAsStored(const TableImpl& source, int field) const;
    int endBulk();
    void abandonBulk();

private:
    // The one test for a usable current record; reads and writes through the cursor depend on it.
    bool onRecord() const { return !eof_ && !bof_ && recno_ > 0; }
    int requireRecord() const;
    QVariantList byColumn(const QVariantList& values) const;
    void moveTo(int recno);
    void moveToEof();
    bool skipPhysical(int count);
    bool skipOrdered(int count);

    // Must stay declared before tags_, which is constructed from *records_ and destroyed before
    // it.
    std::unique_ptr<RecordFile> records_;
    TagSet tags_;
    FieldList fields_;
    // For each entry of fields_, the index of its column in the record file; the two lists have
    // equal length.
    std::vector<int> columnOf_;
    // 0 for record number order, otherwise a tag number counted from 1.
    int order_ = 0;
    int recno_ = 0;
    // Both flags start true, as for an empty table, until the cursor is first moved.
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace kelvara::store
