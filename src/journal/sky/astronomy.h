#pragma once

#include <QDateTime>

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
double sinDeg(double deg);
double cosDeg(double deg);
// The angle brought into [0, 360).
double normalized(double deg);
// Julian centuries from J2000.0.
double centuriesSinceJ2000(double julianDay);

double julianDayOf(const QDateTime& moment);
QDateTime localTimeOf(double julianDay);

} // namespace kelvara::journal::astronomy
