/*
 * Connects menu entries to the windows they open. The list entries go through one table and the
 * deletion of hunts has its own connection, both made in the constructor. Season dates take
 * another path: attach hands this object to the main form, and openSeasonDates runs the dialog.
 */
#include "ui/windowlinks.h"

#include "ui/deletehunts.h"
#include "ui/frmmain.h"
#include "ui/listkind.h"
#include "ui/listwindow.h"
#include "ui/menubar.h"
#include "ui/seasondates.h"

#include <QAction>
#include <utility>

namespace kelvara::ui {

WindowLinks::WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner)
    : context_(context), owner_(owner) {
    linkLists(menu);
    // With owner_ as context the connection ends when the owner is destroyed; until then the
    // lambda uses this object, which must still exist.
    QObject::connect(menu.action("mnudeletehunts"), &QAction::triggered, owner_,
                     [this] { DeleteHunts::run(context_, owner_); });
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
            // The action's data is read at each trigger, so a later change counts; without data
            // the number is 0.
            ListWindow::open(context_, kind, bar->data().toInt(), owner_);
        });
    }
}

void WindowLinks::attach(FrmMain& frmmain) {
    frmmain.setSeasonDatesWindow(this);
}

void WindowLinks::openSeasonDates(AppContext& context) {
    SeasonDates::run(context, owner_);
}

} // namespace kelvara::ui
