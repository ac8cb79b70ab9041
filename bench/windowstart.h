#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kelvara::bench {

// A virtual X display (Xvfb, black root) for the programs the bench starts; it ends with the
// object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    QString name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

struct WindowStart {
    double ms = 0;              // from process start to the first paint of the window
    std::int64_t peakBytes = 0; // the program's peak resident memory by then
};

// Starts a program on the display and times it from process start to the first paint of its
// top-level window of that title, as seen from outside: the window is mapped and its pixels are
// no longer the black of the root. The first window mapped, when it has another title (a splash),
// is sent key presses until it goes. The program is killed once its window is painted.
WindowStart timeFirstPaint(const VirtualDisplay& display, const QString& program,
                           const QStringList& arguments, const QString& title);

} // namespace kelvara::bench
