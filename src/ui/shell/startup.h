#pragma once

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "ui/base/appcontext.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kelvara::ui {

class ApplicationWindow;
class MenuBar;
class WindowLinks;
class SingleInstance;

// The program from its start to its end: single instance, splash, taking over an installation's
// files, the index build, the pref and hunters records, opening the tables, the application
// window and the event loop.
class Startup {
public:
    // args: the command line without the program name; --home DIR chooses the home folder and
    // any other non-empty argument asks for a full index build.
    explicit Startup(QStringList args);
    ~Startup();

    // Runs the program; returns its exit code.
    int run();
    // Every step before the event loop. False when the program is to end at once: another copy
    // runs, or the lock file or the tables could not be prepared (the user has been told why).
    bool start();
    // The end of the run: closes every table.
    void shutdown();

    ApplicationWindow* window() const { return window_.get(); }
    SingleInstance* instance() const { return instance_.get(); }

    AppContext& context() { return context_; }

private:
    bool claimInstance();
    bool needsWindowsFirst() const;
    bool showSplash(bool load, QString& failure);
    bool loadUnderSplash();
    void prepareFiles(data::WaitMessages& wait);
    bool prepareRecords();
    void readHunter(bool preferencesDue);
    void openJournal();
    void mergeConfiguration(data::WaitMessages& wait);
    void declareVariables();
    void showMainWindow();
    void fail(const QString& message);
    bool tableFileMissing() const;
    void reportDamagedTables();
    void finishInterruptedSave();
    bool indexFileMissing() const;

    QString home_;
    QString argument_;
    int exitCode_ = 0;
    data::Database db_;
    data::Settings settings_;
    data::AppVars vars_;
    AppContext context_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<ApplicationWindow> window_;
    std::unique_ptr<MenuBar> menubar_;
    std::unique_ptr<WindowLinks> links_;
};

} // namespace kelvara::ui
