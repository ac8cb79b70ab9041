/*
 * Checks that an edit of several fields in one record is saved as a whole or not at all. An edit
 * is started for the current or a new record, collects values through chained replace calls, and
 * writes them at commit. The tests make commit fail through unsuitable values and a full disk,
 * then look at the open table, the memo file and the record as read by a fresh open.
 */
#include "store/recordedit.h"
#include "common/diskfaults.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "storefixture.h"

#include <QFileInfo>
#include <QTest>
#include <cerrno>

using namespace kelvara::store;
using kelvara::test::DiskFaults;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;

namespace {

// The narrow qty is deliberate in effect: 12345 cannot fit into 3 digits, which one of the refused
// rows needs.
const FieldList fields = {{"name", FieldType::Character, 10, 0},
                          {"qty", FieldType::Numeric, 3, 0},
                          {"notes", FieldType::Memo, 4, 0}};

void makeTable(const QString& path) {
    auto table = Table::create(path, fields, {{"byname", "name"}});
    table->append({"old", 1, "old notes"});
}

// The one record as a reader opening the file afresh sees it.
QVariantList reread(const QString& path) {
    // Callers close their exclusive table first, by ending its block, so what is read here comes
    // from the files.
    auto table = Table::open(path);
    table->goTop();
    return {table->text("name"), table->number("qty"), table->text("notes")};
}

} // namespace

// Saves of several fields of one record: all of them or none.
class RecordEditTest : public QObject {
    Q_OBJECT

private slots:
    void commitWritesEveryField();
    void nothingReachesTheFileBeforeCommit();
    void refusedValueLeavesTheRecordWhole_data();
    void refusedValueLeavesTheRecordWhole();
    void newRecordIsAppendedWhole();
    void fullDiskLeavesTheRecordWhole();
};

void RecordEditTest::commitWritesEveryField() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path);
    {
        auto table = Table::open(path, OpenMode::Exclusive);
        // The field being changed is also the key of the active order, so the commit must move the
        // record's index entry too; the seek for the new name below depends on it.
        table->setOrder("byname");
        table->goTop();
        RecordEdit::current(*table)
            .replace("name", "new")
            .replace("qty", 7)
            .replace("notes", "n")
            .commit();
        QVERIFY(table->seek("new"));
        QCOMPARE(table->text("notes"), QString("n"));
    }
    // Numbers come back as doubles, hence 7.0 in the expected list.
    QCOMPARE(reread(path), (QVariantList{"new", 7.0, "n"}));
}

void RecordEditTest::nothingReachesTheFileBeforeCommit() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path);
    const QByteArray before = readBytes(path);
    const QByteArray memoBefore = readBytes(dir.file("t.fpt"));
    auto table = Table::open(path, OpenMode::Exclusive);
    table->goTop();
    // The edit refers to the table and is declared after it, so it is destroyed first. It is
    // dropped without a commit.
    RecordEdit edit = RecordEdit::current(*table);
    edit.replace("name", "new").replace("notes", "new notes");
    QCOMPARE(readBytes(path), before);
    QCOMPARE(readBytes(dir.file("t.fpt")), memoBefore);
    // Pending values are not visible through the table either; it still shows the stored name.
    QCOMPARE(table->text("name"), QString("old"));
}

void RecordEditTest::refusedValueLeavesTheRecordWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("qty");
    QTest::addColumn<QString>("notes");
    // The three rows place the bad value in the memo, in a character field and in the numeric
    // field, so a refusal is tried from each kind of field.
    QTest::newRow("memo text outside the code page") << "new" << QVariant(2) << "漢";
    QTest::newRow("name outside the code page") << "漢" << QVariant(2) << "new notes";
    QTest::newRow("number too wide") << "new" << QVariant(12345) << "new notes";
}

void RecordEditTest::refusedValueLeavesTheRecordWhole() {
    QFETCH(QString, name);
    QFETCH(QVariant, qty);
    QFETCH(QString, notes);
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path);
    const qint64 memoSize = QFileInfo(dir.file("t.fpt")).size();
    {
        auto table = Table::open(path, OpenMode::Exclusive);
        table->goTop();
        // The memo is set before the number. In the row with the wide number, good memo text is
        // therefore already waiting when the commit is refused, and the size check at the end
        // shows that none of it was written.
        QVERIFY_THROWS_EXCEPTION(StoreError, RecordEdit::current(*table)
                                                 .replace("name", name)
                                                 .replace("notes", notes)
                                                 .replace("qty", qty)
                                                 .commit());
        // The open table must agree with the file: neither may have taken the new name.
        QCOMPARE(table->text("name"), QString("old"));
    }
    QCOMPARE(reread(path), (QVariantList{"old", 1.0, "old notes"}));
    QCOMPARE(QFileInfo(dir.file("t.fpt")).size(), memoSize);
}

void RecordEditTest::newRecordIsAppendedWhole() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path);
    auto table = Table::open(path, OpenMode::Exclusive);
    QVERIFY_THROWS_EXCEPTION(
        StoreError,
        RecordEdit::newRecord(*table).replace("name", "b").replace("notes", "漢").commit());
    // The refused memo must not leave a half-filled record behind, even though the name was
    // acceptable.
    QCOMPARE(table->recordCount(), 1);
    // Values may be given in another order than the fields, and one left out stays blank: qty
    // reads as 0 below. The new record becomes current after the commit.
    RecordEdit::newRecord(*table).replace("notes", "second").replace("name", "b").commit();
    QCOMPARE(table->recordCount(), 2);
    QCOMPARE(table->recNo(), 2);
    QCOMPARE(table->text("name"), QString("b"));
    QCOMPARE(table->number("qty"), 0.0);
    QCOMPARE(table->text("notes"), QString("second"));
}

void RecordEditTest::fullDiskLeavesTheRecordWhole() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    makeTable(path);
    {
        auto table = Table::open(path, OpenMode::Exclusive);
        // Opening and positioning come before the fault is set up, so they do not use up the
        // failing call.
        table->goTop();
        // The first call of the edit, the memo's write, finds the disk full.
        const DiskFaults fullDisk(1, ENOSPC);
        try {
            RecordEdit::current(*table)
                .replace("name", "new")
                .replace("qty", 9)
                .replace("notes", QString(20000, 'x'))
                .commit();
            QFAIL("a memo was written on a full disk");
        } catch (const StoreError& e) {
            // Naming the memo file shows that the failure came from there, before the record in
            // t.dbf was touched.
            QVERIFY2(e.message().contains("t.fpt"), qPrintable(e.message()));
        }
        QCOMPARE(table->text("name"), QString("old"));
    }
    // The table and the fault have both gone out of scope, so this read works normally and must
    // find the old values, memo included.
    QCOMPARE(reread(path), (QVariantList{"old", 1.0, "old notes"}));
}

KELVARA_TEST(RecordEditTest);
#include "recordedittest.moc"
