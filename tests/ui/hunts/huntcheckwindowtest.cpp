/*
 * Drives the hunt check window through its own widgets and checks what it shows, what it collects
 * on the two result pages and what its saves write. A test first builds a HuntCheckFixture, which
 * leaves the hunts table on an active hunt, and then the window, which opens on that hunt. The
 * helpers look controls up by object name below a given page, because both result pages use the
 * same names. Questions and notices go to scripted prompts, which init installs and cleanup checks
 * for unused answers. After a save the new records are found through madeRecords, and the checked
 * hunt is sought again by its key.
 */
#include "ui/hunts/huntcheckwindow.h"
#include "common/testregistry.h"
#include "huntcheckfixture.h"
#include "journal/huntstatus.h"
#include "journal/longdate.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "ui/hunts/huntforms.h"
#include "ui/widgets/datebox.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

using namespace kelvara;
using test::HuntCheckFixture;
using test::itemTexts;
using ui::HuntCheckWindow;

namespace {

using ui::ResultsPage;
constexpr ResultsPage kills = ResultsPage::Kills;
constexpr ResultsPage sightings = ResultsPage::Sightings;

// findChild searches at any depth below the window and gives null if nothing matches, so the name
// has to stay in step with the window's object names.
QTabWidget* tabs(HuntCheckWindow& window) {
    return window.findChild<QTabWidget*>("pageframe1");
}
// The Hunt page is tab 0, which is why pageOf adds 1 to a result page's slot.
QWidget* huntPage(HuntCheckWindow& window) {
    return tabs(window)->widget(0);
}
// The result pages follow the Hunt page.
QWidget* pageOf(HuntCheckWindow& window, ResultsPage which) {
    // A slot of 0 gives tab 1 and a slot of 1 gives tab 2, since tab 0 is taken by the Hunt page.
    return tabs(window)->widget(int(ui::slotOf(which)) + 1);
}
// Finds a named control at any depth below the parent. Names such as lstAvailable and edtdetails
// occur on more than one page, so for those the page has to be the parent; the window will do for
// a name that occurs once.
template <typename T> T* control(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    // Callers use the pointer at once, so a missing control ends the run here with its name.
    // QVERIFY would not fit: it leaves by a plain return, which a function with a result cannot
    // do.
    if (!found)
        qFatal("no control %s", name);
    return found;
}
QListWidget* games(HuntCheckWindow& window, ResultsPage which) {
    return control<QListWidget>(pageOf(window, which), "lstAvailable");
}
QListWidget* results(HuntCheckWindow& window, ResultsPage which) {
    return control<QListWidget>(pageOf(window, which), "lstSelected");
}
QPushButton* pageButton(HuntCheckWindow& window, ResultsPage which, const char* name) {
    return control<QPushButton>(pageOf(window, which), name);
}
void showPage(HuntCheckWindow& window, ResultsPage which) {
    tabs(window)->setCurrentWidget(pageOf(window, which));
}
// Makes the named game the current row, which is the row that Add works on. If the name is not
// listed, QVERIFY fails the test but returns from this helper alone, so the caller carries on with
// the row that was current before.
void selectGame(HuntCheckWindow& window, ResultsPage which, const QString& name) {
    QListWidget* list = games(window, which);
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}
// Selects the animal and presses Add as often as given.
void addGame(HuntCheckWindow& window, ResultsPage which, const QString& name, int times = 1) {
    // The clicks go straight to the page's button, so this also works while another tab is in
    // front or before the window is shown, as some tests here use it.
    selectGame(window, which, name);
    // Add leaves the chosen game current, so one selection serves all the presses: BUCK with times
    // 3 gives a single line, BUCK (3).
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(pageButton(window, which, "cmdAdd"), Qt::LeftButton);
}
// visualItemRect is in viewport coordinates, so the events go to the viewport and not to the list.
// The press has to come first, as an item view reports a double click only on the row that was
// pressed last.
void doubleClickCurrent(QListWidget* list) {
    const QPoint row = list->visualItemRect(list->currentItem()).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
}
// Inserts at the cursor and does not replace what is there, so a test that wants the Hunt page's
// text gone clears the box first.
void typeDetails(QWidget* page, const QString& text) {
    QTest::keyClicks(control<QPlainTextEdit>(page, "edtdetails"), text);
}

// Hunt forms that run a test's function in place of the hunt entry form.
class EntryFormStandIn : public ui::HuntForms {
public:
    // Starts as a function that does nothing, because calling an unset std::function throws.
    std::function<void()> opened = [] {};
    int count = 0;
    void openHuntEntry(ui::AppContext&) override {
        ++count;
        // Runs inside the window's own call, so the test's function sees the window, the shared
        // variables and the hunts table just as the entry form would find them.
        opened();
    }
    // Does nothing and counts nothing, so a call to it would leave no trace in these tests.
    void openHuntCheck(ui::AppContext&) override {}
};

} // namespace

