/*
 * Passes a list's request for a report on to the window class that shows it, asking parent() at
 * the moment of the call which window it should open over.
 */
#include "ui/reports/listreports.h"

#include "ui/reports/plainlistreportwindow.h"
#include "ui/reports/totalsreportwindow.h"

#include <QApplication>

namespace kelvara::ui {

// activeModalWidget() is null when no modal window is open, and owner_ then takes its place.
QWidget* ListReports::parent() const {
    QWidget* front = QApplication::activeModalWidget();
    return front ? front : owner_;
}

void ListReports::openTotalsReport(AppContext& context, int mode, const QString& rkey,
                                   const QString& name, const QString& id) {
    TotalsReportWindow::run(context, mode, rkey, name, id, parent());
}

void ListReports::openNotesReport(AppContext& context) {
    PlainListReportWindow::run(context, reports::PlainList::Notes, parent());
}

void ListReports::openGearReport(AppContext& context) {
    PlainListReportWindow::run(context, reports::PlainList::Gear, parent());
}

} // namespace kelvara::ui
