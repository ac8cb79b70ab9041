/*
 * Times three waits in the Hunt Patterns window: its first chart, the chart after another game is
 * chosen, and the solunar chart. A driver object catches the window as it shows, and a timer
 * running in the window's own event loop moves the driver from stage to stage. A stage ends when
 * the watched chart has been painted and the X server has caught up. Every run starts with a plain
 * pass over the hunts, and the figures are set against these passes run by run.
 */
#include "patternswindow.h"
#include "paintseen.h"
#include "windowstart.h"

#include "figures.h"
#include "floors.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "ui/base/appcontext.h"
#include "ui/reports/huntpatternswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <xcb/xcb.h>

namespace kelvara::bench {

namespace {

// In milliseconds, so ten minutes, counted anew for each stage because the timer restarts.
constexpr qint64 longestWait = 600000;

// Waits until the X server has done every request this process sent it, the pictures of the
// windows among them: then they are on the screen.
void syncWithServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    // The server handles a connection's requests in order, so the reply to this small one comes
    // after all that was sent before it. The caller owns the reply and has to free it.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

struct WindowTimes {
    double open = 0;
    double redraw = 0;
    double solunar = 0; // the solunar chart's tab first shown
};

// Drives the Hunt Patterns window from inside its own event loop, as the hunter would: waits for
// the window's first chart on the screen, chooses a game, waits for the chart again,
// shows the solunar tab, waits for its chart, and closes the window.
class WindowDriver : public QObject {
public:
    WindowDriver() {
        // The window is made inside run(), out of the driver's reach, so the filter sits on the
        // application to see its Show event.
        qApp->installEventFilter(this);
        poll_.setTimerType(Qt::PreciseTimer);
        poll_.setInterval(1);
        connect(&poll_, &QTimer::timeout, this, &WindowDriver::step);
    }

    WindowTimes time(ui::AppContext& context) {
        // The poll has to run before the window opens, since step() is called from the event loop
        // that run() keeps going until the window closes.
        poll_.start();
        timer_.start();
        ui::HuntPatternsWindow::run(context, nullptr);
        poll_.stop();
        if (stage_ != Done)
            throw std::runtime_error(failure_.empty() ? "the Hunt Patterns window did not open"
                                                      : failure_);
        return times_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first such window is taken; later Show events leave the watch alone.
        if (event->type() == QEvent::Show && !window_ &&
            watched->objectName() == QStringLiteral("huntpatterns"))
            if (auto* window = qobject_cast<ui::HuntPatternsWindow*>(watched)) {
                window_ = window;
                watchChart(int(window->shownChart()));
            }
        return false;
    }

private:
    enum Stage { Opening, Redrawing, ShowingSolunar, Done };

    QGraphicsView* chartView(int tab) const {
        auto* tabs = window_->findChild<QTabWidget*>(QStringLiteral("tabcharts"));
        return tabs ? tabs->widget(tab)->findChild<QGraphicsView*>() : nullptr;
    }

    void watchChart(int tab) {
        painted_.seen = false;
        // Paint events of a graphics view go to its viewport, so the filter belongs there. Without
        // a view nothing is ever seen, and the stage ends at longestWait.
        if (QGraphicsView* view = chartView(tab))
            view->viewport()->installEventFilter(&painted_);
    }

    void fail(const char* why) {
        // The reason is kept and thrown by time() after run() has returned, so no exception passes
        // through Qt's event loop.
        failure_ = why;
        poll_.stop();
        if (window_)
            window_->reject();
    }

