#pragma once

#include <QDateTime>
#include <cmath>

// Small helpers of the sun and moon computations: angles in degrees, moments as Julian days
// (UTC).
namespace kelvara::journal::astronomy {

constexpr double pi = 3.14159265358979323846;

inline double radians(double deg) {
    return deg * pi / 180;
}
inline double degrees(double rad) {
    return rad * 180 / pi;
}
// Inline, so that a sine and cosine of one angle are computed together.
inline double sinDeg(double deg) {
    return std::sin(radians(deg));
}
inline double cosDeg(double deg) {
    return std::cos(radians(deg));
}
// The angle brought into [0, 360).
double normalized(double deg);
// Julian centuries from J2000.0.
double centuriesSinceJ2000(double julianDay);

// Terrestrial time less universal time in days: about 69 s in the 2020s, close enough to the
// years a journal covers for the moon, which moves half a second of arc a second.
constexpr double deltaTDays = 69.0 / 86400;
// The mean sidereal time at Greenwich (degrees, in [0, 360)) at a moment in UT.
double greenwichSiderealTime(double julianDay);

double julianDayOf(const QDateTime& moment);
QDateTime localTimeOf(double julianDay);
qint64 msecsSinceEpochOf(double julianDay);

} // namespace kelvara::journal::astronomy
