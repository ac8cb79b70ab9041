/*
 * Exercises the hunt entry form through the places that open it: the main window's button, a
 * page's grid, a modal dialog and a pin on the map. A test adds its hunts straight to the table,
 * starts the windows, and arms a callback that will act on the form once it appears. Only then
 * does it trigger the opening, because that call comes back when the form has been closed again.
 * What the form did is then read from the page lists, the table, the shared variables and the
 * scripted prompts. The clock and the URL opener are replaced for each test and put back after it.
 */
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/clock.h"
#include "data/recordkey.h"
#include "journal/pagelist.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/shellopen.h"
#include "ui/hunts/huntentryform.h"
#include "ui/journal/mainwindow.h"
#include "ui/journal/pagegrid.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/menubar.h"
#include "ui/shell/windowlinks.h"
#include "uihome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvara;

namespace {

// The main window with its menu bar and links, as start-up builds them.
struct Shell {
    // Declared first, so it is destroyed last: the windows below are built on its context. The
    // main window, declared last, is the first to go.
    test::UiHome home;
    data::AppVars& vars = home.vars();
    ui::ApplicationWindow window{"Kelvara"};
    ui::MenuBar menu{home.context(), &window};
    ui::WindowLinks links{home.context(), menu, &window};
    std::unique_ptr<ui::MainWindow> frmmain;

