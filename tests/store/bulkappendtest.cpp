/*
 * Exercises BulkAppend, which writes many records to a table and makes them count only when finish
 * is called. Two tests load thousands of generated rows and look at the files on disk before
 * finishing, after finishing and after giving up. The others copy records from table to table with
 * appendFrom, having first patched the source file's bytes to get contents that a normal append
 * would not write. Tables are closed before their files are patched or given a final check, and
 * the results are read from a reopened table or straight from the bytes.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/table.h"
#include "store/tablecheck.h"
#include "storefixture.h"

#include <QFile>
#include <QTest>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

namespace {

// With the deletion flag a record takes 1 + 200 + 6 + 4 = 211 bytes; the wide name makes the file
// grow fast, and the memo field brings in the second file.
const FieldList logFields = {{"name", FieldType::Character, 200, 0},
                             {"n", FieldType::Numeric, 6, 0},
                             {"details", FieldType::Memo, 4, 0}};

// The text depends on i alone, so any record's memo can be worked out again when it is read back.
// Lengths vary from 1 copy to 40: i = 39 gives 40 copies, i = 40 gives 1.
QString detailsOf(int i) {
    return QString("entry %1 ").arg(i).repeated(1 + i % 40);
}

// A table with one record, ready for a bulk load.
std::unique_ptr<Table> logTable(const QString& path) {
    // The first record has key 0 in the index on n, a key the bulk load will meet again.
    auto table = Table::create(path, logFields, {{"byn", "n"}});
    table->append({"first", 0, "kept"});
    return table;
}

// Enough records that both files are written in several pieces before the count.
constexpr int manyRecords = 20000;

// Keys run down from 19999 to 0 while record numbers go up, so index order is the reverse of the
// order of arrival. The last row's key 0 equals that of the record already there.
void appendMany(BulkAppend& bulk) {
    for (int i = 1; i <= manyRecords; ++i)
        bulk.append({QString("row %1").arg(i), manyRecords - i, detailsOf(i)});
}

// The count is in bytes 4 to 7, lowest first, so the loop starts from the highest. For 20001 the
// bytes are 21 4E 00 00 in hex, giving 4E21. The cast to quint8 keeps a byte of 80 hex or more
// from turning negative and filling the upper bits.
quint32 headerCount(const QString& dbf) {
    const QByteArray bytes = readBytes(dbf);
    quint32 count = 0;
    for (int i = 7; i >= 4; --i)
        count = count << 8 | quint8(bytes[i]);
    return count;
}

// The record length a table file's header gives (bytes 10 and 11).
int recordLengthOf(const QByteArray& dbf) {
    return quint8(dbf[10]) | quint8(dbf[11]) << 8;
}

} // namespace

// Many records appended in one go: written in pieces, counted once.
class BulkAppendTest : public QObject {
    Q_OBJECT

private slots:
    void recordsCountOnlyWhenFinished();
    void unfinishedAppendIsForgotten();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void appendFromCarriesFieldsByPosition_data();
    void appendFromCarriesFieldsByPosition();
    void appendFromStoresWhatEncodingWrites_data();
    void appendFromStoresWhatEncodingWrites();
};

void BulkAppendTest::recordsCountOnlyWhenFinished() {
    ScratchDir dir;
    const QString path = dir.file("log.dbf");
    auto table = logTable(path);
    {
        BulkAppend bulk(*table);
        appendMany(bulk);
        // What a kill now would leave: the old count, and the records written so far past it,
        // which the check names.
        QVERIFY(readBytes(path).size() > 4 << 20);
        QCOMPARE(headerCount(path), 1u);
        // The copies freeze the state in mid-load, since the check needs files that the open table
        // is no longer changing. The memo file goes along because the records point into it.
        writeBytes(dir.file("killed.dbf"), readBytes(path));
        writeBytes(dir.file("killed.fpt"), readBytes(dir.file("log.fpt")));
        const QStringList faults = checkTable(dir.file("killed.dbf"));
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults[0].contains("past its header count 1"), qPrintable(faults[0]));
        QCOMPARE(bulk.finish(), manyRecords);
    }
    // After finish the table stands on the last record appended.
    QCOMPARE(table->recNo(), manyRecords + 1);
    QCOMPARE(headerCount(path), quint32(manyRecords + 1));
    table->setOrder(1);
    // Two records have key 0, and equal keys follow record order: the seek finds the old first
    // record, and one skip reaches row 20000, the last one loaded.
    QVERIFY(table->seek(0));
    QCOMPARE(table->text("name"), QString("first"));
    QVERIFY(table->skip());
    QCOMPARE(table->text("name"), QString("row %1").arg(manyRecords));
    table.reset();
    QCOMPARE(checkTable(path), QStringList());
    auto reopened = Table::open(path);
    QCOMPARE(reopened->recordCount(), manyRecords + 1);
    // Record r holds row r - 1, because the first record was there before the load. The picks
    // cover the old record, both ends of the load and its middle.
    for (int recno : {1, 2, manyRecords / 2, manyRecords + 1}) {
        QVERIFY(reopened->goTo(recno));
        QCOMPARE(reopened->text("details"), recno == 1 ? QString("kept") : detailsOf(recno - 1));
    }
}

void BulkAppendTest::unfinishedAppendIsForgotten() {
    ScratchDir dir;
    const QString path = dir.file("log.dbf");
    auto table = logTable(path);
    {
        // Leaving the block without finish drops the load, although much of it may be in the files
        // by then.
        BulkAppend bulk(*table);
        appendMany(bulk);
    }
    QCOMPARE(table->recordCount(), 1);
    // This append has to take record number 2, with its memo readable and no trace of the dropped
    // rows for the check to find.
    table->append({"second", 2, "after"});
    table.reset();
    QCOMPARE(checkTable(path), QStringList());
    auto reopened = Table::open(path);
    QCOMPARE(reopened->recordCount(), 2);
    reopened->goBottom();
    QCOMPARE(reopened->text("details"), QString("after"));
}

void BulkAppendTest::appendFromCarriesFieldsByPosition_data() {
    QTest::addColumn<int>("sourceCodePage");
    QTest::newRow("same code page: bytes copied") << 0x03;
    QTest::newRow("other code page: text carried") << 0x02;
}

void BulkAppendTest::appendFromCarriesFieldsByPosition() {
    QFETCH(int, sourceCodePage);
    ScratchDir dir;
    const QString oldPath = dir.file("old.dbf");
    // The table returned here is a temporary that closes at the end of the statement, so the file
    // can be rewritten below. Its seventh field has no partner in the target, and appendFrom must
    // leave it behind.
    Table::create(oldPath, {{"name", FieldType::Character, 8, 0},
                            {"qty", FieldType::Numeric, 5, 1},
                            {"big", FieldType::Numeric, 8, 0},
                            {"day", FieldType::Date, 8, 0},
                            {"ok", FieldType::Logical, 1, 0},
                            {"note", FieldType::Memo, 4, 0},
                            {"gone", FieldType::Character, 3, 0}});
    QByteArray header = readBytes(oldPath);
    // Byte 29 of the header holds the code page mark. It is changed while the table has no
    // records, so that no text is already stored under another mark, and the table is then opened
    // anew to pick it up.
    header[29] = char(sourceCodePage);
    writeBytes(oldPath, header);
    {
        auto old = Table::open(oldPath, OpenMode::Exclusive);
        old->append({"Elk", 2.5, 1234567, QDate(2026, 10, 3), true, "Bugled, \"twice\" é", "x"});
        old->append({"Moose", 0, 0, QDate(), false, "", ""});
        // An empty QVariant leaves a number blank, unlike the zeros of the record before.
        old->append({"Deer", QVariant(), QVariant(), QDate(), false, "", ""});
    }
    // A name padded with NULs by another program reads as the same name.
    QByteArray bytes = readBytes(oldPath);
    // One end byte follows the last record, so stepping back over it and two of the three records
    // gives the start of the second. Adding 1 passes the deletion flag and 2 passes "Mo"; the NULs
    // then replace "ose".
    const int second = bytes.size() - 1 - 2 * recordLengthOf(bytes);
    bytes.replace(second + 1 + 2, 3, QByteArray(3, '\0'));
    writeBytes(oldPath, bytes);

    auto source = Table::open(oldPath);
    // Fields match by position and type, but qty and big change width, so their digits have to be
    // laid out again.
    auto target = Table::create(dir.file("new.dbf"), {{"name", FieldType::Character, 8, 0},
                                                      {"qty", FieldType::Numeric, 6, 2},
                                                      {"big", FieldType::Numeric, 3, 0},
                                                      {"day", FieldType::Date, 8, 0},
                                                      {"ok", FieldType::Logical, 1, 0},
                                                      {"note", FieldType::Memo, 4, 0}});
    {
        BulkAppend bulk(*target);
        source->goTop();
        bulk.appendFrom(*source);
        source->skip();
        // Values in the list replace the source's by position. The empty QVariant keeps the
        // source's name, 7 takes the place of qty 0, and the fields beyond the list are carried as
        // they are.
        bulk.appendFrom(*source, {QVariant(), 7});
        source->skip();
        bulk.appendFrom(*source);
        bulk.finish();
    }
    target.reset();
    auto carried = Table::open(dir.file("new.dbf"));
    QCOMPARE(carried->recordCount(), 3);
    carried->goTop();
    QCOMPARE(carried->text("name"), QString("Elk"));
    QCOMPARE(carried->number("qty"), 2.5);
    QCOMPARE(carried->number("big"), 0.0); // too wide for its new field: left empty
    QCOMPARE(carried->date("day"), QDate(2026, 10, 3));
    QVERIFY(carried->logical("ok"));
    QCOMPARE(carried->text("note"), QString("Bugled, \"twice\" é"));
    carried->skip();
    QCOMPARE(carried->text("name"), QString("Mo"));
    QCOMPARE(carried->number("qty"), 7.0);
    QCOMPARE(carried->date("day"), QDate());
    QCOMPARE(carried->text("note"), QString());
    // Numbers left blank stay blank, never 0, in a field of the same width or another.
    carried->skip();
    QCOMPARE(carried->stored(carried->fieldIndex("qty")), QByteArrayView("      "));
    QCOMPARE(carried->stored(carried->fieldIndex("big")), QByteArrayView("   "));
    const QByteArray stored = readBytes(dir.file("new.dbf"));
    // The same step back from the end as above, with the new file's own record length; the final 1
    // passes the deletion flag. Reading the bytes shows that the NULs became spaces on disk, which
    // the trimmed text could not tell.
    const int secondName = stored.size() - 1 - 2 * recordLengthOf(stored) + 1;
    QCOMPARE(stored.mid(secondName, 8), QByteArray("Mo      "));
}

void BulkAppendTest::appendFromStoresWhatEncodingWrites_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("carried");
    // name C8, qty N5.1, day D, ok L, rest C3: one layout in both tables, the record copied as
    // one block save the fields whose bytes are not what encoding their value writes.
    QTest::newRow("as encoded") << QByteArray("Elk       2.520261003Tabc")
                                << QByteArray("Elk       2.520261003Tabc");
    // A blank number, date or text stays blank; the logical field alone gets a value.
    QTest::newRow("blanks, a logical blank is false")
        << QByteArray("                         ") << QByteArray("                     F   ");
    // The length 25 is given because a QByteArray made from a plain literal would end at the first
    // NUL.
    QTest::newRow("text padded with NULs") << QByteArray("Elk\0\0\0    2.520261003T\0\0\0", 25)
                                           << QByteArray("Elk       2.520261003T   ");
    QTest::newRow("number left-justified")
        << QByteArray("Elk     2.5  20261003Tabc") << QByteArray("Elk       2.520261003Tabc");
    // February has no 31st, so the date is stored as eight blanks, while Y counts as true and is
    // written as T.
    QTest::newRow("no such day, logical Y")
        << QByteArray("Elk       2.520230231Yabc") << QByteArray("Elk       2.5        Tabc");
}

void BulkAppendTest::appendFromStoresWhatEncodingWrites() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, carried);
    ScratchDir dir;
    const FieldList fields = {{"name", FieldType::Character, 8, 0},
                              {"qty", FieldType::Numeric, 5, 1},
                              {"day", FieldType::Date, 8, 0},
                              {"ok", FieldType::Logical, 1, 0},
                              {"rest", FieldType::Character, 3, 0}};
    const QString oldPath = dir.file("old.dbf");
    // A blank record is appended just to make room for the test's bytes.
    Table::create(oldPath, fields)->append();
    QByteArray bytes = readBytes(oldPath);
    // Minus 1 for the end byte and minus one record length gives the record's start; plus 1 passes
    // its deletion flag. The 25 new bytes replace exactly 8 + 5 + 8 + 1 + 3 field bytes, so
    // nothing in the file shifts.
    bytes.replace(bytes.size() - 1 - recordLengthOf(bytes) + 1, stored.size(), stored);
    writeBytes(oldPath, bytes);
    auto source = Table::open(oldPath);
    auto target = Table::create(dir.file("new.dbf"), fields);
    {
        BulkAppend bulk(*target);
        source->goTop();
        bulk.appendFrom(*source);
        bulk.finish();
    }
    target.reset();
    const QByteArray written = readBytes(dir.file("new.dbf"));
    // The raw bytes are compared because reading through the table would hide differences such as
    // NULs for spaces or a number justified the other way.
    QCOMPARE(written.mid(written.size() - 1 - recordLengthOf(written) + 1, carried.size()),
             carried);
}

KELVARA_TEST(BulkAppendTest);
#include "bulkappendtest.moc"
