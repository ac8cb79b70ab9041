#pragma once

#include "store/field.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace kelvara::store {

class RecordFile;
class TableImpl;

enum class OpenMode { Shared, Exclusive };

// One table: an xBase file pair (.dbf with its .fpt memo file and .cdx tag list) or a memory table
// with the same interface (query results and work data). A table has a current record and an
// active order. Records marked as deleted are invisible to every scan, seek and order; only
// recordCount() counts them. Every change is written through to the file before the call returns.
// Failures throw StoreError.
class Table {
public:
    // Opens an existing table file. Finishes an interrupted file replacement first.
    static std::unique_ptr<Table> open(const QString& dbfPath, OpenMode mode = OpenMode::Shared);
    // Creates a new, empty table file (version 0xF5, code page 1252; .fpt when a field is a memo),
    // replacing any existing one, and opens it exclusively.
    static std::unique_ptr<Table> create(const QString& dbfPath, const FieldList& fields,
                                         const TagList& tags = {});
    // A table in memory only.
    static std::unique_ptr<Table> memory(const FieldList& fields, const TagList& tags = {});

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    QString path() const; // empty for a memory table
    bool isMemory() const;
    bool isExclusive() const;
    const FieldList& fields() const;
    int fieldIndex(const QString& name) const; // -1 when absent; names compare case-insensitively
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // The records as stored, for a pass that reads many of them straight from their bytes, as the
    // dump does; the table's current record and order stay. Valid until the table changes.
    const RecordFile& records() const;

    // Why the table is damaged (naming the file and the fault), or empty when it is sound. A
    // damaged table can be read but is never changed, packed or rewritten.
    QString damage() const;

    // Records, counting those marked as deleted.
    int recordCount() const;
    // Records marked as deleted.
    int deletedCount() const;
    // True when a record is not marked deleted; reads the marks only up to the first such.
    bool hasLiveRecords() const;
    // True when pack() would change the files: a record is marked deleted, or the header points
    // at another program's index file, which a pack stops it doing.
    bool needsPack() const;

    // Navigation in the active order (physical order when the order is 0).
    void goTop();
    void goBottom();
    bool skip(int count = 1); // false when it ran past either end
    bool goTo(int recno);     // physical record number from 1; false when out of range or deleted
    bool eof() const;
    bool bof() const;
    int recNo() const; // physical number of the current record; 0 at eof/bof

    // Index tags in creation order; order n is tags()[n - 1].
    const TagList& tags() const;
    void setTags(const TagList& tags); // replaces the tag list (written to the .cdx file)
    void dropTags();                   // removes every tag and the .cdx file
    void setOrder(int order);          // 0 physical; 1..tags().size()
    void setOrder(const QString& tagName);
    int order() const;
    // Positions on the first live record in the active order whose key starts with the given
    // value (text, number or date). Returns false and moves to eof when there is none.
    bool seek(const QVariant& key);

    // Field values of the current record. Character fields come without trailing blanks, memo
    // fields as their whole text, empty dates as a null QDate, empty numbers as 0.
    QVariant value(int field) const;
    QVariant value(const QString& name) const;
    // The bytes of a field of the current record as the file stores them (a character field with
    // its trailing blanks), for passes that compare raw keys without decoding them; empty when
    // there is no current record. Valid until the table changes.
    QByteArrayView stored(int field) const;
    QString text(const QString& name) const;
    double number(const QString& name) const;
    QDate date(const QString& name) const;
    bool logical(const QString& name) const;
    bool isDeleted() const;

    // Changes to the current record, written through. A text longer than its field is cut; a
    // number that does not fit its width is refused. Text that Windows-1252 cannot hold is refused.
    void replace(const QString& name, const QVariant& value);
    void replace(int field, const QVariant& value);
    // Replaces several fields of the current record as one unit (see RecordEdit): when any value
    // cannot be stored or written, the record stays as it was.
    void replaceFields(const QList<std::pair<int, QVariant>>& changes);
    // Appends a blank record (or one with the given values in field order) and makes it current.
    void append();
    void append(const QVariantList& values);
    void deleteRecord();
    // Marks many records (physical numbers) deleted with one write through to the file; numbers
    // out of range and records already deleted are passed over. The current record stays.
    void deleteRecords(const QList<int>& recnos);
    void recall();
    // Clears the deletion mark of a record (physical number) so that it is live again, written
    // through; the current record and the active order stay. Numbers out of range and live
    // records are passed over.
    void recallRecord(int recno);
    // Removes every record marked as deleted and compacts the memo file (atomic whole-file
    // replace). Needs an exclusive open.
    void pack();
    // Removes every record (atomic whole-file replace). Needs an exclusive open.
    void zap();

    // Flushes the table's files to disk.
    void flush();

private:
    friend class BulkAppend;
    explicit Table(std::unique_ptr<TableImpl> impl);
    std::unique_ptr<TableImpl> impl_;
};

// Appends many records to a table in one go: they are written in large pieces, memo texts first,
// and the header's record count once, by finish(); a crash before leaves the table with its old
// count. Until finish() the table stays where it was and the new records cannot be read; its
// orders are built again when next used. Destroyed unfinished, it forgets the new records.
class BulkAppend {
public:
    explicit BulkAppend(Table& table);
    ~BulkAppend();
    BulkAppend(const BulkAppend&) = delete;
    BulkAppend& operator=(const BulkAppend&) = delete;

    // A record with the given values in field order, as Table::append.
    void append(const QVariantList& values);
    // The source's current record, field by field in position order: fields of the same type and
    // width are copied as stored (memo text too, when the code pages agree), others carried by
    // value; a value the new field cannot hold leaves it empty. Valid overrides, in field order,
    // take the place of the carried values. Returns the positions of the fields left empty.
    std::vector<int> appendFrom(const Table& source, const QVariantList& overrides = {});
    // True when appendFrom() copies the field at this position from the source as stored: the
    // same type, width and decimals, and for text the same code page. Such a field carries its
    // value exactly.
    bool copiesAsStored(const Table& source, int field) const;
    // Writes the rest and the record count, and moves to the last record; returns how many
    // records were appended.
    int finish();

private:
    Table& table_;
    bool open_ = true;
};

// Replaces the table at targetDbf (with its .fpt, and dropping its .cdx) by the table at sourceDbf
// (with its .fpt), as a pair, so that a crash leaves either the old or the new table. Neither table
// may be open. The source files stay where they are.
void replaceTableFiles(const QString& sourceDbf, const QString& targetDbf);

// Gives a closed table's .dbf and (when present) .fpt the names of the table at targetDbf in the
// same folder, as a pair, dropping the target's .cdx and its other memo files: the target is then
// either the old table or the moved one, whatever happens meanwhile.
void moveTableFiles(const QString& sourceDbf, const QString& targetDbf);

// Writes an empty table with the layout of the table at sourceDbf (its header as stored, no
// records, an empty memo file when it has memo fields) in place of the closed table at targetDbf.
// A work table: nothing is flushed, since the table is to be filled and flushed by the caller.
void createEmptyTableLike(const QString& sourceDbf, const QString& targetDbf);

// Copies a table's .dbf and (when present) .fpt to a new name; the copy is complete or absent.
// Refused when any file of the target (.dbf, memo, .cdx) exists: a copy never overwrites.
void copyTableFiles(const QString& sourceDbf, const QString& targetDbf);

// Removes a table's .dbf, .fpt and .cdx when present.
void removeTableFiles(const QString& dbf);

} // namespace kelvara::store
