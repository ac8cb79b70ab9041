/*
 * Tests the window that deletes hunts by status and date range. Hunts are written straight to the
 * table, check boxes and dates are set as a user would, and the answer to the question is queued
 * before Delete is clicked, because the click runs through the question, the deletion and the
 * closing notice. Afterwards the live hunts are read back in the order they were added, which
 * shows exactly which ones went. Other tests cover the ways in which nothing may be deleted: the
 * answer No, a half-typed date, a table that is not open, and Esc.
 */
#include "ui/journal/deletehuntswindow.h"
#include "common/testregistry.h"
#include "data/recordkey.h"
#include "journal/deletetexts.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"
#include "ui/widgets/datebox.h"
#include "uihome.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace kelvara;
using test::RecordingMainWindow;

namespace {

// In the order of the status numbers, so the box for status n is entry n - 1. The names do not
// match the captions throughout: chkcatch, for status 3, is labelled Kill and chkmissing, for
// status 5, Completed.
const QStringList boxNames{"chkplanned", "chkactive", "chkcatch", "chkpulled", "chkmissing"};

// Both ends of the range are used as entry dates below, to show that the first and the last day
// are included.
const QDate jan1(2023, 1, 1);
const QDate dec31(2023, 12, 31);

// remakefrom takes the key of another hunt and so ties the new one to it; left out, the hunt
// stands alone.
QString addHunt(test::UiHome& home, int status, const QDate& entrydate,
                const QString& remakefrom = {}) {
    auto& hunts = home.db().table("hunts");
    const QString key = data::newRecordKey();
    hunts.append();
    hunts.replace("huntkey", key);
    hunts.replace("status", status);
    hunts.replace("entrydate", entrydate);
    hunts.replace("qty", 1);
    hunts.replace("remakefrom", remakefrom);
    return key;
}

// The keys of the live hunts, in the order they were added.
QStringList liveHunts(test::UiHome& home) {
    auto& hunts = home.db().table("hunts");
    // Order 0 is the order in which the records were added, whatever index was in use before.
    // Deleted records do not turn up in the walk. The table is left at its end, so no caller may
    // count on a current record afterwards.
    hunts.setOrder(0);
    QStringList keys;
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        keys.append(hunts.text("huntkey"));
    return keys;
}

QCheckBox* box(QWidget& window, const QString& name) {
    return window.findChild<QCheckBox*>(name);
}
ui::DateBox* dateBox(QWidget& window, const char* name) {
    return window.findChild<ui::DateBox*>(name);
}
QPushButton* deleteButton(QWidget& window) {
    return window.findChild<QPushButton*>("cmddelete");
}

void click(QCheckBox* check) {
    // Clicks near the left edge, where the check mark is drawn. The middle of a wide box can lie
    // beyond its text, where a click would not toggle it.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

// Checks the boxes of these statuses and sets the range.
void choose(QWidget& window, const QList<int>& statuses, const QDate& first, const QDate& last) {
    // Each click toggles, so this expects the boxes to be unchecked and no status to be listed
    // twice. The boxes come first because the date boxes are disabled until one is checked.
    for (int status : statuses)
        click(box(window, boxNames[status - 1]));
    dateBox(window, "dpkmbdate")->setValue(first);
    dateBox(window, "dpkmedate")->setValue(last);
}

// Records the messages the progress window shows, as they are drawn.
class ProgressWatcher : public QObject {
public:
    // Filled together with titles, so an entry in one belongs to the entry at the same index in
    // the other.
    QStringList messages;
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Looking at paint events catches what was really drawn, not just what was set. The filter
        // sees the events of the whole application, so the label's name and its window's name are
        // both checked.
        if (event->type() == QEvent::Paint && watched->objectName() == "lblmsg") {
            const auto* label = static_cast<QLabel*>(watched);
            // A label may be painted several times with the same text; only a change is recorded.
            if (label->window()->objectName() == "progressbar" &&
                (messages.isEmpty() || messages.last() != label->text())) {
                messages.append(label->text());
                titles.append(label->window()->windowTitle());
            }
        }
        // The event goes on to its receiver, so watching does not alter the drawing.
        return false;
    }
};

} // namespace

class DeleteHuntsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ScriptedPrompts::install(); }

    void opensWithNothingChosen() {
        test::UiHome home;
        // Declared before the window, so that it outlives it.
        RecordingMainWindow main;
        home.context().frmmain = &main;
        ui::DeleteHuntsWindow window(home.context());

        QCOMPARE(window.objectName(), QString("deletehunts"));
        QCOMPARE(window.windowTitle(), QString("Delete Hunts"));
        QVERIFY(window.isModal());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        QCOMPARE(main.calls, QList<bool>{false});
        const QStringList captions{"Planned", "Active", "Kill", "Sighting", "Completed"};
        for (int i = 0; i < boxNames.size(); ++i) {
            QCOMPARE(box(window, boxNames[i])->text(), captions[i]);
            // Nothing is checked and no date is set, so the button cannot be used before the user
            // has chosen something.
            QVERIFY(!box(window, boxNames[i])->isChecked());
        }
        QVERIFY(dateBox(window, "dpkmbdate")->value().isNull());
        QVERIFY(dateBox(window, "dpkmedate")->value().isNull());
        QVERIFY(!dateBox(window, "dpkmbdate")->isEnabled());
        QVERIFY(!dateBox(window, "dpkmedate")->isEnabled());
        QCOMPARE(deleteButton(window)->text(), QString("&Delete Hunts"));
        QVERIFY(!deleteButton(window)->isEnabled());
        QCOMPARE(window.findChild<QLabel*>("lblselect")->text(),
                 QString("Select the Type of Hunts to Delete"));
        QCOMPARE(window.findChild<QLabel*>("lblwarning")->text(), QString("! WARNING !"));
        QCOMPARE(window.findChild<QLabel*>("lblwarninglines")->text().split('\n'),
                 (QStringList{"Deleting hunts is a process that will completely and",
                              "permanently remove hunts from your Kelvara files.",
                              "It is highly recommended to backup data files or print",
                              "reports before continuing with this permanent delete."}));
        // Closing by reject() must enable the main window again, as a completed deletion does.
        window.reject();
        QCOMPARE(main.calls, (QList<bool>{false, true}));
    }

    void deleteAndDatesAreEnabledWhileABoxIsChecked() {
        test::UiHome home;
        ui::DeleteHuntsWindow window(home.context());
        window.show();
        // Gives 1 or 0 when the button and both date boxes agree, and -1 when they differ. One
        // comparison thus covers the three of them.
        const auto usable = [&] {
            const bool on = deleteButton(window)->isEnabled();
            if (dateBox(window, "dpkmbdate")->isEnabled() != on ||
                dateBox(window, "dpkmedate")->isEnabled() != on)
                return -1;
            return int(on);
        };
        click(box(window, "chkcatch"));
        QCOMPARE(usable(), 1);
        // The second box is checked before the first is cleared, so one box is checked throughout
        // and the controls must stay enabled.
        click(box(window, "chkmissing"));
        click(box(window, "chkcatch"));
        QCOMPARE(usable(), 1);
        QCOMPARE(window.chosenStatuses(), QList{journal::HuntStatus::Completed});
        click(box(window, "chkmissing"));
        QCOMPARE(usable(), 0);
        // The same by keyboard: Space on the focused box has to enable the controls just as a
        // click does.
        box(window, "chkplanned")->setFocus();
        QTest::keyClick(box(window, "chkplanned"), Qt::Key_Space);
        QCOMPARE(usable(), 1);
    }

    void questionNamesTheChosenHunts_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("question");

        QTest::newRow("Kill alone") << QList<int>{3} << jan1 << dec31
                                    << "Delete all Kill Hunts dated from 01/01/2023 to 12/31/2023?";
        // The statuses are clicked as 3, 1, 2 but named in numeric order. The last date is left
        // empty and appears in the question as blanks between the slashes.
        QTest::newRow("Planned, Active and Kill")
            << QList<int>{3, 1, 2} << QDate(2024, 2, 29) << QDate()
            << "Delete all Planned, Active and Kill Hunts dated from 02/29/2024 to   /  /    ?";
    }
    void questionNamesTheChosenHunts() {
        QFETCH(QList<int>, statuses);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, question);
        test::UiHome home;
        // Lies within the first row's range and status, so it would be gone if the No were not
        // respected.
        const QString kill = addHunt(home, 3, QDate(2023, 5, 1));
        const QString planned = addHunt(home, 1, QDate(2024, 3, 1));
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueAnswer(false);
        ui::DeleteHuntsWindow window(home.context());
        window.show();
        choose(window, statuses, first, last);
        QTest::mouseClick(deleteButton(window), Qt::LeftButton);

        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::Ask);
        QCOMPARE(prompts.last().title, QString("Notice"));
        QCOMPARE(prompts.last().text, question);
        // No is the preselected answer, so a hasty Enter deletes nothing.
        QVERIFY(!prompts.last().defaultYes);
        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QVERIFY(deleteButton(window)->isEnabled());
        // Clicked in any order, the statuses are to be reported in ascending order. After the No,
        // the choice must still be there for another try.
        QList<int> ascending = statuses;
        std::sort(ascending.begin(), ascending.end());
        QList<int> chosen;
        for (journal::HuntStatus status : window.chosenStatuses())
            chosen.append(journal::storedNumber(status));
        QCOMPARE(chosen, ascending);
        QCOMPARE(dateBox(window, "dpkmbdate")->value(), first);
        QCOMPARE(liveHunts(home), (QStringList{kill, planned}));
    }

    void workedExampleDeletesAndSaysSo() {
        test::UiHome home;
        // With Active and Completed chosen for 2023, three of the seven hunts go: the active ones
        // of 1 June and 1 January and the completed one of 31 December. The completed hunt of 1
        // January 2024 is one day too late. The planned one has another status, and so have the
        // kill and the sighting, which stay although the hunts they were made from are deleted.
        const QString active = addHunt(home, 2, QDate(2023, 6, 1));
        const QString activeFirstDay = addHunt(home, 2, jan1);
        const QString completedLastDay = addHunt(home, 5, dec31);
        const QString completedAfter = addHunt(home, 5, QDate(2024, 1, 1));
        const QString killOfCompleted = addHunt(home, 3, QDate(2023, 11, 2), completedLastDay);
        const QString sightingOfActive = addHunt(home, 4, QDate(2023, 6, 1), active);
        const QString planned = addHunt(home, 1, QDate(2023, 3, 3));
        RecordingMainWindow main;
        home.context().frmmain = &main;
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueAnswer(true);
        // Two statuses are chosen, so each accounts for half of the progress: 50% after the first,
        // 100% after the second.
        ProgressWatcher watcher;
        // Set on the application because the progress window does not exist yet; it comes and goes
        // during the click.
        qApp->installEventFilter(&watcher);

        ui::DeleteHuntsWindow window(home.context());
        window.show();
        choose(window, {2, 5}, jan1, dec31);
        QTest::mouseClick(deleteButton(window), Qt::LeftButton);
        qApp->removeEventFilter(&watcher);

        QCOMPARE(prompts.shown().size(), std::size_t(2));
        QCOMPARE(prompts.shown()[0].title, QString("Notice"));
        QCOMPARE(prompts.shown()[0].text,
                 QString("Delete all Active and Completed Hunts dated from 01/01/2023 to "
                         "12/31/2023?"));
        QCOMPARE(prompts.shown()[1].kind, test::ScriptedPrompts::Kind::Notice);
        QCOMPARE(prompts.shown()[1].title, QString("Notice"));
        QCOMPARE(prompts.shown()[1].text,
                 journal::deleteClosing("Active and Completed Hunts dated from 01/01/2023 "
                                        "to 12/31/2023"));
        QCOMPARE(liveHunts(home),
                 (QStringList{completedAfter, killOfCompleted, sightingOfActive, planned}));
        // Still 7 although only four are live: the deleted hunts are marked and keep their place
        // in the table.
        QCOMPARE(home.db().table("hunts").recordCount(), 7);
        QVERIFY(!liveHunts(home).contains(activeFirstDay));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        // The window is first drawn once the first status's message is set.
        QCOMPARE(watcher.messages.join('|'),
                 QString("Deleting Active Hunts...|Deleting Active Hunts... -  50%|"
                         "Deleting Completed Hunts...|Deleting Completed Hunts... - 100%"));
        QCOMPARE(watcher.titles.value(0), QString("Kelvara"));
    }

    // The last date half-typed as 12/31/202: Delete Hunts neither asks nor deletes, and the
    // focus stays in the box.
    void aHalfTypedDateKeepsDeleteFromActing() {
        test::UiHome home;
        const QString kill = addHunt(home, 3, QDate(2023, 6, 1));
        auto& prompts = test::ScriptedPrompts::install();
        ui::DeleteHuntsWindow window(home.context());
        window.show();
        // The test is about focus, which needs an active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        choose(window, {3}, jan1, dec31);
        auto* last = dateBox(window, "dpkmedate");
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last, Qt::Key_End);
        // The full date 12/31/2023 has ten characters, so position 10 is behind the last digit.
        // Backspace then removes the 3 and leaves a blank in its place, which makes the year
        // incomplete.
        last->setCursorPosition(10);
        QTest::keyClick(last, Qt::Key_Backspace);
        QCOMPARE(last->text(), QString("12/31/202 "));
        QTest::mouseClick(deleteButton(window), Qt::LeftButton);
        // A second click, because the first must not have moved the focus away and so opened the
        // way for the next one.
        QTest::mouseClick(deleteButton(window), Qt::LeftButton);
        QVERIFY(prompts.shown().empty());
        QVERIFY(last->hasFocus());
        QVERIFY(window.isVisible());
        QCOMPARE(liveHunts(home), QStringList{kill});
    }

    void huntsThatCannotBeChangedAreNamedAndTheWindowStays() {
        test::UiHome home;
        // With the table closed no hunt can be changed, so the deletion fails after the question
        // has been answered with Yes.
        home.db().close("hunts");
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueAnswer(true);
        ui::DeleteHuntsWindow window(home.context());
        window.show();
        choose(window, {5}, jan1, dec31);
        QTest::mouseClick(deleteButton(window), Qt::LeftButton);
        // The question and then a message naming the table, in place of the closing notice.
        QCOMPARE(prompts.shown().size(), std::size_t(2));
        QCOMPARE(prompts.last().title, QString("Notice"));
        QVERIFY(prompts.last().text.contains("hunts"));
        QVERIFY(window.isVisible());
        // The window must be usable again after the failure, so that the user can try once more or
        // leave.
        QVERIFY(window.isEnabled());
        QVERIFY(deleteButton(window)->isEnabled());
    }

    void escClosesWithoutDeleting() {
        test::UiHome home;
        const QString kill = addHunt(home, 3, jan1);
        auto& prompts = test::ScriptedPrompts::install();
        ui::DeleteHuntsWindow window(home.context());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A box is checked so that Delete could be used; it is Esc alone that keeps the hunt.
        choose(window, {3}, QDate(), QDate());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(prompts.shown().empty());
        QCOMPARE(liveHunts(home), QStringList{kill});
    }
};

KELVARA_TEST(DeleteHuntsTest);
#include "deletehuntswindowtest.moc"
