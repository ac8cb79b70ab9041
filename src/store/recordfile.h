#pragma once

#include "store/dbfheader.h"
#include "store/filemap.h"
#include "store/recordcopyplan.h"
#include "store/table.h"

#include <QByteArray>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace kelvara::store {

class CodePage;
class DiskFile;
class MemoStore;

// A table's records: the header and every record's bytes, and for a file table the .dbf and memo
// file that every change is written through to. A file table's records are the file itself,
// mapped into memory, so opening costs no copy and changes show in the mapping as soon as they are
// written; a memory table keeps them in a buffer. Record numbers start at 1.
class RecordFile {
public:
    // New values by column number.
    using ColumnValues = std::vector<std::pair<int, QVariant>>;

    // Opens a table file, first finishing a change to it that was interrupted. Complete records
    // past the header's count (left by an append that was cut off before its count was written)
    // are counted again when the file may be changed.
    static std::unique_ptr<RecordFile> open(const QString& path, OpenMode mode);
    // Opens a table file only to read it: nothing is written, the records past the header's
    // count stay outside (uncounted() tells how many), and a table whose change was interrupted
    // is refused, since only finishing that change shows its records whole.
    static std::unique_ptr<RecordFile> openForReading(const QString& path);
    // Writes a new, empty table (and its tag list) in place of any existing one.
    static std::unique_ptr<RecordFile> create(const QString& path, const FieldList& fields,
                                              const TagList& tags);
    static std::unique_ptr<RecordFile> memory(const FieldList& fields);
    ~RecordFile();

    const QString& path() const { return path_; }
    bool isMemory() const { return !dbf_; }
    bool isExclusive() const { return exclusive_; }
    const DbfHeader& header() const { return header_; }
    const CodePage& codePage() const { return *codePage_; }
    const QList<Column>& columns() const { return header_.columns; }
    // Why changes are refused (a damaged or read-only file); empty when they are allowed.
    const QString& readOnlyReason() const { return readOnlyReason_; }
    // Why the file is damaged, or empty; a damaged file is read-only and is never rewritten.
    const QString& damage() const { return damage_; }
    // Complete records the file holds past its header's count.
    int uncounted() const { return uncounted_; }
    const MemoStore* memo() const { return memo_.get(); }
    const QString& memoPath() const { return memoPath_; }

    int count() const { return count_; }
    const char* data() const {
        return dbf_ ? map_.data() + header_.headerLength : records_.constData();
    }
    const char* record(int recno) const { return data() + offsetOf(recno); }
    bool isDeleted(int recno) const { return record(recno)[0] == '*'; }
    // Tells that a pass in file order has reached the record: the mapped records some way behind
    // it leave the process's memory (not the file cache), so that a pass over a large table
    // holds no more of it than a few megabytes. A pass that starts again from the top maps
    // them again as it reads them.
    void passed(int recno) const;
    // Lets every mapped record leave the process's memory (not the file cache) at once, for a pass
    // that kept them so as to finish sooner.
    void releaseMapped() const;
    // Lets one of so many equal shares of the mapped records and memo texts leave the process's
    // memory (not the file cache), for a pass on several threads that is done with them: each
    // thread lets its share go, which spares the one thread that would unmap them all at the end.
    void releaseMappedShare(int share, int shares) const;

    QVariant value(int recno, int column) const;
    // The stored bytes of a memo field's text, without a copy where the memo file allows (see
    // MemoStore::bytes); throws StoreError when the pointer or the memo file is damaged.
    QByteArrayView memoBytes(int recno, int column, QByteArray& hold) const;
    // The same for passes on several threads at once that change nothing meanwhile.
    QByteArrayView sharedMemoBytes(int recno, int column, QByteArray& hold) const;
    void setValue(int recno, int column, const QVariant& value);
    // Sets several columns of one record: the values are checked first, the memo texts written
    // next, and the record bytes last in one write, so that a failure leaves the record whole.
    void setValues(int recno, const ColumnValues& values);
    // Appends a record with the given values per column (missing ones blank); returns its number.
    int append(const QVariantList& valuesByColumn);
    void setDeleted(int recno, bool deleted);

