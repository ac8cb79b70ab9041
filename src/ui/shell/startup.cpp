#include "ui/shell/startup.h"

#include "data/clock.h"
#include "data/configmerge.h"
#include "data/conversion.h"
#include "data/initialtables.h"
#include "data/journalbackup.h"
#include "data/startuprecords.h"
#include "data/waitmessages.h"
#include "journal/huntchecksave.h"
#include "journal/huntsavemark.h"
#include "store/storeerror.h"
#include "ui/base/prompts.h"
#include "ui/base/waitmessage.h"
#include "ui/journal/mainwindow.h"
#include "ui/shell/applicationwindow.h"
#include "ui/shell/conversionwindow.h"
#include "ui/shell/mainsubwindow.h"
#include "ui/shell/menubar.h"
#include "ui/shell/preferenceswindow.h"
#include "ui/shell/singleinstance.h"
#include "ui/shell/splashwindow.h"
#include "ui/shell/windowlinks.h"

#include <QApplication>
#include <QDir>
#include <algorithm>

namespace kelvara::ui {

namespace {

QString chooseHome(QStringList& args) {
    return data::HomeFolder::choose(args);
}

// The optional start-up argument in capitals; empty when there is none.
QString startArgument(const QStringList& args) {
    return args.isEmpty() ? QString() : args.first().toUpper();
}

// Hands the data layer's wait messages to the wait-message window.
class WaitWindowSink : public data::WaitMessages {
public:
    void show(const QString& text) override { window_.show(text); }
    void clear() override { window_.clear(); }

private:
    WaitMessage window_;
};

} // namespace

Startup::Startup(QStringList args)
    : home_(chooseHome(args)), argument_(startArgument(args)), db_(data::HomeFolder(home_)),
      settings_(home_), context_{db_, vars_, settings_, nullptr} {}

Startup::~Startup() = default;

namespace {

// The least time the splash stays on the screen unless a key ends it.
constexpr int splashMs = 1000;

const char* const indexedTables[] = {"hunts", "conditions", "locations", "styles", "weapons",
                                     "ammo",  "calls",      "animals",   "notes",  "gearlist"};

} // namespace

bool Startup::tableFileMissing() const {
    for (const char* table : indexedTables)
        if (!db_.existsOnPath(QString(table) + ".dbf"))
            return true;
    return false;
}

// A missing table counts as a missing index, and so does a tag list that is not the table's own
// (empty, foreign, damaged, another table's): the index build writes it anew.
bool Startup::indexFileMissing() const {
    for (const char* table : indexedTables)
        if (!db_.hasOwnIndex(table))
            return true;
    return false;
}

// A configuration that cannot be merged never stops the start: the user is told, and the new file
// waits in convert/ for the next start.
void Startup::mergeConfiguration(data::WaitMessages& wait) {
    try {
        data::convfpw(db_, &wait);
    } catch (const store::StoreError& error) {
        prompts().notice(window_.get(), vars_.winmsgname,
                         error.message() +
                             QStringLiteral("\n\nThe new configuration file stays in %1 and is "
                                            "merged at the next start.")
                                 .arg(QDir::toNativeSeparators(db_.home().convertDir())));
    }
}

// Takes over what an installation left in convert/ and builds the indexes when asked or needed.
void Startup::prepareFiles(data::WaitMessages& wait) {
    if (data::isNewHome(db_.home()))
        data::writeInitialTables(db_.home());
    mergeConfiguration(wait);
    if (data::conversionPending(db_))
        ConversionWindow::runConversion(context_, window_.get());
    // A table missing from dbf/ is taken over or made now, so that the index build covers it.
    if (tableFileMissing())
        db_.open();
    if (indexFileMissing())
        argument_ = "MAINT";
    if (!argument_.isEmpty())
        db_.ndxfilesAll(true, vars_, &wait);
}

// Reads the pref record and makes sure the hunters record exists; true when it had to be made,
// so that the Preferences window is due.
bool Startup::prepareRecords() {
    data::preparePref(db_, vars_);
    return data::ensureHuntersRecord(db_, settings_);
}

void Startup::readHunter(bool preferencesDue) {
    if (preferencesDue) {
        PreferencesWindow preferences(context_, window_.get());
        preferences.exec();
    }
    data::readHunters(db_, vars_);
    db_.close("hunters");
}

void Startup::openJournal() {
    menubar_ = std::make_unique<MenuBar>(context_, window_.get());
    links_ = std::make_unique<WindowLinks>(context_, *menubar_, window_.get());
    vars_.mquit = vars_.mmodal = vars_.medit = false;
    vars_.mactivepage = 2;
    db_.open();
    finishInterruptedSave();
    showMainWindow();
}

// Whether a window must show before the journal opens: files to take over, merge or convert,
// an index to build.
bool Startup::needsWindowsFirst() const {
    return data::isNewHome(db_.home()) || data::configMergePending(db_) ||
           data::conversionPending(db_) || tableFileMissing() || indexFileMissing() ||
           !argument_.isEmpty();
}

// When no window must show first, the tables open and the main window fills while the splash
// shows. True when done; false when the Preferences window is due first (the hunters record was
// just made), which leaves the rest for after the splash.
bool Startup::loadUnderSplash() {
    if (prepareRecords())
        return false;
    readHunter(false);
    openJournal();
    return true;
}

void Startup::declareVariables() {
    vars_.mtechweb = settings_.supportWeb();
    vars_.mtechforum = settings_.supportForum();
    vars_.mtechemail = settings_.supportEmail();
    vars_.mbdate = vars_.medate = vars_.mchkdate = data::Clock::today();
}

bool Startup::claimInstance() {
    if (home_.isEmpty()) {
        fail("The option --home needs the name of the folder that holds the journal: "
             "kelvara --home FOLDER");
        return false;
    }
    QDir().mkpath(home_);
    instance_ = std::make_unique<SingleInstance>(home_);
    if (!instance_->claim()) {
        if (!instance_->failure().isEmpty())
            fail(instance_->failure());
        return false;
    }
    return true;
}

// Shows the splash for about a second, unless a key ends it, loading the journal meanwhile when
// asked. True when the journal was loaded; a failure to load leaves its message.
bool Startup::showSplash(bool load, QString& failure) {
    SplashWindow splash;
    splash.present();
    declareVariables();
    bool loaded = false;
    try {
        loaded = load && loadUnderSplash();
    } catch (const store::StoreError& error) {
        failure = error.message();
        return false;
    }
    splash.waitForKeyOrTimeout(std::max(0, splashMs - splash.shownFor()));
    return loaded;
}

bool Startup::start() {
    if (!claimInstance())
        return false;
    window_ = std::make_unique<ApplicationWindow>(vars_.winname);
    QObject::connect(instance_.get(), &SingleInstance::activateRequested, window_.get(),
                     [this] { window_->bringToFront(); });
    // A restore cut short is finished before anything looks at the tables.
    try {
        data::finishInterruptedRestore(db_.home());
    } catch (const store::StoreError& error) {
        window_->show();
        fail(error.message());
        return false;
    }
    const bool windowsFirst = needsWindowsFirst();
    QString failure;
    const bool loaded = showSplash(!windowsFirst, failure);
    window_->show();
    if (!failure.isEmpty()) {
        fail(failure);
        return false;
    }
    try {
        if (!loaded) {
            bool preferencesDue = !windowsFirst;
            if (windowsFirst) {
                WaitWindowSink wait;
                prepareFiles(wait);
                preferencesDue = prepareRecords();
            }
            readHunter(preferencesDue);
            openJournal();
        }
        reportDamagedTables();
    } catch (const store::StoreError& error) {
        fail(error.message());
        return false;
    }
    return true;
}

// A damaged table opens for reading only; the hunter hears once which ones and what to do.
void Startup::reportDamagedTables() {
    const QStringList damaged = db_.damagedTables();
    if (damaged.isEmpty())
        return;
    prompts().notice(
        window_.get(), vars_.winmsgname,
        QStringLiteral("These tables are damaged. They are open for reading only, and "
                       "nothing will be changed in them:\n\n%1\n\nRestore them from "
                       "a copy in %2, or go on working with them read-only.")
            .arg(damaged.join("\n"), QDir::toNativeSeparators(db_.home().file("backup"))));
}

// A hunt check save that the program did not live to finish is taken back before any page lists
// its records, and a hunt save cut short gets its conditions settled. When that cannot be done
// the hunter hears why; the next start tries again. A mark that cannot be trusted is set aside,
// and the hunter hears where it went.
void Startup::finishInterruptedSave() {
    try {
        if (const QString notice = journal::finishInterruptedHuntCheck(db_); !notice.isEmpty())
            prompts().notice(window_.get(), vars_.winmsgname, notice);
    } catch (const store::StoreError& error) {
        prompts().notice(window_.get(), vars_.winmsgname,
                         QStringLiteral("A hunt check that was cut short could not be taken "
                                        "back:\n\n%1\n\nIts Kill and Sighting records stay "
                                        "until the next start takes them back.")
                             .arg(error.message()));
    }
    try {
        if (const QString notice = journal::finishInterruptedHuntSave(db_); !notice.isEmpty())
            prompts().notice(window_.get(), vars_.winmsgname, notice);
    } catch (const store::StoreError& error) {
        prompts().notice(window_.get(), vars_.winmsgname,
                         QStringLiteral("A hunt save that was cut short could not be "
                                        "finished:\n\n%1\n\nThe next start tries again.")
                             .arg(error.message()));
    }
}

void Startup::showMainWindow() {
    auto* frmmain = new MainWindow(context_);
    auto* frame = new MainSubWindow(frmmain, window_->mdiarea());
    frame->show();
    context_.frmmain = frmmain;
    links_->attach(*frmmain);
    QObject::connect(frmmain, &MainWindow::menuNeedsRefresh, menubar_.get(), &MenuBar::refresh);
}

void Startup::shutdown() {
    db_.closeAll();
}

// The start cannot go on: the user is told why, and the program ends with status 1.
void Startup::fail(const QString& message) {
    prompts().notice(window_.get(), vars_.winmsgname, message);
    exitCode_ = 1;
}

int Startup::run() {
    if (!start())
        return exitCode_;
    const int code = QApplication::exec();
    shutdown();
    return code;
}

} // namespace kelvara::ui
