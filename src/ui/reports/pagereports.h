#pragma once

#include "reports/huntreportkind.h"
#include "reports/reportscope.h"

class QWidget;

namespace kelvara::ui {

struct AppContext;

// Opens the hunt report windows: the report of a main-window page (1 planned ... 5 completed)
// and, for the totals report, a hunt report with a scope.
class PageReports {
public:
    // owner: the application window, parent of the report windows.
    explicit PageReports(QWidget* owner) : owner_(owner) {}

    // The report window of a page (1 planned, 2 active, 3 kill, 4 sighting, 5 completed hunts
    // report), opened for all hunts with no reference key, name, group or list label. The report
    // window disables and enables the main window itself.
    void openPageReport(AppContext& context, int page);
    void openHuntReport(AppContext& context, reports::HuntReportKind kind,
                        const reports::ReportScope& scope);

    // The report of a page; pages out of 1 to 5 give the planned report.
    static reports::HuntReportKind kindOfPage(int page);

private:
    QWidget* owner_;
};

} // namespace kelvara::ui