class HuntCheckWindowTest : public QObject {
    Q_OBJECT

    test::ScriptedPrompts* prompts_ = nullptr;

private slots:
    // Runs before each test function and each data row, so prompts_ is set before a slot uses it.
    void init() { prompts_ = &test::ScriptedPrompts::install(); }
    // An answer still in the queue means that a question the test counted on was not asked, which
    // fails the test.
    void cleanup() { QCOMPARE(prompts_->pendingAnswers(), 0); }

    // Without a next check the window falls back to the start, 8 November 05:45. The second row's
    // check differs from the start in both date and time, so taking just one of the two from it
    // would show.
    void opensOnTheNextCheckOrTheStart_data() {
        QTest::addColumn<QDate>("nextdate");
        QTest::addColumn<QString>("nexttime");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("start") << QDate() << "" << QDate(2026, 11, 8) << "05:45";
        QTest::newRow("next check")
            << QDate(2026, 11, 9) << "16:15" << QDate(2026, 11, 9) << "16:15";
    }
    void opensOnTheNextCheckOrTheStart() {
        QFETCH(QDate, nextdate);
        QFETCH(QString, nexttime);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        HuntCheckFixture f;
        // Adds a second active hunt beside the fixture's first and leaves the table on it, so this
        // is the one the window opens on. huntkey is moved along to match.
        f.huntkey = f.addActiveHunt(nextdate, nexttime);
        // Held by pointer so that the window can be destroyed before the fixture and the work
        // files looked for afterwards.
        auto window = std::make_unique<HuntCheckWindow>(f.home.context(), nullptr);
        QCOMPARE(window->objectName(), QString("huntcheck"));
        QCOMPARE(window->windowTitle(), QString("Hunt Results"));
        QCOMPARE(control<ui::DateBox>(window.get(), "dpkmentrydate")->value(), date);
        QCOMPARE(control<QLineEdit>(window.get(), "txtMentrytime")->text(), time);
        QCOMPARE(control<QLineEdit>(window.get(), "txtlongdate")->text(),
                 journal::longDateText(date));
        QCOMPARE(control<QLabel>(window.get(), "lbllocationid")->text(),
                 QString("North Farm - East Stand"));
        QCOMPARE(control<QLabel>(window.get(), "lblstyle")->text(),
                 QString("Stand, Rifle, 130 gr"));
        // The third call is NOCALL, which is left out of the line and not shown as an empty or
        // extra part.
        QCOMPARE(control<QLabel>(window.get(), "lblcall")->text(),
                 QString("Grunt Tube, Rattle Bag"));
        QCOMPARE(window->findChild<QTabWidget*>("pageframe1")->currentIndex(), 0);
        QCOMPARE(control<QPlainTextEdit>(huntPage(*window), "edtdetails")->toPlainText(),
                 QString("OPENING WEEK"));
        // The hunt's animal is the doe, so both pages start on DOE although BUCK was added before
        // it. The row for a new game stands last on both.
        for (ResultsPage which : {kills, sightings}) {
            QCOMPARE(games(*window, which)->currentItem()->text(), QString("DOE"));
            QCOMPARE(games(*window, which)->item(games(*window, which)->count() - 1)->text(),
                     QString("Create new Game"));
        }
        // Set from construction on, before the window is shown, and cleared again when it closes.
        QVERIFY(f.home.vars().mmodal);
        // The two work files exist as long as the window is open. They have to go when it closes,
        // not only when it is destroyed.
        const QString work1 = f.home.db().home().file("catchtemp1.dbf");
        const QString work2 = f.home.db().home().file("catchtemp2.dbf");
        QVERIFY(QFile::exists(work1) && QFile::exists(work2));

        window->show();
        // A focus widget exists only in the active window, so the test activates this one and
        // waits before it asks for the focus.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(window.get(), "dpkmentrydate"));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(!f.home.vars().mmodal);
        QVERIFY(!QFile::exists(work1) && !QFile::exists(work2));
        // The files are gone already at this point; destroying the closed window must cope with
        // that and must not bring them back.
        window.reset();
        QVERIFY(!QFile::exists(work1));
    }

