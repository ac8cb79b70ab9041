/*
 * Drives the hunt entry form by keys, clicks and focus changes and checks its fields, the hunts
 * record it saves and the shared variables it leaves behind. A test builds a Home first; calling
 * addHunt on it puts the table on a stored hunt and sets medit, so the form changes that hunt, and
 * without it the form starts a new one. Most tests then call activate, which the helpers that move
 * the focus depend on. Many field rules run when the focus leaves a box, so typing and leaving are
 * separate steps. The clock is fixed at testNow and questions go to scripted prompts. Saved hunts
 * are found by the key a test kept or through the mlast... variables, which the form sets by
 * status.
 */
#include "ui/hunts/huntentryform.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "data/appvars.h"
#include "data/clock.h"
#include "journal/deletetexts.h"
#include "journal/huntlookup.h"
#include "journal/pagelist.h"
#include "journal/sky/sunmoonline.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/hunts/picklistbox.h"
#include "ui/widgets/datebox.h"
#include "uihome.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <functional>

using namespace kelvara;
using ui::HuntEntryForm;

namespace {

// The time has seconds, which the form drops: the start time is proposed as 14:05.
const QDateTime testNow(QDate(2026, 6, 10), QTime(14, 5, 30));

// A home with a few rows of each reference table besides the seed rows.
struct Home {
    // Has to stay the first member. Members are initialized in the order they are declared, and
    // the references and the rows below all use it.
    test::UiHome ui;
    data::Database& db = ui.db();
    data::AppVars& vars = ui.vars();
    // Ridge has a group and Creek has none, so both forms of a location's text occur: North
    // Farm-Ridge and plain Creek. Each of these strings holds the key of the row it added.
    QString ridge = test::addRow(db, "locations", "North Farm", "Ridge");
    QString creek = test::addRow(db, "locations", "", "Creek");
    QString stand = test::addRow(db, "styles", "", "Stand");
    QString rifle = test::addRow(db, "weapons", "", "Rifle");
    QString slugs = test::addRow(db, "ammo", "", "Slugs");
    QString grunt = test::addRow(db, "calls", "", "Grunt");
    QString rattle = test::addRow(db, "calls", "", "Rattle");
    QString deer = test::addRow(db, "animals", "", "Deer");

