/*
 * Builds small tables in a scratch folder, alters their bytes or swaps their files on disk, and
 * checks what opening, reading, changing and checking them then does. A typical test takes the
 * bytes of a closed table, damages them at a known offset, writes them back and opens the result.
 * A faulty header refuses the open, while a wrong record count or deletion mark leaves a table
 * that can still be read. The offsets are worked out by hand from the file layout, so a change to
 * a table's fields has to be carried into them.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

namespace {

// The fixed header takes 32 bytes, the two field descriptors 32 each, and one end mark closes
// them: 97 bytes. The records of soundTable() follow at 97 and 107, 10 bytes each: a deletion
// mark, 6 for name and 3 for qty.
constexpr int headerLength = 32 + 2 * 32 + 1;

// A sound two-field table with two records, as raw bytes.
QByteArray soundTable(const ScratchDir& dir) {
    const QString path = dir.file("sound.dbf");
    {
        // The inner block closes the table before its file is read, so the bytes are those of a
        // table at rest: 97 of header, 20 of records and one end byte, 118 in all.
        auto table = Table::create(
            path, {{"name", FieldType::Character, 6, 0}, {"qty", FieldType::Numeric, 3, 0}});
        table->append({"one", 1});
        table->append({"two", 2});
    }
    return readBytes(path);
}

using Damage = std::function<void(QByteArray&)>;

// Stores v low byte first, the order of the header's two lengths at offsets 8 and 10: 65 becomes
// 0x41 0x00. Both at and at + 1 must lie inside the array, and v between 0 and 65535, since higher
// bits are dropped.
void putLe16(QByteArray& b, int at, int v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

} // namespace

// Test columns are kept as QVariant values, which need the type registered. The macro has to stand
// at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Damage)

// Files that are not tables, or damaged ones, are refused with a message and never changed.
class DamagedFileTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row, so the two names must stay in step.
    void damagedHeaderIsRefused_data();
    void damagedHeaderIsRefused();
    void recordCountBeyondFileIsReadOnly();
    void recordsPastTheCountAreKept();
    void badDeletionMarkMakesTheTableReadOnly_data();
    void badDeletionMarkMakesTheTableReadOnly();
    void badMarkInALargeTableIsFound_data();
    void badMarkInALargeTableIsFound();
    void missingMemoFileIsRefused();
    void memoPointerPastEndIsReported();
    void memoNextFreeBlockFarAwayIsNotTrusted();
    void foreignTagFileIsIgnored();
    void cutTagListCountsAsMissing();
    void checkListsFaults();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
};

// Each row pairs one change to the bytes of soundTable() with words the refusal must contain. A
// row therefore also fails when the table is refused for a different reason than the one it was
// made for.
void DamagedFileTest::damagedHeaderIsRefused_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("fault");
    // The text is 57 bytes long, more than the 32 of the fixed header, so that the refusal comes
    // from its first byte and not from its size.
    QTest::newRow("text file") << Damage([](QByteArray& b) {
        b = "name,qty\none,1\ntwo,2\nthree,3\nfour,4\nfive,5\nsix,6\nseven,7\n";
    }) << "unknown version byte";
    QTest::newRow("empty file") << Damage([](QByteArray& b) { b.clear(); }) << "too short";
    // 40 bytes hold the fixed header and 8 bytes of the first descriptor, while the header still
    // gives its own length as 97.
    QTest::newRow("truncated header")
        << Damage([](QByteArray& b) { b.truncate(40); }) << "ends inside its header";
    QTest::newRow("record length 0")
        << Damage([](QByteArray& b) { putLe16(b, 10, 0); }) << "record length is 0";
    // The mark and the two fields need 1 + 6 + 3 = 10 bytes, twice what the header now claims.
    QTest::newRow("fields wider than record")
        << Damage([](QByteArray& b) { putLe16(b, 10, 5); }) << "wider than the record";
    // Raises the stored length from 10 to 11. The fields still fit, so this case needs the length
    // to match their sum exactly rather than merely be large enough.
    QTest::newRow("record length one byte too long") << Damage([](QByteArray& b) {
        putLe16(b, 10, (std::uint8_t(b[10]) | std::uint8_t(b[11]) << 8) + 1);
    }) << "the record length";
    QTest::newRow("header length too short")
        << Damage([](QByteArray& b) { putLe16(b, 8, 20); }) << "header is too short";
    // 65 is a plausible length for one field (32 + 32 + 1), but byte 64, where the end mark would
    // then stand, holds the first letter of qty.
    QTest::newRow("header length cuts the field descriptors")
        << Damage([](QByteArray& b) { putLe16(b, 8, 65); }) << "end mark";
    // The second descriptor starts at 64 and gets 3 as the field's position, though qty really
    // starts at 1 + 6 = 7, after the mark and name.
    QTest::newRow("offset inconsistent") << Damage([](QByteArray& b) {
        b[0] = 0x30;
        b[64 + 12] = 3;
    }) << "position of field qty";
    QTest::newRow("unknown field type")
        << Damage([](QByteArray& b) { b[32 + 11] = 'X'; }) << "type 'X'";
    // The name field keeps its length of 6 when its type turns into a date, which takes 8.
    QTest::newRow("date of wrong length")
        << Damage([](QByteArray& b) { b[32 + 11] = 'D'; }) << "impossible length";
    // An end mark in place of the first descriptor closes the field list before it begins.
    QTest::newRow("no fields") << Damage([](QByteArray& b) { b[32] = '\r'; }) << "no fields";
    QTest::newRow("unknown code page")
        << Damage([](QByteArray& b) { b[29] = char(0x7A); }) << "code page mark 0x7a";
}

void DamagedFileTest::damagedHeaderIsRefused() {
    QFETCH(Damage, damage);
    QFETCH(QString, fault);
    ScratchDir dir;
    QByteArray bytes = soundTable(dir);
    damage(bytes);
    const QString path = dir.file("bad.dbf");
    writeBytes(path, bytes);
    try {
        Table::open(path, OpenMode::Exclusive);
        QFAIL("a damaged table was opened");
    } catch (const StoreError& e) {
        // The message has to name the file as well as the fault, so that a user with many tables
        // can tell which one is meant.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
    }
    // Compared after the refusal: even an exclusive open must not have repaired or rewritten the
    // file.
    QCOMPARE(readBytes(path), bytes);
}

void DamagedFileTest::recordCountBeyondFileIsReadOnly() {
    ScratchDir dir;
    QByteArray bytes = soundTable(dir);
    // Sets the low byte of the record count to 50, while the file has room for two records.
    bytes[4] = 50;
    const QString path = dir.file("bad.dbf");
    writeBytes(path, bytes);
    auto table = Table::open(path, OpenMode::Exclusive);
    // The count comes from what the file really holds, and going to the bottom has to land on the
    // second record instead of a fiftieth.
    QCOMPARE(table->recordCount(), 2);
    table->goBottom();
    QCOMPARE(table->text("name"), QString("two"));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->append());
    QVERIFY_THROWS_EXCEPTION(StoreError, table->replace("name", "x"));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->deleteRecord());
    QVERIFY_THROWS_EXCEPTION(StoreError, table->pack());
    // Closing comes before the comparison, so that a header written on close would show up as
    // well.
    table.reset();
    QCOMPARE(readBytes(path), bytes);
}

// A crash between writing a record and its count leaves records past the count. The check names
// them; a table opened for changes counts them again, so that no append overwrites them.
void DamagedFileTest::recordsPastTheCountAreKept() {
    ScratchDir dir;
    QByteArray bytes = soundTable(dir);
    bytes[4] = 0;
    const QString path = dir.file("t.dbf");
    writeBytes(path, bytes);
    const QStringList faults = checkTable(path);
    // The count of 0 is the single fault: the two records themselves are sound.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults[0].contains(path) && faults[0].contains("2 records past its header count 0"),
             qPrintable(faults[0]));
    auto table = Table::open(path);
    QCOMPARE(table->recordCount(), 2);
    // Too low a count is not treated as damage, unlike the too high one above, so the table stays
    // open to changes.
    QVERIFY(table->damage().isEmpty());
    table->append({"new", 3});
    table.reset();
    // The append has stored a count that takes in the recovered records, so the check finds
    // nothing more to name.
    QCOMPARE(checkTable(path), QStringList());
    table = Table::open(path);
    QStringList names;
    for (table->goTop(); !table->eof(); table->skip())
        names << table->text("name");
    QCOMPARE(names, (QStringList{"one", "two", "new"}));
    // 97 + 3 * 10 + 1 = 128 bytes: the new record took the place of the old end byte, and a single
    // one follows it.
    QCOMPARE(readBytes(path).size(), headerLength + 3 * 10 + 1);
}

// Record 2 is the bad one in both rows. With a count of 2 it is an ordinary record; with a count
// of 1 it lies in the stretch that an open would otherwise count again.
void DamagedFileTest::badDeletionMarkMakesTheTableReadOnly_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("counted record") << 2;
    QTest::newRow("record past the count") << 1;
}

// Bytes that are no record (a mark neither blank nor '*') make the table damaged: it can be read
// but not changed, packed or rewritten.
void DamagedFileTest::badDeletionMarkMakesTheTableReadOnly() {
    QFETCH(int, count);
    ScratchDir dir;
    QByteArray bytes = soundTable(dir);
    bytes[4] = char(count);
    // The mark of record 2 sits at 97 + 10 = 107, the first byte after record 1.
    bytes[headerLength + 10] = 'X';
    const QString path = dir.file("t.dbf");
    writeBytes(path, bytes);
    auto table = Table::open(path, OpenMode::Exclusive);
    QVERIFY2(table->damage().contains(path) && table->damage().contains("record 2"),
             qPrintable(table->damage()));
    table->goTop();
    QCOMPARE(table->text("name"), QString("one"));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->append());
    QVERIFY_THROWS_EXCEPTION(StoreError, table->replace("name", "x"));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->pack());
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setTags({{"byname", "name"}}));
    table.reset();
    QCOMPARE(readBytes(path), bytes);
    QVERIFY(!checkTable(path).isEmpty());
}

// The row "end of the first half" has a bad mark in each half, so the lower number must win
// whichever half is read first. Record 70001 in the row before it is the first of the second half.
void DamagedFileTest::badMarkInALargeTableIsFound_data() {
    QTest::addColumn<QList<int>>("bad");
    QTest::addColumn<int>("first");
    QTest::newRow("first record") << QList<int>{1} << 1;
    QTest::newRow("last record") << QList<int>{140000} << 140000;
    QTest::newRow("either side of the middle") << QList<int>{70002, 70001} << 70001;
    QTest::newRow("end of the first half") << QList<int>{139999, 70000} << 70000;
}

// A table of some 35 MB, whose marks are read in shares side by side: the first bad one is named
// wherever it lies.
void DamagedFileTest::badMarkInALargeTableIsFound() {
    QFETCH(QList<int>, bad);
    QFETCH(int, first);
    constexpr int records = 140000;
    constexpr int width = 250;
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    // The returned table is dropped at once, which closes it. Writing 140000 records as raw bytes
    // then spares the test as many appends.
    Table::create(path, {{"text", FieldType::Character, width, 0}});
    QByteArray bytes = readBytes(path);
    // An empty table is its header and one end byte, so the size less one gives the header length,
    // here 32 + 32 + 1 = 65.
    const int header = int(bytes.size()) - 1;
    bytes.chop(1);
    // The count is stored low byte first: 140000 is 0x0222E0, giving E0 22 02. The fourth byte
    // keeps the 0 of the empty table.
    bytes[4] = char(records & 0xFF);
    bytes[5] = char((records >> 8) & 0xFF);
    bytes[6] = char(records >> 16);
    // Blanks alone make valid records: a blank mark means not deleted, and the text is empty.
    bytes += QByteArray(qsizetype(records) * (width + 1), ' ');
    bytes += char(0x1A);
    for (const int recno : bad)
        bytes[header + qsizetype(recno - 1) * (width + 1)] = 'X';
    writeBytes(path, bytes);
    const auto table = Table::open(path);
    QCOMPARE(table->recordCount(), records);
    // The blank after the number matters: without it "record 1" would also be found in "record
    // 140000".
    QVERIFY2(table->damage().contains(QStringLiteral("record %1 ").arg(first)),
             qPrintable(table->damage()));
}

void DamagedFileTest::missingMemoFileIsRefused() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    Table::create(path, {{"m", FieldType::Memo, 4, 0}});
    // The header still lists a memo field, so the table cannot be opened without its second file.
    QFile::remove(dir.file("t.fpt"));
    QVERIFY_THROWS_EXCEPTION(StoreError, Table::open(path));
}

void DamagedFileTest::memoPointerPastEndIsReported() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, {{"m", FieldType::Memo, 4, 0}});
        table->append({"some text"});
    }
    QByteArray bytes = readBytes(path);
    // The memo field starts at 66, after 65 bytes of header and the deletion mark. It holds a
    // block number as text, right-aligned in 10 bytes, although the field was created with length
    // 4.
    bytes.replace(32 + 32 + 1 + 1, 10, "       100");
    writeBytes(path, bytes);
    // The open itself succeeds. The pointer is followed when the value is read, and the error then
    // names the memo file, not the table.
    auto table = Table::open(path);
    try {
        table->value("m");
        QFAIL("a memo past the end of the memo file was read");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains(dir.file("t.fpt")), qPrintable(e.message()));
    }
}

void DamagedFileTest::memoNextFreeBlockFarAwayIsNotTrusted() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, {{"m", FieldType::Memo, 4, 0}});
        table->append({"first"});
    }
    QByteArray memo = readBytes(dir.file("t.fpt"));
    // The memo file begins with the number of its next free block, high byte first. 0x7FFFFF00
    // blocks of 64 bytes would put the next memo some 137 GB into the file.
    memo.replace(0, 4, QByteArray("\x7f\xff\xff\x00", 4));
    writeBytes(dir.file("t.fpt"), memo);
    auto table = Table::open(path);
    table->append({"second"});
    // A 512-byte header and one 64-byte block for each memo: the second memo went right behind the
    // first, whatever the header said.
    QCOMPARE(QFileInfo(dir.file("t.fpt")).size(), 512 + 2 * 64);
    QCOMPARE(table->text("m"), QString("second"));
    table->goTop();
    QCOMPARE(table->text("m"), QString("first"));
}

void DamagedFileTest::foreignTagFileIsIgnored() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    soundTable(dir);
    QFile::copy(dir.file("sound.dbf"), path);
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    writeBytes(dir.file("t.cdx"), QByteArray("\x00\x04\x00\x00binary index", 16));
    auto table = Table::open(path);
    QVERIFY(table->tags().isEmpty());
    // Setting tags replaces the foreign file, and the new list must be found again by the next
    // open.
    table->setTags({{"byname", "name"}});
    table.reset();
    QCOMPARE(Table::open(path)->tags().size(), 1);
}

// A tag list that does not read whole (cut at any byte past its first line, or a line that is
// not a tag) opens as no tags, is written anew with the next tags, and the check names it.
void DamagedFileTest::cutTagListCountsAsMissing() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    soundTable(dir);
    QFile::copy(dir.file("sound.dbf"), path);
    const QByteArray whole = "kelvara-tags 1\nbyname\tname\nbyqty\tqty\n";
    QList<QByteArray> damaged{"kelvara-tags 1\nonly a name\n"};
    // Counting starts at 15, the length of the first line with its line break. Cuts right after a
    // line break (15 and 27) are skipped, since they leave a whole list with fewer tags. Size 36
    // loses nothing but the last line break and still counts as cut.
    for (qsizetype size = 15; size < whole.size(); ++size)
        if (whole[size - 1] != '\n')
            damaged.append(whole.left(size));
    for (const QByteArray& bytes : damaged) {
        writeBytes(dir.file("t.cdx"), bytes);
        QVERIFY2(Table::open(path)->tags().isEmpty(), bytes.constData());
        const QStringList faults = checkTable(path);
        QVERIFY2(faults.size() == 1 && faults[0].contains("t.cdx"), bytes.constData());
        // The temporary table closes at the end of the statement, so the file is complete when the
        // next line reads it.
        Table::open(path)->setTags({{"byname", "name"}});
        QCOMPARE(readBytes(dir.file("t.cdx")), QByteArray("kelvara-tags 1\nbyname\tname\n"));
    }
}

void DamagedFileTest::checkListsFaults() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path,
                                   {{"n", FieldType::Numeric, 3, 0},
                                    {"d", FieldType::Date, 8, 0},
                                    {"m", FieldType::Memo, 4, 0}},
                                   {{"byn", "n"}});
        table->append({1, QDate(2020, 1, 1), "memo"});
        table->append({2, QDate(), "memo"});
    }
    // A blank date, as in the second record, is no fault; the undamaged table must pass before the
    // damage below can prove anything.
    QCOMPARE(checkTable(path), QStringList());
    QByteArray bytes = readBytes(path);
    // The second record starts at 151: 129 bytes of header and one record of 1 + 3 + 8 + 10 = 22.
    // Within it n starts at 1, d at 4 and m at 12.
    const int second = 32 + 3 * 32 + 1 + 22;
    bytes.replace(second + 1, 3, "1x2");
    // Eight digits, but month 13 and day 40: the check has to look at the value, not just the
    // characters.
    bytes.replace(second + 4, 8, "20241340");
    bytes[second + 12] = char(0xF0);
    writeBytes(path, bytes);
    writeBytes(dir.file("t.cdx"), "kelvara-tags 1\nbyn\tnosuch\n");
    const QStringList faults = checkTable(path);
    // One fault for each damaged field, in field order, then the tag whose expression names an
    // unknown field. One fault must not hide the next.
    QCOMPARE(faults.size(), 4);
    QVERIFY(faults[0].contains("record 2: field n is not a number"));
    QVERIFY(faults[1].contains("record 2: field d is not a date"));
    QVERIFY(faults[2].contains("record 2: field m"));
    QVERIFY(faults[3].contains("nosuch"));
    QCOMPARE(inspectTable(path).records, 2);
}

void DamagedFileTest::onlyRegularFilesAreOpened_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder as table") << "t.dbf"
                                     << "folder"
                                     << "is a folder";
    QTest::newRow("FIFO as table") << "t.dbf"
                                   << "fifo"
                                   << "is a FIFO";
    QTest::newRow("device as table") << "t.dbf"
                                     << "device"
                                     << "is a device";
    QTest::newRow("FIFO as tag file") << "t.cdx"
                                      << "fifo"
                                      << "is a FIFO";
    QTest::newRow("FIFO as memo file") << "t.fpt"
                                       << "fifo"
                                       << "is a FIFO";
}

// Nothing waits on a FIFO or reads a device: such a file is named for what it is. A writer opens
// the FIFO after a while, so that a blocking open fails this test instead of hanging it.
void DamagedFileTest::onlyRegularFilesAreOpened() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    // A memo field and a tag make the table own all three files, so each row finds the file it
    // replaces.
    Table::create(path, {{"name", FieldType::Character, 5, 0}, {"m", FieldType::Memo, 10, 0}},
                  {{"byname", "name"}});
    const QString special = dir.file(file);
    // The regular file has to go first, since a folder, link or FIFO cannot be made under a name
    // that is taken.
    QFile::remove(special);
    if (kind == "folder")
        QVERIFY(QDir().mkdir(special));
    else if (kind == "device")
        QVERIFY(QFile::link("/dev/null", special));
    else
        QCOMPARE(mkfifo(QFile::encodeName(special).constData(), 0600), 0);
    // A QThread must not be destroyed while it runs, and the checks below can return early. The
    // deleter waits on every way out.
    const auto waitAndDelete = [](QThread* thread) {
        thread->wait();
        delete thread;
    };
    const std::unique_ptr<QThread, decltype(waitAndDelete)> unblocker(
        QThread::create([special, kind] {
            // The half second is the time limit for both attempts below, which have to be over
            // before the thread wakes.
            QThread::msleep(500);
            // Without a reader waiting, a non-blocking open fails at once and nothing hangs.
            const int fd = kind == "fifo" ? ::open(QFile::encodeName(special).constData(),
                                                   O_WRONLY | O_NONBLOCK)
                                          : -1;
            if (fd >= 0)
                ::close(fd);
        }),
        waitAndDelete);
    unblocker->start();
    for (const auto& attempt :
         {std::function<void()>([&] { Table::open(path); }), std::function<void()>([&] {
              // checkTable() returns its faults instead of throwing, so they are turned into a
              // StoreError and both attempts can share one catch.
              const QStringList faults = checkTable(path);
              if (!faults.isEmpty())
                  throw StoreError(faults.join('\n'));
          })}) {
        try {
            attempt();
            QFAIL("a table with a file that is not a regular file was opened");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains(special) && e.message().contains(fault),
                     qPrintable(e.message()));
        }
    }
    // The thread still sleeps if both attempts came back promptly. Had one blocked on the FIFO, it
    // would have been released after 500 ms at the earliest, and the thread would be about done.
    QVERIFY2(!unblocker->isFinished(), "the open waited for the FIFO");
}

KELVARA_TEST(DamagedFileTest);
#include "damagedfiletest.moc"