    void sameAnimalThreeTimesThenRemoveAndRemoveAll() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        showPage(window, kills);
        QPushButton* remove = pageButton(window, kills, "cmdRemove");
        QPushButton* removeAll = pageButton(window, kills, "cmdRemoveAll");
        // With no result lines there is nothing to remove, so both remove buttons and the list
        // itself start disabled.
        QVERIFY(!remove->isEnabled() && !removeAll->isEnabled());
        QVERIFY(!results(window, kills)->isEnabled());

        addGame(window, kills, "BUCK", 3);
        QCOMPARE(itemTexts(results(window, kills)), QStringList{"BUCK (3)"});
        QVERIFY(remove->isEnabled() && removeAll->isEnabled());
        QCOMPARE(results(window, kills)->currentRow(), 0);
        // Remove takes one off the quantity and keeps the line while some are left: 3 becomes 2.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(itemTexts(results(window, kills)), QStringList{"BUCK (2)"});
        selectGame(window, kills, "DOE");
        doubleClickCurrent(games(window, kills));
        QCOMPARE(itemTexts(results(window, kills)), (QStringList{"BUCK (2)", "DOE (1)"}));
        // The current result line is still BUCK, as adding DOE did not move it. So the double
        // click takes BUCK from 2 to 1 and leaves DOE at 1.
        doubleClickCurrent(results(window, kills));
        QCOMPARE(itemTexts(results(window, kills)), (QStringList{"BUCK (1)", "DOE (1)"}));