    // Kept apart from construction so that a test can add its hunts first and the main window is
    // created with them already in the table.
    void start() {
        frmmain = std::make_unique<ui::MainWindow>(home.context());
        // The context is handed only the address; Shell keeps the ownership.
        home.context().frmmain = frmmain.get();
        links.attach(*frmmain);
        QObject::connect(frmmain.get(), &ui::MainWindow::menuNeedsRefresh, &menu,
                         &ui::MenuBar::refresh);
        window.show();
        frmmain->show();
    }
    // A hunt on the sentinel rows, which every page lists.
    QString addHunt(int status, QDate entrydate) {
        // append() makes the new record the current one, and each replace() below then writes one
        // field of it by name. Nothing moves to another record in between, or the fields would end
        // up in different hunts.
        store::Table& hunts = home.db().table("hunts");
        const QString key = data::newRecordKey();
        hunts.append();
        const std::pair<const char*, QVariant> fields[] = {
            {"huntkey", key},         {"status", status},
            {"entrydate", entrydate}, {"entrytime", "06:00"},
            {"lastdate", entrydate},  {"lockey", "NOLOCATION"},
            {"stylekey", "NOSTYLE"},  {"weaponkey", "NOWEAPON"},
            {"ammokey", "NOAMMO"},    {"callkey", "NOCALL"},
            {"callkey2", "NOCALL"},   {"callkey3", "NOCALL"},
            {"animalkey", "NOGAME"},  {"qty", 1}};
        for (const auto& [name, value] : fields)
            hunts.replace(name, value);
        return key;
    }
    // The grid is looked up below its own page, since the name "grid1" says nothing about which
    // page it belongs to.
    ui::PageGrid* grid(int page) {
        return frmmain->findChild<QWidget*>(QStringLiteral("page%1").arg(page))
            ->findChild<ui::PageGrid*>("grid1");
    }
};

// Sets the status by keyboard, as a user would. Home goes to the first entry and each Down moves
// one further, so status 3 takes two presses (i = 1 and 2) and ends on the third entry. This
// relies on the list holding the statuses in numeric order from 1, without gaps.
void chooseStatus(QWidget* form, int status) {
    auto* list = form->findChild<QComboBox*>("cbostatus");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 1; i < status; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

void save(QWidget* form) {
    QTest::mouseClick(form->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
}

} // namespace

class HuntEntryOpeningTest : public QObject {
    Q_OBJECT

    QList<QUrl> opened_;
    // Set anew by init(), so prompts recorded in one test are not mixed with those of the next.
    test::ScriptedPrompts* prompts_ = nullptr;
    ui::UrlOpener previous_;

private slots:
    void init() {
        prompts_ = &test::ScriptedPrompts::install();
        // A fixed day keeps the outcome independent of when the tests run. The first test places
        // its hunts on either side of this date.
        data::Clock::set([] { return QDateTime(QDate(2026, 6, 10), QTime(9, 30)); });
        opened_.clear();
        // Records the address and reports success, so F1 starts no real viewer during the test.
        // The opener that was in place is kept for cleanup().
        previous_ = ui::setUrlOpener([this](const QUrl& url) {
            opened_.append(url);
            return true;
        });
    }
    void cleanup() {
        ui::setUrlOpener(std::move(previous_));
        // Takes the fixed time out again, so it does not carry over into other test classes in the
        // same program.
        data::Clock::set({});
    }

    // While the form is open the main window is disabled and the menu's Edit, Report and Utility
    // pads are shut, but File, Help and F1 still work.
    void aNewKillWhileOnPlannedShowsTheKillsPage() {
        Shell shell;
        // One kill lies before the test's today, 10 June, and one after it. The new kill is
        // expected between them, at index 1 of three, which a list that merely appended it would
        // not give.
        shell.addHunt(3, QDate(2026, 6, 1));
        shell.addHunt(3, QDate(2026, 6, 20));
        shell.start();
        shell.frmmain->showPage(1);
        // A QVERIFY that fails inside the callback returns from the callback only. The flag is set
        // on its last line, so it shows that the form appeared and that the steps up to the end
        // were run.
        bool checked = false;
        test::whenShown("addhunt", [&](QWidget* form) {
            // The form is not modal to Qt; the main window is shut by being disabled, and mmodal
            // tells the rest of the program that a form is open.
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(!shell.frmmain->isEnabled());
            QVERIFY(shell.vars.mmodal);
            // The pads are brought up to date by refresh(), so it is called while the form is
            // open, before they are looked at.
            shell.menu.refresh();
            for (const char* shut : {"mnuedit", "mnureport", "mnuutility"})
                QVERIFY(!shell.menu.action(shut)->isEnabled());
            for (const char* open : {"mnufile", "mnuhelp"})
                QVERIFY(shell.menu.action(open)->isEnabled());
            // F1 opens the manual where one is installed, and says where it belongs elsewhere.
            QTest::keyClick(form, Qt::Key_F1);
            // Either outcome is accepted, because it depends on the machine whether the manual is
            // there: one opened file with the right name, or a prompt that names it.
            const bool opened =
                opened_.size() == 1 && opened_.first().toLocalFile().endsWith("kelvara.pdf");
            QVERIFY(opened || (!prompts_->shown().empty() &&
                               prompts_->last().text.contains("\"kelvara.pdf\"")));
            chooseStatus(form, 3);
            save(form);
            checked = true;
        });
        // The callback must be armed by now. The click runs until the form closes, which is why
        // the lines after it can check the result without waiting.
        QTest::mouseClick(shell.frmmain->findChild<QPushButton*>("cmdtrapset"), Qt::LeftButton);
        QVERIFY(checked);
        QVERIFY(shell.frmmain->isEnabled());
        QVERIFY(!shell.vars.mmodal);
        QCOMPARE(shell.frmmain->shownPage(), 3);
        QCOMPARE(shell.frmmain->pageList(3).size(), 3);
        QCOMPARE(shell.frmmain->pageList(3).current(), 1);
        // The saved hunt's key is left in mlastcatchkey, so the selected row can be compared with
        // it although the test never saw the key being made.
        QCOMPARE(shell.frmmain->pageList(3).currentKey(), shell.vars.mlastcatchkey);
        QVERIFY(shell.menu.action("mnuedit")->isEnabled());
    }

    // Both numbers are indexes into the three planned hunts as first added. Moving hunt 1 away
    // selects hunt 2, its follower; hunt 2 is the last and has no follower, so hunt 1 is selected.
    void aPlannedHuntMadeActiveLeavesThePlannedPageOnANeighbour_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("the next hunt") << 1 << 2;
        QTest::newRow("the previous one after the last") << 2 << 1;
    }
    void aPlannedHuntMadeActiveLeavesThePlannedPageOnANeighbour() {
        QFETCH(int, row);
        QFETCH(int, selectedAfter);
        Shell shell;
        QStringList planned;
        for (int day = 1; day <= 3; ++day)
            planned.append(shell.addHunt(1, QDate(2026, 6, day)));
        shell.start();
        shell.frmmain->showPage(1);
        // The grid starts on its first row, so as many Down presses as the row number reach the
        // wanted hunt.
        for (int i = 0; i < row; ++i)
            QTest::keyClick(shell.grid(1), Qt::Key_Down);
        test::whenShown("addhunt", [](QWidget* form) {
            QCOMPARE(form->windowTitle(), QString("Change a Planned Hunt"));
            chooseStatus(form, 2);
            save(form);
        });
        QTest::keyClick(shell.grid(1), Qt::Key_Return);
        // The hunt now belongs to page 2, yet the planned page stays in front with two hunts left.
        QCOMPARE(shell.frmmain->shownPage(), 1);
        QCOMPARE(shell.frmmain->pageList(1).size(), 2);
        QCOMPARE(shell.frmmain->pageList(1).currentKey(), planned[selectedAfter]);
        // The hunt that moved must also be the selected one on its new page.
        shell.frmmain->showPage(2);
        QCOMPARE(shell.frmmain->pageList(2).currentKey(), planned[row]);
    }

    // Opened from a modal window, as the hunt check does, the form is modal above it and takes
    // the keyboard.
    void overAModalWindowTheFormIsModalToo() {
        test::UiHome home;
        QDialog check;
        check.setObjectName("huntcheck");
        bool shown = false;
        // exec() blocks, so the form has to be opened from inside its event loop. A zero timer
        // fires as soon as that loop runs.
        QTimer::singleShot(0, &check, [&] {
            test::whenModal("addhunt", [&](QWidget* form) {
                shown = form->parentWidget() == &check;
                QTest::keyClick(form, Qt::Key_Escape);
            });
            ui::HuntEntryForm::run(home.context(), {}, nullptr);
            // Ends the exec() below. It is reached once run() has returned, which the Esc sent to
            // the form brings about.
            check.accept();
        });
        check.exec();
        QVERIFY(shown);
    }

    // The map opens a kill's pin in the entry form, a location's in its editor, and names a pin
    // whose record is gone.
    void aMapPinOpensItsRecord() {
        Shell shell;
        const QString kill = shell.addHunt(3, QDate(2026, 6, 1));
        shell.start();
        gps::MapPin pin;
        pin.kind = gps::MapPinKind::Kill;
        pin.key = kill;
        QString title;
        test::whenShown("addhunt", [&](QWidget* form) {
            title = form->windowTitle();
            QTest::keyClick(form, Qt::Key_Escape);
        });
        shell.links.openPinRecord(shell.home.context(), pin, &shell.window);
        QCOMPARE(title, QString("Change a Kill"));
        // Closing the form with Esc must clear the flag just as saving does.
        QVERIFY(!shell.vars.mmodal);

        pin.kind = gps::MapPinKind::Location;
        // This sentinel location exists, so its editor can open. The editor is a modal window,
        // hence whenModal here and whenShown for the hunt form.
        pin.key = "NOLOCATION";
        test::whenModal("editlocation", [&](QWidget* editor) {
            title = editor->windowTitle();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        shell.links.openPinRecord(shell.home.context(), pin, &shell.window);
        QVERIFY(title.contains("Location"));

        // No record has this key. No callback is armed, since a message is expected in place of a
        // window.
        pin.key = "GONE";
        shell.links.openPinRecord(shell.home.context(), pin, &shell.window);
        QCOMPARE(prompts_->last().text,
                 QString("The record of this pin is no longer in the journal."));
    }

    void escInTheFormChangesNoPage() {
        Shell shell;
        shell.addHunt(2, QDate(2026, 6, 1));
        shell.start();
        // Counted before the form opens, so a blank record left behind by the cancelled entry
        // would show up as one too many.
        const int records = shell.home.db().table("hunts").recordCount();
        test::whenShown("addhunt", [](QWidget* form) { QTest::keyClick(form, Qt::Key_Escape); });
        QTest::mouseClick(shell.frmmain->findChild<QPushButton*>("cmdtrapset"), Qt::LeftButton);
        // No page was chosen in this test, so 2 is the page the main window came up on with a
        // single active hunt.
        QCOMPARE(shell.frmmain->shownPage(), 2);
        QCOMPARE(shell.home.db().table("hunts").recordCount(), records);
        QVERIFY(shell.frmmain->isEnabled());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated .moc has to be included
// after it.
KELVARA_TEST(HuntEntryOpeningTest);
#include "huntentryopeningtest.moc"
