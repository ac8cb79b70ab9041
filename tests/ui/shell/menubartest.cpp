/*
 * Tests the menu bar inside a real application window: names, access keys and status tips, the
 * pads that close while a hunt form is open, and the windows and addresses the items open.
 * MenuFixture builds home, window, menu and links for each test, while init() and cleanup() swap
 * the URL opener so that addresses land in opened_. Items that open a modal window block inside
 * trigger(). Tests of those therefore queue a zero timer first, which acts on the window from
 * within its own event loop.
 */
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
    // The order of these members matters: menu uses home and window, and links uses menu as well.
    // They are built from top to bottom and destroyed in reverse.
    test::UiHome home;
    ui::ApplicationWindow window{"Kelvara"};
    ui::MenuBar menu{home.context(), &window};
    ui::WindowLinks links{home.context(), menu, &window};

    MenuFixture() {
        // Set after menu and links are built, so the help items must read the addresses when
        // triggered, not when they are created.
        home.vars().mtechweb = "https://web.example/";
        home.vars().mtechforum = "https://forum.example/";
        home.vars().mtechemail = "help@example.org";
        window.show();
    }
    QMenuBar* bar() { return window.menuBar(); }
    // In the bar's own coordinates, which both hover() and the QTest mouse calls expect.
    QPoint padCentre(const QString& pad) {
        return bar()->actionGeometry(menu.action(pad)).center();
    }
};