    // A bulk append: the records are gathered and written in large pieces, memo texts first, and
    // the header's record count is written once, by endBulk(); a crash before leaves the old
    // count, which the next open accepts. The new records can be read only after endBulk().
    void beginBulk();
    void appendInBulk(const QVariantList& valuesByColumn);
    // Appends a copy of a record of another table, field by field in position order (hidden
    // columns aside). A field of the same type and width is copied as stored, memo text too when
    // the code pages agree; others are carried by value, and a value the new field cannot hold
    // leaves it empty. overrides, by field position, replace the carried values where valid.
    // Returns the positions of the fields left empty.
    std::vector<int> appendCopyInBulk(const RecordFile& source, int recno,
                                      const QVariantList& overrides);
    // True when a field of another table is copied as stored into the column: same type, width
    // and decimals, and for text the same code page.
    bool copiesAsStored(const RecordFile& source, int from, int to) const;
    // Writes the rest and the record count; returns the number of records appended.
    int endBulk();
    // Forgets the records not yet counted; the file keeps its old count.
    void abandonBulk();
    // Marks the records (in ascending order) deleted, written through to the file and synced once.
    void setDeleted(const std::vector<int>& recnos);
    // Rewrites the table with its live records only (pack) or with none (zap), memo file
    // compacted, replacing the files atomically.
    void rewrite(bool keepLive);
    void flush();

private:
    RecordFile() = default;
    std::size_t offsetOf(int recno) const { return std::size_t(recno - 1) * header_.recordLength; }
    QString describe() const;
    // The memo block a memo field points at; throws StoreError when the pointer is no number.
    std::uint32_t memoBlock(int recno, int column) const;
    void ensureWritable() const;
    static std::unique_ptr<RecordFile> openFile(const QString& path, OpenMode mode,
                                                std::unique_ptr<DiskFile> dbf,
                                                const QString& readOnlyReason);
    void load();
    void setDamage(const QString& fault);
    int firstBadMark(int records) const;
    void loadMemo();
    void encodeInto(char* record, const ColumnValues& values);
    // The valid values of a list by column.
    ColumnValues given(const QVariantList& valuesByColumn) const;
    // A record with every field empty, made once.
    const QByteArray& blankRecord() const;
    void checkRoom(int more) const;
    // The columns offered as fields, in position order, found once.
    const std::vector<int>& fieldColumns() const;
    // Copies one field of a record of another table into the record; false when it must be
    // carried by value instead.
    bool copyField(const RecordFile& source, int recno, int from, char* record, int to);
    // How records of the source are copied in, made once for each source.
    RecordCopyPlan& copyPlan(const RecordFile& source);
    // Copies a record of another table into the record being made, as appendCopyInBulk().
    std::vector<int> copyInto(char* record, const RecordFile& source, int recno,
                              const QVariantList& overrides);
    // The record being made in a bulk append, blank: for a file table made in place after the
    // records gathered for writing, for a memory table in one buffer for every record.
    char* blankBulkRecord();
    // Takes the record being made into the append, or forgets it.
    void addToBulk();
    void dropBulkRecord() noexcept;
    void writePending();
    // Writes bytes[from, from + length) of a record through to the file, then keeps them.
    void writeRecordBytes(int recno, const char* bytes, int from, int length);
    // Writes the record count and the day of the last change into the header.
    void writeCount();
    bool isWholeRecord(const QByteArray& bytes) const;
    int wholeUncounted(int held);
    // Cuts the file back to end at a record that could not be counted in.
    void cutOffAt(std::int64_t at) noexcept;
    static QDate changeDay();
    QByteArray copyRecords(bool keepLive, const DbfHeader& to, MemoStore* memo, DiskFile* out,
                           std::int64_t* written, int* count) const;
    void writeMarks(const std::vector<int>& recnos, std::size_t from, std::size_t to);
    // Maps the .dbf so that the mapping reaches the given number of records, with room to grow.
    void mapRecords(std::int64_t records);

    QString path_;
    QString memoPath_;
    bool exclusive_ = true;
    QString readOnlyReason_;
    QString damage_;
    int uncounted_ = 0;
    DbfHeader header_;
    const CodePage* codePage_ = nullptr;
    // The records of a memory table.
    QByteArray records_;
    // The .dbf of a file table, header and records.
    FileMap map_;
    // How far passed() has let the mapping go, as an offset into it.
    mutable std::int64_t released_ = 0;
    int count_ = 0;
    // The header holds the present count and today's date: a change that keeps the count need
    // not write it again.
    bool headerCurrent_ = false;
    // A bulk append: records appended in it, and those of them not yet written.
    mutable QByteArray blank_;
    mutable std::vector<int> fieldColumns_;
    bool bulk_ = false;
    int bulkCount_ = 0;
    int pendingCount_ = 0;
    QByteArray pending_;
    QByteArray bulkRecord_;
    std::unique_ptr<RecordCopyPlan> copyPlan_;
    const RecordFile* copyPlanSource_ = nullptr;
    std::unique_ptr<DiskFile> dbf_;
    std::unique_ptr<MemoStore> memo_;
};

} // namespace kelvara::store
