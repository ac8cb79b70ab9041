/*
 * Works the record editor window as a user would, by typing, clicking and pressing keys, and then
 * checks the table row behind it. The editor is handed a kind and an action but no key, so it
 * edits the row its table stands on. A test therefore appends a row or goes to one first, then
 * opens the editor, works its controls and compares fields, outcome and prompts. The test home and
 * the scripted prompts are shared state, set up anew before each run. Answers to questions must be
 * queued before the click that raises them, since the click returns only after the save or delete
 * has run.
 */
#include "ui/lists/recordeditor.h"
#include "common/smalldisk.h"
#include "common/testregistry.h"
#include "common/timezone.h"
#include "data/clock.h"
#include "journal/deletetexts.h"
#include "journal/newrecord.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "uihome.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvara;
using ui::ListKind;
using ui::RecordEditor;
// QTest carries column values in QVariant, so the "kind" columns need ListKind known as a
// metatype. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(ui::ListKind)

namespace {

// Looks a child up by both type and object name, so the names used in these tests must match the
// ones the editor sets. A wrong name or type gives a warning and null, and callers use the result
// at once.
template <typename T> T* control(QWidget* window, const char* name) {
    auto* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Sends a real mouse press and release instead of calling the button's click(), so a disabled
// button would not react. The button's handler has finished when this returns.
void click(QWidget* window, const char* button) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// How many live rows of a table carry the default flag.
int defaults(store::Table& table) {
    int count = 0;
    // The walk changes the table's order and runs to the end of the file. A caller that wants to
    // read a row afterwards has to go to it by key again.
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        count += table.logical("setdefault") ? 1 : 0;
    return count;
}

// Types each character as a key press carrying it as text (QTest's key clicks take ASCII only).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The key code is 0 because the boxes take the event's text. sendEvent delivers at once,
        // so each character is accepted or refused before the next one arrives.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

// QTest runs the private slots as tests, with init() and cleanup() around each one and around each
// data row. Helpers stay outside that section so that they are not run as tests.
class RecordEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::UiHome> home_;
    // Borrowed from install(), which returns a reference; this class does not delete it.
    test::ScriptedPrompts* prompts_ = nullptr;

    // Asks home_ each time, so it follows when a test replaces the home. A table reference taken
    // before such a change would belong to the old database.
    data::Database& db() { return home_->db(); }

    // Edits the row with this key: ticks or unticks "Set as Default" and saves.
    void saveDefault(const QString& table, ListKind kind, const QString& key, bool on) {
        // The row must be current before the editor is built. A failed check here returns from
        // this helper alone, and the calling test carries on to its own checks.
        QVERIFY(test::goToKey(db().table(table), key));
        RecordEditor editor(home_->context(), kind, 0);
        editor.show();
        control<QCheckBox>(&editor, "chkdefault")->setChecked(on);
        click(&editor, "cmdsave");
        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Saved);
    }

private slots:
    void init() {
        // The prompts are in place before the home is built, so they already cover its
        // construction.
        prompts_ = &test::ScriptedPrompts::install();
        home_ = std::make_unique<test::UiHome>();
        // Deletes ask for confirmation unless a test turns this off, so a test that deletes
        // through the button normally queues an answer first.
        home_->vars().mconfirmdelete = true;
    }
    void cleanup() {
        // An answer still waiting means that a question the test counted on was never asked.
        QCOMPARE(prompts_->pendingAnswers(), 0);
        home_.reset();
        // An empty function takes the place of any fixed clock, so a date set by one test does not
        // reach the next.
        data::Clock::set({});
    }

