/*
 * Checks the window that rebuilds index files: its boxes and record counts on opening, the link
 * between boxes and the Start button, and what a run or a plain close does to the files. Tests
 * fill a fresh test::UiHome with hunts and notes, some marked as deleted, before the window is
 * built, since it takes its counts then. The choice of boxes is mirrored in mcheck and the counts
 * in mrecs, both shared through the home's variables. A run packs the chosen tables, so marked
 * records are counted before it and gone afterwards.
 */
#include "ui/shell/rebuildindexwindow.h"
#include "common/testregistry.h"
#include "data/recordkey.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"
#include "uihome.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvara;
using test::RecordingMainWindow;

namespace {

// The position in this list is not the index into mcheck or mrecs: chkcalls is sixth and uses 6,
// but chkjournal is eighth and its count is in mrecs[10].
const QStringList checkBoxes{"chkhunters", "chklocations", "chkstyles",  "chkweapons", "chkammo",
                             "chkcalls",   "chkcustomers", "chkjournal", "chknotes",   "chkgear"};

// A file that cannot be opened reads as empty, just like one of zero length.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends count notes and marks the first `deleted` of them.
void addNotes(data::Database& db, int count, int deleted) {
    auto& notes = db.table("notes");
    // append() makes the new record the current one, and the calls after it act on that record.
    // With count 4 and deleted 1, Note 0 is marked and Notes 1 to 3 stay.
    for (int i = 0; i < count; ++i) {
        notes.append();
        notes.replace("rkey", data::newRecordKey());
        notes.replace("name", QStringLiteral("Note %1").arg(i));
        // This only marks the record. It still counts in recordCount() until the table is packed,
        // which the tests below rely on.
        if (i < deleted)
            notes.deleteRecord();
    }
}

} // namespace

class IndexWindowTest : public QObject {
    Q_OBJECT

    static QString count(const ui::RebuildIndexWindow& window, const QString& name) {
        // Returns the text as shown, so the tests compare with strings and an empty field cannot
        // pass for 0.
        return window.findChild<QLineEdit*>(name)->text();
    }

private slots:
    void init() { test::ScriptedPrompts::install(); }

    void opensWithEveryBoxTickedAndTheCounts() {
        test::UiHome home;
        home.addHunts(10, 3);
        RecordingMainWindow main;
        home.context().frmmain = &main;
        // Cleared first, so that the true found in mcheck[11] below must have been set by opening
        // the window.
        home.vars().mcheck.fill(false);
        ui::RebuildIndexWindow window(home.context());
        QCOMPARE(window.objectName(), QString("index_"));
        QCOMPARE(window.windowTitle(), QString("Rebuild Index Files"));
        QCOMPARE(main.calls, QList<bool>{false});
        for (const QString& name : checkBoxes)
            QVERIFY2(window.findChild<QCheckBox*>(name)->isChecked(), qPrintable(name));
        QVERIFY(home.vars().mcheck[11]);
        // All ten hunts are counted, the three marked as deleted among them.
        QCOMPARE(count(window, "txtjournal"), QString("10"));
        QCOMPARE(home.vars().mrecs[10], 10);
        QCOMPARE(count(window, "txthunters"), QString("1"));
        // The expected number comes from the file itself, so the test does not depend on how many
        // gear records the home starts with.
        QCOMPARE(count(window, "txtgear"),
                 QString::number(store::Table::open(home.dbf("gearlist.dbf"))->recordCount()));
        // The window shows a count for gearlist, yet the table must not be left open in the
        // database.
        QVERIFY(!home.db().isOpen("gearlist"));
        auto* journal = window.findChild<QLineEdit*>("txtjournal");
        QVERIFY(journal->isReadOnly());
        // The counts are for display: they cannot be edited, and the Tab key passes them by.
        QCOMPARE(journal->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window.findChild<QPushButton*>("cmdstart")->text(), QString("&Start"));
    }

