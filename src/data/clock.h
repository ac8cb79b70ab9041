#pragma once

#include <QDateTime>
#include <functional>

namespace kelvara::data {

// The one clock of the program. Tests set a fixed or moving time; everything else asks here.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Replaces the time source; an empty function restores the system clock.
    static void set(std::function<QDateTime()> source);
};

} // namespace kelvara::data
