#include "store/recordfile.h"

#include "store/codepage.h"
#include "store/diskfile.h"
#include "store/fieldcodec.h"
#include "store/filereplacement.h"
#include "store/markjournal.h"
#include "store/memostore.h"
#include "store/recordjournal.h"
#include "store/storeerror.h"
#include "store/tablepaths.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace kelvara::store {

namespace {

constexpr char endOfFile = 0x1A;
constexpr std::int64_t largestRecordArea = std::int64_t(1) << 30;

void checkIsTableFile(const QString& path) {
    if (const QString kind = DiskFile::notRegular(path); !kind.isEmpty())
        throw StoreError(QStringLiteral("The table %1 %2, not a table file").arg(path, kind));
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("The table %1 does not exist").arg(path));
}

std::unique_ptr<DiskFile> openDbf(const QString& path, QString* readOnlyReason) {
    checkIsTableFile(path);
    try {
        return std::make_unique<DiskFile>(path, DiskFile::Access::ReadWrite);
    } catch (const StoreError&) {
        auto file = std::make_unique<DiskFile>(path, DiskFile::Access::ReadOnly);
        *readOnlyReason = QStringLiteral("%1 is read-only").arg(path);
        return file;
    }
}

} // namespace

RecordFile::~RecordFile() = default;

std::unique_ptr<RecordFile> RecordFile::open(const QString& path, OpenMode mode) {
    FileReplacement::finishInterrupted(path);
    MarkJournal::finishInterrupted(path);
    RecordJournal::finishInterrupted(path);
    QString readOnlyReason;
    std::unique_ptr<DiskFile> dbf = openDbf(path, &readOnlyReason);
    return openFile(path, mode, std::move(dbf), readOnlyReason);
}

std::unique_ptr<RecordFile> RecordFile::openForReading(const QString& path) {
    for (const QString& mark : {FileReplacement::markerPath(path), MarkJournal::pathOf(path),
                                RecordJournal::pathOf(path)})
        if (QFileInfo::exists(mark))
            throw StoreError(QStringLiteral("The table %1 has an interrupted change waiting in "
                                            "%2; the program finishes it when it next opens "
                                            "the table")
                                 .arg(path, mark));
    checkIsTableFile(path);
    return openFile(path, OpenMode::Shared,
                    std::make_unique<DiskFile>(path, DiskFile::Access::ReadOnly),
                    QStringLiteral("%1 is open for reading only").arg(path));
}

std::unique_ptr<RecordFile> RecordFile::openFile(const QString& path, OpenMode mode,
                                                 std::unique_ptr<DiskFile> dbf,
                                                 const QString& readOnlyReason) {
    std::unique_ptr<RecordFile> table(new RecordFile);
    table->path_ = path;
    table->exclusive_ = mode == OpenMode::Exclusive;
    table->dbf_ = std::move(dbf);
    table->readOnlyReason_ = readOnlyReason;
    if (!table->dbf_->tryLock(table->exclusive_))
        throw StoreError(
            QStringLiteral("The table %1 is in use by another program or window").arg(path));
    table->load();
    return table;
}

std::unique_ptr<RecordFile> RecordFile::memory(const FieldList& fields) {
    std::unique_ptr<RecordFile> table(new RecordFile);
    table->header_ = DbfHeader::forNewTable(fields);
    table->codePage_ = &CodePage::windows1252();
    table->memo_ = std::make_unique<MemoryMemo>();
    return table;
}

