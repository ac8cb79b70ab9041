#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

namespace kelvara::journal {

// Sunrise and sunset at a place on a calendar day of the machine's time zone, in local time.
// An event that does not happen on that day (polar day or night) is absent. The upper limb on
// the horizon with standard refraction, as almanacs give it; within a minute or two of them.
struct SunTimes {
    std::optional<QDateTime> sunrise;
    std::optional<QDateTime> sunset;
};

// latitude north positive, longitude east positive, in decimal degrees.
SunTimes sunTimes(double latitude, double longitude, const QDate& localDay);

} // namespace kelvara::journal
