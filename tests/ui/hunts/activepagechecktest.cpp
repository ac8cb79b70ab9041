/*
 * Drives the whole path from the main window's Active page to the hunt check and back, with keys
 * and mouse clicks. Program builds the windows, Return on the grid opens the check, and a handler
 * set beforehand with whenShown() works in the opened window. Control comes back to the test when
 * that window has closed, and the test then looks at the page lists and the hunts table. Handlers
 * must be set before the key or click that opens their window, because that call does not return
 * until the window is done.
 */
#include "common/testregistry.h"
#include "huntcheckfixture.h"
#include "journal/pagelist.h"
#include "scriptedprompts.h"
#include "ui/journal/mainwindow.h"
#include "ui/journal/pagegrid.h"
#include "ui/shell/menubar.h"
#include "ui/shell/windowlinks.h"
#include "ui/widgets/datebox.h"
#include "windowwait.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace kelvara;
using test::HuntCheckFixture;

namespace {

// The application window, its menu bar, the window links and the main window, put together as
// start-up does.
struct Program {
    // The order of these members matters: menu and links are given the address of application, and
    // links also needs menu. Destruction runs the other way, so the main window goes first and
    // application last.
    QMainWindow application;
    ui::MenuBar menu;
    ui::WindowLinks links;
    ui::MainWindow frmmain;

    explicit Program(HuntCheckFixture& f)
        : menu(f.home.context(), &application), links(f.home.context(), menu, &application),
          frmmain(f.home.context()) {
        links.attach(frmmain);
        QObject::connect(&frmmain, &ui::MainWindow::menuNeedsRefresh, &menu, &ui::MenuBar::refresh);
        frmmain.show();
    }

    ui::PageGrid* activeGrid() {
        // Tabs count from 0 but the main window's pages from 1, so widget(1) is page 2 of
        // shownPage() and pageList(). The search starts at that tab so that it finds the grid of
        // this page.
        return frmmain.findChild<QTabWidget*>("pageframe1")
            ->widget(1)
            ->findChild<ui::PageGrid*>("grid1");
    }
};

} // namespace

// The main window's Active page opens the hunt check through the window links.
class ActivePageCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void completedCheckBringsTheActivePageBackOnItsFirstRow() {
        HuntCheckFixture f;
        const QString first = f.huntkey;
        const QString second = f.addActiveHunt({});
        Program program(f);
        ui::MainWindow& frmmain = program.frmmain;
        ui::MenuBar& menu = program.menu;
        QCOMPARE(frmmain.shownPage(), 2);
        ui::PageGrid* grid = program.activeGrid();
        // Moves off the first row, so that the return to row 0 checked at the end is a real change
        // and not the starting state.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(frmmain.pageList(2).currentKey(), second);

        bool checked = false;
        test::whenShown("huntcheck", [&](QWidget* window) {
            // Set before the checks, since a failed QVERIFY leaves only this lambda. The test uses
            // the flag to tell that the window opened at all.
            checked = true;
            QVERIFY(f.home.vars().mmodal);
            QVERIFY(!frmmain.isEnabled());
            QVERIFY(!menu.action("mnuedit")->isEnabled());
            QVERIFY(!menu.action("mnureport")->isEnabled());
            QVERIFY(!menu.action("mnuutility")->isEnabled());
            QVERIFY(menu.action("mnufile")->isEnabled());
            QVERIFY(menu.action("mnuhelp")->isEnabled());
            // The check is no modal window in Qt's sense. It holds the rest back through mmodal,
            // the disabled main window and the disabled menus, while File and Help stay usable.
            QVERIFY(!QApplication::activeModalWidget());
            QWidget* kills = window->findChild<QTabWidget*>("pageframe1")->widget(1);
            QTest::mouseClick(kills->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(checked);

        QVERIFY(!f.home.vars().mmodal);
        QVERIFY(frmmain.isEnabled());
        QVERIFY(menu.action("mnuedit")->isEnabled());
        // The checked hunt has left the Active page, so of the two hunts only the first remains,
        // on row 0.
        QCOMPARE(frmmain.pageList(2).size(), 1);
        QCOMPARE(frmmain.pageList(2).current(), 0);
        QCOMPARE(frmmain.pageList(2).currentKey(), first);
        QVERIFY(journal::seekKey(f.hunts(), second));
        QCOMPARE(int(f.hunts().number("status")), 5);
        frmmain.showPage(3);
        QCOMPARE(frmmain.pageList(3).size(), 1);
        QCOMPARE(frmmain.pageList(3).row(0).animal, QString("DOE"));
    }

    // "Save and Continue this Hunt" opens the hunt entry form on the checked hunt; leaving it
    // with Esc keeps what the check stored.
    void continuedCheckThenEscapeInTheEntryForm() {
        HuntCheckFixture f;
        Program program(f);
        bool edited = false;
        test::whenShown("huntcheck", [&](QWidget* window) {
            // The check and the entry form both have a control of this name. The 9th set here ends
            // up in the hunt's nextdate, while the entry form opened below still shows the 8th.
            window->findChild<ui::DateBox*>("dpkmentrydate")->setValue(QDate(2026, 11, 9));
            QWidget* sightings = window->findChild<QTabWidget*>("pageframe1")->widget(2);
            QTest::mouseClick(sightings->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
            // Set from within the first handler, just before the click on Command1 opens the entry
            // form.
            test::whenShown("addhunt", [&](QWidget* form) {
                edited = true;
                QCOMPARE(form->windowTitle(), QString("Change an Active Hunt"));
                QCOMPARE(form->findChild<ui::DateBox*>("dpkmentrydate")->value(),
                         QDate(2026, 11, 8));
                QTest::keyClick(form, Qt::Key_Escape);
            });
            QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        QTest::keyClick(program.activeGrid(), Qt::Key_Return);
        QVERIFY(edited);
        QVERIFY(journal::seekKey(f.hunts(), f.huntkey));
        // The hunt keeps status 2 and stays on the Active page, unlike the completed check, which
        // sets 5.
        QCOMPARE(int(f.hunts().number("status")), 2);
        QCOMPARE(f.hunts().date("nextdate"), QDate(2026, 11, 9));
        QCOMPARE(f.hunts().text("nexttime"), QString("05:45"));
        // The one record comes from the sighting added in the check; Esc in the entry form does
        // not take it back.
        QCOMPARE(f.madeRecords().size(), 1);
        QCOMPARE(program.frmmain.pageList(2).currentKey(), f.huntkey);
        QVERIFY(!f.home.vars().mmodal);
        QVERIFY(program.frmmain.isEnabled());
    }
};

KELVARA_TEST(ActivePageCheckTest);
#include "activepagechecktest.moc"