    void step() {
        if (timer_.elapsed() > longestWait)
            return fail("the Hunt Patterns chart was never painted");
        if (!window_ || !painted_.seen)
            return;
        // The clock is read after the sync, so each figure includes the server's share of the
        // work.
        syncWithServer();
        const double ms = timer_.nsecsElapsed() / 1e6;
        switch (stage_) {
        case Opening: {
            times_.open = ms;
            auto* game = window_->findChild<QComboBox*>(QStringLiteral("cbogame"));
            if (!game || game->count() < 2)
                return fail("the Hunt Patterns window has no game to choose");
            // Flag, stage and timer are set before the choice, so that work done inside
            // setCurrentIndex is timed and a paint during it counts.
            painted_.seen = false;
            stage_ = Redrawing;
            timer_.restart();
            // A game the generated journal holds records of, so the redraw has bars to draw.
            const int withRecords = game->findText(QStringLiteral("Game 1"));
            // findText gives -1 when the game is missing, and then entry 1 is chosen; a game found
            // at 4 is chosen as 4.
            game->setCurrentIndex(withRecords > 0 ? withRecords : 1);
            return;
        }
        case Redrawing: {
            times_.redraw = ms;
            // The tab makes its chart as it shows, and paints it once back in the event loop.
            const int solunar = int(reports::PatternChart::Solunar);
            stage_ = ShowingSolunar;
            timer_.restart();
            window_->findChild<QTabWidget*>(QStringLiteral("tabcharts"))->setCurrentIndex(solunar);
            // Watched only after the switch, as the chart's view may not exist before it.
            watchChart(solunar);
            return;
        }
        case ShowingSolunar:
            times_.solunar = ms;
            stage_ = Done;
            poll_.stop();
            window_->reject();
            return;
        case Done:
            return;
        }
    }

    QTimer poll_;
    QElapsedTimer timer_;
    // Becomes null by itself if the window is destroyed, so step() and fail() never touch a dead
    // window.
    QPointer<ui::HuntPatternsWindow> window_;
    PaintSeen painted_;
    Stage stage_ = Opening;
    WindowTimes times_;
    std::string failure_;
};

// The median of the runs' ratios to their own floor, and their spread.
void addRatioFigure(const char* name, const std::vector<double>& times,
                    const std::vector<double>& floors) {
    // Times of 10, 30 and 20 ms over floors of 10, 10 and 5 give ratios 1, 3 and 4, so a median of
    // 3, while the medians 20 and 10 alone would give 2.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < times.size(); ++i)
        ratios.push_back(times[i] / floors[i]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    figures().add(name, medianOf(times), "plain pass", medianOf(floors));
    std::printf("  (%s, each run to its own plain pass: median %.2fx, %.2fx to %.2fx over %zu "
                "runs)\n",
                name, medianOf(ratios), *low, *high, ratios.size());
}

} // namespace

bool onXDisplay() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

int rerunOnVirtualDisplay(const QStringList& arguments) {
    // Has to outlive the child process, which draws on it.
    const VirtualDisplay display;
    QProcess bench;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    // Replaces any platform inherited from this process, such as offscreen, so that onXDisplay()
    // holds in the child and it does not start another.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    bench.setProcessEnvironment(environment);
    bench.setProcessChannelMode(QProcess::ForwardedChannels);
    bench.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits without a limit. A failed start or a crash throws, while an ordinary non-zero exit
    // code is passed on.
    if (!bench.waitForFinished(-1) || bench.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("the bench on the virtual display did not finish");
    return bench.exitCode();
}

void benchmarkPatternsWindow(data::Database& db, int runs) {
    if (!onXDisplay())
        throw std::runtime_error("Hunt Patterns is timed on an X display only");
    data::AppVars vars;
    const data::Settings settings(db.home().path());
    ui::AppContext context{db, vars, settings, nullptr};
    std::vector<double> floors, opened, redrawn, solunar;
    for (int run = 0; run < runs; ++run) {
        floors.push_back(plainPass(db));
        // A new driver for each run starts again at Opening with no window, and the old one's
        // filter goes with it.
        WindowDriver driver;
        const WindowTimes times = driver.time(context);
        opened.push_back(times.open);
        redrawn.push_back(times.redraw);
        solunar.push_back(times.solunar);
    }
    const auto [lowFloor, highFloor] = std::minmax_element(floors.begin(), floors.end());
    std::printf("  (plain pass over %zu runs: %.1f to %.1f ms)\n", floors.size(), *lowFloor,
                *highFloor);
    // Entry i of each list comes from the same run as floor i, which the ratios rely on.
    addRatioFigure("Hunt Patterns opened, chart on the screen", opened, floors);
    addRatioFigure("Hunt Patterns redrawn for a game chosen", redrawn, floors);
    addRatioFigure("Hunt Patterns solunar chart first shown", solunar, floors);
}

} // namespace kelvara::bench
