#pragma once

#include "ui/lists/listmembers.h"

#include "ui/base/mainwindowlock.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace kelvara::store {
class Table;
}

namespace kelvara::ui {

struct AppContext;
class ListGrid;
class ListModel;

// The list window of one reference list (locations, styles, weapons, ammo, calls, animals,
// gearlist, notes), configured by its member: the records in a read-only grid, arranged by group
// or name (notes also by date) as last chosen, the editor on Enter or a double-click, the create
// button, "Print Report" and, for locations, "Google Earth". The main window is disabled while it
// is open. Closing stores the arrangement in msort and pref (not for the gear list, which opens
// in creation order and opens and closes its table itself).
class ListWindow : public QDialog {
    Q_OBJECT
public:
    // Throws StoreError when the gear list's table cannot be opened.
    ListWindow(AppContext& context, ListKind kind, QWidget* parent = nullptr);
    ~ListWindow() override;

    // Opens the list modally and returns when it has closed; a table that cannot be opened is
    // named in a message. The menu's argument is accepted and not used.
    static void open(AppContext& context, ListKind kind, int argument = 0,
                     QWidget* parent = nullptr);

    void enableit(bool on);
    // Applies order n, keeping the current record current (else the first) and in view.
    void changesort(int order);
    int sort() const { return sort_; }

protected:
    void done(int result) override;

private:
    void buildControls();
    QGroupBox* buildArrangeGroup();
    store::Table& table() const;
    int checkedOrder() const;
    void showCurrent();
    void rowChosen(int row);
    void rearrangeAfterChild(int previousRecno);
    void editRecord();
    void createRecord();
    void printReport();
    void googleEarth();
    void saveCsv();
    void storeSort();
    void notice(const QString& text);

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    const ListMember& member_;
    int sort_;
    ListModel* model_;
    ListGrid* grid1;
    QButtonGroup* options_;
    QGroupBox* opgsort;
    QPushButton* cmdnew;
    QPushButton* cmdprint;
    QPushButton* cmdgoogle = nullptr;
    QPushButton* cmdcsv = nullptr;
    QPushButton* cmdclose = nullptr;
};

} // namespace kelvara::ui
