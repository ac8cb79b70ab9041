/*
 * Checks the windows seen around start-up and the pictures built into the program: the application
 * window, the main window's frame inside it, the splash window and the wait message. The tests
 * build the windows directly, without a home folder or a database. Where an outcome depends on
 * input, a _data function supplies the rows and the test of the same name runs once for each.
 * Tests that need a key press or a visible frame show the window first and rely on events being
 * processed while they wait.
 */
#include "common/testregistry.h"
#include "ui/base/waitmessage.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/mainsubwindow.h"
#include "ui/shell/splashwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace kelvara::ui;

class TestShellWindows : public QObject {
    Q_OBJECT

private slots:
    void pictures_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash") << ":/splash.jpg" << QSize(400, 250);
        QTest::newRow("wallpaper") << ":/wallpaper.jpg" << QSize(900, 510);
        // A default QSize is invalid, which tells the test to check only that the picture loads
        // and how large its file is.
        QTest::newRow("no picture") << ":/nopicture.bmp" << QSize();
        QTest::newRow("icon") << ":/kelvara.ico" << QSize();
    }

    void pictures() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        const QImage image(resource);
        QVERIFY2(!image.isNull(), qPrintable(resource));
        if (size.isValid())
            QCOMPARE(image.size(), size);
        // Upper bound of 204800 bytes for each built-in picture.
        QVERIFY(QFile(resource).size() < 200 * 1024);
    }

    void applicationWindowSize_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("640") << 640 << QSize(725, 460);
        // Both sides of the boundary: a screen 800 wide still gets the small window, and 801 gets
        // the large one. There is no third, smaller size, so 640 also gives 725 by 460.
        QTest::newRow("800") << 800 << QSize(725, 460);
        QTest::newRow("801") << 801 << QSize(900, 510);
        QTest::newRow("1920") << 1920 << QSize(900, 510);
    }

    void applicationWindowSize() {
        QFETCH(int, screenWidth);
        QFETCH(QSize, size);
        // The full name is needed, because inside the class the plain name finds this test slot
        // and not the function under test.
        QCOMPARE(kelvara::ui::applicationWindowSize(screenWidth), size);
    }

    void applicationWindow() {
        ApplicationWindow window("Kelvara");
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QString("Kelvara"));
        QVERIFY(!window.windowIcon().isNull());
        // Worked out from the real screen, so the test holds on whatever display it runs on.
        const QSize size =
            kelvara::ui::applicationWindowSize(QGuiApplication::primaryScreen()->size().width());
        QCOMPARE(window.size(), size);
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(window.minimumSize(), size);
        QCOMPARE(window.maximumSize(), size);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        auto* mdi = qobject_cast<QMdiArea*>(window.centralWidget());
        // QVERIFY leaves the test on failure, so the lines below never use a null pointer.
        QVERIFY(mdi);
        QCOMPARE(mdi, window.mdiarea());
        QVERIFY(!mdi->background().texture().isNull());
        // The cursor is read from the viewport, the widget that fills the area and lies under the
        // mouse.
        QCOMPARE(mdi->viewport()->cursor().shape(), Qt::BusyCursor);
        QVERIFY(window.findChild<QStatusBar*>("statusbar"));
    }

    void closingTheApplicationWindowEndsTheProgram() {
        ApplicationWindow window("Kelvara");
        window.show();
        // The spy must be connected before close(), as the signal is sent during that call. The
        // test checks the signal and the accepted close; it quits nothing itself.
        QSignalSpy closing(&window, &ApplicationWindow::closeRequested);
        QVERIFY(window.close());
        QCOMPARE(closing.count(), 1);
    }

    // The main window's frame has no control box: a right click on its title bar opens no
    // system menu, and it cannot be closed.
    void mainWindowFrameHasNoSystemMenu() {
        ApplicationWindow frame("Kelvara");
        auto* contents = new QWidget;
        contents->setFixedSize(300, 200);
        auto* sub = new MainSubWindow(contents, frame.mdiarea());
        frame.show();
        // Waits until the frame is really on screen, so that the right click meets a window that
        // has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(!sub->systemMenu());
        // Half-way along and six pixels down lies in the title bar, above the contents.
        QTest::mouseClick(sub, Qt::RightButton, {}, QPoint(sub->width() / 2, 6));
        QVERIFY(!QApplication::activePopupWidget());
        // close() returns false when the window ignores the close event.
        QVERIFY(!sub->close());
        QVERIFY(sub->isVisible());
    }

    void splashWindow() {
        SplashWindow splash;
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The same size as splash.jpg in pictures_data(), so the picture fills the window exactly.
        QCOMPARE(splash.size(), QSize(400, 250));
        QVERIFY(!splash.findChild<QLabel*>("imgsplash")->pixmap().isNull());
        QCOMPARE(splash.findChild<QLabel*>("lblloading")->text(), QString("Loading..."));
        QVERIFY(splash.findChild<QLabel*>("lblfile")->text().isEmpty());
    }

    void splashWaitEnds_data() {
        QTest::addColumn<bool>("pressKey");
        QTest::newRow("time out") << false;
        QTest::newRow("key pressed") << true;
    }

    void splashWaitEnds() {
        QFETCH(bool, pressKey);
        SplashWindow splash;
        splash.show();
        // The key is pressed by a timer because the wait below blocks this function; the wait must
        // process events for the key to arrive.
        if (pressKey)
            QTimer::singleShot(20, &splash, [&] { QTest::keyClick(&splash, Qt::Key_Space); });
        // Returns true for a key and false for a time-out. With a key the limit is a full minute,
        // so a pass cannot come from time running out.
        QCOMPARE(splash.waitForKeyOrTimeout(pressKey ? 60000 : 50), pressKey);
        // The wait does not hide the splash, however it ends.
        QVERIFY(splash.isVisible());
    }

    void waitMessage() {
        WaitMessage wait;
        wait.show("Building Notes Index, please wait...");
        // Window and label are fetched once and used to the end: a second show() must change the
        // text in place, and clear() must hide the window without destroying it.
        QWidget* window = wait.window();
        auto* label = window->findChild<QLabel*>("lblmsg");
        QVERIFY(window->isVisible());
        QCOMPARE(label->text(), QString("Building Notes Index, please wait..."));
        // No button, so the user has nothing to dismiss the message with while work goes on.
        QVERIFY(window->findChildren<QAbstractButton*>().isEmpty());
        wait.show("Building Hunts Index, please wait...");
        QCOMPARE(label->text(), QString("Building Hunts Index, please wait..."));
        QVERIFY(window->width() >= label->sizeHint().width());
        wait.clear();
        QVERIFY(!window->isVisible());
    }
};

KELVARA_TEST(TestShellWindows);
#include "shellwindowstest.moc"
