#pragma once

#include "ui/journal/mainwindowhooks.h"
#include "ui/reports/pagereports.h"

class QWidget;

namespace kelvara::ui {

struct AppContext;
class MainWindow;
class MenuBar;

// Connects the menu's bars and the main window's buttons to the windows they open. Bars whose
// windows do not exist yet stay unconnected and do nothing.
class WindowLinks : public SeasonDatesOpener, public HuntForms {
public:
    // owner: the application window, parent of every window opened from here.
    WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner);

    void attach(MainWindow& frmmain);
    void openSeasonDates(AppContext& context) override;
    void openHuntEntry(AppContext& context) override;
    void openHuntCheck(AppContext& context) override;

private:
    void linkLists(MenuBar& menu);
    void linkReports(MenuBar& menu);

    AppContext& context_;
    QWidget* owner_;
    MainWindow* frmmain_ = nullptr;
    PageReports pageReports_;
};

} // namespace kelvara::ui
