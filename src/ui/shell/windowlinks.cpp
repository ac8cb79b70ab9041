/*
 * Ties menu items to the windows and commands they start, and opens hunt and location records for
 * other windows. The constructor makes all the connections once; the handlers run later and read
 * the context and owner at the click. Opening a map pin looks up its record first, then passes
 * control to the record editor or, through shared mode values in AppVars, to the hunt entry form.
 * attach() has to come before the hunt entry form asks for a page list, because that request goes
 * through the main window pointer.
 */
#include "ui/shell/windowlinks.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/huntlookup.h"
#include "journal/huntstatus.h"
#include "journal/pages.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowlock.h"
#include "ui/base/prompts.h"
#include "ui/base/shellopen.h"
#include "ui/gps/gpxexportwindow.h"
#include "ui/gps/gpximportwindow.h"
#include "ui/gps/mapwindow.h"
#include "ui/hunts/huntcheckwindow.h"
#include "ui/hunts/huntentryform.h"
#include "ui/journal/deletedrecordswindow.h"
#include "ui/journal/deletehuntswindow.h"
#include "ui/journal/mainwindow.h"
#include "ui/lists/listkind.h"
#include "ui/lists/listwindow.h"
#include "ui/lists/recordeditor.h"
#include "ui/reports/huntpatternswindow.h"
#include "ui/reports/totalsreportwindow.h"
#include "ui/shell/journalbackupcommands.h"
#include "ui/shell/menubar.h"
#include "ui/shell/menucommands.h"

#include <QAction>
#include <utility>

namespace kelvara::ui {

// The menu is used only to find its actions during construction and isn't stored.
WindowLinks::WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner)
    : context_(context), owner_(owner), pageReports_(owner) {
    linkFileMenu(menu);
    linkEditMenu(menu);
    linkReportMenu(menu);
    linkUtilityMenu(menu);
    linkHelpMenu(menu);
}

WindowLinks::~WindowLinks() = default;

// The connection has owner_ as its context object, so it ends when the owner or the action is
// destroyed. It doesn't end with this object, whose address the handlers hold, so this object has
// to exist for as long as an item can be triggered.
void WindowLinks::on(MenuBar& menu, const char* item, std::function<void()> run) {
    QObject::connect(menu.action(item), &QAction::triggered, owner_, std::move(run));
}

void WindowLinks::linkFileMenu(MenuBar& menu) {
    on(menu, "mnuclose", [this] { closeProgram(context_); });
    on(menu, "mnubackup", [this] { backUpJournal(context_, owner_); });
    on(menu, "mnurestore", [this] { restoreJournal(context_, owner_); });
}

// Each list item opens its list window, in the order its data() names; Map opens the map.
void WindowLinks::linkEditMenu(MenuBar& menu) {
    const std::pair<const char*, ListKind> lists[] = {
        {"mnulocations", ListKind::Locations}, {"mnustyles", ListKind::Styles},
        {"mnuweapons", ListKind::Weapons},     {"mnuammo", ListKind::Ammo},
        {"mnucalls", ListKind::Calls},         {"mnugame", ListKind::Animals},
        {"mnugearlist", ListKind::GearList},   {"mnunotes", ListKind::Notes},
    };
    for (const auto& [name, kind] : lists) {
        QAction* item = menu.action(name);
        // The action is captured, not its number, so data() is read at each click and a later
        // change of order takes effect. The init capture copies kind because C++17 lambdas can't
        // capture a structured binding directly.
        on(menu, name, [this, item, kind = kind] {
            ListWindow::open(context_, kind, item->data().toInt(), owner_);
        });
    }
    on(menu, "mnumap", [this] { MapWindow::run(context_, this, owner_); });
}

