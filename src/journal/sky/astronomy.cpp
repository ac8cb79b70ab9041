#include "journal/sky/astronomy.h"

#include <cmath>

namespace kelvara::journal::astronomy {

namespace {
constexpr double unixEpochJd = 2440587.5;
constexpr double msPerDay = 86400000.0;
} // namespace

// The remainder is fmod's to the last bit, without its long division: a whole number of turns
// taken from the angle leaves an exact difference, and a quotient rounded to the next whole
// number is set right by one turn, again exactly.
double normalized(double deg) {
    double r = deg - 360.0 * std::trunc(deg / 360.0);
    if (deg >= 0 ? r < 0 : r > 0)
        r += deg >= 0 ? 360 : -360;
    else if (std::abs(r) >= 360)
        r -= deg >= 0 ? 360 : -360;
    if (r == 0)
        r = std::copysign(0.0, deg);
    return r < 0 ? r + 360 : r;
}

double centuriesSinceJ2000(double julianDay) {
    return (julianDay - 2451545.0) / 36525.0;
}

double greenwichSiderealTime(double julianDay) {
    const double t = centuriesSinceJ2000(julianDay);
    return normalized(280.46061837 + 360.98564736629 * (julianDay - 2451545.0) +
                      t * t * (0.000387933 - t / 38710000.0));
}

double julianDayOf(const QDateTime& moment) {
    return unixEpochJd + double(moment.toMSecsSinceEpoch()) / msPerDay;
}

qint64 msecsSinceEpochOf(double julianDay) {
    return qint64(std::llround((julianDay - unixEpochJd) * msPerDay));
}

QDateTime localTimeOf(double julianDay) {
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpochOf(julianDay)).toLocalTime();
}

} // namespace kelvara::journal::astronomy
