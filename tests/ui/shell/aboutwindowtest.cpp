/*
 * Tests the About window: how it hides and brings back the main window, how it closes, what it
 * shows and which addresses a double click opens. Each test builds its own home and window. The
 * URL opener is shared by the whole program, so init() swaps in one that only appends to opened_,
 * and cleanup() puts the earlier one back. The address test can then read opened_ without a
 * browser starting.
 */
#include "ui/shell/aboutwindow.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/shellopen.h"
#include "uihome.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace kelvara;
using test::RecordingMainWindow;

class AboutTest : public QObject {
    Q_OBJECT

    QList<QUrl> opened_;
    // Holds the opener that init() replaced until cleanup() moves it back.
    ui::UrlOpener previous_;

private slots:
    void init() {
        test::ScriptedPrompts::install();
        opened_.clear();
        // Qt Test runs init() and cleanup() around every test function and every data row. The
        // lambda captures this, so it must be uninstalled before the test object goes away.
        previous_ = ui::setUrlOpener([this](const QUrl& url) {
            opened_.append(url);
            return true;
        });
    }
    void cleanup() { ui::setUrlOpener(std::move(previous_)); }

    void hidesTheMainWindowWhileOpen() {
        test::UiHome home;
        RecordingMainWindow main;
        main.show();
        // The About window reaches the main window through this pointer, so it is set before the
        // window opens.
        home.context().frmmain = &main;
        ui::AboutWindow about(home.context());
        about.show();
        QVERIFY(main.isHidden());
        QVERIFY(!main.isEnabled());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        QVERIFY(main.isVisible());
        QVERIFY(main.isEnabled());
        // Exactly one false from opening and one true from closing; a repeated hide or show would
        // make the list longer and fail.
        QCOMPARE(main.calls, (QList<bool>{false, true}));
    }

    void closeAndEnterClose() {
        test::UiHome home;
        // A new window for each way of closing, because the first pass leaves its window closed.
        for (const bool byEnter : {false, true}) {
            ui::AboutWindow about(home.context());
            about.show();
            auto* close = about.findChild<QPushButton*>("cmdclose");
            QCOMPARE(close->text(), QString("Close"));
            // Return goes to the window, not to the button, so this pass shows that the key works
            // without aiming at the button.
            if (byEnter)
                QTest::keyClick(&about, Qt::Key_Return);
            else
                QTest::mouseClick(close, Qt::LeftButton);
            QVERIFY(!about.isVisible());
        }
    }

    void hidesTheMainWindowsFrameInsideTheApplicationWindow() {
        test::UiHome home;
        QMdiArea area;
        // Made with new because the MDI area's frame takes ownership of the widget and deletes it;
        // a stack object would be destroyed twice.
        auto* main = new RecordingMainWindow;
        QMdiSubWindow* frame = area.addSubWindow(main);
        area.show();
        QVERIFY(frame->isVisible());
        home.context().frmmain = main;
        {
            ui::AboutWindow about(home.context());
            about.show();
            // The frame is what must vanish: hiding just the widget inside it would leave an empty
            // frame in the area.
            QVERIFY(frame->isHidden());
            about.close();
        }
        QVERIFY(frame->isVisible());
        QVERIFY(main->isVisible() && main->isEnabled());
    }

    void showsVersionAddressesAndNotice() {
        test::UiHome home;
        home.vars().mtechweb = "https://web.example/";
        home.vars().mtechforum = "https://forum.example/";
        home.vars().mtechemail = "help@example.org";
        ui::AboutWindow about(home.context());
        QCOMPARE(about.objectName(), QString("about2_"));
        QCOMPARE(about.windowTitle(), QString("About Kelvara"));
        QVERIFY(about.isModal());
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(about.findChild<QLabel*>("txtversion")->text(), QString("2.10"));
        // The addresses are plain labels, so the window must hold no edit field at all.
        QVERIFY(!about.findChild<QLineEdit*>());
        QVERIFY(!about.findChild<QLabel*>("imgicon")->pixmap().isNull());
        QCOMPARE(about.findChild<QLabel*>("lblweb")->text(), QString("https://web.example/"));
        QCOMPARE(about.findChild<QLabel*>("lblforum")->text(), QString("https://forum.example/"));
        QCOMPARE(about.findChild<QLabel*>("lblemail")->text(), QString("help@example.org"));
        auto* notice = about.findChild<QTextEdit*>("edtnotice");
        QVERIFY(notice->isReadOnly());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QCOMPARE(notice->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(notice->toPlainText().startsWith("NOTICE\n"));
        QVERIFY(notice->toPlainText().contains("liability"));
        about.show();
        // isVisible() is false for everything in a window not yet shown, so this check means
        // something only after show().
        QVERIFY(!notice->verticalScrollBar()->isVisible());
    }

    void doubleClickOpensAnAddress_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("website") << "lblweb"
                                 << "https://web.example/";
        QTest::newRow("message board") << "lblforum"
                                       << "https://forum.example/";
        QTest::newRow("e-mail") << "lblemail"
                                << "mailto:help@example.org?Subject=Kelvara%20Tech%20Support&Body=";
    }
    void doubleClickOpensAnAddress() {
        QFETCH(QString, label);
        QFETCH(QString, address);
        test::UiHome home;
        home.vars().mtechweb = "https://web.example/";
        home.vars().mtechforum = "https://forum.example/";
        home.vars().mtechemail = "help@example.org";
        ui::AboutWindow about(home.context());
        about.show();
        auto* link = about.findChild<QLabel*>(label);
        // A single click must open nothing; the double click after it must add exactly one entry,
        // although it includes ordinary presses and releases too.
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(opened_.isEmpty());
        QTest::mouseDClick(link, Qt::LeftButton);
        QCOMPARE(opened_.size(), 1);
        // Compared fully encoded, since the default form of toString() would turn the %20 in the
        // mail subject back into spaces.
        QCOMPARE(opened_.first().toString(QUrl::FullyEncoded), address);
    }
};

KELVARA_TEST(AboutTest);
#include "aboutwindowtest.moc"
