#include "ui/shell/menubar.h"

#include "data/appvars.h"
#include "data/database.h"
#include "store/storeerror.h"
#include "ui/shell/aboutwindow.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/gpxexportwindow.h"
#include "ui/shell/gpximportwindow.h"
#include "ui/shell/journalbackupcommands.h"
#include "ui/shell/mainwindowbase.h"
#include "ui/shell/manual.h"
#include "ui/shell/preferenceswindow.h"
#include "ui/shell/prompts.h"
#include "ui/shell/rebuildindexwindow.h"
#include "ui/shell/shellopen.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace kelvara::ui {

// One bar of a pad; an empty name stands for a separator line.
struct MenuBar::Bar {
    QString name;
    QString prompt;
    QString statusTip;
    void (MenuBar::*run)() = nullptr;
    QVariant argument = {};
};

MenuBar::MenuBar(AppContext& context, QMainWindow* window)
    : QObject(window), context_(context), window_(window) {
    const Bar dash{};
    addPad("mnufile", "&File", "File Menu",
           {{"mnuclose", "&Close", "Shutdown Kelvara", &MenuBar::closeProgram},
            dash,
            {"mnubackup", "&Back Up Journal...", "Copy the Whole Journal into One File",
             &MenuBar::backUpJournal},
            {"mnurestore", "&Restore Journal...", "Replace the Journal with a Backup Copy",
             &MenuBar::restoreJournal}});
    mnuedit = addPad("mnuedit", "&Edit", "Edit Menu",
                     {{"mnulocations", "&Locations", "Make Changes or Add to Locations List"},
                      {"mnustyles", "&Styles", "Make Changes or Add to Style List"},
                      {"mnuweapons", "&Weapons", "Make Changes or Add to Weapon List", nullptr, 4},
                      {"mnuammo", "&Ammo", "Make Changes or Add to Ammo List", nullptr, 3},
                      {"mnucalls", "&Calls", "Make Changes or Add to Call List", nullptr, 3},
                      {"mnugame", "&Game", "Make Changes or Add to Game List"},
                      dash,
                      {"mnugearlist", "G&ear List", "Make Changes or Add to Gear List"},
                      dash,
                      {"mnunotes", "General &Notes", "Make Changes or Add to General Notes List"}});
    mnureport = addPad(
        "mnureport", "&Report", "Report Menu",
        {{"mnuplanned", "&1-Planned Hunts", "Print a Planned Hunt Report"},
         {"mnuactive", "&2-Active Hunts", "Print an Active Hunt Report"},
         {"mnukills", "&3-Kills", "Print a Kills Report"},
         {"mnusightings", "&4-Sightings", "Print a Sightings Report"},
         {"mnucompleted", "&5-Completed Hunts", "Print a Completed Hunts Report"},
         dash,
         {"mnulocationtotals", "&Location Totals", "Print or view a Locations Report", nullptr, 1},
         {"mnustyletotals", "&Style Totals", "Print or view a Styles Report", nullptr, 2},
         {"mnuweapontotals", "&Weapon Totals", "Print or view Weapons Report", nullptr, 3},
         {"mnuammototals", "&Ammo Totals", "Print or view Ammo Report", nullptr, 4},
         {"mnucalltotals", "&Call Totals", "Print or view a Calls Report", nullptr, 5},
         {"mnugametotals", "&Game Totals", "Print or view a Game Report", nullptr, 6}});
    mnuutility =
        addPad("mnuutility", "&Utility", "Utilities Menu",
               {{"mnupreferences", "&Preferences", "Change the Hunters Name and Preferences",
                 &MenuBar::preferences},
                dash,
                {"mnurebuild", "&Rebuild Index Files",
                 "Recreate Index Files and Remove Deleted Records", &MenuBar::rebuildIndexFiles},
                dash,
                {"mnudeletehunts", "&Delete Hunts", "Permanently Delete Hunts from the Kelvara"},
                dash,
                {"mnugpxexport", "&Export GPS File...",
                 "Write Locations, Kills and Sightings to a GPX File", &MenuBar::exportGpsFile},
                {"mnugpximport", "&Import GPS File...", "Add Waypoints of a GPX File to Locations",
                 &MenuBar::importGpsFile}});
    addPad("mnuhelp", "&Help", "Help Menu",
           {{"mnumanual", "&Users Manual", "Display Users Manual using Adobe Acrobat Reader",
             &MenuBar::usersManual},
            dash,
            {"mnuwebsite", "&Website", "Access the  Kelvara Web Site", &MenuBar::website},
            dash,
            {"mnuemail", "&Email Tech Support", "Send an email to Kelvara Tech Support",
             &MenuBar::emailTechSupport},
            dash,
            {"mnuforum", "&Tech Support Message Board", "Access the Kelvara Message Board",
             &MenuBar::messageBoard},
            dash,
            {"mnuabout", "&About Kelvara", "Display Information about  Kelvara", &MenuBar::about}});
    actions_.value("mnumanual")->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works wherever the menu is reachable, the hunt forms over the main window included.
    actions_.value("mnumanual")->setShortcutContext(Qt::ApplicationShortcut);
    QMenuBar* bar = window_->menuBar();
    qApp->installEventFilter(this);
    connect(bar, &QMenuBar::hovered, this, [bar](QAction* action) {
        if (bar->actions().contains(action))
            action->showStatusText(bar);
    });
    refresh();
}

