#pragma once

#include "journal/deletedrecords.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kelvara::ui {

struct AppContext;

// The Deleted Records window: one page per table listing the records marked as deleted, which
// stay in the files until the next Rebuild Index Files, with each page's count in its tab; Recall
// brings back the chosen records of the page shown. The main window is disabled while it is open
// and shows the recalled hunts when it is enabled again.
class DeletedRecordsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeletedRecordsWindow(AppContext& context, QWidget* parent = nullptr);
    ~DeletedRecordsWindow() override;

    // Opens the window modally and returns when it has closed; parent: the application window.
    static void run(AppContext& context, QWidget* parent);

    void enableit(bool on);

protected:
    void done(int result) override;

private:
    // One page: its table, the listed records and the grid that shows them.
    struct Page {
        const journal::RecallableTable* table;
        QList<journal::DeletedRecord> records;
        QTreeWidget* grid;
    };

    QTreeWidget* makeGrid(const journal::RecallableTable& table);
    void load();
    void fill(Page& page);
    Page& shownPage();
    QList<journal::DeletedRecord> chosen() const;
    void refresh();
    void recallChosen();
    bool confirmClashes(const Page& page, const QList<journal::DeletedRecord>& records);

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    QList<Page> pages_;
    QTabWidget* pgftables = nullptr;
    QLabel* lblcount = nullptr;
    QPushButton* cmdrecall = nullptr;
    QPushButton* cmdclose = nullptr;
};

} // namespace kelvara::ui
