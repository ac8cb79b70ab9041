#pragma once

#include "journal/huntdetails.h"
#include "journal/pagerowset.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace kelvara::journal {
class PageList;
}

namespace kelvara::ui {

class PageGrid;
class PageGridModel;

// One page of the main window (objectName "page1" to "page5"): the grid over the page's list,
// the read-only details box and the three call labels.
class MainWindowPage : public QWidget {
    Q_OBJECT
public:
    MainWindowPage(int page, QWidget* parent = nullptr);

    int page() const { return page_; }
    journal::PageList& list();
    PageGrid* grid() const { return grid1; }

    // Replaces the rows and selects the row with this key, else the first row.
    void assign(journal::PageRowSet rows, const QString& selectKey);
    // Takes the current row out of the list; the list is then on no row.
    void removeCurrentRow();
    // Fills the detail panel; blank without a hunt.
    void showDetails(const std::optional<journal::HuntDetails>& details);
    // Over an empty grid, a line telling a new user what to do first, while the journal holds
    // no hunt at all.
    void showEmptyJournal(bool empty);

signals:
    // The user moved to another row.
    void rowMoved();
    void openRequested();
    void deleteRequested();

private:
    void showCurrentRow();
    void fitGameColumn();

    int page_;
    PageGridModel* model_;
    PageGrid* grid1;
    QPlainTextEdit* edtdetails;
    QLabel* lblcall1;
    QLabel* lblcall2;
    QLabel* lblcall3;
    QLabel* lblempty;
    bool moving_ = false; // the page itself moves the grid: no rowMoved
};

} // namespace kelvara::ui