    void startIsEnabledExactlyWhileABoxIsTicked() {
        test::UiHome home;
        ui::RebuildIndexWindow window(home.context());
        window.show();
        auto* start = window.findChild<QPushButton*>("cmdstart");
        QVERIFY(start->isEnabled());
        for (const QString& name : checkBoxes) {
            auto* box = window.findChild<QCheckBox*>(name);
            // Clicks near the left edge, where the indicator is. A check box answers only to
            // clicks on its indicator and label, so the middle of a wide box could miss.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QVERIFY(!start->isEnabled());
        // The variables follow the boxes at once; Start has not been pressed.
        QVERIFY(!home.vars().mcheck[1] && !home.vars().mcheck[12]);
        window.findChild<QCheckBox*>("chkcalls")->setFocus();
        // One box ticked again, this time by keyboard, is enough to enable Start.
        QTest::keyClick(window.findChild<QCheckBox*>("chkcalls"), Qt::Key_Space);
        QVERIFY(start->isEnabled());
        QVERIFY(home.vars().mcheck[6]);
    }

    void notesAloneRebuildsNotesAlone() {
        test::UiHome home;
        addNotes(home.db(), 4, 1);
        // Two of these hunts are marked as deleted. If the run packed hunts as well, hunts.dbf
        // would change and the comparison at the end would fail.
        home.addHunts(5, 2);
        const QStringList others{"hunts.dbf",   "hunts.cdx",    "locations.cdx",
                                 "hunters.dbf", "gearlist.cdx", "animals.cdx"};
        QList<QByteArray> before;
        // The copies are taken after the test data is written and before the window opens, so
        // opening the window is covered by the comparison too.
        for (const QString& file : others)
            before.append(contents(home.dbf(file)));
        RecordingMainWindow main;
        home.context().frmmain = &main;
        // Installed again to get a typed reference, which is needed to read how many prompts were
        // shown.
        auto& prompts = test::ScriptedPrompts::install();

        ui::RebuildIndexWindow window(home.context());
        window.show();
        QCOMPARE(count(window, "txtnotes"), QString("4"));
        // Sets all ten boxes, so chknotes ends up as the only one ticked whatever the state was
        // before.
        for (const QString& name : checkBoxes)
            window.findChild<QCheckBox*>(name)->setChecked(name == "chknotes");
        QTest::mouseClick(window.findChild<QPushButton*>("cmdstart"), Qt::LeftButton);

        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts.last().text, QString("Index Files have been updated."));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        // Four notes less the one marked leaves 3. The count is brought up to date by the run
        // itself.
        QCOMPARE(home.vars().mrecs[11], 3);
        QVERIFY(home.vars().mcheck[11]);
        QVERIFY(!home.vars().mcheck[10]);
        // The tables must be open again after the run, the rebuilt one and the untouched one
        // alike.
        QVERIFY(home.db().isOpen("notes") && home.db().isOpen("hunts"));
        QCOMPARE(home.db().table("notes").recordCount(), 3);
        for (int i = 0; i < others.size(); ++i)
            QVERIFY2(contents(home.dbf(others[i])) == before[i], qPrintable(others[i]));
    }

    void deletedRecordsAreCountedUntilPacked() {
        test::UiHome home;
        home.addHunts(10, 3);
        addNotes(home.db(), 2, 1);
        {
            ui::RebuildIndexWindow window(home.context());
            QCOMPARE(count(window, "txtjournal"), QString("10"));
            const auto* removed = window.findChild<QLabel*>("lbldeleted");
            // Three hunts and one note are marked. The sum covers the ticked tables, so unticking
            // the journal leaves 1, with "record" in the singular, and the journal alone gives 3.
            QCOMPARE(removed->text(), QString("Start removes 4 deleted records for good."));
            window.findChild<QCheckBox*>("chkjournal")->setChecked(false);
            QCOMPARE(removed->text(), QString("Start removes 1 deleted record for good."));
            for (const QString& name : checkBoxes)
                window.findChild<QCheckBox*>(name)->setChecked(name == "chkjournal");
            QCOMPARE(removed->text(), QString("Start removes 3 deleted records for good."));
            window.findChild<QPushButton*>("cmdstart")->click();
            // 10 hunts less the 3 marked.
            QCOMPARE(home.vars().mrecs[10], 7);
        }
        // A new window counts the table afresh, so 7 here shows that the records have really left
        // the file.
        ui::RebuildIndexWindow again(home.context());
        QCOMPARE(count(again, "txtjournal"), QString("7"));
    }

    void closingWithoutStartBuildsNothingAndReopensTheTables() {
        test::UiHome home;
        home.addHunts(6, 2);
        const QByteArray huntsBefore = contents(home.dbf("hunts.dbf"));
        RecordingMainWindow main;
        home.context().frmmain = &main;
        auto& prompts = test::ScriptedPrompts::install();
        ui::RebuildIndexWindow window(home.context());
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        // Escape does not close this window; that takes close().
        QVERIFY(window.isVisible());
        // With the tables closed by hand, finding them open further down proves that closing the
        // window opens them, not that they had stayed open.
        home.db().closeAll();
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(prompts.shown().empty());
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        QVERIFY(home.db().isOpen("hunts") && home.db().isOpen("notes"));
        QCOMPARE(contents(home.dbf("hunts.dbf")), huntsBefore);
        // Still six, the two marked hunts included: closing without Start packs nothing.
        QCOMPARE(home.db().table("hunts").recordCount(), 6);
    }
};

KELVARA_TEST(IndexWindowTest);
#include "rebuildindexwindowtest.moc"
