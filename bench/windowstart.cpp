/*
 * Measures how long a program takes from its launch to a visibly drawn window, on an X server
 * started for the purpose. VirtualDisplay owns the Xvfb process and its display name;
 * timeFirstPaint connects a Watcher to that display, launches the program there and loops. Each
 * turn of the loop handles at most one X event, sends a key to the splash when one is due and
 * tests the watched window's pixels. The Watcher must be connected and given its title before the
 * launch, because it learns of windows only from the events of their mapping.
 */
#include "windowstart.h"

#include <QElapsedTimer>
#include <QFile>
#include <poll.h>
#include <stdexcept>
#include <xcb/xcb.h>

namespace kelvara::bench {

namespace {

constexpr int waitLimitMs = 60000;
constexpr std::uint8_t spaceKeycode = 65;
// A key press that comes while the splash is not yet waiting for one is lost, so they repeat.
constexpr qint64 keyEveryMs = 3;

// Reads the peak resident size that Linux keeps for the process: a line "VmHWM: 20480 kB" gives
// 20480 * 1024 = 20971520 bytes. The entry goes away with the process, so this has to run before
// the kill.
std::int64_t peakOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// One connection to the display that watches the top-level windows come and go.
class Watcher {
public:
    explicit Watcher(const QString& display) {
        connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to the virtual display " +
                                     display.toStdString());
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Asks for the map and unmap events of the root's direct children, which are the top-level
        // windows.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Watcher() { xcb_disconnect(connection_); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Handles what happened; waits up to a millisecond when nothing did.
    void poll() {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, 1);
            return;
        }
        // The top bit marks events sent by another client; without it 0x93 reads as 0x13, a map
        // notification.
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY)
            mapped(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        else if (type == XCB_UNMAP_NOTIFY &&
                 reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == splash_)
            splash_ = 0;
        free(event);
    }

    void watchFor(const QString& title) { title_ = title; }
    // Reads one row of pixels at half height, row 255 of a window 510 high, and takes the window
    // as painted once a byte is not zero. This relies on the black root that -br asks for.
    bool painted() {
        if (!window_)
            return false;
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0,
                                          std::int16_t(height_ / 2), width_, 1, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply)
            return false;
        const std::uint8_t* pixels = xcb_get_image_data(reply);
        bool lit = false;
        for (int i = 0; i < xcb_get_image_data_length(reply) && !lit; ++i)
            lit = pixels[i] != 0;
        free(reply);
        return lit;
    }
    void pressKeyOnSplash() {
        if (!splash_)
            return;
        xcb_key_press_event_t key{};
        key.response_type = XCB_KEY_PRESS;
        key.detail = spaceKeycode;
        key.time = XCB_CURRENT_TIME;
        key.root = root_;
        key.event = splash_;
        key.same_screen = 1;
        xcb_send_event(connection_, 0, splash_, XCB_EVENT_MASK_KEY_PRESS,
                       reinterpret_cast<const char*>(&key));
        key.response_type = XCB_KEY_RELEASE;
        xcb_send_event(connection_, 0, splash_, XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&key));
        xcb_flush(connection_);
    }

private:
    QString titleOf(xcb_window_t window) {
        // The length counts 32-bit units, so at most 1024 bytes of the title are read.
        const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        if (!reply)
            return {};
        const QString title =
            QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        free(reply);
        return title;
    }

    // The first window mapped is the splash, unless it is the one watched for.
    void mapped(xcb_window_t window) {
        // Noted before the title is compared, so a later window can never become the splash, even
        // when the first was the watched one.
        const bool first = !anyMapped_;
        anyMapped_ = true;
        if (titleOf(window) != title_) {
            if (first)
                splash_ = window;
            return;
        }
        const auto cookie = xcb_get_geometry(connection_, window);
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection_, cookie, nullptr);
        if (!geometry)
            return;
        window_ = window;
        width_ = geometry->width;
        height_ = geometry->height;
        free(geometry);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QString title_;
    // Zero means no such window; X never gives that id to one.
    xcb_window_t window_ = 0;
    xcb_window_t splash_ = 0;
    bool anyMapped_ = false;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
};

// The first display number from 90 on that no X server uses (nor left its lock behind); the
// machine may run other virtual displays beside the bench.
int freeDisplay() {
    // Either file marks a number as taken: with /tmp/.X90-lock present the search goes on to 91.
    for (int number = 90; number < 200; ++number)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return number;
    throw std::runtime_error("no free X display number");
}

} // namespace

VirtualDisplay::VirtualDisplay() {
    name_ = QStringLiteral(":%1").arg(freeDisplay());
    // -displayfd 1 makes the server write its number to standard output, which the loop below
    // waits for; -noreset keeps it from resetting when its last client leaves between two timings.
    server_.start(QStringLiteral("Xvfb"), {name_, "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                           "-br", "-noreset", "-nolisten", "tcp"});
    if (!server_.waitForStarted())
        throw std::runtime_error("Xvfb did not start");
    // It writes the display's number once it takes connections.
    while (!server_.canReadLine())
        if (!server_.waitForReadyRead(10000))
            throw std::runtime_error("Xvfb did not start");
}

VirtualDisplay::~VirtualDisplay() {
    // A termination request, not a kill, lets the server remove its lock file and socket, which
    // freeDisplay() looks for.
    server_.terminate();
    server_.waitForFinished();
}

WindowStart timeFirstPaint(const VirtualDisplay& display, const QString& program,
                           const QStringList& arguments, const QString& title) {
    Watcher watcher(display.name());
    watcher.watchFor(title);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    WindowStart start;
    // Makes the first check pass at once: 0 - (-3) >= 3.
    qint64 keyAt = -keyEveryMs;
    while (timer.elapsed() < waitLimitMs) {
        watcher.poll();
        if (timer.elapsed() - keyAt >= keyEveryMs) {
            watcher.pressKeyOnSplash();
            keyAt = timer.elapsed();
        }
        if (watcher.painted()) {
            // The time is taken first, so that reading /proc is not counted in it.
            start.ms = timer.nsecsElapsed() / 1e6;
            start.peakBytes = peakOf(process.processId());
            break;
        }
    }
    // Ended and reaped whether it painted or not, so the throw below leaves no program running on
    // the display.
    process.kill();
    process.waitForFinished();
    if (start.ms == 0)
        throw std::runtime_error(
            QStringLiteral("%1 showed no window \"%2\"").arg(program, title).toStdString());
    return start;
}

} // namespace kelvara::bench
