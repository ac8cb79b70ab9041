#pragma once

#include "reports/huntreportkind.h"
#include "reports/reportscope.h"
#include "ui/journal/mainwindowhooks.h"

class QWidget;

namespace kelvara::ui {

// Opens the hunt report windows: the report of a main-window page (1 planned ... 5 completed)
// and, for the totals report, a hunt report with a scope.
class PageReports : public ReportWindows {
public:
    // owner: the application window, parent of the report windows.
    explicit PageReports(QWidget* owner) : owner_(owner) {}

    void openPageReport(AppContext& context, int page) override;
    void openHuntReport(AppContext& context, reports::HuntReportKind kind,
                        const reports::ReportScope& scope);

    // The report of a page; pages out of 1 to 5 give the planned report.
    static reports::HuntReportKind kindOfPage(int page);

private:
    QWidget* owner_;
};

} // namespace kelvara::ui