void RecordFile::load() {
    const int headerLength =
        DbfHeader::announcedLength(dbf_->read(0, DbfHeader::fixedLength), path_);
    header_ = DbfHeader::parse(dbf_->read(0, headerLength), path_);
    codePage_ = CodePage::forMark(header_.codePageMark);
    if (!codePage_)
        throw StoreError(QStringLiteral("%1 uses code page mark 0x%2, which this program cannot "
                                        "read")
                             .arg(path_)
                             .arg(header_.codePageMark, 2, 16, QChar('0')));
    const std::int64_t area = std::max<std::int64_t>(0, dbf_->size() - header_.headerLength);
    std::int64_t held = area / header_.recordLength;
    if (held * header_.recordLength > largestRecordArea)
        throw StoreError(QStringLiteral("The table %1 is too large to open").arg(path_));
    count_ = int(std::min<std::int64_t>(header_.recordCount, held));
    if (readOnlyReason_.isEmpty())
        held = count_ + wholeUncounted(int(held));
    uncounted_ = int(held - count_);
    mapRecords(held);
    if (held < header_.recordCount)
        setDamage(QStringLiteral("its header counts %1 records but the file holds only %2")
                      .arg(header_.recordCount)
                      .arg(held));
    if (const int bad = firstBadMark(int(held)))
        setDamage(
            QStringLiteral("record %1 has a deletion mark that is neither blank nor '*'").arg(bad));
    if (uncounted_ > 0 && readOnlyReason_.isEmpty()) {
        count_ += std::exchange(uncounted_, 0);
        writeCount();
    }
    loadMemo();
}

// Whether the bytes of a record past the count are a record written whole: a power cut may tear
// an append, leaving zeros (or the old end-of-file mark) where it was not written. Text, number,
// date and logical fields never hold a zero byte.
bool RecordFile::isWholeRecord(const QByteArray& bytes) const {
    if (bytes.size() != header_.recordLength || bytes[0] == '\0' || bytes[0] == endOfFile)
        return false;
    for (const Column& c : header_.columns)
        if (QByteArrayView("CNFDL").contains(c.type) &&
            QByteArrayView(bytes.constData() + c.offset, c.length).contains('\0'))
            return false;
    return true;
}

// How many records past the count were written whole, before the first that was not; from there
// the file is cut off. Records whose bytes are no record in another way are damage, left as they
// are.
int RecordFile::wholeUncounted(int held) {
    int whole = 0;
    while (count_ + whole < held &&
           isWholeRecord(dbf_->read(header_.headerLength +
                                        std::int64_t(count_ + whole) * header_.recordLength,
                                    header_.recordLength)))
        ++whole;
    if (count_ + whole < held)
        cutOffAt(header_.headerLength + std::int64_t(count_ + whole) * header_.recordLength);
    return whole;
}

// The first record (counted or not) whose first byte is no deletion mark; 0 when there is none.
int RecordFile::firstBadMark(int records) const {
    const auto firstIn = [this](int from, int to) {
        for (int recno = from; recno < to; ++recno) {
            const char mark = record(recno)[0];
            if (mark != ' ' && mark != '*')
                return recno;
        }
        return 0;
    };
    // The time goes in mapping the file's pages: on a large file, threads map their shares of it
    // side by side.
    constexpr std::int64_t bytesPerThread = 4 << 20;
    const std::int64_t bytes = std::int64_t(records) * header_.recordLength;
    const int threads = int(std::clamp<std::int64_t>(bytes / bytesPerThread, 1, 8));
    if (threads == 1)
        return firstIn(1, records + 1);
    std::vector<int> found(std::size_t(threads), 0);
    std::vector<std::thread> readers;
    const int share = records / threads + 1;
    for (int t = 0; t < threads; ++t) {
        const int from = 1 + t * share;
        const int to = std::min(records + 1, from + share);
        readers.emplace_back([&, t, from, to] { found[std::size_t(t)] = firstIn(from, to); });
    }
    for (std::thread& reader : readers)
        reader.join();
    for (const int bad : found)
        if (bad > 0)
            return bad;
    return 0;
}

void RecordFile::setDamage(const QString& fault) {
    if (!damage_.isEmpty())
        return;
    damage_ = QStringLiteral("%1 is damaged: %2").arg(path_, fault);
    readOnlyReason_ = damage_ + QStringLiteral("; it is open for reading only so that nothing "
                                               "more is lost");
}

