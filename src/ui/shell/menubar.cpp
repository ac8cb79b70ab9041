/*
 * Builds the menus from tables of items and keeps Edit, Report and Utility disabled while mmodal
 * is set. addMenu() and addItem() enter each named action in actions_, where action() finds it for
 * the code that connects it. An event filter on the whole application calls refresh() on the
 * events that come before a menu is used, so code that changes mmodal does not have to tell the
 * menu bar.
 */
#include "ui/shell/menubar.h"

#include "data/appvars.h"
#include "ui/base/appcontext.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace kelvara::ui {

// One item of a menu; an empty name stands for a separator line. argument: the item's data().
struct MenuBar::Item {
    QString name;
    QString prompt;
    QString statusTip;
    QVariant argument = {};
};

MenuBar::MenuBar(AppContext& context, QMainWindow* window)
    : QObject(window), context_(context), window_(window) {
    // An Item with an empty name, which addItem() turns into a separator.
    const Item dash{};
    addMenu("mnufile", "&File", "File Menu",
            {{"mnuclose", "&Close", "Shutdown Kelvara"},
             dash,
             {"mnubackup", "&Back Up Journal...", "Copy the Whole Journal into One File"},
             {"mnurestore", "&Restore Journal...", "Replace the Journal with a Backup Copy"}});
    // The pointer is kept because refresh() switches this menu; File and Help are not kept, as
    // they stay enabled. The number ending the weapons, ammo and calls items becomes the action's
    // data(), and items without one carry an invalid QVariant.
    mnuedit = addMenu("mnuedit", "&Edit", "Edit Menu",
                      {{"mnulocations", "&Locations", "Make Changes or Add to Locations List"},
                       {"mnustyles", "&Styles", "Make Changes or Add to Style List"},
                       {"mnuweapons", "&Weapons", "Make Changes or Add to Weapon List", 4},
                       {"mnuammo", "&Ammo", "Make Changes or Add to Ammo List", 3},
                       {"mnucalls", "&Calls", "Make Changes or Add to Call List", 3},
                       {"mnugame", "&Game", "Make Changes or Add to Game List"},
                       dash,
                       {"mnugearlist", "G&ear List", "Make Changes or Add to Gear List"},
                       dash,
                       {"mnunotes", "General &Notes", "Make Changes or Add to General Notes List"},
                       dash,
                       {"mnumap", "&Map", "Show Locations, Kills and Sightings on a Map"}});
    // The six totals items carry 1 to 6, from locations to game, which tells them apart for
    // whatever opens the report; the other items here carry no argument.
    mnureport =
        addMenu("mnureport", "&Report", "Report Menu",
                {{"mnuplanned", "&1-Planned Hunts", "Print a Planned Hunt Report"},
                 {"mnuactive", "&2-Active Hunts", "Print an Active Hunt Report"},
                 {"mnukills", "&3-Kills", "Print a Kills Report"},
                 {"mnusightings", "&4-Sightings", "Print a Sightings Report"},
                 {"mnucompleted", "&5-Completed Hunts", "Print a Completed Hunts Report"},
                 dash,
                 {"mnulocationtotals", "&Location Totals", "Print or view a Locations Report", 1},
                 {"mnustyletotals", "&Style Totals", "Print or view a Styles Report", 2},
                 {"mnuweapontotals", "&Weapon Totals", "Print or view Weapons Report", 3},
                 {"mnuammototals", "&Ammo Totals", "Print or view Ammo Report", 4},
                 {"mnucalltotals", "&Call Totals", "Print or view a Calls Report", 5},
                 {"mnugametotals", "&Game Totals", "Print or view a Game Report", 6},
                 dash,
                 {"mnupatterns", "&Hunt Patterns...",
                  "Charts of When and in What Conditions Game Was Seen and Taken"}});
    // Access keys should stay distinct within a menu, since a letter shared by two items only
    // moves between them instead of triggering one. D belongs to Delete Hunts, so Deleted Records
    // answers to C.
    mnuutility = addMenu(
        "mnuutility", "&Utility", "Utilities Menu",
        {{"mnupreferences", "&Preferences", "Change the Hunters Name and Preferences"},
         dash,
         {"mnurebuild", "&Rebuild Index Files", "Recreate Index Files and Remove Deleted Records"},
         dash,
         {"mnudeletehunts", "&Delete Hunts", "Permanently Delete Hunts from the Kelvara"},
         {"mnudeletedrecords", "Deleted Re&cords...",
          "List Deleted Records and Bring Them Back until the Next Rebuild"},
         dash,
         {"mnugpxexport", "&Export GPS File...",
          "Write Locations, Kills and Sightings to a GPX File"},
         {"mnugpximport", "&Import GPS File...", "Add Waypoints of a GPX File to Locations"}});
    addMenu("mnuhelp", "&Help", "Help Menu",
            {{"mnumanual", "&Users Manual", "Display Users Manual using Adobe Acrobat Reader"},
             dash,
             {"mnuwebsite", "&Website", "Access the  Kelvara Web Site"},
             dash,
             {"mnuemail", "&Email Tech Support", "Send an email to Kelvara Tech Support"},
             dash,
             {"mnuforum", "&Tech Support Message Board", "Access the Kelvara Message Board"},
             dash,
             {"mnuabout", "&About Kelvara", "Display Information about  Kelvara"}});
    // The Help menu must have been added by now: value() gives a null pointer for a name not yet
    // entered.
    actions_.value("mnumanual")->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works wherever the menu is reachable, the hunt forms over the main window included.
    actions_.value("mnumanual")->setShortcutContext(Qt::ApplicationShortcut);
    QMenuBar* bar = window_->menuBar();
    // Installed on the application and not on the bar, so that Alt is noticed while the focus is
    // in some other widget or window.
    qApp->installEventFilter(this);
    // Only the titles in the bar itself show their text here; an action belonging to an opened
    // menu is passed over.
    connect(bar, &QMenuBar::hovered, this, [bar](QAction* action) {
        if (bar->actions().contains(action))
            action->showStatusText(bar);
    });
    // Sets the starting state, so the menus are right before the first event arrives.
    refresh();
}

