#include "ui/shell/windowlinks.h"

#include "ui/base/mainwindowlock.h"
#include "ui/hunts/huntcheckwindow.h"
#include "ui/hunts/huntentryform.h"
#include "ui/journal/deletehuntswindow.h"
#include "ui/journal/mainwindow.h"
#include "ui/journal/seasondateswindow.h"
#include "ui/lists/listkind.h"
#include "ui/lists/listwindow.h"
#include "ui/reports/totalsreportwindow.h"
#include "ui/shell/menubar.h"

#include <QAction>
#include <utility>

namespace kelvara::ui {

WindowLinks::WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner)
    : context_(context), owner_(owner), pageReports_(owner), listReports_(owner) {
    linkLists(menu);
    linkReports(menu);
    linkTotals(menu);
    ListWindow::setReportWindows(&listReports_);
    QObject::connect(menu.action("mnudeletehunts"), &QAction::triggered, owner_,
                     [this] { DeleteHuntsWindow::run(context_, owner_); });
}

WindowLinks::~WindowLinks() {
    ListWindow::setReportWindows(nullptr);
}

void WindowLinks::linkLists(MenuBar& menu) {
    const std::pair<const char*, ListKind> lists[] = {
        {"mnulocations", ListKind::Locations}, {"mnustyles", ListKind::Styles},
        {"mnuweapons", ListKind::Weapons},     {"mnuammo", ListKind::Ammo},
        {"mnucalls", ListKind::Calls},         {"mnugame", ListKind::Animals},
        {"mnugearlist", ListKind::GearList},   {"mnunotes", ListKind::Notes},
    };
    for (const auto& [name, kind] : lists) {
        QAction* bar = menu.action(name);
        QObject::connect(bar, &QAction::triggered, owner_, [this, bar, kind = kind] {
            ListWindow::open(context_, kind, bar->data().toInt(), owner_);
        });
    }
}

// Report bars 1 to 5 open the page reports for every hunt.
void WindowLinks::linkReports(MenuBar& menu) {
    const char* const bars[] = {"mnuplanned", "mnuactive", "mnukills", "mnusightings",
                                "mnucompleted"};
    for (int page = 1; page <= 5; ++page)
        QObject::connect(menu.action(bars[page - 1]), &QAction::triggered, owner_,
                         [this, page] { pageReports_.openPageReport(context_, page); });
}

// The six totals bars open the totals report for every record of their list (the mode in the
// bar's data), with the main window disabled while it is open.
void WindowLinks::linkTotals(MenuBar& menu) {
    const char* const bars[] = {"mnulocationtotals", "mnustyletotals", "mnuweapontotals",
                                "mnuammototals",     "mnucalltotals",  "mnugametotals"};
    for (const char* name : bars) {
        QAction* bar = menu.action(name);
        QObject::connect(bar, &QAction::triggered, owner_, [this, bar] {
            MainWindowLock lock(context_);
            TotalsReportWindow::run(context_, bar->data().toInt(), {}, {}, {}, owner_);
        });
    }
}

void WindowLinks::attach(MainWindow& frmmain) {
    frmmain_ = &frmmain;
    frmmain.setSeasonDatesOpener(this);
    frmmain.setHuntForms(this);
    frmmain.setReportWindows(&pageReports_);
}

void WindowLinks::openHuntEntry(AppContext& context) {
    HuntEntryForm::run(
        context, [this](int page) { return &frmmain_->pageList(page); }, owner_);
}

void WindowLinks::openSeasonDates(AppContext& context) {
    SeasonDatesWindow::run(context, owner_);
}

void WindowLinks::openHuntCheck(AppContext& context) {
    HuntCheckWindow::run(context, this, owner_);
}

} // namespace kelvara::ui
