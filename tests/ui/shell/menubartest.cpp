#include "ui/shell/menubar.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/shellopen.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/installedmanual.h"
#include "ui/shell/windowlinks.h"
#include "uihome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace kelvara;
using test::RecordingMainWindow;

namespace {

// The application window with the menu bar installed, over a scratch home.
struct MenuFixture {
    test::UiHome home;
    ui::ApplicationWindow window{"Kelvara"};
    ui::MenuBar menu{home.context(), &window};
    ui::WindowLinks links{home.context(), menu, &window};

    MenuFixture() {
        home.vars().mtechweb = "https://web.example/";
        home.vars().mtechforum = "https://forum.example/";
        home.vars().mtechemail = "help@example.org";
        window.show();
    }
    QMenuBar* bar() { return window.menuBar(); }
    QPoint padCentre(const QString& pad) {
        return bar()->actionGeometry(menu.action(pad)).center();
    }
};

// Every bar of a pad as "prompt | status-bar message", a separator as "-".
QStringList barsOf(const QMenu* pad) {
    QStringList bars;
    for (const QAction* action : pad->actions())
        bars << (action->isSeparator() ? QString("-")
                                       : action->text() + " | " + action->statusTip());
    return bars;
}

// Moves the mouse over the widget with no button pressed, as a real mouse does (the menu bar
// takes no notice of QTest's mouse moves).
void hover(QWidget* widget, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Closes the modal window that opens next and records its objectName.
void closeNextModal(QString& name) {
    QTimer::singleShot(0, [&name] {
        QWidget* modal = QApplication::activeModalWidget();
        name = modal ? modal->objectName() : QString();
        if (modal)
            modal->close();
    });
}

} // namespace

class MenuBarTest : public QObject {
    Q_OBJECT

    QList<QUrl> opened_;
    ui::UrlOpener previous_;

private slots:
    void init() {
        test::ScriptedPrompts::install();
        opened_.clear();
        previous_ = ui::setUrlOpener([this](const QUrl& url) {
            opened_.append(url);
            return true;
        });
    }
    void cleanup() { ui::setUrlOpener(std::move(previous_)); }

    void pads_data() {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QStringList>("bars");
        QTest::newRow("File")
            << "mnufile"
            << "&File"
            << "File Menu"
            << QStringList{"&Close | Shutdown Kelvara", "-",
                           "&Back Up Journal... | Copy the Whole Journal into One File",
                           "&Restore Journal... | Replace the Journal with a Backup Copy"};
        QTest::newRow("Edit") << "mnuedit"
                              << "&Edit"
                              << "Edit Menu"
                              << QStringList{
                                     "&Locations | Make Changes or Add to Locations List",
                                     "&Styles | Make Changes or Add to Style List",
                                     "&Weapons | Make Changes or Add to Weapon List",
                                     "&Ammo | Make Changes or Add to Ammo List",
                                     "&Calls | Make Changes or Add to Call List",
                                     "&Game | Make Changes or Add to Game List",
                                     "-",
                                     "G&ear List | Make Changes or Add to Gear List",
                                     "-",
                                     "General &Notes | Make Changes or Add to General Notes List"};
        QTest::newRow("Report") << "mnureport"
                                << "&Report"
                                << "Report Menu"
                                << QStringList{
                                       "&1-Planned Hunts | Print a Planned Hunt Report",
                                       "&2-Active Hunts | Print an Active Hunt Report",
                                       "&3-Kills | Print a Kills Report",
                                       "&4-Sightings | Print a Sightings Report",
                                       "&5-Completed Hunts | Print a Completed Hunts Report",
                                       "-",
                                       "&Location Totals | Print or view a Locations Report",
                                       "&Style Totals | Print or view a Styles Report",
                                       "&Weapon Totals | Print or view Weapons Report",
                                       "&Ammo Totals | Print or view Ammo Report",
                                       "&Call Totals | Print or view a Calls Report",
                                       "&Game Totals | Print or view a Game Report"};
        QTest::newRow("Utility")
            << "mnuutility"
            << "&Utility"
            << "Utilities Menu"
            << QStringList{
                   "&Preferences | Change the Hunters Name and Preferences",
                   "-",
                   "&Rebuild Index Files | Recreate Index Files and Remove Deleted Records",
                   "-",
                   "&Delete Hunts | Permanently Delete Hunts from the Kelvara",
                   "Deleted Re&cords... | List Deleted Records and Bring Them Back until the Next "
                   "Rebuild",
                   "-",
                   "&Export GPS File... | Write Locations, Kills and Sightings to a GPX File",
                   "&Import GPS File... | Add Waypoints of a GPX File to Locations"};
        QTest::newRow("Help")
            << "mnuhelp"
            << "&Help"
            << "Help Menu"
            << QStringList{"&Users Manual | Display Users Manual using Adobe Acrobat Reader",
                           "-",
                           "&Website | Access the  Kelvara Web Site",
                           "-",
                           "&Email Tech Support | Send an email to Kelvara Tech Support",
                           "-",
                           "&Tech Support Message Board | Access the Kelvara Message Board",
                           "-",
                           "&About Kelvara | Display Information about  Kelvara"};
    }
    void pads() {
        QFETCH(QString, pad);
        QFETCH(QString, prompt);
        QFETCH(QString, statusTip);
        QFETCH(QStringList, bars);
        MenuFixture f;
        QAction* action = f.menu.action(pad);
        QVERIFY(action && action->menu());
        QCOMPARE(action->text(), prompt);
        QCOMPARE(action->statusTip(), statusTip);
        QCOMPARE(barsOf(action->menu()), bars);
    }