// The menu and its action share one object name. The action is what goes into actions_, because
// enabling or disabling a menu title is done through it. Names must be unique over all menus,
// since a second insert under the same name would replace the first.
QMenu* MenuBar::addMenu(const QString& name, const QString& prompt, const QString& statusTip,
                        std::initializer_list<Item> items) {
    QMenu* menu = window_->menuBar()->addMenu(prompt);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setStatusTip(statusTip);
    actions_.insert(name, menu->menuAction());
    for (const Item& item : items)
        addItem(menu, item);
    return menu;
}

void MenuBar::addItem(QMenu* menu, const Item& item) {
    // Separators get no name and no entry in actions_, so action() cannot return one.
    if (item.name.isEmpty()) {
        menu->addSeparator();
        return;
    }
    QAction* action = menu->addAction(item.prompt);
    action->setObjectName(item.name);
    action->setStatusTip(item.statusTip);
    action->setData(item.argument);
    actions_.insert(item.name, action);
}

QAction* MenuBar::action(const QString& name) const {
    return actions_.value(name);
}

// Disabling the title is enough to keep the menu from opening by mouse or access key; the enabled
// state of the items inside is not touched.
void MenuBar::refresh() {
    const bool free = !context_.vars.mmodal;
    for (QMenu* menu : {mnuedit, mnureport, mnuutility})
        menu->menuAction()->setEnabled(free);
}

// The menu bar is used through the mouse, through Alt and its access keys, and through the
// keyboard once it has focus: the menus are brought up to date before it reacts. Alt with a key
// is seen wherever the focus is, before the shortcut it may trigger.
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // This event arrives before the shortcut is looked up. If a hunt form has just closed,
        // Alt+E therefore finds Edit enabled again. The watched object is not tested, as the key
        // goes to whichever widget has the focus.
        if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)
            refresh();
        break;
    case QEvent::Enter:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
        // These events come in for every widget of the program, so the ones not meant for the bar
        // are left alone.
        if (watched == window_->menuBar())
            refresh();
        break;
    default:
        break;
    }
    // The base class returns false, so the event still reaches its target; the filter only
    // watches.
    return QObject::eventFilter(watched, event);
}

} // namespace kelvara::ui
