/*
 * Runs the whole start-up sequence against scratch home folders and checks what it leaves on disk,
 * in the context and on the screen. A first start is simply the first Startup run in a new folder;
 * a later start is another one in the same folder after the first has shut down. A first start
 * opens a modal window inside start(), so a ModalAnswer has to be alive by then or the test would
 * wait for good. Prompts are scripted as well, and installed again before each test.
 */
#include "ui/shell/startup.h"
#include "common/entrychangekill.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/journalbackup.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/journal/mainwindow.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/singleinstance.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kelvara;

namespace {

// Handles a modal window when it opens: answers the Preferences window start-up opens, and
// notes the name of every other modal window before closing it.
class ModalAnswer : public QObject {
public:
    // Polls every 20 ms for the active modal window. Such a window runs its own event loop inside
    // the call that opened it, so the test's own code is held up there, while a timer is still
    // served by that loop and can act.
    explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // The answer has to close the window. One left open would be found again at the next
            // tick, counted in seen once more and answered a second time.
            if (modal->objectName() == "password") {
                ++seen;
                answer_(modal);
                return;
            }
            // A window can stay up for several ticks, so its name is logged just when it differs
            // from the last one seen. The QPointer turns null once that window is deleted, so a
            // new window at the same address still counts as new.
            if (modal != last_)
                opened.append(modal->objectName());
            last_ = modal;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start();
    }
    int seen = 0;
    QStringList opened;

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

// Calls back when the application window is first shown.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void()> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the window handles its show event, so the callback sees the state
        // at that moment. Clearing shown_ afterwards makes it fire once, however often the window
        // is shown again.
        if (event->type() == QEvent::Show && watched->objectName() == "applicationwindow" &&
            shown_) {
            shown_();
            shown_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> shown_;
};

void closeWindow(QWidget* window) {
    window->close();
}

// An empty extra adds no argument at all, which is not the same as passing an empty string to
// Startup.
QStringList homeArgs(const test::ScratchDir& dir, const QString& extra = {}) {
    QStringList args{"--home", dir.path()};
    if (!extra.isEmpty())
        args.append(extra);
    return args;
}

bool anyRebuilt(const data::AppVars& vars) {
    for (bool built : vars.mcheck)
        if (built)
            return true;
    return false;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void firstStartTakesOverTheInitialTables() {
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        // The window was closed without saving, yet start() succeeds and the name ends up as the
        // default checked below.
        QCOMPARE(answer.seen, 1);
        for (const char* file : {"hunts.dbf", "hunts.cdx", "calls.cdx", "gearlist.cdx",
                                 "hunters.dbf", "pref.dbf", "notes.cdx"})
            QVERIFY2(QFile::exists(dir.file(QString("dbf/") + file)), file);
        // Files are moved out of convert, not copied: hunts.dbf now exists under dbf and nowhere
        // else.
        QVERIFY(!QFile::exists(dir.file("convert/hunts.dbf")));
        QVERIFY(!QFile::exists(dir.file("convert/config.fpw")));
        QVERIFY(QFile::exists(dir.file("config.fpw")));
        auto& vars = startup.context().vars;
        QCOMPARE(vars.mhuntername, QString("Hunter"));
        QCOMPARE(vars.mseadate, 4);
        QCOMPARE(vars.mactivepage, 2);
        QVERIFY(startup.context().db.isOpen("hunts"));
        QVERIFY(startup.window()->isVisible());
        QCOMPARE(startup.window()->windowTitle(), QString("Kelvara"));
        startup.shutdown();
    }

    void nameSavedAtFirstStartIsUsed() {
        test::ScratchDir dir;
        ModalAnswer answer([](QWidget* window) {
            window->findChild<QLineEdit*>("txtname")->setText("Anna");
            window->findChild<QPushButton*>("cmdsave")->click();
        });
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QCOMPARE(startup.context().vars.mhuntername, QString("Anna"));
    }

    // An ordinary start opens the tables and fills the main window while the splash shows; a first
    // start shows the application window first, for the windows that come before the journal.
    void mainWindowFillsWhileTheSplashShows_data() {
        QTest::addColumn<bool>("started");
        QTest::newRow("first start") << false;
        QTest::newRow("later start") << true;
    }
    void mainWindowFillsWhileTheSplashShows() {
        QFETCH(bool, started);
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        if (started) {
            ui::Startup first(homeArgs(dir));
            QVERIFY(first.start());
            first.shutdown();
        }
        // The preparing start may have asked already. For the later start asked is 1 and seen
        // stays 1, giving 0; for the first start asked is 0 and seen becomes 1, giving 1.
        const int asked = answer.seen;
        ui::Startup startup(homeArgs(dir));
        bool filledFirst = false;
        // Built after the preparing start, so it reacts to the window of the start under test
        // alone. A non-null frmmain at that moment means the main window came first.
        const ShowWatch watch([&] { filledFirst = startup.context().frmmain != nullptr; });
        QVERIFY(startup.start());
        QCOMPARE(filledFirst, started);
        QVERIFY(startup.context().frmmain);
        QCOMPARE(answer.seen - asked, started ? 0 : 1);
        startup.shutdown();
    }

    void secondStartActivatesTheFirst() {
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        ui::Startup first(homeArgs(dir));
        QVERIFY(first.start());
        QSignalSpy activated(first.instance(), &ui::SingleInstance::activateRequested);
        ui::Startup second(homeArgs(dir));
        QVERIFY(!second.start());
        QVERIFY(second.window() == nullptr);
        // The request arrives through the event loop, so the count is polled until it reaches 1.
        QTRY_COMPARE(activated.count(), 1);
    }

    // A restore killed once it began to replace files is carried through by the next start.
    void aRestoreCutShortIsFinishedAtStart() {
        test::ScratchDir dir;
        const test::ScratchDir out;
        const QString zip = out.file("journal.zip");
        {
            ModalAnswer answer(closeWindow);
            ui::Startup first(homeArgs(dir));
            QVERIFY(first.start());
            first.shutdown();
        }
        const data::HomeFolder home(dir.path());
        data::backUpJournal(home, zip, "2.10");
        // Counted before the extra record goes in: with n records backed up, the table holds n + 1
        // when the restore begins and has to hold n again after the next start.
        const int backedUp = store::Table::open(dir.file("dbf/hunts.dbf"))->recordCount();
        store::Table::open(dir.file("dbf/hunts.dbf"))->append();
        const test::EntryChangeKill restore([&] { data::restoreJournal(home, zip); },
                                            "dbf/hunts.dbf");
        QVERIFY(restore.killAt(1));
        // The entry left in the home shows that the restore did stop half way. The next start has
        // to finish the work and remove it.
        QVERIFY(QFile::exists(dir.file(".restore")));
        ui::Startup again(homeArgs(dir));
        QVERIFY(again.start());
        QCOMPARE(again.context().db.table("hunts").recordCount(), backedUp);
        QVERIFY(!QFile::exists(dir.file(".restore")));
        again.shutdown();
    }

    void damagedTableIsNamedAtStart() {
        test::ScratchDir dir;
        {
            ModalAnswer answer(closeWindow);
            ui::Startup first(homeArgs(dir));
            QVERIFY(first.start());
            first.shutdown();
        }
        const QString notes = dir.file("dbf/notes.dbf");
        {
            auto table = store::Table::open(notes);
            table->append({"_TESTKEY01", "Camp", "A note"});
        }
        QFile file(notes);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(12);
        // Bytes 8 and 9 of a dbf header give its length, low byte first, which is also the offset
        // of the first record. For example 0x41 and 0x01 give 0x41 | 0x100 = 321, as the shift
        // binds tighter than the or.
        file.seek(std::uint8_t(header[8]) | std::uint8_t(header[9]) << 8);
        // A record begins with its deletion flag, a blank or an asterisk, so an X there makes the
        // first record invalid.
        file.write("X");
        file.close();
        auto& prompts = test::ScriptedPrompts::install();
        ui::Startup again(homeArgs(dir));
        QVERIFY(again.start());
        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QVERIFY2(prompts.last().text.contains(notes) && prompts.last().text.contains("damaged") &&
                     prompts.last().text.contains("backup"),
                 qPrintable(prompts.last().text));
        again.shutdown();
    }

    void menuBarsOpenTheirWindows_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("window");
        QTest::newRow("locations") << "mnulocations"
                                   << "locations";
        QTest::newRow("weapons") << "mnuweapons"
                                 << "weapons";
        QTest::newRow("game") << "mnugame"
                              << "animals";
        QTest::newRow("gear list") << "mnugearlist"
                                   << "gearlist";
        QTest::newRow("notes") << "mnunotes"
                               << "notes";
        QTest::newRow("location totals") << "mnulocationtotals"
                                         << "locationreport2";
        QTest::newRow("game totals") << "mnugametotals"
                                     << "locationreport2";
        QTest::newRow("delete hunts") << "mnudeletehunts"
                                      << "deletehunts";
        // ModalAnswer counts a window named password in seen and does not log it in opened, so
        // this row expects an empty list.
        QTest::newRow("preferences") << "mnupreferences"
                                     << "";
    }
    void menuBarsOpenTheirWindows() {
        QFETCH(QString, bar);
        QFETCH(QString, window);
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        auto* action = startup.window()->findChild<QAction*>(bar);
        QVERIFY(action);
        // Drops names logged during start-up. The modal window opens and closes within trigger(),
        // so opened is complete right after it, and a second window would show up behind a comma.
        answer.opened.clear();
        action->trigger();
        QCOMPARE(answer.opened.join(","), window);
        QVERIFY(startup.context().frmmain->isEnabled());
    }

