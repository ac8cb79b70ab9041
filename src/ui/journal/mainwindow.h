#pragma once

#include "journal/huntstatus.h"
#include "journal/pagequery.h"
#include "journal/seasonfilter.h"
#include "ui/base/mainwindowbase.h"

#include <array>

class QPushButton;

namespace kelvara::journal {
class PageList;
}

namespace kelvara::ui {

struct AppContext;
class MainWindowPage;
class HuntForms;
class PageFrame;

// The main window (frmmain): the journal as five pages, one per hunt status, each with its list
// and the detail panel of the selected hunt, and the buttons to start a hunt, print the page's
// report and set the season dates. A plain widget of fixed size; the application window shows it
// in a sub-window with a half-height title bar and no control box.
//
// Start-up opens the tables before creating it. The constructor empties mbdate and medate, sets
// mquit false, builds all five pages (Active shown) and sets the caption.
class MainWindow : public MainWindowBase {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Enables or disables the buttons and the window. Enabling rebuilds the shown page, since
    // the tables may have been closed and opened again meanwhile; the page keeps the season
    // dates of its last build until it is activated again.
    void enableit(bool on) override;
    // Fills the detail panel of a page from its list's current row and positions hunts on it.
    void refreshinfo(int page);
    // Builds a page's list again and restores its remembered row.
    void rebuild(int page);
    // Sets the caption from mhuntername.
    void refreshCaption();

    int shownPage() const;
    // The status of the hunts the shown page lists.
    journal::HuntStatus shownStatus() const;
    // Shows a page; a page that was not shown is activated (rebuilt).
    void showPage(int page);
    // A page's list, on the row the page shows (the hunt forms move the remembered keys by it).
    // A page not built yet (only the shown one is, before the first paint) is built now.
    journal::PageList& pageList(int page);

    void setHuntForms(HuntForms* forms) { huntForms_ = forms; }

signals:
    // A hunt form has closed (or opened): the menu bar is to be brought up to date.
    void menuNeedsRefresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainWindowPage* pageWidget(int page) const;
    // Builds the page's list; with details, also its detail panel (see refreshinfo).
    void fill(int page, const journal::SeasonDates& season, bool withDetails = true,
              journal::PassedRecords passed = journal::PassedRecords::Release);
    // Lets the hunts records the first build kept mapped leave memory.
    void releaseKeptRecords();
    void activated(int page);
    void refreshWindow();
    void setControlsEnabled(bool on);
    void rowMoved(int page);
    void openHunt(int page);
    void deleteHunt(int page);
    void startNewHunt();
    void printReport();
    void setSeasonDates();
    void reportStoreError(const QString& message);

    AppContext& context_;
    // The five pages as tabs (objectName pageframe1).
    PageFrame* pagetabs;
    std::array<MainWindowPage*, 6> pages_{};
    // The season dates each page was last built with, and whether it was built at all.
    std::array<journal::SeasonDates, 6> builtSeason_{};
    std::array<bool, 6> built_{};
    QPushButton* cmdtrapset;
    QPushButton* cmdprint;
    QPushButton* cmddates;
    HuntForms* huntForms_ = nullptr;
    // The first build keeps the hunts records it read mapped until the window has painted.
    bool keptRecords_ = false;
};

} // namespace kelvara::ui
