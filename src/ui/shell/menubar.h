#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <initializer_list>

class QAction;
class QMainWindow;
class QMenu;

namespace kelvara::ui {

struct AppContext;

// The program's menu bar: the File, Edit, Report, Utility and Help menus with their items, access
// keys, separators and status-bar messages, installed into the application window's menu bar.
// Edit, Report and Utility cannot be opened while a hunt form is open (mmodal); their state is
// brought up to date each time the menu bar is used, and by refresh().
//
// Every menu and item is a QAction named after it ("mnuedit", "mnulocations", ...). The menu bar
// only builds them; WindowLinks connects each item to what it does. An item's data() holds the
// argument of its window (the list's order for weapons, ammo and calls; the totals report's
// mode).
class MenuBar : public QObject {
    Q_OBJECT
public:
    MenuBar(AppContext& context, QMainWindow* window);

    // Enables Edit, Report and Utility exactly when no hunt form is open.
    void refresh();

    // The menu or item of that name ("mnufile", "mnuclose", ...); nullptr when there is none.
    QAction* action(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item;
    QMenu* addMenu(const QString& name, const QString& prompt, const QString& statusTip,
                   std::initializer_list<Item> items);
    void addItem(QMenu* menu, const Item& item);

    AppContext& context_;
    QMainWindow* window_;
    QHash<QString, QAction*> actions_;
    QMenu* mnuedit;
    QMenu* mnureport;
    QMenu* mnuutility;
};

} // namespace kelvara::ui