void RecordFile::loadMemo() {
    const MemoKind kind = header_.memoKind();
    if (kind == MemoKind::None)
        return;
    const QString ext = kind == MemoKind::Dbt ? QStringLiteral("dbt") : QStringLiteral("fpt");
    memoPath_ = tablepaths::existingSibling(path_, ext);
    if (const QString kind = DiskFile::notRegular(memoPath_); !kind.isEmpty())
        throw StoreError(QStringLiteral("The memo file %1 of the table %2 %3, not a memo file")
                             .arg(memoPath_, path_, kind));
    if (!QFileInfo(memoPath_).isFile())
        throw StoreError(
            QStringLiteral("The memo file %1 of the table %2 is missing").arg(memoPath_, path_));
    memo_ = openMemoFile(kind, memoPath_, dbf_->writable());
}

void RecordFile::passed(int recno) const {
    constexpr std::int64_t releaseEvery = 4 << 20;
    if (!dbf_ || !map_.data())
        return;
    const std::int64_t at = header_.headerLength + offsetOf(recno);
    if (at < released_)
        released_ = 0;
    if (at - released_ < releaseEvery)
        return;
    map_.release(released_, at - releaseEvery / 2 - released_);
    released_ = at - releaseEvery / 2;
}

void RecordFile::releaseMapped() const {
    if (dbf_ && map_.data())
        map_.release(0, map_.length());
    released_ = 0;
}

void RecordFile::mapRecords(std::int64_t records) {
    const std::int64_t needed = header_.headerLength + records * header_.recordLength;
    if (needed <= map_.length() && map_.data())
        return;
    // The mapping may reach past the end of the file: only records already written are read.
    const std::int64_t room = std::max<std::int64_t>(needed / 2, 1 << 20);
    map_.map(dbf_->descriptor(), needed + room, path_);
}

void RecordFile::releaseMappedShare(int share, int shares) const {
    if (memo_)
        memo_->releaseSharedShare(share, shares);
    if (!dbf_ || !map_.data())
        return;
    const std::int64_t length = std::int64_t(count_) * header_.recordLength;
    const std::int64_t from = length * share / shares;
    map_.release(header_.headerLength + from, length * (share + 1) / shares - from);
}

QString RecordFile::describe() const {
    return isMemory() ? QString() : path_;
}

void RecordFile::ensureWritable() const {
    if (!readOnlyReason_.isEmpty())
        throw StoreError(QStringLiteral("Cannot change the table: %1").arg(readOnlyReason_));
}

QVariant RecordFile::value(int recno, int column) const {
    const Column& c = header_.columns[column];
    if (c.type != 'M')
        return fieldcodec::decode(c, record(recno) + c.offset, *codePage_);
    QByteArray hold;
    return codePage_->decode(memoBytes(recno, column, hold));
}

std::uint32_t RecordFile::memoBlock(int recno, int column) const {
    const Column& c = header_.columns[column];
    const std::optional<std::uint32_t> block = fieldcodec::memoBlock(c, record(recno) + c.offset);
    if (!block)
        throw StoreError(QStringLiteral("%1 is damaged: the memo pointer of field %2 in record %3 "
                                        "is not a number")
                             .arg(describe(), c.def.name)
                             .arg(recno));
    return *block;
}

QByteArrayView RecordFile::memoBytes(int recno, int column, QByteArray& hold) const {
    return memo_->bytes(memoBlock(recno, column), hold);
}

QByteArrayView RecordFile::sharedMemoBytes(int recno, int column, QByteArray& hold) const {
    return memo_->sharedBytes(memoBlock(recno, column), hold);
}

