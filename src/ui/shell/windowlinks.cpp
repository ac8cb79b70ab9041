#include "ui/shell/windowlinks.h"

#include "ui/hunts/huntcheckwindow.h"
#include "ui/hunts/huntentryform.h"
#include "ui/journal/deletehuntswindow.h"
#include "ui/journal/mainwindow.h"
#include "ui/journal/seasondateswindow.h"
#include "ui/lists/listkind.h"
#include "ui/lists/listwindow.h"
#include "ui/shell/menubar.h"

#include <QAction>
#include <utility>

namespace kelvara::ui {

WindowLinks::WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner)
    : context_(context), owner_(owner) {
    linkLists(menu);
    QObject::connect(menu.action("mnudeletehunts"), &QAction::triggered, owner_,
                     [this] { DeleteHuntsWindow::run(context_, owner_); });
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

void WindowLinks::attach(MainWindow& frmmain) {
    frmmain_ = &frmmain;
    frmmain.setSeasonDatesOpener(this);
    frmmain.setHuntForms(this);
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
