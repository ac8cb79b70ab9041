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

// The program's menu bar: the File, Edit, Report, Utility and Help pads with their bars, access
// keys, separators and status-bar messages, installed into the application window's menu bar.
// Edit, Report and Utility cannot be opened while a hunt form is open (mmodal); their state is
// brought up to date each time the menu bar is used, and by refresh().
//
// Every bar is a QAction named after it ("mnulocations", "mnulocationtotals", ...). The bars of
// the list, report, totals and delete hunts windows carry no action of their own: the windows
// connect to their triggered() signal. Their data() holds the window's argument (the list's
// order for weapons, ammo and calls; the totals report's mode).
class MenuBar : public QObject {
    Q_OBJECT
public:
    MenuBar(AppContext& context, QMainWindow* window);

    // Enables Edit, Report and Utility exactly when no hunt form is open.
    void refresh();

    // The bar or pad of that name ("mnufile", "mnuclose", ...); nullptr when there is none.
    QAction* action(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bar;
    QMenu* addPad(const QString& name, const QString& prompt, const QString& statusTip,
                  std::initializer_list<Bar> bars);
    void addBar(QMenu* pad, const Bar& bar);

    void closeProgram();
    void backUpJournal();
    void restoreJournal();
    void exportGpsFile();
    void importGpsFile();
    void preferences();
    void rebuildIndexFiles();
    void usersManual();
    void website();
    void emailTechSupport();
    void messageBoard();
    void about();

    AppContext& context_;
    QMainWindow* window_;
    QHash<QString, QAction*> actions_;
    QMenu* mnuedit;
    QMenu* mnureport;
    QMenu* mnuutility;
};

} // namespace kelvara::ui