// Encodes the values into a record's bytes: every value is checked before the first memo text is
// written, so that a refused value leaves no memo blocks behind and the memo file is touched
// only when the record will be written.
void RecordFile::encodeInto(char* record, const ColumnValues& values) {
    std::vector<std::pair<const Column*, QByteArray>> memoTexts;
    for (const auto& [column, value] : values) {
        const Column& c = header_.columns[column];
        if (c.type == 'M')
            memoTexts.emplace_back(
                &c, fieldcodec::encodeText(value.toString(), *codePage_,
                                           QStringLiteral("field %1").arg(c.def.name)));
        else
            fieldcodec::encode(c, value, record + c.offset, *codePage_, describe());
    }
    for (const auto& [c, text] : memoTexts)
        fieldcodec::setMemoBlock(*c, record + c->offset, memo_->append(text));
    // The texts reach the disk before the record that points at them: written in the other
    // order, a power cut could leave the record pointing past the end of the memo file. A bulk
    // append syncs once at its end and is one unit of its own.
    if (!memoTexts.empty() && dbf_ && !bulk_)
        memo_->sync();
}

void RecordFile::setValue(int recno, int column, const QVariant& value) {
    setValues(recno, {{column, value}});
}

void RecordFile::setValues(int recno, const ColumnValues& values) {
    if (values.empty())
        return;
    ensureWritable();
    QByteArray bytes(record(recno), header_.recordLength);
    encodeInto(bytes.data(), values);
    int from = header_.recordLength;
    int to = 0;
    for (const auto& change : values) {
        const Column& c = header_.columns[change.first];
        from = std::min(from, c.offset);
        to = std::max(to, c.offset + c.length);
    }
    writeRecordBytes(recno, bytes.constData(), from, to - from);
}

void RecordFile::checkRoom(int more) const {
    if (count_ >= std::numeric_limits<int>::max() - more ||
        std::int64_t(count_ + more) * header_.recordLength > largestRecordArea)
        throw StoreError(QStringLiteral("The table %1 is full").arg(describe()));
}

RecordFile::ColumnValues RecordFile::given(const QVariantList& valuesByColumn) const {
    ColumnValues values;
    for (int i = 0; i < valuesByColumn.size() && i < header_.columns.size(); ++i)
        if (valuesByColumn[i].isValid())
            values.emplace_back(i, valuesByColumn[i]);
    return values;
}

const QByteArray& RecordFile::blankRecord() const {
    if (blank_.size() != header_.recordLength) {
        blank_ = QByteArray(header_.recordLength, ' ');
        for (const Column& c : header_.columns)
            fieldcodec::blank(c, blank_.data() + c.offset);
    }
    return blank_;
}

int RecordFile::append(const QVariantList& valuesByColumn) {
    ensureWritable();
    checkRoom(1);
    QByteArray bytes = blankRecord();
    encodeInto(bytes.data(), given(valuesByColumn));
    if (!dbf_) {
        records_.append(bytes);
        return ++count_;
    }
    mapRecords(count_ + 1);
    const std::int64_t at = header_.headerLength + std::int64_t(offsetOf(count_ + 1));
    dbf_->write(at, bytes + endOfFile);
    const int counted = count_;
    try {
        // The record is on disk before the count that takes it in: a power cut may then lose
        // the new count, never leave a count beyond the records.
        dbf_->sync();
        ++count_;
        writeCount();
    } catch (const StoreError&) {
        // The record stands past the count; the next open would count it in although the append
        // failed, so it is cut off again.
        count_ = counted;
        cutOffAt(at);
        throw;
    }
    return count_;
}

void RecordFile::setDeleted(int recno, bool deleted) {
    ensureWritable();
    const char mark = deleted ? '*' : ' ';
    writeRecordBytes(recno, &mark, 0, 1);
}

// Today's date for the header, read from the system at most once a minute: reading it costs a
// time-zone lookup, which bulk changes would otherwise pay once per record.
QDate RecordFile::changeDay() {
    static QDate day;
    static QElapsedTimer age;
    if (!age.isValid() || age.elapsed() > 60 * 1000) {
        day = QDate::currentDate();
        age.start();
    }
    return day;
}

