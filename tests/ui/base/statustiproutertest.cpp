/*
 * Checks that a dialog's status tips reach the status bar of its parent application window, both
 * by keyboard focus and by hover. Each step moves the focus or sends a tip event and reads the bar
 * at once, so the update has to happen within that call.
 */
#include "ui/base/statustiprouter.h"
#include "common/testregistry.h"
#include "scriptedprompts.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/preferenceswindow.h"
#include "uihome.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

using namespace kelvara;

class StatusTipRouterTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    // "Save Preferences" shows in the application window's status bar while the button has the
    // focus or the mouse is over it; a control without a text clears it.
    void aDialogButtonsTextReachesTheStatusBar() {
        test::UiHome home;
        ui::ApplicationWindow frame("Kelvara");
        frame.show();
        ui::PreferencesWindow window(home.context(), &frame);
        window.show();
        window.activateWindow();
        // A widget gets its focus event only in the active window, so the test waits before moving
        // the focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStatusBar* bar = frame.statusBar();
        auto* save = window.findChild<QPushButton*>("cmdsave");
        auto* name = window.findChild<QLineEdit*>("txtname");

        save->setFocus(Qt::TabFocusReason);
        QCOMPARE(bar->currentMessage(), QString("Save Preferences"));
        name->setFocus(Qt::TabFocusReason);
        QCOMPARE(bar->currentMessage(), QString());

        QStatusTipEvent hover(save->statusTip());
        QCoreApplication::sendEvent(save, &hover);
        QCOMPARE(bar->currentMessage(), QString("Save Preferences"));
        // The braces keep this an object; with parentheses the line would declare a function. An
        // empty tip is what Qt sends when the mouse leaves.
        QStatusTipEvent left{QString()};
        QCoreApplication::sendEvent(save, &left);
        QCOMPARE(bar->currentMessage(), QString());

        // The text is up when the dialog closes and must not outlast it once the main window has
        // the focus.
        save->setFocus(Qt::TabFocusReason);
        window.reject();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.mdiarea()->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(bar->currentMessage(), QString());
    }
};

KELVARA_TEST(StatusTipRouterTest);
#include "statustiproutertest.moc"
