/*
 * Times three reports in two ways: until the pages of the preview see a paint, and until the
 * report is written as a PDF. Each public function hands timeReport a callable that prepares the
 * data, gathers the named values and builds the report through reportOf. timeReport runs that
 * callable afresh for each of the two measurements, so both include the preparation and the
 * loading of the layout. It needs a running Qt application, since it shows a widget and drives the
 * event loop itself.
 */
#include "reportpreviews.h"
#include "paintseen.h"

#include "data/clock.h"
#include "data/database.h"
#include "print/layoutfile.h"
#include "print/pagepainter.h"
#include "print/report.h"
#include "reports/huntreportpreparation.h"
#include "reports/totalsmode.h"
#include "reports/totalsreport.h"
#include "reports/totalsscope.h"
#include "ui/base/reportpaper.h"
#include "ui/base/reportpreview.h"
#include "ui/reports/rowsetrows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stdexcept>

namespace kelvara::bench {

namespace {

using MakeReport = std::function<std::unique_ptr<print::Report>()>;

// Adds the two values that all three reports share and takes over the rows and values, so callers
// move or build theirs in the call.
std::unique_ptr<print::Report> reportOf(const QString& layout,
                                        std::shared_ptr<const print::ReportRows> rows,
                                        print::ReportValues values, const QString& title) {
    values.insert(QStringLiteral("mhuntername"), QStringLiteral("Hunter"));
    values.insert(QStringLiteral("mprintdate"), data::Clock::today());
    return std::make_unique<print::Report>(print::loadLayout(layout), std::move(rows),
                                           std::move(values), title);
}

std::unique_ptr<print::Report> huntReport(data::Database& db, reports::HuntReportKind kind) {
    reports::HuntReportRequest request;
    request.kind = kind;
    request.dates.option = 4;
    auto prepared = reports::prepareHuntReport(db, request, data::Clock::today(), nullptr, nullptr);
    print::ReportValues values{{"mheading", prepared.layout.mheading},
                               {"rheading2", prepared.rheading2},
                               {"rchoice", request.rchoice},
                               {"mejectgroup", false},
                               {"mchkdate", data::Clock::today()}};
    // Only the rows are moved out of prepared; its layout and heading are read in the same call,
    // in no fixed order, so they must stay intact.
    return reportOf(prepared.layout.layout,
                    std::make_shared<ui::RowSetRows>(std::move(prepared.rows)), std::move(values),
                    prepared.layout.mheading);
}

ReportTimes timeReport(const MakeReport& make) {
    ReportTimes times;
    QElapsedTimer timer;
    timer.start();
    {
        // The inner block destroys the preview before the report it was built on, and both before
        // the PDF timing starts.
        const auto report = make();
        ui::ReportPreview preview(*report);
        auto* scroll = preview.findChild<QScrollArea*>();
        if (!scroll || !scroll->widget())
            throw std::runtime_error("the preview shows no pages");
        PaintSeen painted;
        // Installed before show(), so that the first paint cannot slip past the filter.
        scroll->widget()->installEventFilter(&painted);
        preview.show();
        while (!painted.seen && timer.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        times.firstPage = timer.nsecsElapsed() / 1e6;
    }
    // Created before the timer restarts, so making the folder is not counted; it is removed when
    // the function returns.
    QTemporaryDir scratch;
    timer.restart();
    // A second report, so that nothing laid out for the preview shortens this time.
    const auto report = make();
    const print::PageModel& model =
        report->pages(QPageSize(ui::reportPaper()).size(QPageSize::Point));
    print::writePdf(model, scratch.filePath("report.pdf"), report->title());
    times.wholePdf = timer.nsecsElapsed() / 1e6;
    times.pages = model.pageCount();
    return times;
}

} // namespace

ReportTimes completedReport(data::Database& db) {
    return timeReport([&] { return huntReport(db, reports::HuntReportKind::Completed); });
}

ReportTimes killDetailReport(data::Database& db) {
    return timeReport([&] { return huntReport(db, reports::HuntReportKind::Kill); });
}

ReportTimes huntTotalsReport(data::Database& db) {
    return timeReport([&] {
        const reports::TotalsMode& mode = reports::totalsMode(1);
        auto prepared = reports::prepareHuntTotals(db, mode, {}, reports::TotalsDetail::Full);
        print::ReportValues values{{"rheading", prepared.rheading},
                                   {"rheading2", reports::totalsSelection(mode, {}, QString())},
                                   {"rword", mode.word},
                                   {"rrecords", mode.records}};
        return reportOf(prepared.layout, std::make_shared<print::TableRows>(*prepared.cursor),
                        std::move(values), prepared.rheading);
    });
}

} // namespace kelvara::bench