void RecordFile::setDeleted(const std::vector<int>& recnos) {
    if (recnos.empty())
        return;
    ensureWritable();
    const auto [first, last] = std::minmax_element(recnos.begin(), recnos.end());
    if (!dbf_ || recnos.size() == 1) {
        writeMarks(recnos, offsetOf(*first), offsetOf(*last) + 1);
    } else {
        // A write of many marks may be cut off part way; the journal lets the next open finish it.
        MarkJournal journal(path_, header_.headerLength, header_.recordLength, recnos);
        writeMarks(recnos, offsetOf(*first), offsetOf(*last) + 1);
        dbf_->sync();
        journal.finish();
    }
    if (dbf_ && !headerCurrent_)
        writeCount();
}

// Writes the records from one offset to another, since the bytes between the new marks are what
// the file already holds: in pieces of a megabyte through one buffer, so that marking a large
// table costs no copy of it in memory.
void RecordFile::writeMarks(const std::vector<int>& recnos, std::size_t from, std::size_t to) {
    if (!dbf_) {
        for (int recno : recnos)
            records_.data()[offsetOf(recno)] = '*';
        return;
    }
    constexpr std::size_t piece = 1 << 20;
    QByteArray span;
    auto next = recnos.begin();
    for (std::size_t at = from; at < to; at += piece) {
        const std::size_t end = std::min(to, at + piece);
        span.resize(qsizetype(end - at));
        std::memcpy(span.data(), data() + at, end - at);
        for (; next != recnos.end() && offsetOf(*next) < end; ++next)
            span[qsizetype(offsetOf(*next) - at)] = '*';
        dbf_->write(header_.headerLength + std::int64_t(at), span);
    }
}

void RecordFile::writeRecordBytes(int recno, const char* bytes, int from, int length) {
    if (!dbf_) {
        std::memcpy(records_.data() + offsetOf(recno) + from, bytes + from, length);
        return;
    }
    const std::int64_t at = header_.headerLength + std::int64_t(offsetOf(recno)) + from;
    if (!bulk_ && RecordJournal::spansSectors(at, length)) {
        // An edit across sectors could be torn by a power cut; the journal keeps it whole.
        RecordJournal journal(path_, header_.headerLength, header_.recordLength, at,
                              QByteArray(bytes + from, length));
        try {
            dbf_->write(at, bytes + from, length);
        } catch (const StoreError&) {
            // Nothing reached the table: the edit failed, and the journal must not make it later.
            journal.abandon();
            throw;
        }
        // From here the journal finishes the edit at the next open if the sync fails.
        dbf_->sync();
        journal.finish();
    } else {
        dbf_->write(at, bytes + from, length);
    }
    if (!headerCurrent_)
        writeCount();
}

void RecordFile::writeCount() {
    const QDate today = changeDay();
    headerCurrent_ = header_.recordCount == std::uint32_t(count_) && header_.lastUpdate == today;
    if (headerCurrent_)
        return;
    const std::uint32_t count = header_.recordCount;
    const QDate lastUpdate = header_.lastUpdate;
    header_.recordCount = std::uint32_t(count_);
    header_.lastUpdate = today;
    try {
        dbf_->write(1, header_.encodeDateAndCount());
    } catch (const StoreError&) {
        header_.recordCount = count;
        header_.lastUpdate = lastUpdate;
        throw;
    }
    headerCurrent_ = true;
}

void RecordFile::cutOffAt(std::int64_t at) noexcept {
    try {
        dbf_->truncate(at);
        dbf_->write(at, &endOfFile, 1);
    } catch (const StoreError&) {
        // Left as it is, the record is counted in by the next open.
    }
}

void RecordFile::flush() {
    if (!dbf_)
        return;
    dbf_->sync();
    if (memo_)
        memo_->sync();
}

} // namespace kelvara::store
