#pragma once

#include <QElapsedTimer>
#include <functional>

namespace kelvara::bench {

// The time the work takes, in milliseconds.
inline double millis(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace kelvara::bench
