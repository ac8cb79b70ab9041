/*
 * Checks how tables share their files and what is on disk after changes, both finished and cut
 * off. The lock tests hold a table in one handle or process and try it from another. The tests of
 * changes read the raw file and compare marks and fields at offsets worked out from the layout.
 * Interrupted work is staged by hand: the test writes the journal, marker or half-made files a
 * crash would leave, and the next Table::open() has to finish or discard them. The folder listing
 * afterwards shows whether leftovers are gone.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "storefixture.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

namespace {

// A record of these fields takes 21 bytes: the mark, 10 for name and 10 for the memo's block
// number. With the 97-byte header that puts the records at 97, 118, 139 and so on, which the
// offsets below rely on.
const FieldList noteFields = {{"name", FieldType::Character, 10, 0}, {"m", FieldType::Memo, 4, 0}};

// The table closes on return, so callers find its lock free and its files complete. It leaves
// three files: the table, its memo file and its tag list.
void makeTable(const QString& path, const QString& name, const QString& memo) {
    auto table = Table::create(path, noteFields, {{"byname", "name"}});
    table->append({name, memo});
}

// Sorted by name, so a test can compare the whole folder with one list and notice files left
// behind as well as missing ones.
QStringList filesIn(const ScratchDir& dir) {
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    return files;
}

} // namespace

// Locks, write-through and the atomic replacement of a table's files.
class DurabilityTest : public QObject {
    Q_OBJECT

private slots:
    void exclusiveOpenRefusesSecondOpen();
    void lockHeldByAnotherProcessRefusesOpen();
    void changesReachTheFileAtOnce();
    void manyRecordsMarkedAtOnce();
    void marksSpanningMegabytesChangeOnlyTheMarks();
    void interruptedBulkMarksAreFinished();
    void interruptedReplacementIsRolledForward_data();
    void interruptedReplacementIsRolledForward();
    void replacementThatNeverBeganIsCleanedUp();
    void markerNamingOtherFilesIsRefused_data();
    void markerNamingOtherFilesIsRefused();
    void replaceTableFilesSwapsThePair();
    void copyAndRemoveTableFiles();
    void createReplacesAClosedTableOnly();
};

void DurabilityTest::exclusiveOpenRefusesSecondOpen() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path, "a", "b");
    {
        // The block bounds the life of the exclusive handle; the opens after it depend on the lock
        // being gone.
        auto first = Table::open(path, OpenMode::Exclusive);
        QVERIFY(first->isExclusive());
        try {
            Table::open(path, OpenMode::Shared);
            QFAIL("a table held exclusively was opened again");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("in use"), qPrintable(e.message()));
        }
        // Removing a table or creating one over it has to respect the lock just as a second open
        // does.
        QVERIFY_THROWS_EXCEPTION(StoreError, removeTableFiles(path));
        QVERIFY_THROWS_EXCEPTION(StoreError, Table::create(path, noteFields));
    }
    auto shared = Table::open(path);
    auto alsoShared = Table::open(path);
    // Shared handles get along with each other but keep an exclusive one out, and packing through
    // a shared handle is refused.
    QVERIFY_THROWS_EXCEPTION(StoreError, Table::open(path, OpenMode::Exclusive));
    QVERIFY_THROWS_EXCEPTION(StoreError, shared->pack());
}

void DurabilityTest::lockHeldByAnotherProcessRefusesOpen() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path, "a", "b");
    QProcess holder;
    // The script takes a shared flock on the table file and holds it until its input is closed. It
    // flushes its output at once, because the test waits for that line as proof that the lock is
    // held.
    holder.start("/usr/bin/python3", {"-c",
                                      "import fcntl, sys\n"
                                      "f = open(sys.argv[1], 'rb')\n"
                                      "fcntl.flock(f, fcntl.LOCK_SH)\n"
                                      "print('locked', flush=True)\n"
                                      "sys.stdin.read()\n",
                                      path});
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    QVERIFY_THROWS_EXCEPTION(StoreError, Table::open(path, OpenMode::Exclusive));
    // The other process holds a shared lock, so a shared open still works beside it.
    QCOMPARE(Table::open(path)->text("name"), QString("a"));
    // Closing its input ends the script's read. The script exits, and the system drops its lock
    // with it.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QVERIFY(Table::open(path, OpenMode::Exclusive)->isExclusive());
}

void DurabilityTest::changesReachTheFileAtOnce() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    auto table = Table::create(path, noteFields);
    table->append({"first", "memo"});
    table->append();
    table->replace("name", "second");
    table->deleteRecord();
    table->flush();
    // Read while the table is still open, so these bytes cannot be the work of closing it.
    const QByteArray bytes = readBytes(path);
    const int records = 32 + 2 * 32 + 1;
    QCOMPARE(quint8(bytes[4]), quint8(2));
    QCOMPARE(bytes.mid(records, 11), QByteArray(" first     "));
    // The second record starts 21 bytes after the first. Its star shows the deletion, and the name
    // replaced before it is still there.
    QCOMPARE(bytes.mid(records + 21, 11), QByteArray("*second    "));
    // 97 + 2 * 21 + 1 = 140 bytes: two records and one end byte.
    QCOMPARE(bytes.size(), records + 2 * 21 + 1);
}

// Marking many records in one call reaches the file at once, keeps the records between them as
// they were, and leaves orders built before it right.
void DurabilityTest::manyRecordsMarkedAtOnce() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, noteFields, {{"byname", "name"}});
        for (const char* name : {"e", "d", "c", "b", "a"})
            table->append({name, QString("memo ") + name});
        table->setOrder(1);
        table->goTop();
        // The list is out of order, names record 2 twice and holds 9 and 0, which no record of the
        // five has. Just 2 and 4 may be marked, without an error.
        table->deleteRecords({4, 2, 2, 9, 0});
        // In name order the top is "a", the last record appended. Marking other records must not
        // move the table from it.
        QCOMPARE(table->recNo(), 5);
        QStringList names;
        for (table->goTop(); !table->eof(); table->skip())
            names.append(table->text("name"));
        QCOMPARE(names, (QStringList{"a", "c", "e"}));
        // Deleted records still count; the walk above passes over them, but they stay in the file.
        QCOMPARE(table->recordCount(), 5);
    }
    const QByteArray bytes = readBytes(path);
    const int records = 32 + 2 * 32 + 1;
    QCOMPARE(bytes.mid(records, 2), QByteArray(" e"));
    QCOMPARE(bytes.mid(records + 21, 2), QByteArray("*d"));
    QCOMPARE(bytes.mid(records + 42, 2), QByteArray(" c"));
    QCOMPARE(bytes.mid(records + 63, 2), QByteArray("*b"));
    auto reopened = Table::open(path);
    // Record 3 lies between the two marked ones, so its memo shows that its block number was left
    // alone.
    reopened->goTo(3);
    QCOMPARE(reopened->text("m"), QString("memo c"));
}

// Marks written over megabytes of records, in pieces: the file changes in the marks alone, on
// either side of each piece's end.
void DurabilityTest::marksSpanningMegabytesChangeOnlyTheMarks() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    auto table = Table::create(path, {{"text", FieldType::Character, 250, 0}});
    {
        BulkAppend bulk(*table);
        for (int i = 1; i <= 13000; ++i)
            bulk.append({QString("record %1").arg(i)});
        bulk.finish();
    }
    // The bulk append is finished but the table is still open, so finish() must already have
    // brought all the records to the file.
    QByteArray expected = readBytes(path);
    const int headerLength = quint8(expected[8]) | quint8(expected[9]) << 8;
    QList<int> marking;
    for (int recno = 2; recno <= 13000; recno += 7)
        marking.append(recno);
    // The pieces start at the first mark (record 2): records 4179 and 4180 lie on either side of
    // the first piece's end.
    for (int recno : {4179, 4180})
        marking.append(recno);
    // The list is not sorted: 4179 and 4180 come after the numbers near 13000. Their marks lie
    // 1,048,427 and 1,048,678 bytes beyond that of record 2, one on each side of a mebibyte.
    table->deleteRecords(marking);
    table.reset();
    for (int recno : marking)
        expected[headerLength + (recno - 1) * 251] = '*';
    // The comparison starts after the header, so it speaks for the records and the end byte alone.
    QCOMPARE(readBytes(path).mid(headerLength), expected.mid(headerLength));
}

// A bulk delete cut off part way leaves its journal: the next open sets every mark it names. A
// journal that was never renamed into place sets none.
void DurabilityTest::interruptedBulkMarksAreFinished() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, noteFields);
        for (const char* name : {"a", "b", "c", "d"})
            table->append({name, QString("memo ") + name});
        table->deleteRecords({1, 2});
    }
    // A bulk delete that ran to its end has removed its own journal.
    QCOMPARE(filesIn(dir), (QStringList{"t.dbf", "t.fpt"}));
    QByteArray bytes = readBytes(path);
    const int records = 32 + 2 * 32 + 1;
    // Sets the mark of record 3 by hand, as if the delete of 3 and 4 had stopped between the two.
    bytes[records + 2 * 21] = '*';
    writeBytes(path, bytes);
    // The journal gives the header length and record length (97 and 21), then the record numbers,
    // and closes with "end".
    const QByteArray journal =
        QByteArray("kelvara-marks 1\n") + QByteArray::number(records) + " 21\n3\n4\nend\n";
    writeBytes(path + ".kvmarks.kvnew", journal);
    // Under its temporary name the journal counts as never begun: the open removes it and record 4
    // stays unmarked, as the unchanged bytes show.
    QCOMPARE(Table::open(path)->recordCount(), 4);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(filesIn(dir), (QStringList{"t.dbf", "t.fpt"}));

    // A journal of another layout belongs to a table that was since replaced: it goes unused.
    writeBytes(path + ".kvmarks", "kelvara-marks 1\n99 21\n4\nend\n");
    QCOMPARE(Table::open(path)->recordCount(), 4);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(filesIn(dir), (QStringList{"t.dbf", "t.fpt"}));

    // Now the journal has its final name and the right layout, so opening marks record 4 as well.
    // With all four records deleted, going to the top ends at once at the end of the table.
    writeBytes(path + ".kvmarks", journal);
    auto table = Table::open(path);
    table->goTop();
    QVERIFY(table->eof());
    QCOMPARE(filesIn(dir), (QStringList{"t.dbf", "t.fpt"}));
}

void DurabilityTest::interruptedReplacementIsRolledForward_data() {
    QTest::addColumn<bool>("dbfAlreadyRenamed");
    QTest::newRow("before the first rename") << false;
    QTest::newRow("between the renames") << true;
}

void DurabilityTest::interruptedReplacementIsRolledForward() {
    QFETCH(bool, dbfAlreadyRenamed);
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path, "old", "old memo");
    makeTable(dir.file("n.dbf"), "new", QString(200, 'n'));
    // The first row leaves the new table waiting as t.dbf.kvnew. The second parks it under a name
    // the marker does not mention, to be moved into place below.
    QVERIFY(QFile::rename(dir.file("n.dbf"), dbfAlreadyRenamed ? path + ".tmp" : path + ".kvnew"));
    QVERIFY(QFile::rename(dir.file("n.fpt"), dir.file("t.fpt.kvnew")));
    QFile::remove(dir.file("n.cdx"));
    // Stages a crash after the first rename: t.dbf is already the new table and t.dbf.kvnew is
    // gone. QFile::rename() does not overwrite, so the old file is removed first.
    if (dbfAlreadyRenamed) {
        QFile::remove(path);
        QVERIFY(QFile::rename(path + ".tmp", path));
    }
    // The marker lists the renames still owed. In the second row the first one has no source left,
    // which has to count as done, or the new table would stay paired with the old memo file.
    writeBytes(path + ".kvreplace",
               "kelvara-replace 1\nrename\tt.dbf.kvnew\tt.dbf\nrename\tt.fpt.kvnew\tt.fpt\n");
    auto table = Table::open(path);
    QCOMPARE(table->text("name"), QString("new"));
    QCOMPARE(table->text("m"), QString(200, 'n'));
    // The marker and the .kvnew files are used up, and t.cdx stays because the marker does not
    // name it.
    QCOMPARE(filesIn(dir), (QStringList{"t.cdx", "t.dbf", "t.fpt"}));
}

void DurabilityTest::markerNamingOtherFilesIsRefused_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("remove outside") << QByteArray("remove\t../outside.txt");
    // The scratch folder does not exist yet when the rows are made, so the test puts the real path
    // in place of %OUTSIDE%.
    QTest::newRow("remove absolute") << QByteArray("remove\t%OUTSIDE%");
    QTest::newRow("rename outside") << QByteArray("rename\tt.dbf.kvnew\t../outside.txt");
    QTest::newRow("another table's file") << QByteArray("remove\tother.dbf");
    // Sharing the table's base name is not enough; the ending has to be that of a table file too.
    QTest::newRow("not a table file") << QByteArray("remove\tt.txt");
}

// A marker that names anything but the table's own files changes nothing, not even the files it
// names rightly.
void DurabilityTest::markerNamingOtherFilesIsRefused() {
    QFETCH(QByteArray, line);
    ScratchDir dir;
    // The table gets a folder of its own, so that ../outside.txt still lands inside the scratch
    // folder.
    const QString folder = dir.mkdir("dbf");
    const QString path = folder + "/t.dbf";
    makeTable(path, "old", "old memo");
    const QString outside = dir.file("outside.txt");
    writeBytes(outside, "keep me");
    // The files the rows name really exist, so a removal or rename that was carried out would be
    // seen.
    for (const QString& name : {QString("other.dbf"), QString("t.txt"), QString("t.dbf.kvnew")})
        writeBytes(folder + "/" + name, "keep me");
    line.replace("%OUTSIDE%", QFile::encodeName(outside));
    // A rightful line comes first. A reader that acted line by line would have removed t.cdx
    // before it met the bad one.
    const QByteArray marker = "kelvara-replace 1\nremove\tt.cdx\n" + line + "\n";
    writeBytes(path + ".kvreplace", marker);
    try {
        Table::open(path);
        QFAIL("a marker naming other files was carried out");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains(path + ".kvreplace"), qPrintable(e.message()));
    }
    QCOMPARE(readBytes(outside), QByteArray("keep me"));
    QCOMPARE(readBytes(folder + "/other.dbf"), QByteArray("keep me"));
    QCOMPARE(readBytes(folder + "/t.txt"), QByteArray("keep me"));
    QVERIFY(QFile::exists(folder + "/t.cdx"));
    // The refused marker stays as it was and is not cleared away by the failed open.
    QCOMPARE(readBytes(path + ".kvreplace"), marker);
}

void DurabilityTest::replacementThatNeverBeganIsCleanedUp() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path, "old", "old memo");
    // Without a marker the .kvnew files have no claim to the table's place: the old files stay in
    // use and the next open deletes these.
    writeBytes(path + ".kvnew", "half written");
    writeBytes(dir.file("t.fpt.kvnew"), "half written");
    auto table = Table::open(path);
    QCOMPARE(table->text("m"), QString("old memo"));
    QCOMPARE(filesIn(dir), (QStringList{"t.cdx", "t.dbf", "t.fpt"}));
}

void DurabilityTest::replaceTableFilesSwapsThePair() {
    ScratchDir dir;
    const QString target = dir.file("live/t.dbf");
    const QString source = dir.file("conv/t.dbf");
    dir.mkdir("live");
    dir.mkdir("conv");
    makeTable(target, "old", "old memo");
    makeTable(source, "new", "new memo");
    replaceTableFiles(source, target);
    // The old tag list goes with the old table, and the source's own list is not brought over.
    QVERIFY(!QFile::exists(dir.file("live/t.cdx")));
    // The source survives, so its files are copied rather than moved.
    QVERIFY(QFile::exists(source));
    auto table = Table::open(target);
    QCOMPARE(table->text("name"), QString("new"));
    QCOMPARE(table->text("m"), QString("new memo"));
    QCOMPARE(QDir(dir.file("live")).entryList(QDir::Files), (QStringList{"t.dbf", "t.fpt"}));
    // The target is still open here, which is enough to refuse a second replacement.
    QVERIFY_THROWS_EXCEPTION(StoreError, replaceTableFiles(source, target));
}

void DurabilityTest::copyAndRemoveTableFiles() {
    ScratchDir dir;
    const QString source = dir.file("a.dbf");
    makeTable(source, "name", "memo");
    auto plain = Table::create(dir.file("plain.dbf"), {{"c", FieldType::Character, 3, 0}});
    plain.reset();
    copyTableFiles(source, dir.file("b.dbf"));
    QCOMPARE(Table::open(dir.file("b.dbf"))->text("m"), QString("memo"));
    // A copy never overwrites: onto an existing table it is refused, and the table stays whole.
    QVERIFY_THROWS_EXCEPTION(StoreError, copyTableFiles(dir.file("plain.dbf"), dir.file("b.dbf")));
    QCOMPARE(Table::open(dir.file("b.dbf"))->text("m"), QString("memo"));
    removeTableFiles(source);
    removeTableFiles(dir.file("b.dbf"));
    // Removing a table that does not exist is no error.
    removeTableFiles(dir.file("absent.dbf"));
    // Memo files and tag lists have gone with their tables, and the table without them is
    // untouched.
    QCOMPARE(filesIn(dir), (QStringList{"plain.dbf"}));
    // The source was removed above, and unlike removing, copying a table that is absent has to
    // fail.
    QVERIFY_THROWS_EXCEPTION(StoreError, copyTableFiles(source, dir.file("c.dbf")));
}

void DurabilityTest::createReplacesAClosedTableOnly() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path, "old", "memo");
    // The new table has neither memo nor tags, so the old t.fpt and t.cdx must be removed as well;
    // the folder listing below shows it.
    auto table = Table::create(path, {{"c", FieldType::Character, 3, 0}});
    QCOMPARE(table->recordCount(), 0);
    // Creating hands back an exclusive handle, so nobody else can open the table until it is
    // closed.
    QVERIFY(table->isExclusive());
    QCOMPARE(filesIn(dir), (QStringList{"t.dbf"}));
}

KELVARA_TEST(DurabilityTest);
#include "durabilitytest.moc"