    void membersShowTheirControls_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("editCaption");
        QTest::addColumn<QString>("addCaption");
        QTest::addColumn<int>("nameWidth");
        // Lists which of the four optional controls this kind has. The ones left out are tested to
        // be absent, so an empty list means that none of the four may appear.
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QString>("details");
        const QStringList withDefault{"chkdefault"};
        QTest::newRow("locations")
            << ListKind::Locations << "locations"
            << "editlocation"
            << "Edit Location"
            << "Add Location" << 50 << QStringList{"chkdefault", "txtngps", "txtwgps"} << "Details";
        QTest::newRow("styles") << ListKind::Styles << "styles"
                                << "editstyle"
                                << "Edit Styles"
                                << "Add Style" << 40 << withDefault << "Details";
        QTest::newRow("weapons") << ListKind::Weapons << "weapons"
                                 << "editweapon"
                                 << "Edit Weapon"
                                 << "Add Weapon" << 40 << QStringList{"chkdefault", "txtserialnbr"}
                                 << "Details";
        QTest::newRow("ammo") << ListKind::Ammo << "ammo"
                              << "editammo"
                              << "Edit Ammo"
                              << "Add Ammo" << 40 << withDefault << "Details";
        QTest::newRow("calls") << ListKind::Calls << "calls"
                               << "editcall"
                               << "Edit Call"
                               << "Add Call" << 40 << withDefault << "Details";
        QTest::newRow("game") << ListKind::Animals << "animals"
                              << "editanimal"
                              << "Edit Game"
                              << "Add Game" << 40 << withDefault << "Details";
        QTest::newRow("gear") << ListKind::GearList << "gearlist"
                              << "editgearlist"
                              << "Edit Gear"
                              << "Add Gear" << 40 << QStringList{} << "Details";
        QTest::newRow("notes") << ListKind::Notes << "notes"
                               << "editnote"
                               << "Edit General Notes"
                               << "Add Note" << 50 << QStringList{} << "Notes";
    }
    void membersShowTheirControls() {
        QFETCH(ListKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, window);
        QFETCH(QString, editCaption);
        QFETCH(QString, addCaption);
        QFETCH(int, nameWidth);
        QFETCH(QStringList, extras);
        QFETCH(QString, details);
        // Gear is opened by name before table() is asked for it; the other tables here are used
        // without that step.
        if (table == "gearlist")
            db().openByName("gearlist");
        // One appended row serves both passes below: it is opened first as an existing record and
        // then as a new one.
        journal::appendNewRecord(db().table(table), table);
        // Action 0 edits an existing record and action 1 adds one. The caption and newrecord()
        // must follow the action, while the controls stay the same.
        for (int action : {0, 1}) {
            RecordEditor editor(home_->context(), kind, action);
            QCOMPARE(editor.objectName(), window);
            QCOMPARE(editor.windowTitle(), action == 1 ? addCaption : editCaption);
            QCOMPARE(editor.newrecord(), action == 1);
            QCOMPARE(control<QLineEdit>(&editor, "txtname")->maxLength(), nameWidth);
            QCOMPARE(control<QComboBox>(&editor, "cbogroup")->lineEdit()->maxLength(), 15);
            // Compares presence with the list in both directions, so a control that turns up on
            // the wrong kind fails just as a lost one does.
            for (const char* name : {"chkdefault", "txtngps", "txtwgps", "txtserialnbr"})
                QCOMPARE(editor.findChild<QWidget*>(name) != nullptr,
                         extras.contains(QString(name)));
            QCOMPARE(control<QPlainTextEdit>(&editor, "edtdetails")->accessibleName(), details);
            QVERIFY(control<QPushButton>(&editor, "cmddelete")->isEnabled());
        }
    }

    void saveWritesTheFields() {
        const QDate today(2026, 11, 3);
        data::Clock::set([today] { return QDateTime(today, QTime(9, 0)); });
        auto& locations = db().table("locations");
        journal::appendNewRecord(locations, "locations");
        // Kept to show that the save fills in the appended row and does not move to another or
        // create one.
        const QString key = locations.text("rkey");
        RecordEditor editor(home_->context(), ListKind::Locations, 1);
        editor.show();
        QCOMPARE(control<QLineEdit>(&editor, "txtngps")->text(), QString("0.000000"));
        control<QComboBox>(&editor, "cbogroup")->setCurrentText("North Farm");
        QTest::keyClicks(control<QLineEdit>(&editor, "txtname"), "East & West Stand");
        // A new record shows 0.000000, so the box is emptied first; otherwise the typed digits
        // would join that text. The x typed after 45.5 must not reach the saved number.
        control<QLineEdit>(&editor, "txtngps")->setText("");
        QTest::keyClicks(control<QLineEdit>(&editor, "txtngps"), "45.5x");
        control<QLineEdit>(&editor, "txtwgps")->setText("");
        // Seven decimals are typed and six are kept. The last digit is cut off, not rounded: the
        // field holds -87.123456, where rounding would give -87.123457.
        QTest::keyClicks(control<QLineEdit>(&editor, "txtwgps"), "-87.1234567");
        control<QPlainTextEdit>(&editor, "edtdetails")->setPlainText("Line one\nLine two");
        click(&editor, "cmdsave");

        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Saved);
        QCOMPARE(locations.text("rkey"), key);
        QVERIFY(!locations.isDeleted());
        QCOMPARE(locations.text("id"), QString("North Farm"));
        QCOMPARE(locations.text("name"), QString("East & West Stand"));
        QCOMPARE(locations.number("ngps"), 45.5);
        QCOMPARE(locations.number("wgps"), -87.123456);
        QCOMPARE(locations.text("details"), QString("Line one\nLine two"));
    }

    // In a time zone west of Greenwich a location's positive W is questioned, once per save;
    // Yes stores it west. The hint and the status text say so beforehand.
    void aPositiveWestIsQuestioned_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<double>("saved");
        QTest::newRow("Yes") << true << -91.23;
        // No is an answer about the sign only. The save still goes through and keeps 91.23 as
        // typed, so both rows expect the outcome Saved.
        QTest::newRow("No") << false << 91.23;
    }
    void aPositiveWestIsQuestioned() {
        QFETCH(bool, yes);
        QFETCH(double, saved);
        // Held in a local until the test ends, so the zone applies both when the editor builds its
        // hint and when the save weighs the sign.
        const test::TimeZone zone("America/Chicago");
        auto& locations = db().table("locations");
        journal::appendNewRecord(locations, "locations");
        RecordEditor editor(home_->context(), ListKind::Locations, 1);
        editor.show();
        QCOMPARE(control<QLabel>(&editor, "lblgpshint")->text(),
                 QString("West and south are negative"));
        auto* west = control<QLineEdit>(&editor, "txtwgps");
        QVERIFY(west->statusTip().contains("west longitudes and south latitudes are negative"));
        west->setText("91.23");
        prompts_->queueAnswer(yes);
        click(&editor, "cmdsave");
        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Saved);
        // Counts every prompt shown, so a second question or an extra notice during the same save
        // would fail here.
        QCOMPARE(prompts_->shown().size(), std::size_t(1));
        QCOMPARE(locations.number("wgps"), saved);
    }

    void noteSaveStampsToday() {
        data::Clock::set([] { return QDateTime(QDate(2026, 12, 1), QTime(8, 0)); });
        auto& notes = db().table("notes");
        const QString key = test::addRow(db(), "notes", "Camp", "Old note");
        // An old date makes the stamp visible: without it, a row already dated today would pass
        // even if the save wrote nothing. replace() writes to the current row, which is the one
        // just added.
        notes.replace("date", QDate(2020, 1, 1));
        RecordEditor editor(home_->context(), ListKind::Notes, 0);
        click(&editor, "cmdsave");
        QVERIFY(test::goToKey(notes, key));
        QCOMPARE(notes.date("date"), QDate(2026, 12, 1));
    }

    void weaponKeepsItsFreqAndSerial() {
        auto& weapons = db().table("weapons");
        journal::appendNewRecord(weapons, "weapons");
        RecordEditor editor(home_->context(), ListKind::Weapons, 1);
        QTest::keyClicks(control<QLineEdit>(&editor, "txtserialnbr"), "SN-1234");
        click(&editor, "cmdsave");
        QCOMPARE(weapons.text("serialnbr"), QString("SN-1234"));
        // No step here enters a freq, yet the row must hold 24 after the save. Saving the visible
        // boxes must not blank or zero this field.
        QCOMPARE(weapons.number("freq"), 24.0);
    }

    // Saving with nothing typed still counts as a save. The appended row stays live with an empty
    // name and group, in contrast to leaving the editor without saving, which removes an added
    // row.
    void emptyNewRecordIsKept() {
        auto& styles = db().table("styles");
        const int before = test::liveCount(styles);
        journal::appendNewRecord(styles, "styles");
        RecordEditor editor(home_->context(), ListKind::Styles, 1);
        click(&editor, "cmdsave");
        QCOMPARE(test::liveCount(styles), before + 1);
        QVERIFY(styles.text("name").isEmpty());
        QVERIFY(styles.text("id").isEmpty());
    }

    void secondDefaultClearsTheFirst() {
        const QString rifle = test::addRow(db(), "weapons", "", "Rifle");
        const QString bow = test::addRow(db(), "weapons", "", "Bow");
        auto& weapons = db().table("weapons");
        // Ticking Rifle gives one default. Ticking Bow leaves the count at one, so Rifle's flag
        // must have been cleared. Unticking Bow then gives zero, so the flag does not go back to
        // Rifle.
        saveDefault("weapons", ListKind::Weapons, rifle, true);
        QCOMPARE(defaults(weapons), 1);
        saveDefault("weapons", ListKind::Weapons, bow, true);
        QCOMPARE(defaults(weapons), 1);
        // defaults() has run the table to its end, so Bow has to be found again before its flag is
        // read.
        QVERIFY(test::goToKey(weapons, bow));
        QVERIFY(weapons.logical("setdefault"));
        saveDefault("weapons", ListKind::Weapons, bow, false);
        QCOMPARE(defaults(weapons), 0);
    }

    void enterTogglesTheDefaultBox() {
        test::addRow(db(), "ammo", "", "Slug");
        RecordEditor editor(home_->context(), ListKind::Ammo, 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* box = control<QCheckBox>(&editor, "chkdefault");
        box->setFocus();
        // Enter on the box must act as a tick and move the focus on. It must not set off a button
        // that saves or closes, hence the check that the window is still visible.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(box->isChecked());
        QVERIFY(!box->hasFocus());
        QVERIFY(editor.isVisible());
    }

    void newGroupAppearsInLaterEditors() {
        auto& calls = db().table("calls");
        journal::appendNewRecord(calls, "calls");
        {
            // This editor lives in its own block and is gone before the next one opens, so the new
            // group can reach the later list only through something that outlives the window.
            RecordEditor editor(home_->context(), ListKind::Calls, 1);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            auto* group = control<QComboBox>(&editor, "cbogroup");
            const int before = group->count();
            group->setFocus();
            QTest::keyClicks(group, "Rattles");
            // Leaving the box is what adds the typed group: the list grows by one, with the new
            // entry last and selected.
            QTest::keyClick(group, Qt::Key_Tab);
            QCOMPARE(group->count(), before + 1);
            QCOMPARE(group->itemText(group->count() - 1), QString("Rattles"));
            QCOMPARE(group->currentIndex(), group->count() - 1);
            // The same group again, with trailing blanks, is not a second entry.
            group->setFocus();
            // Selecting the text makes the typing replace it. Without this the box would hold
            // "Rattles" twice over, which would be a different group.
            group->lineEdit()->selectAll();
            QTest::keyClicks(group, "Rattles  ");
            QTest::keyClick(group, Qt::Key_Tab);
            QCOMPARE(group->count(), before + 1);
            click(&editor, "cmdsave");
        }
        // The later editor opens on this row, whose group is blank. That is why its current text
        // is empty although "Rattles" is in the list.
        test::addRow(db(), "calls", "", "Grunt");
        RecordEditor later(home_->context(), ListKind::Calls, 0);
        QStringList entries;
        auto* group = control<QComboBox>(&later, "cbogroup");
        for (int i = 0; i < group->count(); ++i)
            entries.append(group->itemText(i));
        QVERIFY(entries.contains("Rattles"));
        QCOMPARE(entries.first(), QString(""));
        QCOMPARE(group->currentText(), QString(""));
    }

    // "Pa" typed where the list holds "Packs" stays "Pa": the box completes nothing, and Tab adds
    // the typed group as a new entry.
    void aTypedGroupThatBeginsAnotherStaysAsTyped() {
        auto& gear = db().openByName("gearlist");
        // This row puts "Packs" into the group list. The new row is appended after it, so that the
        // new row is the current one when the editor opens.
        test::addRow(db(), "gearlist", "Packs", "Day pack");
        journal::appendNewRecord(gear, "gearlist");
        RecordEditor editor(home_->context(), ListKind::GearList, 1);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto* group = control<QComboBox>(&editor, "cbogroup");
        QVERIFY(group->findText("Packs") >= 0);
        group->setFocus();
        QTest::keyClicks(group, "Pa");
        QCOMPARE(group->currentText(), QString("Pa"));
        QTest::keyClick(group, Qt::Key_Tab);
        QCOMPARE(group->currentText(), QString("Pa"));
        // The edit text alone would match even if nothing had been added. Reading the item at the
        // current index proves that "Pa" is an entry of its own and is the one selected.
        QCOMPARE(group->itemText(group->currentIndex()), QString("Pa"));
        click(&editor, "cmdsave");
        QCOMPARE(gear.text("id"), QString("Pa"));
    }

    void deleteRefusedWhileAHuntUsesTheRow_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("style") << ListKind::Styles << "styles"
                               << "stylekey" << 1
                               << "Cannot delete a Style that is being used by a Hunt";
        QTest::newRow("location") << ListKind::Locations << "locations"
                                  << "lockey" << 2
                                  << "Cannot delete a Location that is being used by a Hunt";
        QTest::newRow("ammo") << ListKind::Ammo << "ammo"
                              << "ammokey" << 5
                              << "Cannot delete Ammo that is being used by a Hunt";
        QTest::newRow("game of a kill only")
            << ListKind::Animals << "animals"
            << "animalkey" << 3 << "Cannot delete Game that is being used by a Hunt";
        QTest::newRow("first call")
            << ListKind::Calls << "calls"
            << "callkey" << 1 << "Cannot delete a Call that is being used by a Hunt";
    }
    void deleteRefusedWhileAHuntUsesTheRow() {
        QFETCH(ListKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(int, status);
        QFETCH(QString, refusal);
        const QString key = test::addRow(db(), table, "", "Used");
        // The six hunts give the table enough rows for a position away from the top. The hunt
        // added next is the one that uses the row.
        home_->addHunts(6);
        test::addHunt(db(), status, {{field, key}});
        auto& hunts = db().table("hunts");
        // Parks the hunts table on its third row in order 8. The search for a hunt using the row
        // must put both the order and the record back, as the checks at the end confirm.
        hunts.setOrder(8);
        hunts.goTop();
        hunts.skip(2);
        const int recno = hunts.recNo();
        QVERIFY(test::goToKey(db().table(table), key));

        RecordEditor editor(home_->context(), kind, 0);
        editor.show();
        click(&editor, "cmddelete");
        // Confirmation is on, yet the single prompt is a notice and not a question: the refusal
        // comes before the user is asked.
        QCOMPARE(prompts_->shown().size(), std::size_t(1));
        QCOMPARE(prompts_->last().kind, test::ScriptedPrompts::Kind::Notice);
        QCOMPARE(prompts_->last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts_->last().text, refusal);
        QVERIFY(editor.isVisible());
        QVERIFY(!db().table(table).isDeleted());
        QCOMPARE(hunts.order(), 8);
        QCOMPARE(hunts.recNo(), recno);
    }

    void deleteAllowedForUnusedRows_data() {
        QTest::addColumn<QString>("field");
        // Only the first call, held in callkey, blocks a delete. A hunt that names the row in
        // callkey2 or callkey3 does not, and the empty field stands for no hunt at all.
        QTest::newRow("second call") << "callkey2";
        QTest::newRow("third call") << "callkey3";
        QTest::newRow("no hunt") << "";
    }
    void deleteAllowedForUnusedRows() {
        QFETCH(QString, field);
        const QString key = test::addRow(db(), "calls", "", "Owl hooter");
        if (!field.isEmpty())
            test::addHunt(db(), 1, {{field, key}});
        QVERIFY(test::goToKey(db().table("calls"), key));
        RecordEditor editor(home_->context(), ListKind::Calls, 0);
        editor.show();
        prompts_->queueAnswer(true);
        click(&editor, "cmddelete");
        QCOMPARE(prompts_->last().kind, test::ScriptedPrompts::Kind::Ask);
        QCOMPARE(prompts_->last().text,
                 journal::withRecallHint("Are you sure that you want to delete this Call?"));
        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Deleted);
        QVERIFY(!editor.isVisible());
        auto& calls = db().table("calls");
        // Deleting marks the row and leaves the table on it, so its key can still be read next to
        // the deleted flag.
        QCOMPARE(calls.text("rkey"), key);
        QVERIFY(calls.isDeleted());
    }

    void deleteAsksOnlyWhenConfirmationIsOn_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("deleted");
        // With confirmation off the answer column is not used: nothing is queued, and the row is
        // deleted without a question.
        QTest::newRow("no question") << false << false << true;
        QTest::newRow("yes") << true << true << true;
        QTest::newRow("no") << true << false << false;
    }
    void deleteAsksOnlyWhenConfirmationIsOn() {
        QFETCH(bool, confirm);
        QFETCH(bool, answer);
        QFETCH(bool, deleted);
        home_->vars().mconfirmdelete = confirm;
        auto& gear = db().openByName("gearlist");
        // Builds the row by hand. append() has to come first because replace() writes to the
        // current row, and the row gets its own key before the editor opens on it.
        gear.append();
        gear.replace("rkey", data::newRecordKey());
        gear.replace("name", "Knife");
        RecordEditor editor(home_->context(), ListKind::GearList, 0);
        editor.show();
        // Queued only when a question is due, since cleanup() fails on an answer that nobody took.
        if (confirm)
            prompts_->queueAnswer(answer);
        click(&editor, "cmddelete");
        QCOMPARE(prompts_->shown().size(), std::size_t(confirm ? 1 : 0));
        if (confirm)
            QCOMPARE(prompts_->last().text,
                     journal::withRecallHint("Are you sure that you want to delete this Gear?"));
        QCOMPARE(gear.isDeleted(), deleted);
        QCOMPARE(editor.isVisible(), !deleted);
    }

    void sentinelRowsNeverOfferDelete_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("NOLOCATION") << ListKind::Locations << "locations"
                                    << "NOLOCATION";
        QTest::newRow("NOSTYLE") << ListKind::Styles << "styles"
                                 << "NOSTYLE";
        QTest::newRow("NOWEAPON") << ListKind::Weapons << "weapons"
                                  << "NOWEAPON";
        QTest::newRow("NOAMMO") << ListKind::Ammo << "ammo"
                                << "NOAMMO";
        QTest::newRow("NOCALL") << ListKind::Calls << "calls"
                                << "NOCALL";
        QTest::newRow("NOGAME") << ListKind::Animals << "animals"
                                << "NOGAME";
    }
    void sentinelRowsNeverOfferDelete() {
        QFETCH(ListKind, kind);
        QFETCH(QString, table);
        QFETCH(QString, key);
        // Also proves that a fresh home already holds the row with this fixed key, as no step here
        // adds it.
        QVERIFY(test::goToKey(db().table(table), key));
        RecordEditor editor(home_->context(), kind, 0);
        editor.show();
        auto* cmddelete = control<QPushButton>(&editor, "cmddelete");
        QVERIFY(!cmddelete->isEnabled());
        // Switching the controls off and on again must not bring Delete back to life.
        // enableit(true) has to respect the row as well as the flag it is given.
        editor.enableit(false);
        editor.enableit(true);
        QVERIFY(!cmddelete->isEnabled());
        QVERIFY(control<QPushButton>(&editor, "cmdsave")->isEnabled());
        // These rows may still be edited and saved; only their removal is barred. The check looks
        // at the last character, so it does not depend on the rest of the name.
        QTest::keyClicks(control<QLineEdit>(&editor, "txtname"), "!");
        click(&editor, "cmdsave");
        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Saved);
        QVERIFY(db().table(table).text("name").endsWith('!'));
    }

    void leavingAnAddedRecordRemovesIt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close";
        QTest::newRow("Alt+C") << "alt-c";
        QTest::newRow("Delete") << "delete";
    }
    void leavingAnAddedRecordRemovesIt() {
        QFETCH(QString, how);
        auto& notes = db().table("notes");
        const int before = test::liveCount(notes);
        journal::appendNewRecord(notes, "notes");
        const QString key = notes.text("rkey");
        RecordEditor editor(home_->context(), ListKind::Notes, 1);
        editor.show();
        // Key presses such as Alt+C work as shortcuts only in the active window, so the test waits
        // for that before typing.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::keyClicks(control<QLineEdit>(&editor, "txtname"), "Scratch");
        if (how == "esc")
            QTest::keyClick(&editor, Qt::Key_Escape);
        else if (how == "close")
            editor.close();
        else if (how == "alt-c")
            QTest::keyClick(&editor, Qt::Key_C, Qt::AltModifier);
        else {
            // Only the Delete button asks first. Esc, the close box and Alt+C drop the added row
            // without a question, even though a name has been typed.
            prompts_->queueAnswer(true);
            click(&editor, "cmddelete");
        }
        QVERIFY(!editor.isVisible());
        // The row is marked as deleted and stays current, while the count of live rows falls back
        // to what it was before the append.
        QCOMPARE(notes.text("rkey"), key);
        QVERIFY(notes.isDeleted());
        QCOMPARE(test::liveCount(notes), before);
    }

    // The boxes take what the code page of the table they write to holds: Omega has no place in
    // Windows-1252, the euro sign none in code page 437.
    void charactersTheTableCannotHoldAreRefused_data() {
        QTest::addColumn<int>("codePageMark");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        // Of the typed a, Omega, euro, b, this table keeps "a€b". Pasting "Ωmega" then changes
        // nothing: one character that does not fit refuses the whole paste, so "mega" is not added
        // either.
        QTest::newRow("Windows-1252")
            << 0x03 << QString::fromUtf8("a\u20acb") << QString::fromUtf8("a\u20acb") << "xy";
        // Here the euro sign is dropped and Omega stays, giving "aΩb". The paste fits as a whole
        // and is added at the cursor, giving "aΩbΩmega".
        QTest::newRow("code page 437")
            << 0x01 << QString::fromUtf8("a\u03a9b") << QString::fromUtf8("a\u03a9b\u03a9mega")
            << QString::fromUtf8("x\u03a9y");
    }
    void charactersTheTableCannotHoldAreRefused() {
        QFETCH(int, codePageMark);
        test::addRow(db(), "styles", "", "Stand");
        const QString path = db().table("styles").path();
        // The table must be closed while its header is changed on disk; opening the database again
        // makes it read the new mark.
        db().closeAll();
        QFile dbf(path);
        // Byte 29 of a dbf header holds the code page mark, so one byte is enough to switch the
        // table's character set.
        QVERIFY(dbf.open(QIODevice::ReadWrite) && dbf.seek(29));
        QVERIFY(dbf.putChar(char(codePageMark)));
        dbf.close();
        db().open();
        RecordEditor editor(home_->context(), ListKind::Styles, 0);
        editor.show();
        auto* details = control<QPlainTextEdit>(&editor, "edtdetails");
        details->setFocus();
        typeText(details, QString::fromUtf8("a\u03a9\u20acb"));
        QTEST(details->toPlainText(), "details");
        QApplication::clipboard()->setText(QString::fromUtf8("\u03a9mega"));
        details->paste();
        QTEST(details->toPlainText(), "pasted");
        auto* name = control<QLineEdit>(&editor, "txtname");
        name->clear();
        typeText(name, QString::fromUtf8("x\u03a9y"));
        QTEST(name->text(), "name");
    }

    void saveOnAFullDiskLeavesTheRecordWhole() {
        test::SmallDisk disk(8192);
        KELVARA_REQUIRE_SMALL_DISK(disk);
        // Replaces the home from init() with one on the small disk. The table reference is taken
        // after this line so that it belongs to the new database.
        home_ = std::make_unique<test::UiHome>(disk.path());
        auto& locations = db().table("locations");
        const QString key = test::addRow(db(), "locations", "Farm", "Old stand");
        RecordEditor editor(home_->context(), ListKind::Locations, 0);
        editor.show();
        control<QLineEdit>(&editor, "txtname")->setText("New stand");
        // Long enough that the details need new room in the memo file, which the full disk cannot
        // give.
        control<QPlainTextEdit>(&editor, "edtdetails")->setPlainText(QString(20000, 'x'));
        // Filled only now, so that creating the tables and adding the row still succeed and the
        // save is the first write to run out of room.
        disk.fill();
        click(&editor, "cmdsave");
        QCOMPARE(prompts_->last().kind, test::ScriptedPrompts::Kind::Notice);
        QVERIFY2(prompts_->last().text.contains("locations.fpt"),
                 qPrintable(prompts_->last().text));
        QVERIFY(editor.isVisible());
        QCOMPARE(control<QLineEdit>(&editor, "txtname")->text(), QString("New stand"));
        // The save is all or nothing. The short name would fit into the existing record, but it
        // must not be written when the details fail, so the row keeps its old name and empty
        // details.
        QVERIFY(test::goToKey(locations, key));
        QCOMPARE(locations.text("name"), QString("Old stand"));
        QCOMPARE(locations.text("details"), QString());
        // The home has files open on the disk, and the disk is a local that goes away when this
        // function ends, before cleanup() runs. The home must therefore be released first.
        home_.reset();
    }

    void nameBoxSelectsItsTextOnEntry_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("selected");
        QTest::newRow("styles") << ListKind::Styles << "styles" << true;
        QTest::newRow("notes") << ListKind::Notes << "notes" << true;
        // A Qt line edit selects its text by itself when Tab brings the focus, so for game the
        // empty selection has to come from the editor.
        QTest::newRow("game") << ListKind::Animals << "animals" << false;
    }
    void nameBoxSelectsItsTextOnEntry() {
        QFETCH(ListKind, kind);
        QFETCH(QString, table);
        QFETCH(bool, selected);
        test::addRow(db(), table, "", "Some name");
        RecordEditor editor(home_->context(), kind, 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto* name = control<QLineEdit>(&editor, "txtname");
        control<QComboBox>(&editor, "cbogroup")->setFocus();
        // Tab goes to whatever widget holds the focus after the group box has taken it. The name
        // box must be the next stop in the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(name->hasFocus());
        // Leaves time for a selection change that is queued behind the focus event. The row that
        // expects no selection needs the wait too, or a late one would go unseen.
        QTest::qWait(20);
        QCOMPARE(name->selectedText(), selected ? QString("Some name") : QString());
    }

    void cancelInEditModeChangesNothing() {
        auto& ammo = db().table("ammo");
        const QString key = test::addRow(db(), "ammo", "Shot", "No. 4");
        RecordEditor editor(home_->context(), ListKind::Ammo, 0);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::keyClicks(control<QLineEdit>(&editor, "txtname"), " changed");
        control<QCheckBox>(&editor, "chkdefault")->setChecked(true);
        // Esc on an existing record drops the typed name and the tick, and leaves the row alive.
        // The same key on an added record deletes the row, so the action decides what leaving
        // means.
        QTest::keyClick(&editor, Qt::Key_Escape);
        QCOMPARE(editor.outcome(), RecordEditor::Outcome::Cancelled);
        QCOMPARE(ammo.text("rkey"), key);
        QVERIFY(!ammo.isDeleted());
        QCOMPARE(ammo.text("name"), QString("No. 4"));
        QVERIFY(!ammo.logical("setdefault"));
    }
};

// Registers the class with the test runner. The moc file included after it holds the meta-object
// code, which a Q_OBJECT class defined in a .cpp file needs in the same unit.
KELVARA_TEST(RecordEditorTest);
#include "recordeditortest.moc"
