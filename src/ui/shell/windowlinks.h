#pragma once

#include "ui/gps/mapforms.h"
#include "ui/hunts/huntforms.h"
#include "ui/reports/pagereports.h"

#include <functional>

class QWidget;

namespace kelvara::ui {

struct AppContext;
class MainWindow;
class MenuBar;

// Connects every menu item to what it does: the windows it opens and the commands it runs, in one
// place. It also supplies the hunt forms to the main window and the hunt check, and the record
// windows to the map.
class WindowLinks : public HuntForms, public MapForms {
public:
    // owner: the application window, parent of every window opened from here.
    WindowLinks(AppContext& context, MenuBar& menu, QWidget* owner);
    ~WindowLinks() override;
    WindowLinks(const WindowLinks&) = delete;
    WindowLinks& operator=(const WindowLinks&) = delete;

    void attach(MainWindow& frmmain);
    void openHuntEntry(AppContext& context) override;
    void openHuntCheck(AppContext& context) override;
    void openPinRecord(AppContext& context, const gps::MapPin& pin, QWidget* parent) override;

private:
    void on(MenuBar& menu, const char* item, std::function<void()> run);
    void linkFileMenu(MenuBar& menu);
    void linkEditMenu(MenuBar& menu);
    void linkReportMenu(MenuBar& menu);
    void linkUtilityMenu(MenuBar& menu);
    void linkHelpMenu(MenuBar& menu);

    AppContext& context_;
    QWidget* owner_;
    MainWindow* frmmain_ = nullptr;
    PageReports pageReports_;
};

} // namespace kelvara::ui