    // Appends a hunt on the home's rows and leaves hunts on it, as the main window does before
    // it opens the form to change it.
    QString addHunt(int status, QDate lastdate = QDate(2026, 6, 12)) {
        store::Table& hunts = db.table("hunts");
        const QString key = data::newRecordKey();
        hunts.append();
        // Status 3 and 4 get quantity 2, to differ from the 1 that a new hunt shows, and the last
        // time is left empty when there is no last date. With the default last date the hunt runs
        // from 10 to 12 June, which is 3 days counting both ends. The hunt has a fix of its own
        // even though its location, Creek, has none.
        const std::pair<const char*, QVariant> fields[] = {
            {"huntkey", key},
            {"status", status},
            {"entrydate", QDate(2026, 6, 10)},
            {"entrytime", "06:15"},
            {"lastdate", lastdate},
            {"lasttime", lastdate.isValid() ? "18:30" : ""},
            {"nextdate", QDate(2026, 6, 11)},
            {"nexttime", "07:00"},
            {"lockey", creek},
            {"stylekey", stand},
            {"weaponkey", rifle},
            {"ammokey", slugs},
            {"callkey", grunt},
            {"callkey2", rattle},
            {"callkey3", "NOCALL"},
            {"animalkey", deer},
            {"qty", status == 3 || status == 4 ? 2 : 1},
            {"ngps", 45.25},
            {"wgps", -93.5},
            {"details", "OLD NOTES"}};
        for (const auto& [name, value] : fields)
            hunts.replace(name, value);
        openOn(key);
        return key;
    }
    // Does the two things that make the form change a hunt instead of adding one: it puts the
    // table on the record and sets medit. If the key is not found, it returns before medit is set.
    void openOn(const QString& key) {
        QVERIFY(journal::seekKey(db.table("hunts"), key));
        vars.medit = true;
    }
    // Seeks again on each call and returns the shared table, not a copy, so the result holds only
    // until something else moves hunts. Tests therefore call it anew for a look at the record.
    store::Table& hunt(const QString& key) {
        store::Table& hunts = db.table("hunts");
        if (!journal::seekKey(hunts, key))
            qFatal("hunt %s is missing", qPrintable(key));
        return hunts;
    }
    // Has to be called before the form is made, as the defaults are proposed when it opens.
    void flagDefault(const QString& table, const QString& key) {
        store::Table& rows = db.table(table);
        QVERIFY(journal::seekKey(rows, key));
        rows.replace("setdefault", true);
    }
};

// The plain QWidget default is enough for visibility, focus and geometry; a caller that reads a
// value names the real type. The result is not null, since a missing control ends the run with its
// name.
template <typename T = QWidget> T* control(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Serves the pick lists as well as the status box, as a PickListBox is also a QComboBox.
QComboBox* box(QWidget& form, const char* name) {
    return control<QComboBox>(form, name);
}

// Compares by record key because the key is what a hunt stores; the shown text can be changed in
// an editor while the key stays.
QString keyOf(QWidget& form, const char* name) {
    return control<ui::PickListBox>(form, name)->currentKey();
}

// Focus, Tab and access keys work only in the active window, so this has to come before choose,
// typeInto, leave and Alt+S. If the window does not become active, the test fails but runs on, as
// QVERIFY returns from this helper alone.
void activate(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Chooses a row in a list from the keyboard, as the user does with the list closed.
void choose(QWidget& form, const char* name, int row) {
    // Home goes to the first row and each Down one row further, so row counts from 0. The keys
    // skip disabled rows, so the count matches the index only where no row up to it is disabled.
    // The list is closed, so each row passed on the way becomes current for a moment.
    QComboBox* list = box(form, name);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Replaces the content of the box and leaves the focus in it, so its leave rule has not run yet.
// That takes a call to leave or a save.
void typeInto(QWidget& form, const char* name, const QString& text) {
    auto* field = control<QLineEdit>(form, name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Moves the focus on from the control, so that its leave rule runs.
void leave(QWidget& form, const char* name) {
    QWidget* field = control(form, name);
    // The box must already have the focus, through typeInto or setFocus. Otherwise there would be
    // nothing to leave and the rule under test would not run.
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
}

// Chooses the create row of a list from the keyboard; the editor that opens gets the action.
void chooseCreateRow(QWidget& form, const char* name, std::function<void(QWidget*)> inEditor,
                     const QString& editor) {
    // The create row is the last one, so End reaches it, and reaching it by key opens the editor.
    // The action is set up before the key is sent, because the editor is modal and takes over from
    // there.
    QComboBox* list = box(form, name);
    list->setFocus();
    test::whenModal(editor, std::move(inEditor));
    QTest::keyClick(list, Qt::Key_End);
}

// Types into the name without clearing it, so it suits an editor opened for a new row and not one
// that shows an existing name.
void saveAs(QWidget* editor, const QString& name) {
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtname"), name);
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
}

// Includes the create row at the end, so a list of n records gives n + 1 rows.
QStringList rowsOf(QWidget& form, const char* name) {
    QStringList rows;
    for (int i = 0; i < box(form, name)->count(); ++i)
        rows.append(box(form, name)->itemText(i));
    return rows;
}

} // namespace

class HuntEntryFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Set before a form is made, since a new hunt takes its start date and time from the clock
        // when it opens.
        data::Clock::set([] { return testNow; });
        // The casts of ui::prompts() to ScriptedPrompts throughout this class rely on this call.
        test::ScriptedPrompts::install();
    }
    void cleanup() {
        // The clock is set back before the check, because a failing QCOMPARE returns at once and
        // would leave the fixed time in force for later tests.
        data::Clock::set({});
        QCOMPARE(static_cast<test::ScriptedPrompts&>(ui::prompts()).pendingAnswers(), 0);
    }

    void aNewHuntStartsWithTheDefaults() {
        Home home;
        // One row in each table is flagged. The calls table feeds three lists, but its default,
        // Rattle, goes to the first only; the other two start at NOCALL.
        for (const auto& [table, key] : {std::pair{"locations", home.ridge},
                                         {"styles", home.stand},
                                         {"weapons", home.rifle},
                                         {"ammo", home.slugs},
                                         {"calls", home.rattle},
                                         {"animals", home.deer}})
            home.flagDefault(table, key);
        HuntEntryForm form(home.ui.context(), {});
        QCOMPARE(form.objectName(), QString("addhunt"));
        QCOMPARE(form.windowTitle(), QString("Add a Hunt"));
        const std::pair<const char*, QString> picked[] = {
            {"cbolocation", home.ridge}, {"cbostyle", home.stand}, {"cboweapon", home.rifle},
            {"cboammo", home.slugs},     {"cboCall", home.rattle}, {"cbocall2", "NOCALL"},
            {"cbocall3", "NOCALL"},      {"cboanimal", home.deer}};
        for (const auto& [name, key] : picked)
            QCOMPARE(keyOf(form, name), key);
        QCOMPARE(box(form, "cbolocation")->currentText(), QString("North Farm-Ridge"));
        QCOMPARE(box(form, "cbocall2")->currentText(), QString("NO CALL"));
        QCOMPARE(box(form, "cbostatus")->currentText(), QString("Planned"));
        QCOMPARE(control<ui::DateBox>(form, "dpkmentrydate")->value(), testNow.date());
        QCOMPARE(control<QLineEdit>(form, "txtMentrytime")->text(), QString("14:05"));
        QCOMPARE(control<QLineEdit>(form, "txtlongdate")->text(),
                 QString("Wednesday, June 10, 2026"));
        // A new hunt has no last date yet, which is why its duration is 0 and not 1.
        QVERIFY(!control<ui::DateBox>(form, "dpklastdate")->value().isValid());
        QCOMPARE(control<QLineEdit>(form, "txtduration")->text(), QString("0"));
        QCOMPARE(control<QLineEdit>(form, "txtqty")->text(), QString("1"));
        QCOMPARE(control<QLineEdit>(form, "txtngps")->text(), QString("0.000000"));
        QCOMPARE(box(form, "cbolocation")->maxVisibleItems(), 15);
        QCOMPARE(box(form, "cbolocation")->itemText(box(form, "cbolocation")->count() - 1),
                 QString("Create a new Location"));
    }

    void withoutDefaultsTheFirstRecordInKeyOrderIsProposed() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        // Nothing is flagged here, so the proposal comes from key order and falls on the rows
        // NOSTYLE and NOCALL, although the home has added rows of its own.
        QCOMPARE(keyOf(form, "cbostyle"), QString("NOSTYLE"));
        QCOMPARE(keyOf(form, "cboCall"), QString("NOCALL"));
        // The proposed style is not the first row shown, so the list is not in key order and the
        // form has to find the row by its key.
        QVERIFY(box(form, "cbostyle")->currentIndex() > 0);
    }

    // The dates column tells which of two groups of controls is shown: last date and duration, or
    // quantity and fix. Only a kill and a sighting, status 3 and 4, have the second. Printing is
    // offered for status 1 and 2.
    void captionAndFieldsFollowTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("lastLabel");
        QTest::addColumn<QString>("gpsLabel");
        QTest::addColumn<bool>("print");
        QTest::newRow("planned") << 1 << "Change a Planned Hunt" << true << "Date Hunt Will End"
                                 << "" << true;
        QTest::newRow("active") << 2 << "Change an Active Hunt" << true << "Date Hunt Will End"
                                << "" << true;
        QTest::newRow("kill") << 3 << "Change a Kill" << false << ""
                              << "GPS for Kill" << false;
        QTest::newRow("sighting") << 4 << "Change a Sighting" << false << ""
                                  << "GPS for Sighting" << false;
        QTest::newRow("completed") << 5 << "Change a Completed Hunt" << true << "Date Hunt Ended"
                                   << "" << false;
    }
    void captionAndFieldsFollowTheStatus() {
        QFETCH(int, status);
        QFETCH(QString, caption);
        QFETCH(bool, dates);
        QFETCH(QString, lastLabel);
        QFETCH(QString, gpsLabel);
        QFETCH(bool, print);
        Home home;
        home.addHunt(status);
        HuntEntryForm form(home.ui.context(), {});
        // A child counts as visible only once its window is shown, so the checks below would be
        // worthless without this.
        form.show();
        QCOMPARE(form.windowTitle(), caption);
        for (const char* name : {"dpklastdate", "txtlasttime", "txtduration", "lbllastdate"})
            QCOMPARE(control(form, name)->isVisible(), dates);
        // These controls are shown exactly when the date controls are hidden; the two groups do
        // not appear together.
        for (const char* name : {"txtqty", "txtngps", "txtwgps", "lblgps"})
            QCOMPARE(control(form, name)->isVisible(), !dates);
        QCOMPARE(control(form, "cmdprint")->isVisible(), print);
        if (dates) {
            QCOMPARE(control<QLabel>(form, "lbllastdate")->text(), lastLabel);
            QCOMPARE(control<QLineEdit>(form, "txtduration")->text(), QString("3"));
        } else {
            QCOMPARE(control<QLabel>(form, "lblgps")->text(), gpsLabel);
            QCOMPARE(control<QLineEdit>(form, "txtqty")->text(), QString("2"));
            QCOMPARE(control<QLineEdit>(form, "txtngps")->text(), QString("45.250000"));
            QCOMPARE(control<QLineEdit>(form, "txtwgps")->text(), QString("-93.500000"));
            // The quantity must stand to the right of the animal list and not overlap it.
            QVERIFY(control(form, "cboanimal")->geometry().right() <
                    control(form, "txtqty")->geometry().left());
        }
    }

    void aCompletedHuntCanOnlyGoBackToActive() {
        Home home;
        home.addHunt(5);
        HuntEntryForm form(home.ui.context(), {});
        // The form disables single rows through the items of the box's model, so the test reads
        // them from there.
        auto* items = qobject_cast<QStandardItemModel*>(box(form, "cbostatus")->model());
        QList<bool> enabled;
        for (int i = 0; i < 5; ++i)
            enabled.append(items->item(i)->isEnabled());
        // A row is its status less one: the enabled rows 1 and 4 are Active, status 2, and
        // Completed, status 5.
        QCOMPARE(enabled, (QList<bool>{false, true, false, false, true}));
        QComboBox* list = box(form, "cbostatus");
        // Home stops at the first enabled row, which is Active and not Planned. Down then passes
        // over Kill and Sighting and lands on Completed.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentText(), QString("Active"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QString("Completed"));
    }

    void aHuntWithoutAStyleIsNotSaved() {
        Home home;
        store::Table& styles = home.db.table("styles");
        // Record order lets the walk go on undisturbed while the records it passes are deleted.
        styles.setOrder(0);
        for (styles.goTop(); !styles.eof(); styles.skip())
            styles.deleteRecord();
        const int records = home.db.table("hunts").recordCount();
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // With all styles deleted the create row is the one row left and is shown without having
        // been chosen. It has no record behind it, so the save has to refuse it with a notice and
        // keep the form open.
        QCOMPARE(box(form, "cbostyle")->currentText(), QString("Create a new Style"));
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::Notice);
        QVERIFY(prompts.last().text.startsWith("Choose a Style for this Hunt"));
        QVERIFY(form.isVisible());
        QVERIFY(form.isEnabled());
        QCOMPARE(home.db.table("hunts").recordCount(), records);
    }