// Report items 1 to 5 open the page reports for every hunt; the six totals items open the totals
// report for every record of their list (the mode in the item's data()), with the main window
// disabled while it is open. Hunt Patterns opens its charts.
void WindowLinks::linkReportMenu(MenuBar& menu) {
    const char* const pages[] = {"mnuplanned", "mnuactive", "mnukills", "mnusightings",
                                 "mnucompleted"};
    // Pages count from 1 and the array from 0: page 3 takes pages[2], the kills item.
    for (int page = 1; page <= 5; ++page)
        on(menu, pages[page - 1], [this, page] { pageReports_.openPageReport(context_, page); });
    const char* const totals[] = {"mnulocationtotals", "mnustyletotals", "mnuweapontotals",
                                  "mnuammototals",     "mnucalltotals",  "mnugametotals"};
    for (const char* name : totals) {
        QAction* item = menu.action(name);
        on(menu, name, [this, item] {
            // The lock is a local object, so it lasts until the report call returns, also when
            // that call throws.
            MainWindowLock lock(context_);
            TotalsReportWindow::run(context_, item->data().toInt(), {}, {}, {}, owner_);
        });
    }
    on(menu, "mnupatterns", [this] { HuntPatternsWindow::run(context_, owner_); });
}

void WindowLinks::linkUtilityMenu(MenuBar& menu) {
    on(menu, "mnupreferences", [this] { openPreferences(context_, owner_); });
    on(menu, "mnurebuild", [this] { rebuildIndexFiles(context_, owner_); });
    on(menu, "mnudeletehunts", [this] { DeleteHuntsWindow::run(context_, owner_); });
    on(menu, "mnudeletedrecords", [this] { DeletedRecordsWindow::run(context_, owner_); });
    on(menu, "mnugpxexport", [this] { GpxExportWindow::run(context_, owner_); });
    on(menu, "mnugpximport", [this] { GpxImportWindow::run(context_, owner_); });
}

void WindowLinks::linkHelpMenu(MenuBar& menu) {
    on(menu, "mnumanual", [this] { openUsersManual(context_, owner_); });
    on(menu, "mnuwebsite", [this] { GoUrl(context_.vars.mtechweb); });
    on(menu, "mnuemail",
       [this] { ShowEmail(context_.vars.mtechemail, QStringLiteral("Kelvara Tech Support"), {}); });
    on(menu, "mnuforum", [this] { GoUrl(context_.vars.mtechforum); });
    on(menu, "mnuabout", [this] { openAbout(context_, owner_); });
}

// The link goes both ways: this object reaches the page lists through the main window, and the
// main window opens hunt forms through this object.
void WindowLinks::attach(MainWindow& frmmain) {
    frmmain_ = &frmmain;
    frmmain.setHuntForms(this);
}

// The form receives a function rather than a list, so the page list is looked up when the form
// asks for it. frmmain_ is null until attach() has run.
void WindowLinks::openHuntEntry(AppContext& context) {
    HuntEntryForm::run(
        context, [this](int page) { return &frmmain_->pageList(page); }, owner_);
}

void WindowLinks::openHuntCheck(AppContext& context) {
    HuntCheckWindow::run(context, this, owner_);
}

// A location opens in its record editor; a kill or sighting in the hunt entry form, as its page
// of the main window would open it.
void WindowLinks::openPinRecord(AppContext& context, const gps::MapPin& pin, QWidget* parent) {
    const bool location = pin.kind == gps::MapPinKind::Location;
    // A store error from opening the table, seeking the key or running the location editor ends
    // here as a notice.
    try {
        store::Table& table = context.db.table(location ? "locations" : "hunts");
        // Neither the editor nor the hunt form is given the key, so the record has to be found
        // before either opens.
        if (!journal::seekKey(table, pin.key)) {
            prompts().notice(parent, context.vars.winmsgname,
                             QStringLiteral("The record of this pin is no longer in the journal."));
            return;
        }
        if (location) {
            RecordEditor::open(context, ListKind::Locations, 0, parent);
            return;
        }
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
        return;
    }
    data::AppVars& vars = context.vars;
    // The form takes no page or mode as an argument, so these values are set before it opens.
    // mmodal is true only around the call, while mactivepage and medit aren't put back here.
    vars.mactivepage =
        journal::pageOf(pin.kind == gps::MapPinKind::Kill ? journal::HuntStatus::Kill
                                                          : journal::HuntStatus::Sighting);
    vars.medit = true;
    vars.mmodal = true;
    openHuntEntry(context);
    vars.mmodal = false;
}

} // namespace kelvara::ui
