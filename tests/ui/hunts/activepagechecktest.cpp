#include "common/testregistry.h"
#include "huntcheckfixture.h"
#include "journal/pagelist.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "ui/journal/mainwindow.h"
#include "ui/journal/pagegrid.h"
#include "ui/shell/menubar.h"
#include "ui/shell/windowlinks.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace kelvara;
using test::HuntCheckFixture;

// The main window's Active page opens the hunt check through the window links, as the program
// puts them together at start-up.
class ActivePageCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void completedCheckBringsTheActivePageBackOnItsFirstRow() {
        HuntCheckFixture f;
        const QString first = f.huntkey;
        const QString second = f.addActiveHunt({});
        QMainWindow application;
        ui::MenuBar menu(f.home.context(), &application);
        ui::WindowLinks links(f.home.context(), menu, &application);
        ui::MainWindow frmmain(f.home.context());
        links.attach(frmmain);
        QObject::connect(&frmmain, &ui::MainWindow::menuNeedsRefresh, &menu, &ui::MenuBar::refresh);
        frmmain.show();
        QCOMPARE(frmmain.shownPage(), 2);
        auto* grid = frmmain.findChild<QTabWidget*>("pageframe1")
                         ->widget(1)
                         ->findChild<ui::PageGrid*>("grid1");
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(frmmain.pageList(2).currentKey(), second);

        bool checked = false;
        test::whenModal("huntcheck", [&](QWidget* window) {
            checked = true;
            QVERIFY(f.home.vars().mmodal);
            QVERIFY(!frmmain.isEnabled());
            QVERIFY(!menu.action("mnuedit")->isEnabled());
            QVERIFY(!menu.action("mnureport")->isEnabled());
            QVERIFY(!menu.action("mnuutility")->isEnabled());
            QVERIFY(menu.action("mnufile")->isEnabled());
            QVERIFY(menu.action("mnuhelp")->isEnabled());
            QWidget* kills = window->findChild<QTabWidget*>("pageframe1")->widget(1);
            QTest::mouseClick(kills->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(checked);

        QVERIFY(!f.home.vars().mmodal);
        QVERIFY(frmmain.isEnabled());
        QVERIFY(menu.action("mnuedit")->isEnabled());
        QCOMPARE(frmmain.pageList(2).size(), 1);
        QCOMPARE(frmmain.pageList(2).current(), 0);
        QCOMPARE(frmmain.pageList(2).currentKey(), first);
        QVERIFY(journal::seekKey(f.hunts(), second));
        QCOMPARE(int(f.hunts().number("status")), 5);
        frmmain.showPage(3);
        QCOMPARE(frmmain.pageList(3).size(), 1);
        QCOMPARE(frmmain.pageList(3).row(0).animal, QString("DOE"));
    }
};

KELVARA_TEST(ActivePageCheckTest);
#include "activepagechecktest.moc"
