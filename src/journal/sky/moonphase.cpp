#include "journal/sky/moonphase.h"

#include "journal/sky/astronomy.h"

#include <array>
#include <cmath>

namespace kelvara::journal {

namespace {

// The moon's elongation from the sun (degrees, 0 new, 180 full, growing while it waxes).
double elongation(double julianDay) {
    using namespace astronomy;
    const double t = centuriesSinceJ2000(julianDay);
    const double d = 297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t / 545868.0));
    const double m = 357.5291092 + t * (35999.0502909 - t * 0.0001536);
    const double mm = 134.9633964 + t * (477198.8675055 + t * (0.0087414 + t / 69699.0));
    // The phase angle seen from the earth is 180 degrees less this elongation.
    const double phaseAngle = 180 - d - 6.289 * sinDeg(mm) + 2.100 * sinDeg(m) -
                              1.274 * sinDeg(2 * d - mm) - 0.658 * sinDeg(2 * d) -
                              0.214 * sinDeg(2 * mm) - 0.110 * sinDeg(d);
    return normalized(180 - phaseAngle);
}

QString phaseName(double elongation) {
    static const std::array<const char*, 8> names{
        "New Moon",  "Waxing Crescent", "First Quarter", "Waxing Gibbous",
        "Full Moon", "Waning Gibbous",  "Last Quarter",  "Waning Crescent"};
    const int octant = int(astronomy::normalized(elongation + 22.5) / 45) % 8;
    return QString::fromLatin1(names[octant]);
}

} // namespace

MoonPhase moonPhase(const QDateTime& moment) {
    const double e = elongation(astronomy::julianDayOf(moment));
    return {(1 - astronomy::cosDeg(e)) / 2, phaseName(e)};
}

} // namespace kelvara::journal