    void seasonDatesOpenFromTheMainWindow() {
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        auto* frmmain = qobject_cast<ui::MainWindow*>(startup.context().frmmain.data());
        frmmain->showPage(3);
        answer.opened.clear();
        frmmain->findChild<QPushButton*>("cmddates")->click();
        QCOMPARE(answer.opened.join(","), QString("seasondates"));
    }

    void indexBuild_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("rebuilt");
        // homeArgs leaves an empty argument out, so this is a plain second start and no flag may
        // be set.
        QTest::newRow("nothing asked") << ""
                                       << "" << false;
        QTest::newRow("any argument") << "x"
                                      << "" << true;
        QTest::newRow("notes index missing") << ""
                                             << "notes.cdx" << true;
    }
    void indexBuild() {
        QFETCH(QString, argument);
        QFETCH(QString, removed);
        QFETCH(bool, rebuilt);
        test::ScratchDir dir;
        ModalAnswer answer(closeWindow);
        {
            ui::Startup first(homeArgs(dir));
            QVERIFY(first.start());
            first.shutdown();
        }
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(dir.file("dbf/" + removed)));
        ui::Startup again(homeArgs(dir, argument));
        QVERIFY(again.start());
        QCOMPARE(anyRebuilt(again.context().vars), rebuilt);
        // Still 1 after two starts: the second one does not open the Preferences window again.
        QCOMPARE(answer.seen, 1);
        QVERIFY(QFile::exists(dir.file("dbf/notes.cdx")));
    }
};

KELVARA_TEST(StartupTest);
#include "startuptest.moc"
