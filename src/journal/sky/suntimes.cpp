#include "journal/sky/suntimes.h"

#include "journal/sky/astronomy.h"

#include <cmath>

namespace kelvara::journal {

namespace {

// The sun's apparent declination (degrees) and the equation of time (minutes) at a moment.
struct SolarPosition {
    double declination;
    double equationOfTime;
};

SolarPosition solarPosition(double julianDay) {
    using namespace astronomy;
    const double t = centuriesSinceJ2000(julianDay);
    const double l0 = normalized(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = sinDeg(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          sinDeg(2 * m) * (0.019993 - 0.000101 * t) + sinDeg(3 * m) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double lambda = l0 + centre - 0.00569 - 0.00478 * sinDeg(omega);
    const double meanObliquity =
        23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * cosDeg(omega);
    const double y = std::pow(std::tan(radians(obliquity / 2)), 2);
    const double equation = y * sinDeg(2 * l0) - 2 * e * sinDeg(m) +
                            4 * e * y * sinDeg(m) * cosDeg(2 * l0) - 0.5 * y * y * sinDeg(4 * l0) -
                            1.25 * e * e * sinDeg(2 * m);
    return {degrees(std::asin(sinDeg(obliquity) * sinDeg(lambda))), 4 * degrees(equation)};
}

// The sun's hour angle at rising or setting (degrees), or nothing when it stays up or down.
std::optional<double> hourAngle(double latitude, double declination) {
    using namespace astronomy;
    const double zenith = 90.833; // 34' of refraction and 16' of the sun's half diameter
    const double cosine = cosDeg(zenith) / (cosDeg(latitude) * cosDeg(declination)) -
                          std::tan(radians(latitude)) * std::tan(radians(declination));
    if (cosine < -1 || cosine > 1)
        return std::nullopt;
    return degrees(std::acos(cosine));
}

// The rising (sign -1) or setting (sign +1) of the UTC day that starts at midnightJd, refined
// by computing the sun's position again at the moment found.
std::optional<double> eventOfUtcDay(double midnightJd, double latitude, double longitude,
                                    int sign) {
    double moment = midnightJd + 0.5 - longitude / 360;
    for (int pass = 0; pass < 4; ++pass) {
        const SolarPosition sun = solarPosition(moment);
        const auto angle = hourAngle(latitude, sun.declination);
        if (!angle)
            return std::nullopt;
        const double minutes = 720 - 4 * longitude - sun.equationOfTime + sign * 4 * *angle;
        moment = midnightJd + minutes / 1440;
    }
    return moment;
}

// The event of the given kind that falls on the local calendar day, looking at the UTC days
// around it, since a local day overlaps up to three of them.
std::optional<QDateTime> eventOnLocalDay(const QDate& day, double latitude, double longitude,
                                         int sign) {
    for (int offset = -1; offset <= 1; ++offset) {
        const double midnight = double(day.addDays(offset).toJulianDay()) - 0.5;
        const auto moment = eventOfUtcDay(midnight, latitude, longitude, sign);
        if (!moment)
            continue;
        const QDateTime local = astronomy::localTimeOf(*moment);
        if (local.date() == day)
            return local;
    }
    return std::nullopt;
}

} // namespace

SunTimes sunTimes(double latitude, double longitude, const QDate& localDay) {
    return {eventOnLocalDay(localDay, latitude, longitude, -1),
            eventOnLocalDay(localDay, latitude, longitude, +1)};
}

} // namespace kelvara::journal
