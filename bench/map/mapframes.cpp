// Frames per second of the map window's view with 10,000 pins while it pans and zooms, next to
// the floor of 30 frames per second. Every frame is painted to the screen before the next
// starts (QWidget::repaint), so the figure is what the hunter sees.
//
//   kelvara-bench-map [--pins N] [--frames N]

#include "gps/mappin.h"
#include "gps/mapviewport.h"
#include "ui/gps/mapview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>

using namespace kelvara;

namespace {

// Pins spread over a few hundred kilometres, as a journal of many seasons in one region is.
std::vector<gps::MapPin> spreadPins(int count) {
    QRandomGenerator random(25);
    std::vector<gps::MapPin> pins(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        gps::MapPin& pin = pins[std::size_t(i)];
        pin.kind = gps::MapPinKind(i % 3);
        pin.fix = {42.5 + random.generateDouble() * 4.5, -92.5 + random.generateDouble() * 6};
    }
    return pins;
}

int option(const QCommandLineParser& parser, const QString& name, int fallback) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"pins", "Number of pins.", "N", "10000"});
    parser.addOption({"frames", "Number of frames.", "N", "600"});
    parser.process(app);
    const int pins = option(parser, "pins", 10000);
    const int frames = option(parser, "frames", 600);

    ui::MapView view;
    view.resize(1200, 800);
    view.setPins(spreadPins(pins));
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::fprintf(stderr, "kelvara-bench-map: the view was never shown\n");
        return 1;
    }
    view.fitPins();
    const QPointF middle(600, 400);
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < frames; ++frame) {
        // Pan for 40 frames, then zoom one level in or out, about the middle.
        if (frame % 40 == 39) {
            gps::MapViewport viewport = view.viewport();
            viewport.zoomAt(viewport.zoom() + ((frame / 40) % 4 < 2 ? 1 : -1), middle);
            view.setViewport(viewport);
        } else {
            gps::MapViewport viewport = view.viewport();
            viewport.panBy({frame % 80 < 40 ? 9.0 : -9.0, 3});
            view.setViewport(viewport);
        }
        view.repaint();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double fps = frames / seconds;
    const double floor = 30;
    std::printf("map pan and zoom, %d pins, %d frames on %s: %.1f frames/s; floor %.0f frames/s; "
                "ratio %.2f\n",
                pins, frames, qPrintable(QGuiApplication::platformName()), fps, floor, fps / floor);
    return 0;
}