    void aNewKillIsSavedWithItsQuantityAndFix() {
        Home home;
        // Starts on a page other than 3, so the check after the save shows that the form moved it
        // to the kills page.
        home.vars.mactivepage = 1;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // Row 2 is status 3, a kill. Choosing it brings up the quantity and fix boxes, which are
        // hidden for a planned hunt and could not take the focus before.
        choose(form, "cbostatus", 2);
        QVERIFY(control(form, "txtqty")->isVisible());
        typeInto(form, "txtqty", "3");
        typeInto(form, "txtngps", "44.5");
        // Typed with its minus sign, so the save does not ask whether the longitude should be
        // west.
        typeInto(form, "txtwgps", "-91.125");
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.merr(), 0);
        QCOMPARE(home.vars.mactivepage, 3);
        // The key of a saved kill is left in mlastcatchkey; a planned hunt's goes to mlastplankey
        // and a completed one's to mlastmisskey.
        store::Table& kill = home.hunt(home.vars.mlastcatchkey);
        QCOMPARE(int(kill.number("status")), 3);
        QVERIFY(kill.logical("catch"));
        QCOMPARE(int(kill.number("qty")), 3);
        QCOMPARE(kill.number("ngps"), 44.5);
        QCOMPARE(kill.number("wgps"), -91.125);
        QCOMPARE(kill.text("entrytime"), QString("14:05"));
        QCOMPARE(kill.text("hunterid"), QString("1"));
    }

    void aKillMovedToPlannedIsConfirmedFirst() {
        Home home;
        const QString key = home.addHunt(3);
        home.vars.mactivepage = 3;
        // The hunt stands between two other rows of the kills page and is the current one, so the
        // test can tell which neighbour takes over when it leaves the page.
        journal::PageList kills(3);
        kills.assign(journal::PageRowSet::inOrder(
            {journal::PageRow{"_before000", {}, {}, {}, 1, {}, {}, {}, {}},
             journal::PageRow{key, {}, {}, {}, 1, {}, {}, {}, {}},
             journal::PageRow{"_after0000", {}, {}, {}, 1, {}, {}, {}, {}}}));
        kills.setCurrent(1);
        // The form asks for a page's list by number and gets null for the pages without one here,
        // so it has to cope with that when the hunt moves to page 1.
        HuntEntryForm form(home.ui.context(),
                           [&](int page) { return page == 3 ? &kills : nullptr; });
        activate(form);
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());

        choose(form, "cbostatus", 0);
        QVERIFY(control(form, "txtduration")->isVisible());
        // The answer No has to undo the choice completely: the box returns to Kill, the quantity
        // shows again and the record keeps its status and its next date.
        prompts.queueAnswer(false);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts.last().text, QString("The status of this Hunt has changed from KILL to "
                                              "PLANNED.\n\nContinue with status change?"));
        // merr is 1 after a save that was called off and 0 after one that went through.
        QCOMPARE(form.merr(), 1);
        QVERIFY(form.isVisible());
        QCOMPARE(box(form, "cbostatus")->currentText(), QString("Kill"));
        QVERIFY(control(form, "txtqty")->isVisible());
        QCOMPARE(int(home.hunt(key).number("status")), 3);
        QCOMPARE(home.hunt(key).date("nextdate"), QDate(2026, 6, 11));

        // The refused save set the box back to Kill, so Planned has to be chosen again before the
        // second try.
        choose(form, "cbostatus", 0);
        prompts.queueAnswer(true);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        store::Table& planned = home.hunt(key);
        QCOMPARE(int(planned.number("status")), 1);
        // A planned hunt has no catch, so the quantity of 2 goes back to 1 and the catch flag is
        // cleared. The fix is kept, although the form hides it for this status.
        QCOMPARE(int(planned.number("qty")), 1);
        QVERIFY(!planned.logical("catch"));
        QCOMPARE(planned.number("ngps"), 45.25);
        QCOMPARE(planned.number("wgps"), -93.5);
        // The next date was still there after the answer No, so it is the confirmed save that
        // clears it.
        QVERIFY(!planned.date("nextdate").isValid());
        // The hunt has left the kills page, so the row after it becomes the one to return to
        // there, while the hunt itself is the one to return to among the planned ones.
        QCOMPARE(home.vars.mlastcatchkey, QString("_after0000"));
        QCOMPARE(home.vars.mlastplankey, key);
        QCOMPARE(home.vars.mactivepage, 1);
    }

    void aPlannedHuntCompletedAsksNothing() {
        Home home;
        const QString key = home.addHunt(1);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // Row 4 is status 5. The status changes here too, but going from planned to completed is
        // saved without a question.
        choose(form, "cbostatus", 4);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QVERIFY(static_cast<test::ScriptedPrompts&>(ui::prompts()).shown().empty());
        QCOMPARE(int(home.hunt(key).number("status")), 5);
        QCOMPARE(home.vars.mlastmisskey, key);
    }

    void anEmptyLastDateIsFilledEvenWhenClosedWithEsc() {
        Home home;
        // An invalid last date also leaves the last time empty, so the form has both to fill.
        const QString key = home.addHunt(1, QDate());
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // The empty last date takes the start date, 10 June, as soon as the form opens.
        QCOMPARE(control<ui::DateBox>(form, "dpklastdate")->value(), QDate(2026, 6, 10));
        QTest::keyClicks(control(form, "edtdetails"), "more");
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // Closing with Esc drops the typed details, but the filled last date and the last time,
        // taken from the start time 06:15, are in the record all the same. The rest of the hunt is
        // unchanged.
        store::Table& hunt = home.hunt(key);
        QCOMPARE(hunt.date("lastdate"), QDate(2026, 6, 10));
        QCOMPARE(hunt.text("lasttime"), QString("06:15"));
        QCOMPARE(hunt.text("details"), QString("OLD NOTES"));
        QCOMPARE(hunt.date("nextdate"), QDate(2026, 6, 11));
    }

    void detailsAreCapitalsWithoutTrailingLineBreaks() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        auto* details = control<QPlainTextEdit>(form, "edtdetails");
        details->setFocus();
        QTest::keyClicks(details, "saw 2 does");
        // This line break stands between two lines of text and has to be kept; the two typed after
        // the last line have to go.
        QTest::keyClick(details, Qt::Key_Return);
        // The micro sign and the sharp s must come through as they are. QString::toUpper alone
        // would turn them into a Greek capital and into SS. They are written as UTF-8 bytes so
        // that the source file's encoding does not matter.
        QTest::keyClicks(details, QString::fromUtf8("wind nw \xC2\xB5 stra\xC3\x9F"));
        QTest::keyClick(details, Qt::Key_Return);
        QTest::keyClick(details, Qt::Key_Return);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QCOMPARE(home.hunt(home.vars.mlastplankey).text("details"),
                 QString::fromUtf8("SAW 2 DOES\nWIND NW \xC2\xB5 STRA\xC3\x9F"));
    }

    // The form opens with the focus in the date: a click on its year and the digits of a whole
    // date give that date, not a year typed over with the first four digits.
    void aWholeDateTypedAfterAClickOnAFreshForm() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        auto* date = control<ui::DateBox>(form, "dpkmentrydate");
        QVERIFY(date->hasFocus());
        // The width of the text before the year, plus 5 pixels, puts the click inside the year.
        const QPoint onTheYear(date->fontMetrics().horizontalAdvance("06/10/") + 5,
                               date->height() / 2);
        QTest::mouseClick(date, Qt::LeftButton, {}, onTheYear);
        // The eight digits are read as month, day and year: 12, 27, 2026. If the click had left
        // the typing in the year, the first four digits would have ended up there.
        QTest::keyClicks(date, "12272026");
        QCOMPARE(date->value(), QDate(2026, 12, 27));
    }

    void startDateAfterTheLastDateMovesTheLastDate() {
        Home home;
        home.addHunt(1);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        auto* start = control<ui::DateBox>(form, "dpkmentrydate");
        choose(form, "cbostatus", 0);
        start->setFocus();
        // Setting the value does not move the focus, so the last date stays put until the box is
        // left.
        start->setValue(QDate(2026, 6, 15));
        // 15 June is later than the last date, 12 June. The rule therefore moves the last date to
        // the 15th, replaces its time 18:30 with the start time 06:15 and brings the duration from
        // 3 down to 1.
        leave(form, "dpkmentrydate");
        QCOMPARE(control<ui::DateBox>(form, "dpklastdate")->value(), QDate(2026, 6, 15));
        QCOMPARE(control<QLineEdit>(form, "txtlasttime")->text(), QString("06:15"));
        QCOMPARE(control<QLineEdit>(form, "txtduration")->text(), QString("1"));
        QCOMPARE(control<QLineEdit>(form, "txtlongdate")->text(), QString("Monday, June 15, 2026"));
    }

    // The start day counts as the first day, so 3 days from 10 June are the 10th, 11th and 12th. A
    // duration of 0 also ends on the start date, not on the day before it.
    void theDurationSetsTheLastDate_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QDate>("last");
        QTest::newRow("3 days from 10 June") << "3" << QDate(2026, 6, 12);
        QTest::newRow("0 days: the start date") << "0" << QDate(2026, 6, 10);
    }
    void theDurationSetsTheLastDate() {
        QFETCH(QString, days);
        QFETCH(QDate, last);
        Home home;
        // The last date starts at 1 July, which neither row expects, so a rule that did not run
        // would show.
        home.addHunt(2, QDate(2026, 7, 1));
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        typeInto(form, "txtduration", days);
        leave(form, "txtduration");
        QCOMPARE(control<ui::DateBox>(form, "dpklastdate")->value(), last);
        // Only the date follows the duration; the last time keeps its 18:30.
        QCOMPARE(control<QLineEdit>(form, "txtlasttime")->text(), QString("18:30"));
    }

    // Alt+S saves without moving the focus, so the save itself applies the leave rule of the box
    // that has it; a click on Save moves the focus first.
    void everySaveAppliesTheLeaveRuleOfTheFocusedBox_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("lastTime");
        // The last date starts at 1 July, so 12 June in the record proves that the rule for the
        // duration ran before the save.
        QTest::newRow("Duration, Alt+S") << "txtduration"
                                         << "3" << true << QDate(2026, 6, 12) << "18:30";
        QTest::newRow("Duration, click") << "txtduration"
                                         << "3" << false << QDate(2026, 6, 12) << "18:30";
        // This row is about the time: the last time is emptied first and must take the new start
        // time, while the last date stays at 1 July.
        QTest::newRow("start time, Alt+S") << "txtMentrytime"
                                           << "0545" << true << QDate(2026, 7, 1) << "05:45";
    }
    void everySaveAppliesTheLeaveRuleOfTheFocusedBox() {
        // The variable box hides the helper of the same name inside this function.
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, byKey);
        QFETCH(QDate, last);
        QFETCH(QString, lastTime);
        Home home;
        const QString key = home.addHunt(2, QDate(2026, 7, 1));
        if (box == "txtMentrytime")
            home.hunt(key).replace("lasttime", "");
        // Puts the table back on the hunt and sets medit once more, so that the form opens on it
        // whatever was done to the record before.
        home.openOn(key);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        typeInto(form, qPrintable(box), typed);
        if (byKey)
            QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        else
            QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        // Alt+S works through an animated click that fires a moment later, so the closing is
        // polled for.
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(home.hunt(key).date("lastdate"), last);
        QCOMPARE(home.hunt(key).text("lasttime"), lastTime);
    }

    // W is a signed longitude, so a positive W typed where the hunter likely lives west of
    // Greenwich (the computer's zone, or most fixes of the journal) is questioned once.
    void aPositiveWestIsQuestionedWhereTheHunterLivesWest_data() {
        // Yes turns the sign round, so 91.23 is saved as -91.23, and No saves it as typed. An
        // empty text in the typed column means that the box is not touched.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<double>("saved");
        QTest::newRow("zone west, Yes")
            << QByteArray("America/Chicago") << -93.5 << "91.23" << 1 << -91.23;
        QTest::newRow("zone west, No")
            << QByteArray("America/Chicago") << -93.5 << "91.23" << 0 << 91.23;
        // UTC says nothing of a life in the west, so the stored fixes decide. The hunt's own -93.5
        // is enough to raise the question; with 10.5 in its place, as in the next row, there is
        // none.
        QTest::newRow("fixes west") << QByteArray("UTC") << -93.5 << "91.23" << 1 << -91.23;
        QTest::newRow("fixes east") << QByteArray("UTC") << 10.5 << "91.23" << -1 << 91.23;
        // The zone is west and the value is positive, but it was not typed now, so it is saved as
        // it stands without a question.
        QTest::newRow("unchanged east fix")
            << QByteArray("America/Chicago") << 10.5 << "" << -1 << 10.5;
        QTest::newRow("typed west")
            << QByteArray("America/Chicago") << -93.5 << "-91.23" << -1 << -91.23;
    }
    void aPositiveWestIsQuestionedWhereTheHunterLivesWest() {
        QFETCH(QByteArray, zone);
        QFETCH(double, stored);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(double, saved);
        // Declared before the home and the form, so that the zone is in force while they are made
        // and used.
        const test::TimeZone tz(zone);
        Home home;
        // A kill, because the longitude box is not shown for a planned, active or completed hunt.
        const QString key = home.addHunt(3);
        home.hunt(key).replace("wgps", stored);
        home.openOn(key);
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        // Queued only for the rows that expect a question, as an answer left over would fail the
        // test in cleanup.
        if (answer >= 0)
            prompts.queueAnswer(answer == 1);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QVERIFY(control(form, "lblgpshint")->isVisible());
        QVERIFY(control(form, "txtwgps")->statusTip().contains("negative"));
        if (!typed.isEmpty())
            typeInto(form, "txtwgps", typed);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(home.hunt(key).number("wgps"), saved);
        // The question has to show the value that Yes would save, with six decimals.
        if (answer >= 0)
            QVERIFY(prompts.last().text.contains("-91.230000"));
    }

    void anEmptyLastTimeTakesTheStartTime() {
        Home home;
        const QString key = home.addHunt(1);
        // hunt() seeks the same record that addHunt had opened, so the table still stands on it
        // when the form is made.
        home.hunt(key).replace("lasttime", "");
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // A hunt opened for a change starts in the status box, while a new one starts in the date,
        // so the time box has to be given the focus first.
        QVERIFY(control(form, "cbostatus")->hasFocus());
        typeInto(form, "txtMentrytime", "0545");
        // The last time is filled when the start time is left, not while it is typed, and only the
        // empty box takes it here.
        leave(form, "txtMentrytime");
        QCOMPARE(control<QLineEdit>(form, "txtlasttime")->text(), QString("05:45"));
    }

    void deletingANeverSavedHuntWritesNothing() {
        Home home;
        home.vars.mactivepage = 2;
        const int records = home.db.table("hunts").recordCount();
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        // No is tried first: the form has to stay open and the active page has to stay at 2,
        // before Yes closes the form and sets the page to 0.
        prompts.queueAnswer(false);
        QTest::mouseClick(control<QPushButton>(form, "cmddelete"), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(home.vars.mactivepage, 2);
        prompts.queueAnswer(true);
        QTest::mouseClick(control<QPushButton>(form, "cmddelete"), Qt::LeftButton);
        QCOMPARE(prompts.last().text,
                 journal::withRecallHint("Are you sure you want to permanently delete this Hunt?"));
        QVERIFY(!form.isVisible());
        QCOMPARE(home.vars.mactivepage, 0);
        // A new hunt is not in the table before it is saved, so deleting it must neither add a
        // record nor mark one.
        QCOMPARE(home.db.table("hunts").recordCount(), records);
    }

    void deletingAnEditedHuntWithoutConfirmation() {
        Home home;
        // With confirmation switched off the delete goes ahead at once, so no answer is queued.
        home.vars.mconfirmdelete = false;
        const QString key = home.addHunt(4);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QTest::mouseClick(control<QPushButton>(form, "cmddelete"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // seekKey does not find a deleted record, so a failed seek shows that the hunt is gone.
        QVERIFY(!journal::seekKey(home.db.table("hunts"), key));
    }

    void aCallAddedThroughTheSecondList_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled") << false;
        QTest::newRow("saved") << true;
    }
    // All three call lists show the same table, so a call created through one of them has to reach
    // the other two without changing what they have selected.
    void aCallAddedThroughTheSecondList() {
        QFETCH(bool, saved);
        Home home;
        home.addHunt(1);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        const QStringList before = rowsOf(form, "cboCall");
        const int calls = test::liveCount(home.db.table("calls"));
        chooseCreateRow(
            form, "cbocall2",
            [saved](QWidget* editor) {
                if (saved)
                    saveAs(editor, "Bleat Can");
                else
                    QTest::keyClick(editor, Qt::Key_Escape);
            },
            "editcall");
        // The form is disabled while the editor is open, so being enabled again shows that the
        // editor has been dealt with.
        QTRY_VERIFY(form.isEnabled());
        QCOMPARE(keyOf(form, "cboCall"), home.grunt);
        QCOMPARE(keyOf(form, "cbocall3"), QString("NOCALL"));
        if (!saved) {
            // After a cancel the list that led to the editor returns to the call it had, Rattle,
            // and does not stay on the create row.
            QCOMPARE(keyOf(form, "cbocall2"), home.rattle);
            for (const char* list : {"cboCall", "cbocall2", "cbocall3"})
                QCOMPARE(rowsOf(form, list), before);
            QCOMPARE(test::liveCount(home.db.table("calls")), calls);
            return;
        }
        QCOMPARE(box(form, "cbocall2")->currentText(), QString("Bleat Can"));
        QCOMPARE(rowsOf(form, "cboCall").size(), before.size() + 1);
        QCOMPARE(rowsOf(form, "cboCall"), rowsOf(form, "cbocall3"));
        // The new call is the first row, ahead of Grunt, so it was put in its place by name and
        // not simply added before the create row.
        QCOMPARE(rowsOf(form, "cboCall").first(), QString("Bleat Can"));
        QCOMPARE(rowsOf(form, "cboCall").last(), QString("Create a new Call"));
        QCOMPARE(test::liveCount(home.db.table("calls")), calls + 1);
    }

    void aStyleAddCancelledReturnsToTheOldRow() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        choose(form, "cbostyle", 2);
        // Kept as a key, so the check below holds for the record itself and not merely for a row
        // number.
        const QString chosen = keyOf(form, "cbostyle");
        chooseCreateRow(
            form, "cbostyle", [](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Escape); },
            "editstyle");
        // Once the editor is closed with Esc, the list has to return to the style chosen before
        // the create row, not to the one proposed when the form opened.
        QTRY_VERIFY(form.isEnabled());
        QCOMPARE(keyOf(form, "cbostyle"), chosen);
    }

    void aWeaponAddedIsSelectedAndSaved() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        chooseCreateRow(
            form, "cboweapon", [](QWidget* editor) { saveAs(editor, "Bow"); }, "editweapon");
        QTRY_VERIFY(form.isEnabled());
        QCOMPARE(box(form, "cboweapon")->currentText(), QString("Bow"));
        store::Table& weapons = home.db.table("weapons");
        // The new weapon must exist as a record in its table, not just as a row in the list.
        QVERIFY(journal::seekKey(weapons, keyOf(form, "cboweapon")));
        QCOMPARE(int(weapons.number("freq")), 24);
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QCOMPARE(home.hunt(home.vars.mlastplankey).text("weaponkey"), weapons.text("rkey"));
    }

    void aLocationEditedByRightClickKeepsItsPlace() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QComboBox* locations = box(form, "cbolocation");
        const int row = locations->findText("Creek");
        choose(form, "cbolocation", row);
        test::whenModal("editlocation", [](QWidget* editor) {
            auto* name = editor->findChild<QLineEdit*>("txtname");
            // The editor opens with the present name, so that is selected for the typed one to
            // replace it.
            name->selectAll();
            QTest::keyClicks(name, "Zed Creek");
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        });
        // Stands in for a right click on the list by sending the signal it would cause. The editor
        // is modal, so it has been saved and closed when the next line runs.
        emit locations->customContextMenuRequested({5, 5});
        // The renamed location keeps its row, since the list is not sorted again after a change.
        // Its key is the same as before, so the hunt still refers to the same record.
        QCOMPARE(locations->currentIndex(), row);
        QCOMPARE(locations->currentText(), QString("Zed Creek"));
        QCOMPARE(keyOf(form, "cbolocation"), home.creek);
    }

    // A location deleted through the right-click editor leaves the list; every other row still
    // names its own location, and the deleted key is never saved.
    void aLocationDeletedByRightClickLeavesTheList() {
        Home home;
        // Gives the list a default to fall back on once the chosen location has been deleted.
        home.flagDefault("locations", home.ridge);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QComboBox* locations = box(form, "cbolocation");
        choose(form, "cbolocation", locations->findText("Creek"));
        QCOMPARE(keyOf(form, "cbolocation"), home.creek);
        auto& prompts = static_cast<test::ScriptedPrompts&>(ui::prompts());
        // Answers the editor's question whether to delete, so it has to be queued before the
        // editor opens.
        prompts.queueAnswer(true);
        test::whenModal("editlocation", [](QWidget* editor) {
            QTest::mouseClick(editor->findChild<QPushButton*>("cmddelete"), Qt::LeftButton);
        });
        emit locations->customContextMenuRequested({5, 5});
        QCOMPARE(locations->findText("Creek"), -1);
        // The deleted location was the selected one; the default, Ridge, takes its place.
        QCOMPARE(keyOf(form, "cbolocation"), home.ridge);
        const auto* list = control<ui::PickListBox>(form, "cbolocation");
        store::Table& table = home.db.table("locations");
        // Stops before the last row, because the create row has no record to seek. For the others
        // the text is worked out again from the record behind the row's key, so a row whose key
        // and text had slipped apart would be found here.
        for (int i = 0; i + 1 < list->count(); ++i) {
            QVERIFY(journal::seekKey(table, list->list().row(i).rkey));
            QCOMPARE(list->itemText(i), journal::pickText(journal::PickKind::Location, table));
        }
        QCOMPARE(list->itemText(list->count() - 1), QString("Create a new Location"));
        QTest::mouseClick(control<QPushButton>(form, "cmdsave"), Qt::LeftButton);
        QCOMPARE(home.hunt(home.vars.mlastplankey).text("lockey"), home.ridge);
    }

    void rightClickOnTheCreateRowDoesNothing() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        QComboBox* locations = box(form, "cbolocation");
        // The create row has no record to edit, so a right click there must open no editor and
        // must leave the form enabled.
        locations->setCurrentIndex(locations->count() - 1);
        emit locations->customContextMenuRequested({5, 5});
        QVERIFY(form.isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aCommaInACallListActsAsTab() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QComboBox* first = box(form, "cboCall");
        first->setFocus();
        // The row is remembered because a combo box normally takes a typed character as a search
        // in its list. The comma has to move the focus on and leave the selection alone.
        const int row = first->currentIndex();
        QTest::keyClick(first, Qt::Key_Comma);
        QVERIFY(box(form, "cbocall2")->hasFocus());
        QCOMPARE(first->currentIndex(), row);
    }

    void aNewHuntCanBeEnteredFromTheKeyboard() {
        Home home;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // Quantity and fix are missing because a new hunt is planned and hides them. The boxes
        // that only show something, such as the long date and the sun and moon line, are not stops
        // either.
        const QStringList order{
            "dpkmentrydate", "txtMentrytime", "dpklastdate", "txtlasttime", "txtduration",
            "cbostatus",     "cbolocation",   "cbostyle",    "cboweapon",   "cboammo",
            "cboanimal",     "cboCall",       "cbocall2",    "cbocall3",    "txttemp",
            "txtwindspeed",  "txtpressure",   "txthumidity", "txtgusts",    "cboptrend",
            "cbosky",        "cbowindfrom",   "cboprecip",   "txtscent",    "txtcondnotes",
            "edtdetails",    "cmdsave",       "cmddelete",   "cmdprint"};
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            // Each Tab goes to the control that has the focus at that moment, so one wrong stop
            // shows in the list of visited names.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, order);
        // Each named control that can take the focus also needs a name for screen readers; a
        // failure reports which one lacks it. The cast is there because the accessibility call
        // takes a pointer to a non-const object.
        for (const QWidget* field : form.findChildren<QWidget*>())
            if (field->focusPolicy() != Qt::NoFocus && !field->objectName().isEmpty())
                QVERIFY2(!QAccessible::queryAccessibleInterface(const_cast<QWidget*>(field))
                              ->text(QAccessible::Name)
                              .isEmpty(),
                         qPrintable(field->objectName()));

        // The Tab run ended on the print button, so the focus has to be brought back to the
        // details before typing.
        control(form, "edtdetails")->setFocus();
        QTest::keyClicks(control(form, "edtdetails"), "opening day");
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(home.hunt(home.vars.mlastplankey).text("details"), QString("OPENING DAY"));
        QCOMPARE(home.vars.mactivepage, 1);
    }

    void escClosesANewHuntWithoutSaving() {
        Home home;
        const int records = home.db.table("hunts").recordCount();
        // Unlike a delete, which sets the page to 0, closing with Esc leaves the active page as it
        // was.
        home.vars.mactivepage = 4;
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(home.db.table("hunts").recordCount(), records);
        QCOMPARE(home.vars.mactivepage, 4);
    }

    // Ridge has a fix, Creek none; the line is the one the field notes sheet prints.
    void theSunAndMoonLineFollowsTheDateAndTheLocation() {
        Home home;
        store::Table& locations = home.db.table("locations");
        QVERIFY(journal::seekKey(locations, home.ridge));
        locations.replace("ngps", 45.25);
        locations.replace("wgps", -93.5);
        const QString key = home.addHunt(1);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        auto* line = control<QLineEdit>(form, "txtsunmoon");
        QVERIFY(line->isReadOnly());
        // The hunt is at Creek, which has no fix, so the line is empty. The hunt's own fix, 45.25
        // and -93.5, is not used in its place.
        QCOMPARE(line->text(), QString());

        // choose needs a row number, so the text is looked up in the list first. If it were not
        // found, the first row would be chosen, and the key check on the next line would show it.
        choose(form, "cbolocation", rowsOf(form, "cbolocation").indexOf("North Farm-Ridge"));
        QCOMPARE(keyOf(form, "cbolocation"), home.ridge);
        QCOMPARE(line->text(), journal::sunMoonLine(45.25, -93.5, QDate(2026, 6, 10)));
        // Setting the date is enough to renew the line; the box does not have to be left for it.
        control<ui::DateBox>(form, "dpkmentrydate")->setValue(QDate(2026, 12, 21));
        QCOMPARE(line->text(), journal::sunMoonLine(45.25, -93.5, QDate(2026, 12, 21)));
        // The whole line shows from its start.
        QCOMPARE(line->cursorPosition(), 0);
        QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text()) < line->width());
        QCOMPARE(form.fieldNotes().rsunmoon, line->text());

        // Going back to a location without a fix has to empty the line and not leave the one for
        // Ridge standing.
        choose(form, "cbolocation", rowsOf(form, "cbolocation").indexOf("Creek"));
        QCOMPARE(line->text(), QString());
        QCOMPARE(home.hunt(key).text("lockey"), home.creek);
    }

    void printFieldNotesHeadsTheSheetWithTheShownHunt() {
        Home home;
        const QString key = home.addHunt(2);
        HuntEntryForm form(home.ui.context(), {});
        activate(form);
        // Taken from the controls of the form as it stands, so the sheet shows the texts of the
        // chosen rows and not their keys.
        const journal::FieldNotes notes = form.fieldNotes();
        QCOMPARE(notes.rdate1, QDate(2026, 6, 10));
        QCOMPARE(notes.rtime2, QString("18:30"));
        QCOMPARE(notes.rlocation, QString("Creek"));
        QCOMPARE(notes.rcall1, QString("Grunt"));
        QCOMPARE(notes.rcall2, QString("Rattle"));
        // The third call is NOCALL, which gives an empty text on the sheet and not the NO CALL
        // that the list shows.
        QCOMPARE(notes.rcall3, QString());
        QCOMPARE(notes.rgame, QString("Deer"));
        QCOMPARE(notes.rdetails, QString("OLD NOTES"));

        bool disabled = false;
        test::whenModal("manualform", [&](QWidget* sheet) {
            // Noted while the sheet is open, because the form is enabled again by the time the
            // click returns.
            disabled = !form.isEnabled();
            QTest::keyClick(sheet, Qt::Key_Escape);
        });
        QTest::mouseClick(control<QPushButton>(form, "cmdprint"), Qt::LeftButton);
        QVERIFY(disabled);
        QVERIFY(form.isEnabled());
        QVERIFY(form.isVisible());
        // Printing does not write to the hunt: its next date is still there afterwards, and the
        // form stays open for more changes.
        QCOMPARE(home.hunt(key).date("nextdate"), QDate(2026, 6, 11));
    }
};

KELVARA_TEST(HuntEntryFormTest);
#include "huntentryformtest.moc"
