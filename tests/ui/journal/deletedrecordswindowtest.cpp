#include "ui/journal/deletedrecordswindow.h"
#include "common/testregistry.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "journal/rememberedkeys.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "uihome.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kelvara;
using test::RecordingMainWindow;
using test::ScriptedPrompts;

namespace {

// A hunt on the sentinel rows, which every home has, marked deleted; returns its key.
QString addDeletedHunt(test::UiHome& home, int status, const QDate& date) {
    auto& hunts = home.db().table("hunts");
    const QString key = data::newRecordKey();
    hunts.append({key, status, date});
    for (const auto& [field, value] : {std::pair{"lockey", "NOLOCATION"},
                                       {"stylekey", "NOSTYLE"},
                                       {"weaponkey", "NOWEAPON"},
                                       {"animalkey", "NOGAME"}})
        hunts.replace(field, value);
    // Comes last, after the fields have been written to the record that append() made current. The
    // record keeps its place and its values, which is what makes a recall possible.
    hunts.deleteRecord();
    return key;
}

QString addDeletedStyle(test::UiHome& home, const QString& group, const QString& name,
                        bool deleted = true) {
    auto& styles = home.db().table("styles");
    const QString key = data::newRecordKey();
    styles.append({key, group, name});
    // With deleted = false the style stays live. That gives a test a second record with the same
    // group and name but another key.
    if (deleted)
        styles.deleteRecord();
    return key;
}

QTabWidget* tabs(QWidget& window) {
    return window.findChild<QTabWidget*>("pgftables");
}
QTreeWidget* grid(QWidget& window, const QString& table) {
    // Each tab's grid is named "grd" followed by the name of its table.
    return window.findChild<QTreeWidget*>("grd" + table);
}
QPushButton* recallButton(QWidget& window) {
    return window.findChild<QPushButton*>("cmdrecall");
}

ScriptedPrompts& scripted() {
    return static_cast<ScriptedPrompts&>(ui::prompts());
}

} // namespace

class DeletedRecordsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ScriptedPrompts::install(); }

    void listsEachTablesDeletedRecordsWithTheirCounts() {
        test::UiHome home;
        // Declared before the window's block, so it is still there to record the call made when
        // the window closes.
        RecordingMainWindow main;
        home.context().frmmain = &main;
        addDeletedHunt(home, 3, QDate(2025, 11, 2));
        addDeletedHunt(home, 1, QDate(2026, 1, 5));
        addDeletedStyle(home, "Deer", "Drive");
        {
            // The inner block destroys the window before the last check, which needs both calls:
            // false on opening and true once it is gone.
            ui::DeletedRecordsWindow window(home.context());
            QCOMPARE(window.objectName(), QString("deletedrecords"));
            QCOMPARE(window.windowTitle(), QString("Deleted Records"));
            QVERIFY(window.isModal());
            QCOMPARE(main.calls, QList<bool>{false});
            QCOMPARE(tabs(window)->count(), 9);
            QCOMPARE(tabs(window)->tabText(0), QString("Hunts (2)"));
            QCOMPARE(tabs(window)->tabText(2), QString("Styles (1)"));
            QCOMPARE(tabs(window)->tabText(6), QString("Game (0)"));
            QCOMPARE(tabs(window)->tabText(8), QString("Gear List (0)"));
            // The hunt of 2025 comes before that of 2026, so row 0 is the kill; its status 3 is
            // shown as a word.
            const QTreeWidgetItem* kill = grid(window, "hunts")->topLevelItem(0);
            QCOMPARE(kill->text(0), QString("11/02/2025"));
            QCOMPARE(kill->text(2), QString("Kill"));
            QCOMPARE(grid(window, "styles")->topLevelItem(0)->text(1), QString("Drive"));
            // The total runs over the tabs: 2 hunts and 1 style.
            QCOMPARE(window.findChild<QLabel*>("lblcount")->text(),
                     QString("3 deleted records in all."));
            QVERIFY(!recallButton(window)->isEnabled());
            // The button depends on the selection in the tab being shown. Nothing is selected
            // under Styles, so changing to that tab disables it again.
            grid(window, "hunts")->topLevelItem(1)->setSelected(true);
            QVERIFY(recallButton(window)->isEnabled());
            tabs(window)->setCurrentIndex(2);
            QVERIFY(!recallButton(window)->isEnabled());
            window.reject();
        }
        QCOMPARE(main.calls, (QList<bool>{false, true}));
    }

    void recallBringsTheChosenHuntsBackAndSelectsThem() {
        test::UiHome home;
        const QString kill = addDeletedHunt(home, 3, QDate(2025, 11, 2));
        const QString other = addDeletedHunt(home, 3, QDate(2025, 11, 3));
        ui::DeletedRecordsWindow window(home.context());
        // Row 0 is the hunt of 2 November, the earlier of the two. Only this one may come back.
        grid(window, "hunts")->topLevelItem(0)->setSelected(true);
        recallButton(window)->click();

        QCOMPARE(scripted().last().kind, ScriptedPrompts::Kind::Notice);
        QCOMPARE(scripted().last().text, QString("1 record recalled."));
        auto& hunts = home.db().table("hunts");
        // The seek finds the recalled hunt and not the one still deleted, so it serves here as the
        // test for being live.
        QVERIFY(journal::seekKey(hunts, kill));
        QVERIFY(!journal::seekKey(hunts, other));
        // The hunt is remembered as the last one of status 3, its own status. That is the
        // selection the test's name speaks of, checked without a real main window.
        QCOMPARE(journal::rememberedKey(home.vars(), 3), kill);
        QCOMPARE(tabs(window)->tabText(0), QString("Hunts (1)"));
        QCOMPARE(grid(window, "hunts")->topLevelItemCount(), 1);
        QVERIFY(window.isEnabled());
    }

    void aNameMadeAgainIsRecalledOnlyWhenTheHunterSaysSo() {
        test::UiHome home;
        const QString deleted = addDeletedStyle(home, "Deer", "Drive");
        // A live style with the same group and name, so recalling the deleted one would give two
        // of them.
        addDeletedStyle(home, "Deer", "Drive", false);
        ui::DeletedRecordsWindow window(home.context());
        tabs(window)->setCurrentIndex(2);
        grid(window, "styles")->topLevelItem(0)->setSelected(true);
        auto& styles = home.db().table("styles");

        scripted().queueAnswer(false);
        recallButton(window)->click();
        // One prompt only: after No there is no closing notice, and the style stays deleted.
        QCOMPARE(scripted().shown().size(), std::size_t(1));
        QCOMPARE(scripted().last().kind, ScriptedPrompts::Kind::Ask);
        QVERIFY(scripted().last().text.contains("Style \"Deer-Drive\""));
        QVERIFY(!scripted().last().defaultYes);
        QVERIFY(!journal::seekKey(styles, deleted));

        // The row is not selected again, so the selection must have survived the No.
        scripted().queueAnswer(true);
        recallButton(window)->click();
        QCOMPARE(scripted().last().text, QString("1 record recalled."));
        QVERIFY(journal::seekKey(styles, deleted));
        QCOMPARE(tabs(window)->tabText(2), QString("Styles (0)"));
    }
};

KELVARA_TEST(DeletedRecordsWindowTest);
#include "deletedrecordswindowtest.moc"