// The letter after the & of an action's text, in lower case; empty when it has none.
QString accessKey(const QAction* action) {
    const QString text = action->text();
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    // "E&xit" gives "x". A text without &, or with it as the last character, gives a null string,
    // which the key test looks for with contains(QString()).
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

// How many slots an item's triggered signal reaches. QObject::receivers is protected; naming it
// through a derived class gives a pointer to it that any QObject can be asked through.
struct ConnectionCount : QObject {
    static int of(const QAction* action) {
        const auto receivers = &ConnectionCount::receivers;
        // receivers() identifies a signal by its text, so the parameter list has to be written as
        // the signal declares it.
        return (action->*receivers)(SIGNAL(triggered(bool)));
    }
};
int connectionsOf(const QAction* action) {
    return ConnectionCount::of(action);
}

// Moves the mouse over the widget with no button pressed, as a real mouse does (the menu bar
// takes no notice of QTest's mouse moves).
void hover(QWidget* widget, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so an event on the stack is enough.
    QApplication::sendEvent(widget, &move);
}

// Closes the modal window that opens next and records its objectName.
void closeNextModal(QString& name) {
    // Must be called before the action that opens the window, since that call does not return
    // until the window is closed. name is captured by reference and has to outlive the timer. With
    // no modal window open it becomes empty, so a comparison with the expected name fails.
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

    // Every menu and item says in the status bar what it is for, and every item is connected to
    // what it does.
    void everyItemHasAStatusTipAndOpensSomething() {
        MenuFixture f;
        // A menu connects to each of its items itself.
        QMenu unlinked;
        // This baseline is counted on a plain menu with nothing linked. An item of the real menu
        // must have more connections than that, or triggering it would reach no code of the
        // program.
        const int ownConnections = connectionsOf(unlinked.addAction("item"));
        for (const QAction* pad : f.bar()->actions()) {
            QVERIFY2(!pad->statusTip().isEmpty(), qPrintable(pad->objectName()));
            for (const QAction* item : pad->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                QVERIFY2(!item->statusTip().isEmpty(), qPrintable(item->objectName()));
                QVERIFY2(connectionsOf(item) > ownConnections, qPrintable(item->objectName()));
            }
        }
    }

    // Alt and a letter opens one menu, and in it one letter picks one item; every item is found
    // by a name of its own.
    void accessKeysAndNamesAreUnique() {
        MenuFixture f;
        QStringList names;
        QStringList padKeys;
        for (const QAction* pad : f.bar()->actions()) {
            names << pad->objectName();
            padKeys << accessKey(pad);
            QStringList itemKeys;
            for (const QAction* item : pad->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                names << item->objectName();
                itemKeys << accessKey(item);
                // Looking the name up must give back this very action. If two items had the same
                // name, the lookup could not return both, and one of them would fail here.
                QCOMPARE(f.menu.action(item->objectName()), item);
            }
            QVERIFY2(!itemKeys.contains(QString()), qPrintable(pad->objectName()));
            // removeDuplicates() returns how many entries it removed, so 0 means that all were
            // different. Item keys are compared within one menu, because two menus may use the
            // same letter; pad keys and names are compared across the whole bar.
            QCOMPARE(itemKeys.removeDuplicates(), 0);
        }
        QVERIFY(!padKeys.contains(QString()));
        QCOMPARE(padKeys.removeDuplicates(), 0);
        QVERIFY(!names.contains(QString()));
        QCOMPARE(names.removeDuplicates(), 0);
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
        // A window may become active some time after show(), so the test waits before it sends
        // input.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        hover(f.bar(), f.padCentre("mnuhelp"));
        // The message and the popup arrive through events, so the QTRY macros run the event loop
        // and repeat the check until it holds or time runs out.
        QTRY_COMPARE(f.window.statusBar()->currentMessage(), QString("Help Menu"));
        QTest::mouseClick(f.bar(), Qt::LeftButton, {}, f.padCentre("mnuhelp"));
        QMenu* help = f.menu.action("mnuhelp")->menu();
        QTRY_VERIFY(help->isVisible());
        hover(help, help->actionGeometry(f.menu.action("mnuwebsite")).center());
        QTRY_COMPARE(f.window.statusBar()->currentMessage(),
                     QString("Access the  Kelvara Web Site"));
        // An open popup takes mouse and keyboard input, so it is closed before the fixture is torn
        // down.
        help->close();
    }

    void padsAreClosedWhileAHuntFormIsOpen() {
        MenuFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // refresh() is deliberately not called here: the bar has to notice the changed flag by
        // itself when the mouse or keyboard reaches it.
        f.home.vars().mmodal = true;
        hover(f.bar(), f.padCentre("mnufile"));
        // A press without a release is enough, because a menu bar opens its menus on the press.
        QTest::mousePress(f.bar(), Qt::LeftButton, {}, f.padCentre("mnuedit"));
        for (const char* pad : {"mnuedit", "mnureport", "mnuutility"})
            QVERIFY2(!f.menu.action(pad)->isEnabled(), pad);
        for (const char* pad : {"mnufile", "mnuhelp"})
            QVERIFY2(f.menu.action(pad)->isEnabled(), pad);
        QVERIFY(!f.menu.action("mnuedit")->menu()->isVisible());
        // Alt+U is the access key of the utility pad. The keyboard must be refused just like the
        // mouse.
        QTest::keyClick(&f.window, Qt::Key_U, Qt::AltModifier);
        QVERIFY(!f.menu.action("mnuutility")->menu()->isVisible());

        f.home.vars().mmodal = false;
        // The same key again with the flag cleared: one key press must both enable the pad and
        // open its menu, again without refresh().
        QTest::keyClick(&f.window, Qt::Key_U, Qt::AltModifier);
        QVERIFY(f.menu.action("mnuutility")->isEnabled());
        QTRY_VERIFY(f.menu.action("mnuutility")->menu()->isVisible());
        f.menu.action("mnuutility")->menu()->close();
    }

    void refreshFollowsTheModalFlag() {
        MenuFixture f;
        f.home.vars().mmodal = true;
        // Here the update is asked for directly, with no input sent. It has to work in both
        // directions, disabling the pad and enabling it again.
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
        // If the close item failed to end the loop, exec() would run forever. After 5000 ms the
        // guard ends it with code 1, which the comparison with 0 reports as a failure.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // Queued so that it fires inside exec(); asking the application to quit before its loop
        // runs has no effect.
        QTimer::singleShot(0, f.menu.action("mnuclose"), &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(f.home.vars().mquit);
    }

    void helpBarsOpenTheSupportAddresses() {
        MenuFixture f;
        f.menu.action("mnuwebsite")->trigger();
        f.menu.action("mnuforum")->trigger();
        f.menu.action("mnuemail")->trigger();
        // The three items were triggered in this order, and each must have opened exactly one
        // address.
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
        // F1 is a shortcut of the window, and Qt delivers those only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_F1);
        QVERIFY(opened_.isEmpty());
        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QVERIFY(prompts.last().text.contains("\"kelvara.pdf\""));
        QVERIFY(prompts.last().text.contains(QCoreApplication::applicationDirPath()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The content is compared because a file that had been overwritten would still exist.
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
        // Queued before trigger() below, which returns only after the window has closed; the
        // lambda therefore runs while the window is open.
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            QFile hunts(f.home.dbf("hunts.dbf"));
            // Truncating first leaves just these 11 bytes of text in place of the table, so hunts
            // cannot be opened again.
            QVERIFY(hunts.open(QIODevice::WriteOnly | QIODevice::Truncate));
            hunts.write("not a table");
            hunts.close();
            if (!start) {
                window->close();
                return;
            }
            // Ticks notes and unticks every other box, so the build itself does not work on the
            // damaged hunts table.
            for (auto* check : window->findChildren<QCheckBox*>())
                check->setChecked(check->objectName() == "chknotes");
            // Nothing here closes the window in this case, so it has to close by itself after the
            // build, or trigger() would not return.
            window->findChild<QPushButton*>("cmdstart")->click();
        });
        f.menu.action("mnurebuild")->trigger();
        QStringList texts;
        for (const auto& shown : prompts.shown())
            texts.append(shown.text);
        // Exactly one prompt in both rows: none would hide the failure, and two would name it
        // twice.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains("hunts.dbf"), qPrintable(texts[0]));
    }

    void barsOpenTheirWindows_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<bool>>("mainCalls");
        QTest::newRow("Preferences") << "mnupreferences"
                                     << "password" << QList<bool>{false, true};
        // This is the one row with a second true: the main window gets that call twice after being
        // hidden once.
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
        // shown starts empty and is filled while trigger() is still running, so it can be compared
        // straight afterwards.
        closeNextModal(shown);
        f.menu.action(bar)->trigger();
        QCOMPARE(shown, window);
        QCOMPARE(main.calls, mainCalls);
        // Whichever window was opened, the tables must be open again once it has closed, also
        // after Rebuild Index Files.
        QVERIFY(f.home.db().isOpen("hunts") && f.home.db().isOpen("hunters"));
    }
};

KELVARA_TEST(MenuBarTest);
#include "menubartest.moc"