    void padOrderAndArguments() {
        MenuFixture f;
        QStringList pads;
        for (const QAction* action : f.bar()->actions())
            pads << action->objectName();
        QCOMPARE(pads, (QStringList{"mnufile", "mnuedit", "mnureport", "mnuutility", "mnuhelp"}));
        QCOMPARE(f.menu.action("mnuweapons")->data(), QVariant(4));
        QCOMPARE(f.menu.action("mnucalls")->data(), QVariant(3));
        QCOMPARE(f.menu.action("mnugametotals")->data(), QVariant(6));
        QCOMPARE(f.menu.action("mnumanual")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void statusBarShowsTheHighlightedPadAndBar() {
        MenuFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        hover(f.bar(), f.padCentre("mnuhelp"));
        QTRY_COMPARE(f.window.statusBar()->currentMessage(), QString("Help Menu"));
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, f.padCentre("mnuhelp"));
        QMenu* help = f.menu.action("mnuhelp")->menu();
        QTRY_VERIFY(help->isVisible());
        hover(help, help->actionGeometry(f.menu.action("mnuwebsite")).center());
        QTRY_COMPARE(f.window.statusBar()->currentMessage(),
                     QString("Access the  Kelvara Web Site"));
        help->close();
    }

    void padsAreClosedWhileAHuntFormIsOpen() {
        MenuFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.home.vars().mmodal = true;
        hover(f.bar(), f.padCentre("mnufile"));
        QTest::mousePress(f.bar(), Qt::LeftButton, {}, f.padCentre("mnuedit"));
        for (const char* pad : {"mnuedit", "mnureport", "mnuutility"})
            QVERIFY2(!f.menu.action(pad)->isEnabled(), pad);
        for (const char* pad : {"mnufile", "mnuhelp"})
            QVERIFY2(f.menu.action(pad)->isEnabled(), pad);
        QVERIFY(!f.menu.action("mnuedit")->menu()->isVisible());
        QTest::keyClick(&f.window, Qt::Key_U, Qt::AltModifier);
        QVERIFY(!f.menu.action("mnuutility")->menu()->isVisible());

        f.home.vars().mmodal = false;
        QTest::keyClick(&f.window, Qt::Key_U, Qt::AltModifier);
        QVERIFY(f.menu.action("mnuutility")->isEnabled());
        QTRY_VERIFY(f.menu.action("mnuutility")->menu()->isVisible());
        f.menu.action("mnuutility")->menu()->close();
    }

    void refreshFollowsTheModalFlag() {
        MenuFixture f;
        f.home.vars().mmodal = true;
        f.menu.refresh();
        QVERIFY(!f.menu.action("mnureport")->isEnabled());
        f.home.vars().mmodal = false;
        f.menu.refresh();
        QVERIFY(f.menu.action("mnureport")->isEnabled());
    }

    void closeEndsTheEventLoop() {
        MenuFixture f;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        QTimer::singleShot(0, f.menu.action("mnuclose"), &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(f.home.vars().mquit);
    }

    void helpBarsOpenTheSupportAddresses() {
        MenuFixture f;
        f.menu.action("mnuwebsite")->trigger();
        f.menu.action("mnuforum")->trigger();
        f.menu.action("mnuemail")->trigger();
        QCOMPARE(opened_.size(), 3);
        QCOMPARE(opened_[0], QUrl("https://web.example/"));
        QCOMPARE(opened_[1], QUrl("https://forum.example/"));
        QCOMPARE(opened_[2].toString(QUrl::FullyEncoded),
                 QString("mailto:help@example.org?Subject=Kelvara%20Tech%20Support&Body="));
    }

    // F1 looks for the manual built beside the program (the test program has none) and names
    // where it belongs; a kelvara.pdf in the home is neither opened nor written.
    void f1WithoutABuiltManualNamesIt() {
        if (!ui::installedManual(QCoreApplication::applicationDirPath()).isEmpty())
            QSKIP("a manual lies beside the test program");
        MenuFixture f;
        auto& prompts = test::ScriptedPrompts::install();
        const QString mine = f.home.home() + "/kelvara.pdf";
        QFile pdf(mine);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("the hunter's own file");
        pdf.close();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_F1);
        QVERIFY(opened_.isEmpty());
        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QVERIFY(prompts.last().text.contains("\"kelvara.pdf\""));
        QVERIFY(prompts.last().text.contains(QCoreApplication::applicationDirPath()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), QByteArray("the hunter's own file"));
    }

    // A table damaged while Rebuild Index Files is open: the failed reopen is named once, whether
    // the window is closed or a build of another table ran.
    void aFailedReopenIsShownOnce_data() {
        QTest::addColumn<bool>("start");
        QTest::newRow("closed") << false;
        QTest::newRow("notes rebuilt") << true;
    }
    void aFailedReopenIsShownOnce() {
        QFETCH(bool, start);
        MenuFixture f;
        auto& prompts = test::ScriptedPrompts::install();
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            QFile hunts(f.home.dbf("hunts.dbf"));
            QVERIFY(hunts.open(QIODevice::WriteOnly | QIODevice::Truncate));
            hunts.write("not a table");
            hunts.close();
            if (!start) {
                window->close();
                return;
            }
            for (auto* check : window->findChildren<QCheckBox*>())
                check->setChecked(check->objectName() == "chknotes");
            window->findChild<QPushButton*>("cmdstart")->click();
        });
        f.menu.action("mnurebuild")->trigger();
        QStringList texts;
        for (const auto& shown : prompts.shown())
            texts.append(shown.text);
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains("hunts.dbf"), qPrintable(texts[0]));
    }

    void barsOpenTheirWindows_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<bool>>("mainCalls");
        QTest::newRow("Preferences") << "mnupreferences"
                                     << "password" << QList<bool>{false, true};
        QTest::newRow("Rebuild Index Files") << "mnurebuild"
                                             << "index_" << QList<bool>{false, true, true};
        QTest::newRow("About") << "mnuabout"
                               << "about2_" << QList<bool>{false, true};
    }
    void barsOpenTheirWindows() {
        QFETCH(QString, bar);
        QFETCH(QString, window);
        QFETCH(QList<bool>, mainCalls);
        MenuFixture f;
        RecordingMainWindow main;
        f.home.context().frmmain = &main;
        QString shown;
        closeNextModal(shown);
        f.menu.action(bar)->trigger();
        QCOMPARE(shown, window);
        QCOMPARE(main.calls, mainCalls);
        QVERIFY(f.home.db().isOpen("hunts") && f.home.db().isOpen("hunters"));
    }
};

KELVARA_TEST(MenuBarTest);
#include "menubartest.moc"