        // The button is pressed while it has the focus, because emptying the list disables it. The
        // window then has to move the focus to a control that can take it, which is Add.
        removeAll->setFocus();
        QTest::keyClick(removeAll, Qt::Key_Space);
        QVERIFY(itemTexts(results(window, kills)).isEmpty());
        QVERIFY(window.results(kills).isEmpty());
        QVERIFY(!remove->isEnabled() && !removeAll->isEnabled());
        QVERIFY(!results(window, kills)->isEnabled());
        QCOMPARE(results(window, kills)->currentRow(), -1);
        // The window's own focusWidget is asked, not the application's, so the check holds without
        // the window being active.
        QCOMPARE(window.focusWidget(), pageButton(window, kills, "cmdAdd"));
        // Unlike the remove buttons, cmdgps does not depend on there being a line.
        QVERIFY(pageButton(window, kills, "cmdgps")->isEnabled());
    }

    void killStartsAtTheLocationsFixSightingAtNone() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        addGame(window, kills, "BUCK");
        addGame(window, sightings, "TURKEY");
        // A kill line takes over the location's fix, 34.123456 and -85.5, at the moment it is
        // added.
        const journal::CatchRow kill = window.results(kills).row(0);
        QCOMPARE(kill.ngps, 34.123456);
        QCOMPARE(kill.wgps, -85.5);
        QCOMPARE(kill.rkey, f.buck);
        const journal::CatchRow seen = window.results(sightings).row(0);
        // The same location has a fix, yet a sighting starts at 0. QCOMPARE allows doubles a
        // relative tolerance, which shrinks to nothing at zero, so 0 has to be met exactly.
        QCOMPARE(seen.ngps, 0.0);
        QCOMPARE(seen.wgps, 0.0);
        QCOMPARE(itemTexts(results(window, sightings)), QStringList{"TURKEY (1)"});
    }

    void addOnTheCreateRowOrAFullLineChangesNothing() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        // Add ignores the create row without a word: no line and no prompt. The editor is opened
        // with Return on that row, as the next tests do.
        addGame(window, kills, "Create new Game");
        QVERIFY(window.results(kills).isEmpty());
        QVERIFY(prompts_->shown().empty());

        // Fills the line through the table and not through the window, so the press of Add below
        // is the first one to meet a full line: 9999 stays 9999 and one notice appears.
        for (int i = 0; i < journal::CatchTable::maxQty; ++i)
            window.results(kills).add(f.buck, "BUCK", 0, 0);
        addGame(window, kills, "BUCK");
        QCOMPARE(window.results(kills).row(0).qty, journal::CatchTable::maxQty);
        QCOMPARE(prompts_->shown().size(), std::size_t(1));
        QCOMPARE(prompts_->last().title, QString("Kelvara Alert"));
        QVERIFY(prompts_->last().text.contains("9999"));
        QCOMPARE(itemTexts(results(window, kills)), QStringList{"BUCK (9999)"});
    }

    void newAnimalFromTheSightingsPage() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        showPage(window, sightings);
        addGame(window, sightings, "TURKEY");
        // Gives the other page a choice of its own, to show later that refreshing both lists
        // leaves it alone.
        selectGame(window, kills, "BUCK");
        const int listed = games(window, kills)->count();
        // Has to be set up before the Return key is sent, because the editor is modal and the
        // checks that follow expect it to be closed again.
        test::whenModal("editanimal", [](QWidget* editor) {
            QTest::keyClicks(control<QLineEdit>(editor, "txtname"), "Wild Hog");
            QTest::mouseClick(control<QPushButton>(editor, "cmdsave"), Qt::LeftButton);
        });
        selectGame(window, sightings, "Create new Game");
        QTest::keyClick(games(window, sightings), Qt::Key_Return);

        // Both pages offer the same animals, so one created from either has to appear on both,
        // ahead of the create row.
        for (ResultsPage which : {kills, sightings}) {
            QCOMPARE(games(window, which)->count(), listed + 1);
            QVERIFY(itemTexts(games(window, which)).contains("Wild Hog"));
            QCOMPARE(itemTexts(games(window, which)).last(), QString("Create new Game"));
        }
        QCOMPARE(games(window, sightings)->currentItem()->text(), QString("Wild Hog"));
        QCOMPARE(games(window, kills)->currentItem()->text(), QString("BUCK"));
        // The new animal is also added as a result, without a press of Add, but only on the page
        // it was created from.
        QCOMPARE(itemTexts(results(window, sightings)),
                 (QStringList{"TURKEY (1)", "Wild Hog (1)"}));
        QVERIFY(window.results(kills).isEmpty());
        QVERIFY(window.isEnabled());
    }

    void cancelledNewAnimalAddsNothing() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        const QStringList before = itemTexts(games(window, kills));
        // Closing the editor unsaved must leave the lists of both pages as they were, add no line
        // and give the window back enabled.
        test::whenModal("editanimal", [](QWidget* editor) { editor->close(); });
        selectGame(window, kills, "Create new Game");
        QTest::keyClick(games(window, kills), Qt::Key_Return);
        QCOMPARE(itemTexts(games(window, kills)), before);
        QCOMPARE(itemTexts(games(window, sightings)), before);
        QVERIFY(window.results(kills).isEmpty());
        QVERIFY(window.isEnabled());
    }

    // Two bucks and a doe killed, three turkeys seen on 10 November at 07:30: what was typed and
    // added reaches the save (what the save makes of it, HuntCheckSaveTest checks).
    void workedExampleSavedAsHuntIsOver() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        control<ui::DateBox>(&window, "dpkmentrydate")->setValue(QDate(2026, 11, 10));
        // The box shows 05:45 at first, so it is selected for the digits to replace it. They are
        // typed without a colon: 0730 is stored as 07:30.
        auto* time = control<QLineEdit>(&window, "txtMentrytime");
        time->selectAll();
        QTest::keyClicks(time, "0730");
        addGame(window, kills, "BUCK", 2);
        addGame(window, kills, "DOE");
        addGame(window, sightings, "TURKEY", 3);
        typeDetails(pageOf(window, kills), "at the creek");
        typeDetails(pageOf(window, sightings), "flock");
        // The Hunt page opens with OPENING WEEK, which has to go so that WINDY alone is saved.
        control<QPlainTextEdit>(huntPage(window), "edtdetails")->clear();
        typeDetails(huntPage(window), "windy");
        // mdetails holds the kills page's text in capitals before anything is saved, even after
        // the other two pages have been typed in.
        QCOMPARE(f.home.vars().mdetails, QString("AT THE CREEK"));
        QTest::mouseClick(control<QPushButton>(&window, "cmdsave"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));

        store::Table& hunts = f.hunts();
        const QList<int> made = f.madeRecords();
        QCOMPARE(made.size(), 3);
        // One record is made for each line, not for each animal: two bucks, a doe and three
        // turkeys give 3 records. Kills come before sightings, and each record carries the details
        // of its own page.
        const QList<std::tuple<QString, int, QString>> expected{
            {f.buck, 2, "AT THE CREEK"}, {f.doe, 1, "AT THE CREEK"}, {f.turkey, 3, "FLOCK"}};
        for (int i = 0; i < 3; ++i) {
            hunts.goTo(made[i]);
            QCOMPARE(hunts.text("animalkey"), std::get<0>(expected[i]));
            QCOMPARE(int(hunts.number("qty")), std::get<1>(expected[i]));
            QCOMPARE(hunts.text("details"), std::get<2>(expected[i]));
            QCOMPARE(hunts.date("entrydate"), QDate(2026, 11, 10));
            QCOMPARE(hunts.text("entrytime"), QString("07:30"));
        }
        // The loop above moved the table from record to record, so the checked hunt has to be
        // sought before its fields are read.
        QVERIFY(journal::seekKey(hunts, f.huntkey));
        QCOMPARE(int(hunts.number("status")),
                 journal::storedNumber(journal::HuntStatus::Completed));
        QCOMPARE(hunts.text("details"), QString("WINDY"));
        QVERIFY(!QFile::exists(f.home.db().home().file("catchtemp1.dbf")));
    }

    void saveAndContinueOpensTheEntryFormOnTheActiveHunt() {
        HuntCheckFixture f;
        EntryFormStandIn entry;
        HuntCheckWindow window(f.home.context(), &entry);
        window.show();
        control<ui::DateBox>(&window, "dpkmentrydate")->setValue(QDate(2026, 11, 9));
        addGame(window, kills, "BUCK");
        addGame(window, sightings, "DOE", 2);
        // Both start at values other than those expected below, so the checks prove that the
        // window set them: medit goes from false to true and mactivepage from 4 to 2.
        f.home.vars().medit = false;
        f.home.vars().mactivepage = 4;
        // Checked while the entry form would be open, as this is the state it has to work from. A
        // failed check in here leaves only this function; the test still counts as failed.
        entry.opened = [&] {
            QVERIFY(!window.isEnabled());
            QVERIFY(f.home.vars().medit);
            QCOMPARE(f.home.vars().mactivepage, 2);
            store::Table& hunts = f.hunts();
            // The save has added two records by now, so the table has to be back on the checked
            // hunt, in order 1, for the form to read the right one.
            QCOMPARE(hunts.order(), 1);
            QCOMPARE(hunts.text("huntkey"), f.huntkey);
            // Saved to be continued at the date and time of the check.
            QCOMPARE(hunts.date("nextdate"), QDate(2026, 11, 9));
            QCOMPARE(hunts.text("nexttime"), QString("05:45"));
            // Comes last because madeRecords switches to record order and runs the table to its
            // end. DOE twice is one line, so there are two records and not three.
            QCOMPARE(f.madeRecords().size(), 2);
        };
        QTest::mouseClick(control<QPushButton>(&window, "Command1"), Qt::LeftButton);
        QCOMPARE(entry.count, 1);
        QVERIFY(!window.isVisible());
    }

    // Each save has an access key of its own, so Alt with it saves instead of only moving the
    // focus between two buttons that share one.
    void eachSaveAnswersItsAccessKey_data() {
        // The key travels as a plain int and is turned back into a Qt::Key in the test.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("entryForms");
        QTest::addColumn<int>("status");
        // A hunt that is over gets status 5 and opens no form; one that continues stays at 2 and
        // opens the entry form once.
        QTest::newRow("Alt+S: hunt is over") << int(Qt::Key_S) << 0 << 5;
        QTest::newRow("Alt+C: continue") << int(Qt::Key_C) << 1 << 2;
    }
    void eachSaveAnswersItsAccessKey() {
        QFETCH(int, key);
        QFETCH(int, entryForms);
        QFETCH(int, status);
        HuntCheckFixture f;
        EntryFormStandIn entry;
        HuntCheckWindow window(f.home.context(), &entry);
        window.show();
        // Access keys work only in the active window.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        addGame(window, kills, "BUCK");
        QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
        // A button answers its access key with an animated click, which takes effect a moment
        // after the key, so the test polls for the window to close.
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(entry.count, entryForms);
        QVERIFY(journal::seekKey(f.hunts(), f.huntkey));
        QCOMPARE(int(f.hunts().number("status")), status);
    }

    void emptyTimeIsSavedEmpty() {
        HuntCheckFixture f;
        // The fixture's hunt has no next check, so the window takes the start time, which is now
        // empty.
        f.hunts().replace("entrytime", "");
        HuntCheckWindow window(f.home.context(), nullptr);
        auto* time = control<QLineEdit>(&window, "txtMentrytime");
        // Typing a digit and deleting it makes this a box that was edited and emptied, not one
        // left untouched. The record must still get an empty time.
        QTest::keyClicks(time, "1");
        QTest::keyClick(time, Qt::Key_Backspace);
        addGame(window, kills, "BUCK");
        QTest::mouseClick(control<QPushButton>(&window, "cmdsave"), Qt::LeftButton);
        // value(0) gives 0 if no record was made, where an index would go past the end of the
        // list.
        f.hunts().goTo(f.madeRecords().value(0));
        QCOMPARE(f.hunts().text("entrytime"), QString());
    }

    void failedSaveSaysSoAndStaysOpen() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        addGame(window, kills, "BUCK");
        // Deleting the checked hunt while the window is open is what makes the save fail. The seek
        // makes sure that the right record is deleted.
        QVERIFY(journal::seekKey(f.hunts(), f.huntkey));
        f.hunts().deleteRecord();
        QTest::mouseClick(control<QPushButton>(&window, "cmdsave"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QCOMPARE(prompts_->shown().size(), std::size_t(1));
        QVERIFY(prompts_->last().text.startsWith("The hunt check was not saved."));
        QVERIFY(f.madeRecords().isEmpty());
        // The line is still listed, so nothing that was entered is lost with the failed save.
        QCOMPARE(itemTexts(results(window, kills)), QStringList{"BUCK (1)"});
    }

    // A photo chosen for a line is checked at once and written only by the save, under the key
    // of the line's record; one removed again, or a check left unsaved, leaves no file.
    void aLinesPhotoReachesItsRecordOnlyWhenSaved() {
        for (const bool save : {true, false}) {
            // init runs once for both turns of the loop, so the prompts are installed again here.
            // The index into shown() below counts from the start of the turn.
            prompts_ = &test::ScriptedPrompts::install();
            HuntCheckFixture f;
            const QString picture = f.home.home() + "/buck.png";
            QImage(40, 30, QImage::Format_RGB32).save(picture);
            // Has the name of a picture but not the content, so a check of the suffix alone would
            // let it through.
            QFile notAPicture(f.home.home() + "/notes.png");
            QVERIFY(notAPicture.open(QIODevice::WriteOnly) && notAPicture.write("no picture"));
            // Closing writes the buffered text to disk before the window reads the file.
            notAPicture.close();
            HuntCheckWindow window(f.home.context(), nullptr);
            window.show();
            addGame(window, kills, "BUCK");
            addGame(window, kills, "DOE");
            addGame(window, sightings, "TURKEY");
            QVERIFY(!pageButton(window, kills, "cmdremovephoto")->isEnabled());
            // cmdphoto works on the current result line, so BUCK is made current; DOE must stay
            // without a picture.
            results(window, kills)->setCurrentRow(0);
            // The bad file comes first: refusing it must leave the line ready to take the good
            // one.
            for (const QString& chosen : {notAPicture.fileName(), picture}) {
                prompts_->queueFileName(chosen);
                pageButton(window, kills, "cmdphoto")->click();
            }
            // The question for the first file is prompt 0, so the notice that refuses it is prompt
            // 1.
            QCOMPARE(prompts_->shown()[1].text,
                     "The photo " + notAPicture.fileName() + " is no JPEG or PNG picture.");
            QVERIFY(!results(window, kills)->item(0)->icon().isNull());
            QVERIFY(results(window, kills)->item(1)->icon().isNull());
            QVERIFY(pageButton(window, kills, "cmdremovephoto")->isEnabled());
            // The turkey's photo is chosen and taken off again before the save, so neither turn
            // may leave a file for it.
            prompts_->queueFileName(picture);
            pageButton(window, sightings, "cmdphoto")->click();
            QVERIFY(!results(window, sightings)->item(0)->icon().isNull());
            pageButton(window, sightings, "cmdremovephoto")->click();
            QVERIFY(results(window, sightings)->item(0)->icon().isNull());

            const QDir pictures(f.home.home() + "/pictures");
            // The photo on the BUCK line is still chosen when Escape closes the window, yet no
            // file may appear. entryList is also empty if the folder does not exist.
            if (!save) {
                QTest::keyClick(&window, Qt::Key_Escape);
                QVERIFY(pictures.entryList(QDir::Files).isEmpty());
                continue;
            }
            QTest::mouseClick(control<QPushButton>(&window, "cmdsave"), Qt::LeftButton);
            store::Table& hunts = f.hunts();
            const QList<int> made = f.madeRecords();
            QCOMPARE(made.size(), 3);
            hunts.goTo(made[0]);
            // The file is named after the new record's own huntkey, not the checked hunt's, and
            // keeps the suffix of the chosen picture.
            const QString picfile = hunts.text("huntkey") + ".png";
            QCOMPARE(hunts.text("picfile"), picfile);
            QCOMPARE(pictures.entryList(QDir::Files), QStringList{picfile});
            for (const int other : {made[1], made[2]}) {
                hunts.goTo(other);
                QVERIFY(hunts.text("picfile").isEmpty());
            }
        }
    }

    void escapeWritesNothing() {
        HuntCheckFixture f;
        const int before = f.hunts().recordCount();
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        addGame(window, kills, "BUCK");
        // With a line added and the details changed, Escape has something to discard on both kinds
        // of page.
        typeDetails(huntPage(window), " more");
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(f.hunts().recordCount(), before);
        QVERIFY(journal::seekKey(f.hunts(), f.huntkey));
        QCOMPARE(f.hunts().text("details"), QString("OPENING WEEK"));
        QCOMPARE(int(f.hunts().number("status")), 2);
    }

    void focusFramesFollowTheFocus() {
        HuntCheckFixture f;
        HuntCheckWindow window(f.home.context(), nullptr);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        showPage(window, kills);
        // Without a line the Remove button and the result list are disabled, and a disabled widget
        // cannot take the focus.
        addGame(window, kills, "BUCK");
        auto* gameFrame = control<QFrame>(pageOf(window, kills), "lstAvailableframe");
        auto* resultFrame = control<QFrame>(pageOf(window, kills), "lstSelectedframe");
        // Names the control that gets the focus and tells which of the two frames must then be
        // drawn. A list and the button that acts on it share a frame; cmdgps belongs to neither.
        struct Case {
            const char* focused;
            bool game, result;
        };
        for (const Case& c : {Case{"lstAvailable", true, false}, Case{"cmdAdd", true, false},
                              Case{"cmdRemove", false, true}, Case{"lstSelected", false, true},
                              Case{"cmdgps", false, false}}) {
            control<QWidget>(pageOf(window, kills), c.focused)->setFocus();
            // A frame is hidden by a line width of 0, so any width above that counts as drawn.
            QCOMPARE(gameFrame->lineWidth() > 0, c.game);
            QCOMPARE(resultFrame->lineWidth() > 0, c.result);
        }
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a source file needs
// its generated code in the same file.
KELVARA_TEST(HuntCheckWindowTest);
#include "huntcheckwindowtest.moc"