QMenu* MenuBar::addPad(const QString& name, const QString& prompt, const QString& statusTip,
                       std::initializer_list<Bar> bars) {
    QMenu* pad = window_->menuBar()->addMenu(prompt);
    pad->setObjectName(name);
    pad->menuAction()->setObjectName(name);
    pad->menuAction()->setStatusTip(statusTip);
    actions_.insert(name, pad->menuAction());
    for (const Bar& bar : bars)
        addBar(pad, bar);
    return pad;
}

void MenuBar::addBar(QMenu* pad, const Bar& bar) {
    if (bar.name.isEmpty()) {
        pad->addSeparator();
        return;
    }
    QAction* action = pad->addAction(bar.prompt);
    action->setObjectName(bar.name);
    action->setStatusTip(bar.statusTip);
    action->setData(bar.argument);
    if (bar.run)
        connect(action, &QAction::triggered, this, bar.run);
    actions_.insert(bar.name, action);
}

QAction* MenuBar::action(const QString& name) const {
    return actions_.value(name);
}

void MenuBar::refresh() {
    const bool free = !context_.vars.mmodal;
    for (QMenu* pad : {mnuedit, mnureport, mnuutility})
        pad->menuAction()->setEnabled(free);
}

// The menu bar is used through the mouse, through Alt and its access keys, and through the
// keyboard once it has focus: the pads are brought up to date before it reacts. Alt with a key
// is seen wherever the focus is, before the shortcut it may trigger.
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)
            refresh();
        break;
    case QEvent::Enter:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
        if (watched == window_->menuBar())
            refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MenuBar::closeProgram() {
    context_.vars.mquit = true;
    QCoreApplication::quit();
}

void MenuBar::preferences() {
    try {
        PreferencesWindow window(context_, window_);
        window.exec();
    } catch (const store::StoreError& error) {
        prompts().notice(window_, context_.vars.winmsgname, error.message());
    }
}

// The window reopens the tables as it closes; they are opened once more here, and the main window
// rebuilds its page over the reopened tables. A fault the window has shown is not shown again.
void MenuBar::rebuildIndexFiles() {
    QString shown;
    {
        RebuildIndexWindow window(context_, window_);
        window.exec();
        shown = window.reopenFailure();
    }
    try {
        context_.db.open();
    } catch (const store::StoreError& error) {
        if (error.message() != shown)
            prompts().notice(window_, context_.vars.winmsgname, error.message());
    }
    if (context_.frmmain)
        context_.frmmain->enableit(true);
}

void MenuBar::backUpJournal() {
    ui::backUpJournal(context_, window_);
}

void MenuBar::restoreJournal() {
    ui::restoreJournal(context_, window_);
}

void MenuBar::exportGpsFile() {
    GpxExportWindow::run(context_, window_);
}

void MenuBar::importGpsFile() {
    GpxImportWindow::run(context_, window_);
}

void MenuBar::usersManual() {
    const QString program = QCoreApplication::applicationDirPath();
    const auto notOpened = [this](const QString& manual) {
        prompts().notice(window_, context_.vars.winmsgname,
                         QStringLiteral("Cannot open the Users Manual %1: no program for PDF "
                                        "files is set up on this computer. Install a PDF viewer, "
                                        "or open the file with one.")
                             .arg(QDir::toNativeSeparators(manual)));
    };
    if (openManual(program, this, notOpened))
        return;
    prompts().notice(window_, context_.vars.winmsgname,
                     QStringLiteral("Cannot find the Users Manual \"kelvara.pdf\" beside the "
                                    "program in %1 or in the installation's data folder.")
                         .arg(QDir::toNativeSeparators(program)));
}

void MenuBar::website() {
    GoUrl(context_.vars.mtechweb);
}

void MenuBar::emailTechSupport() {
    ShowEmail(context_.vars.mtechemail, QStringLiteral("Kelvara Tech Support"), {});
}

void MenuBar::messageBoard() {
    GoUrl(context_.vars.mtechforum);
}

void MenuBar::about() {
    AboutWindow window(context_, window_);
    window.exec();
}

} // namespace kelvara::ui
