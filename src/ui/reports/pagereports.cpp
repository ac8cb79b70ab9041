/*
 * Turns a page number into a report kind and runs the report window over owner_. Both open methods
 * end in the same modal run, so they return after the window has closed.
 */
#include "ui/reports/pagereports.h"

#include "ui/reports/huntreportwindow.h"

namespace kelvara::ui {

// Page 1 has no case of its own: it reaches Planned by the default, as 0 or 6 would.
reports::HuntReportKind PageReports::kindOfPage(int page) {
    switch (page) {
    case 2:
        return reports::HuntReportKind::Active;
    case 3:
        return reports::HuntReportKind::Kill;
    case 4:
        return reports::HuntReportKind::Sighting;
    case 5:
        return reports::HuntReportKind::Completed;
    default:
        return reports::HuntReportKind::Planned;
    }
}

void PageReports::openPageReport(AppContext& context, int page) {
    openHuntReport(context, kindOfPage(page), {});
}

void PageReports::openHuntReport(AppContext& context, reports::HuntReportKind kind,
                                 const reports::ReportScope& scope) {
    HuntReportWindow::run(context, kind, scope, owner_);
}

} // namespace kelvara::ui
