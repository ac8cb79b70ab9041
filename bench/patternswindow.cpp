#include "patternswindow.h"
#include "paintseen.h"

#include "figures.h"
#include "floors.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "reports/patternsource.h"
#include "ui/base/appcontext.h"
#include "ui/reports/huntpatternswindow.h"
#include "ui/reports/reportfeedback.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kelvara::bench {

namespace {

constexpr qint64 longestWait = 600000;

void waitForPaint(const PaintSeen& painted, const QElapsedTimer& timer) {
    while (!painted.seen && timer.elapsed() < longestWait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!painted.seen)
        throw std::runtime_error("the Hunt Patterns chart was never painted");
}

struct WindowTimes {
    double read = 0; // the part of open spent reading the tables
    double open = 0;
    double redraw = 0;
    double solunar = 0; // the solunar chart's tab first shown
};

// Opens the window as the Report menu does (the tables read under the progress window), waits
// for its chart to be painted, then chooses the first game and waits for the chart again.
WindowTimes timeWindow(ui::AppContext& context) {
    WindowTimes times;
    QElapsedTimer timer;
    timer.start();
    reports::PatternSource source;
    {
        ui::ReportProgressWindow progress(QStringLiteral("Hunt Patterns"), nullptr);
        source = reports::readPatternSource(context.db, &progress);
    }
    times.read = timer.nsecsElapsed() / 1e6;
    ui::HuntPatternsWindow window(context, std::move(source));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabcharts"));
    auto* chart = tabs ? tabs->currentWidget()->findChild<QGraphicsView*>() : nullptr;
    auto* game = window.findChild<QComboBox*>(QStringLiteral("cbogame"));
    if (!chart || !game || game->count() < 2)
        throw std::runtime_error("the Hunt Patterns window has no chart or no game to choose");
    PaintSeen painted;
    chart->viewport()->installEventFilter(&painted);
    window.show();
    waitForPaint(painted, timer);
    times.open = timer.nsecsElapsed() / 1e6;
    painted.seen = false;
    timer.restart();
    game->setCurrentIndex(1);
    waitForPaint(painted, timer);
    times.redraw = timer.nsecsElapsed() / 1e6;
    auto* solunar = tabs->widget(int(reports::PatternChart::Solunar))->findChild<QGraphicsView*>();
    PaintSeen solunarPainted;
    solunar->viewport()->installEventFilter(&solunarPainted);
    timer.restart();
    tabs->setCurrentIndex(int(reports::PatternChart::Solunar));
    waitForPaint(solunarPainted, timer);
    times.solunar = timer.nsecsElapsed() / 1e6;
    return times;
}

void printSpread(const char* what, const std::vector<double>& times) {
    const auto [low, high] = std::minmax_element(times.begin(), times.end());
    std::printf("  (%s over %zu runs: %.1f to %.1f ms)\n", what, times.size(), *low, *high);
}

} // namespace

void benchmarkPatternsWindow(data::Database& db, int runs) {
    data::AppVars vars;
    const data::Settings settings(db.home().path());
    ui::AppContext context{db, vars, settings, nullptr};
    std::vector<double> floors, read, opened, redrawn, solunar;
    for (int run = 0; run < runs; ++run) {
        floors.push_back(plainPass(db));
        const WindowTimes times = timeWindow(context);
        read.push_back(times.read);
        opened.push_back(times.open);
        redrawn.push_back(times.redraw);
        solunar.push_back(times.solunar);
    }
    const double floor = medianOf(floors);
    figures().add("Hunt Patterns opened, chart painted", medianOf(opened), "plain pass", floor);
    figures().add("Hunt Patterns redrawn for a game chosen", medianOf(redrawn), "plain pass",
                  floor);
    figures().add("Hunt Patterns opening: the tables read", medianOf(read), "plain pass", floor);
    figures().add("Hunt Patterns solunar chart first shown", medianOf(solunar), "plain pass",
                  floor);
    printSpread("plain pass", floors);
    printSpread("Hunt Patterns opened", opened);
    printSpread("Hunt Patterns redrawn", redrawn);
    printSpread("Hunt Patterns solunar chart first shown", solunar);
    // On a busy machine the floor moves from run to run: each run's own ratio shows how far.
    std::vector<double> ratios;
    for (std::size_t run = 0; run < solunar.size(); ++run)
        ratios.push_back(solunar[run] / floors[run]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  (solunar chart / plain pass of the same run: median %.2fx, %.2fx to %.2fx)\n",
                medianOf(ratios), *low, *high);
}

} // namespace kelvara::bench
