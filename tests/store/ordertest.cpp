/*
 * Exercises a table's sort orders, key lookup, deletion marks, packing and emptying, on tables in
 * memory and in scratch folders. A small table is built and changed through its current record,
 * then a walk in the active order is compared with a list worked out by hand; the larger tests
 * compare with a sorted list kept beside the table. Order 0 is record order and tags count from 1.
 * Edits act on the current record, so a test positions the table first, and a test that reopens a
 * file lets go of the table before doing so.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "storefixture.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;

namespace {

// Appended rows give their values in this order. The widths matter to the tests: id fills 15
// characters, so in list2 the name begins at the 16th character of the key.
const FieldList listFields = {
    {"rkey", FieldType::Character, 10, 0}, {"id", FieldType::Character, 15, 0},
    {"name", FieldType::Character, 20, 0}, {"qty", FieldType::Numeric, 6, 1},
    {"date", FieldType::Date, 8, 0},
};

// The position here, counted from 1, is the number that setOrder takes, so moving a tag changes
// the numbers used throughout the tests.
const TagList listTags = {
    {"list1", "rkey"},
    {"list2", "id+name"},
    {"list3", "qty"},
    {"list4", "DTOS(date)+name"},
};

// The values of one field in the active order, from the top.
QStringList walk(Table& table, const QString& field) {
    QStringList seen;
    // The walk moves the current record and ends at eof, so a caller must position the table again
    // before it edits anything.
    for (table.goTop(); !table.eof(); table.skip())
        seen << table.value(field).toString();
    return seen;
}

// The rows are picked so that the orders differ: two share the group West, one group is a prefix
// of another, k1 and k4 share a date, and k2 has a negative number and a blank date. The expected
// lists below depend on these values.
std::unique_ptr<Table> sampleTable() {
    auto table = Table::memory(listFields, listTags);
    table->append({"k1", "West", "Zulu", 10, QDate(2024, 5, 1)});
    table->append({"k2", "East", "Bravo", -2.5, QDate()});
    table->append({"k3", "West", "Alpha", 3, QDate(2023, 1, 9)});
    table->append({"k4", "Eastern", "Alpha", 100, QDate(2024, 5, 1)});
    return table;
}

} // namespace

// Tags, order numbers, seek and deletion marks.
class OrderTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // for each row that it adds.
    void ordersByKey_data();
    void ordersByKey();
    void tagsKeepCreationOrderInTheFile();
    void seekFindsFirstKeyWithPrefix_data();
    void seekFindsFirstKeyWithPrefix();
    void deletedRecordsAreHiddenButCounted();
    void recallRecordBringsBackAMarkedRecord();
    void orderFollowsChanges();
    void orderStaysSortedUnderRandomChanges();
    void largeOrderStaysSorted_data();
    void largeOrderStaysSorted();
    void skipWalksBothWays();
    void packRemovesDeletedRecordsAndMemos();
    void packOfSeveralPiecesKeepsEveryLiveRecord();
    void memoryTablePacks();
    void zapEmptiesTheTable();
    void badTagsAreRefused();
};

void OrderTest::ordersByKey_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("physical") << 0 << QStringList{"k1", "k2", "k3", "k4"};
    QTest::newRow("key") << 1 << QStringList{"k1", "k2", "k3", "k4"};
    // Padded group width: "East" sorts before "Eastern" and its names are ordered within it.
    QTest::newRow("group then name") << 2 << QStringList{"k2", "k4", "k3", "k1"};
    // The quantities run -2.5, 3, 10, 100. Sorted as plain text, 100 would come before 3.
    QTest::newRow("numeric, negatives first") << 3 << QStringList{"k2", "k3", "k1", "k4"};
    // k4 and k1 share 2024-05-01, so the name decides between them: Alpha comes before Zulu.
    QTest::newRow("blank date first") << 4 << QStringList{"k2", "k3", "k4", "k1"};
}

void OrderTest::ordersByKey() {
    QFETCH(int, order);
    QFETCH(QStringList, keys);
    auto table = sampleTable();
    table->setOrder(order);
    QCOMPARE(table->order(), order);
    QCOMPARE(walk(*table, "rkey"), keys);
}

void OrderTest::tagsKeepCreationOrderInTheFile() {
    ScratchDir dir;
    const QString path = dir.file("list.dbf");
    {
        auto table = Table::create(path, listFields, listTags);
        // Two values fill rkey and id; the remaining fields are left out of the row.
        table->append({"k2", "b"});
        table->append({"k1", "a"});
    }
    // The writing table went out of scope above, so the tags checked here come from the file.
    // Dropping and setting tags below is done on an exclusive open.
    auto table = Table::open(path, OpenMode::Exclusive);
    QCOMPARE(table->tags().size(), 4);
    QCOMPARE(table->tags()[3].name, QString("list4"));
    QCOMPARE(table->tags()[1].expression, QString("id+name"));
    // Tag names are matched without regard to case: LIST1 selects list1.
    table->setOrder("LIST1");
    QCOMPARE(table->order(), 1);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k1", "k2"}));
    // Dropping the tags while one is active returns the table to record order and removes the
    // index file as well.
    table->dropTags();
    QCOMPARE(table->order(), 0);
    QVERIFY(!QFile::exists(dir.file("list.cdx")));
    table->setTags({{"byname", "name"}});
    // The exclusive table is let go before the path is opened again.
    table.reset();
    QCOMPARE(Table::open(path)->tags().size(), 1);
}

void OrderTest::seekFindsFirstKeyWithPrefix_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("found");
    QTest::newRow("exact key") << 1 << QVariant("k3") << "k3";
    // East is a prefix of both East and Eastern. k2 comes first because the space that pads its
    // group sorts before the e of Eastern.
    QTest::newRow("prefix picks first") << 2 << QVariant("East") << "k2";
    // Eastern is 7 characters, so 8 spaces bring it to the 15 of id before the name starts.
    QTest::newRow("padded group") << 2 << QVariant("Eastern        Al") << "k4";
    QTest::newRow("group padded to its width") << 2 << QVariant("West           Z") << "k1";
    QTest::newRow("number") << 3 << QVariant(3) << "k3";
    QTest::newRow("negative number") << 3 << QVariant(-2.5) << "k2";
    // Both k1 and k4 have this date; the key goes on with the name, so Alpha in k4 is met first.
    QTest::newRow("date") << 4 << QVariant(QDate(2024, 5, 1)) << "k4";
    // DTOS gives the date as year, month and day digits, so 2023 is a prefix of 20230109.
    QTest::newRow("date as text") << 4 << QVariant("2023") << "k3";
    QTest::newRow("missing") << 1 << QVariant("k9") << "";
    QTest::newRow("case matters") << 2 << QVariant("west") << "";
    QTest::newRow("number missing") << 3 << QVariant(4) << "";
}

void OrderTest::seekFindsFirstKeyWithPrefix() {
    QFETCH(int, order);
    QFETCH(QVariant, key);
    QFETCH(QString, found);
    auto table = sampleTable();
    table->setOrder(order);
    // An empty expected key stands for a miss. A miss leaves the table at eof, where text gives an
    // empty string, so the same three comparisons serve for hits and misses.
    QCOMPARE(table->seek(key), !found.isEmpty());
    QCOMPARE(table->eof(), found.isEmpty());
    QCOMPARE(table->text("rkey"), found);
}

void OrderTest::deletedRecordsAreHiddenButCounted() {
    auto table = sampleTable();
    table->setOrder(2);
    // The trailing space rules out Eastern, whose fifth character is e, and leaves k2.
    QVERIFY(table->seek("East "));
    table->deleteRecord();
    QVERIFY(table->isDeleted());
    // A deletion mark hides the record from walks, seek and goTo, but it still counts as a record
    // until a pack.
    QCOMPARE(table->recordCount(), 4);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k3", "k1"}));
    QVERIFY(table->seek("East"));
    QCOMPARE(table->text("rkey"), QString("k4"));
    QVERIFY(!table->goTo(2));
    table->setOrder(0);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k1", "k3", "k4"}));
    QVERIFY(table->goTo(3));
    table->deleteRecord();
    // The deleted current record sits between its neighbours.
    QVERIFY(table->skip(1));
    QCOMPARE(table->recNo(), 4);
    // With 2, 3 and 4 marked, a single step back from 4 must pass over two hidden records and land
    // on 1.
    table->goTo(4);
    table->deleteRecord();
    QVERIFY(table->skip(-1));
    QCOMPARE(table->recNo(), 1);
}

void OrderTest::recallRecordBringsBackAMarkedRecord() {
    ScratchDir dir;
    const QString path = dir.path() + "/list.dbf";
    {
        auto table = Table::create(path, listFields, listTags);
        for (const auto* key : {"k1", "k2", "k3"})
            table->append({key, "West", key});
        // The list holds record numbers, so k1 and k2 are marked and k3 is the one West record
        // that seek can still find.
        table->deleteRecords({1, 2});
        table->setOrder(2);
        QVERIFY(table->seek("West"));
        QCOMPARE(table->recNo(), 3);
        // Recalling another record by number must put it back into the active order without moving
        // the current record, which stays at 3.
        table->recallRecord(2);
        // Live records, out-of-range numbers and deleted ones left alone are passed over.
        table->recallRecord(3);
        table->recallRecord(0);
        table->recallRecord(9);
        QCOMPARE(table->recNo(), 3);
        QCOMPARE(table->order(), 2);
        QCOMPARE(walk(*table, "rkey"), (QStringList{"k2", "k3"}));
    }
    // A fresh open shows that the recall of record 2 reached the file: one mark is left, the one
    // on k1.
    auto reopened = Table::open(path);
    QCOMPARE(reopened->deletedCount(), 1);
    reopened->setOrder(1);
    QVERIFY(reopened->seek("k2"));
    QVERIFY(!reopened->seek("k1"));
}

void OrderTest::orderFollowsChanges() {
    auto table = sampleTable();
    table->setOrder(3);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k2", "k3", "k1", "k4"}));
    QVERIFY(table->goTo(4));
    // Changing 100 to -10 moves k4 from the end of the active order to its top.
    table->replace("qty", -10);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k2", "k3", "k1"}));
    // The new record becomes current, and its 5 falls between the 3 of k3 and the 10 of k1.
    table->append({"k5", "", "", 5});
    QCOMPARE(table->recNo(), 5);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k2", "k3", "k5", "k1"}));
    table->goTo(3);
    table->deleteRecord();
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k2", "k5", "k1"}));
    // The next delete is made in record order, so list3 is not active while k2 goes away;
    // selecting it again must still show the change.
    table->setOrder(0);
    table->goTo(2);
    table->deleteRecord();
    table->setOrder(3);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k5", "k1"}));
    table->setOrder(0);
    table->goTop();
    // Records 2 and 3 are marked by now, so one step from record 1 reaches record 4.
    table->skip(1);
    QCOMPARE(table->recNo(), 4);
    table->goTo(1);
    // Another change made while list3 is inactive: k1 drops from 10 to 1 and must now come before
    // k5 with its 5.
    table->replace("qty", 1);
    table->setOrder(3);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k1", "k5"}));
}

void OrderTest::orderStaysSortedUnderRandomChanges() {
    auto table = Table::memory(
        {{"id", FieldType::Character, 4, 0}, {"n", FieldType::Numeric, 5, 0}}, {{"byn", "n+id"}});
    table->setOrder(1);
    // Reads the live rows in the given order and leaves that order active. Reading order 0 first
    // and order 1 last therefore puts the table back in byn order for the changes that follow.
    const auto inOrder = [&](int order) {
        QList<QPair<double, QString>> rows;
        table->setOrder(order);
        // The number comes first in the pair and the id is padded to its field width, so sorting
        // the pairs compares in the same way as the key n+id.
        for (table->goTop(); !table->eof(); table->skip())
            rows.append({table->number("n"), table->text("id").leftJustified(4)});
        return rows;
    };
    // The fixed seed repeats the same run of changes, so a failure can be reproduced.
    QRandomGenerator random(7);
    for (int step = 0; step < 1200; ++step) {
        const int action = random.bounded(6);
        const int n = random.bounded(-50, 50);
        // An empty table gets a record whatever the action, which also keeps the random bound
        // below above zero. A pick that lands on a deleted record makes goTo return false and the
        // step changes nothing; actions 4 and 5 just move the current record.
        if (action == 0 || table->recordCount() == 0) {
            table->append({QString::number(step), n});
        } else if (table->goTo(random.bounded(table->recordCount()) + 1)) {
            if (action == 1)
                table->replace("n", n);
            else if (action == 2)
                table->deleteRecord();
            else if (action == 3) {
                // Deleted and brought back, or deleted and then changed, before the order is read.
                table->deleteRecord();
                if (random.bounded(2))
                    table->recall();
                else
                    table->replace("n", n);
            }
        }
        // Checks fall at steps 0, 97 and so on up to 1164, so many changes pile up between reads.
        // The comparison after the loop covers the last 35 steps.
        if (step % 97 == 0) {
            auto expected = inOrder(0);
            std::sort(expected.begin(), expected.end());
            QCOMPARE(inOrder(1), expected);
        }
    }
    auto expected = inOrder(0);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(inOrder(1), expected);
}

void OrderTest::largeOrderStaysSorted_data() {
    QTest::addColumn<int>("keyStep");
    // Keys that rise (as record keys do), fall, or jump about; enough records for many blocks.
    QTest::newRow("rising") << 1;
    QTest::newRow("falling") << -1;
    QTest::newRow("scattered") << 7919;
}

void OrderTest::largeOrderStaysSorted() {
    QFETCH(int, keyStep);
    auto table = Table::memory({{"n", FieldType::Numeric, 9, 0}}, {{"byn", "n"}});
    table->setOrder(1);
    const int count = 6000;
    QList<int> expected;
    for (int i = 0; i < count; ++i) {
        // The second modulo brings negative remainders into 0 to 100002. With a step of -1, i = 1
        // gives -1, then 100002, so that case falls from there after a first key of 0.
        const int n = int((qint64(i) * keyStep % 100003 + 100003) % 100003);
        table->append({n});
        expected.append(n);
        if (i % 5 == 4) {
            // Every fifth record is changed to a value that moves it elsewhere in the order.
            const int moved = (n * 31) % 100003;
            // The append left the new record current, so this replaces its value. In the rising
            // case the fifth record goes from 4 to 124.
            table->replace("n", moved);
            expected.last() = moved;
        }
    }
    for (int recno = 3; recno <= count; recno += 3) {
        table->goTo(recno);
        table->deleteRecord();
        // Record numbers start at 1 and the list at 0. No real key is negative, so -1 can mark the
        // deleted entries until they are removed together; removing them here would shift the
        // later positions.
        expected[recno - 1] = -1;
    }
    expected.removeAll(-1);
    std::sort(expected.begin(), expected.end());
    QList<int> seen;
    for (table->goTop(); !table->eof(); table->skip())
        seen.append(int(table->number("n")));
    QCOMPARE(seen, expected);
    // Prepending while walking up from the bottom yields ascending order, so the same list checks
    // both directions.
    QList<int> backwards;
    for (table->goBottom(); !table->bof(); table->skip(-1))
        backwards.prepend(int(table->number("n")));
    QCOMPARE(backwards, expected);
    // Changed keys can equal others: in the rising case 3229 becomes 96, which another record
    // holds already. The test therefore compares the value found and not the record number.
    QVERIFY(table->seek(expected[expected.size() / 2]));
    QCOMPARE(int(table->number("n")), expected[expected.size() / 2]);
}

void OrderTest::skipWalksBothWays() {
    auto table = sampleTable();
    table->setOrder(2);
    table->goBottom();
    QCOMPARE(table->text("rkey"), QString("k1"));
    // Stepping past the last record fails and leaves no current record: the number is 0 and text
    // is empty. One step back from there returns to the last record, k1.
    QVERIFY(!table->skip(1));
    QVERIFY(table->eof());
    QCOMPARE(table->recNo(), 0);
    QCOMPARE(table->text("rkey"), QString());
    QVERIFY(table->skip(-1));
    QCOMPARE(table->text("rkey"), QString("k1"));
    QVERIFY(table->skip(-3));
    QCOMPARE(table->text("rkey"), QString("k2"));
    QVERIFY(!table->skip(-1));
    QVERIFY(table->bof());
    // The failed step left the table before the top, so two steps count k2 and then k4. Counted
    // from k2 itself they would have reached k3.
    QVERIFY(table->skip(2));
    QCOMPARE(table->text("rkey"), QString("k4"));
    auto empty = Table::memory(listFields, listTags);
    // With no records, both ends are reported at once and there is no current record to replace.
    empty->goTop();
    QVERIFY(empty->eof() && empty->bof());
    QVERIFY_THROWS_EXCEPTION(StoreError, empty->replace("rkey", "x"));
}

void OrderTest::packRemovesDeletedRecordsAndMemos() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    auto table = Table::create(
        path, {{"k", FieldType::Character, 3, 0}, {"m", FieldType::Memo, 4, 0}}, {{"byk", "k"}});
    for (int i = 0; i < 10; ++i)
        table->append({QString::number(i), QString(300, QChar('a' + i))});
    // Record numbers start at 1, so these are the keys 1, 4 and 8.
    for (int recno : {2, 5, 9}) {
        table->goTo(recno);
        table->deleteRecord();
    }
    table->goTo(1);
    // Replacing a long memo with a short one adds to what the pack can drop from the memo file,
    // besides the memos of the three deleted records.
    table->replace("m", "short");
    const qint64 memoBefore = QFileInfo(dir.file("t.fpt")).size();
    table->setOrder(1);
    table->pack();
    QCOMPARE(table->recordCount(), 7);
    QCOMPARE(table->order(), 1);
    QCOMPARE(walk(*table, "k"), (QStringList{"0", "2", "3", "5", "6", "7", "9"}));
    QVERIFY(QFileInfo(dir.file("t.fpt")).size() < memoBefore);
    table.reset();
    table = Table::open(path);
    QCOMPARE(table->recordCount(), 7);
    QCOMPARE(table->text("m"), QString("short"));
    // The seventh record after the pack was the tenth before it, so its memo shows that the
    // pointers were moved along with the texts.
    table->goTo(7);
    QCOMPARE(table->text("m"), QString(300, QChar('a' + 9)));
    // This table was opened without asking for exclusive use, and pack refuses that.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->pack());
    // The folder must hold just the table, its index and its memo file; a working file left by the
    // pack would show up here.
    QStringList leftovers = QDir(dir.path()).entryList(QDir::Files);
    leftovers.sort();
    QCOMPARE(leftovers, (QStringList{"t.cdx", "t.dbf", "t.fpt"}));
}

// A table larger than the pieces a pack writes in: every live record's bytes in order (the memo
// pointer aside, as the memo file is compacted), and every memo text with its record.
void OrderTest::packOfSeveralPiecesKeepsEveryLiveRecord() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    auto table = Table::create(path,
                               {{"k", FieldType::Character, 6, 0},
                                {"pad", FieldType::Character, 250, 0},
                                {"m", FieldType::Memo, 4, 0}},
                               {});
    const int records = 40000;
    {
        BulkAppend bulk(*table);
        for (int i = 0; i < records; ++i)
            bulk.append({QString::number(i), QString(250, QChar('a' + i % 26)),
                         i % 7 ? QString() : QStringLiteral("memo %1").arg(i)});
        bulk.finish();
    }
    QList<int> deleted;
    // Record numbers 1, 4, 7 and so on are the rows where i % 3 is 0, the rule that the loops
    // below use to skip them. That marks 13334 of the 40000.
    for (int recno = 1; recno <= records; recno += 3)
        deleted << recno;
    table->deleteRecords(deleted);
    const QByteArray before = readBytes(path);
    // The header stores both lengths low byte first. The casts matter because char may be signed:
    // a header of 32 + 3 * 32 + 1 = 129 bytes would otherwise read as negative.
    const int headerLength = quint8(before[8]) | quint8(before[9]) << 8;
    const int recordLength = quint8(before[10]) | quint8(before[11]) << 8;
    // A record is 1 mark byte + 6 + 250 + 4 = 261 bytes, and the memo pointer is its last 4, so
    // 257 bytes are compared.
    const int memoAt = recordLength - 4;
    // Guards the size that the test relies on: 40000 * 261 is 10440000 bytes, above the 8388608
    // asked for. Narrower fields or fewer records could fail here.
    QVERIFY(qint64(records) * recordLength > 2 * (4 << 20));
    QByteArray expected;
    for (int i = 0; i < records; ++i)
        if (i % 3 != 0)
            expected += before.mid(headerLength + qsizetype(i) * recordLength, memoAt);

    table->pack();
    const QByteArray after = readBytes(path);
    const int kept = records - int(deleted.size());
    QCOMPARE(table->recordCount(), kept);
    // The last byte is the end mark that follows the records.
    QCOMPARE(after.size(), headerLength + qsizetype(kept) * recordLength + 1);
    QByteArray found;
    for (int i = 0; i < kept; ++i)
        found += after.mid(headerLength + qsizetype(i) * recordLength, memoAt);
    QVERIFY(found == expected);
    int recno = 0;
    for (int i = 0; i < records; ++i) {
        if (i % 3 == 0)
            continue;
        // The kept rows are numbered afresh from 1: rows 1, 2, 4, 5 and 7 become records 1 to 5,
        // so record 5 must carry memo 7.
        table->goTo(++recno);
        QCOMPARE(table->text("m"), i % 7 ? QString() : QStringLiteral("memo %1").arg(i));
    }
}

void OrderTest::memoryTablePacks() {
    auto table = sampleTable();
    table->goTo(2);
    table->deleteRecord();
    table->setOrder(2);
    // The active order must survive the pack and no longer list k2.
    table->pack();
    QCOMPARE(table->recordCount(), 3);
    QCOMPARE(walk(*table, "rkey"), (QStringList{"k4", "k3", "k1"}));
    table->zap();
    QCOMPARE(table->recordCount(), 0);
    QVERIFY(table->isMemory());
    QVERIFY(table->path().isEmpty());
}

void OrderTest::zapEmptiesTheTable() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    auto table = Table::create(path, listFields, listTags);
    table->append({"k1"});
    table->zap();
    QCOMPARE(table->recordCount(), 0);
    QVERIFY(table->eof());
    table.reset();
    // An empty table is a 32-byte header, five field entries of 32 bytes, the byte that closes
    // them and the end mark: 194 bytes.
    QCOMPARE(QFileInfo(path).size(), 32 + 5 * 32 + 1 + 1);
    QCOMPARE(Table::open(path)->tags().size(), 4);
}

void OrderTest::badTagsAreRefused() {
    auto table = sampleTable();
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setTags({{"t", "nosuch"}}));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setTags({{"t", "DTOS(name)"}}));
    // Names that differ just in case count as duplicates, in keeping with the lookup by name.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setTags({{"t", "rkey"}, {"T", "id"}}));
    // Four tags exist, so 4 is the highest order number.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setOrder(5));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->setOrder("none"));
    table->setOrder(3);
    // The type of the key must suit the active order, here a numeric one; in record order there is
    // no key to seek at all.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->seek(QDate(2024, 1, 1)));
    table->setOrder(0);
    QVERIFY_THROWS_EXCEPTION(StoreError, table->seek("k1"));
    // The refused calls above must have left the four original tags in place.
    QCOMPARE(table->tags().size(), 4);
}

KELVARA_TEST(OrderTest);
#include "ordertest.moc"
