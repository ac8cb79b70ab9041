#include "journal/sky/moontimes.h"

#include "journal/sky/astronomy.h"
#include "journal/sky/moonposition.h"

#include <algorithm>
#include <cmath>

namespace kelvara::journal {

namespace {

using namespace astronomy;

// The moon's position changes smoothly, so it is computed every six hours and interpolated
// between (four-point Lagrange: well under a second of arc), which makes a day's scan cost a
// handful of full positions.
class MoonTrack {
public:
    static constexpr double step = 0.25;

    MoonTrack(double fromJd, double toJd) : start(fromJd - step) {
        const int count = int(std::ceil((toJd - fromJd) / step)) + 4;
        samples.reserve(count);
        for (int i = 0; i < count; ++i) {
            MoonPosition p = moonPosition(start + i * step + deltaTDays);
            if (!samples.empty()) // right ascension unwrapped, so it can be interpolated
                p.rightAscension +=
                    360 * std::round((samples.back().rightAscension - p.rightAscension) / 360);
            samples.push_back(p);
        }
    }

    MoonPosition at(double jd) const {
        const double x = (jd - start) / step;
        const int i = std::clamp(int(x), 1, int(samples.size()) - 3);
        const double u = x - i;
        const double w0 = -u * (u - 1) * (u - 2) / 6;
        const double w1 = (u + 1) * (u - 1) * (u - 2) / 2;
        const double w2 = -(u + 1) * u * (u - 2) / 2;
        const double w3 = (u + 1) * u * (u - 1) / 6;
        const auto mix = [&](double MoonPosition::*field) {
            return w0 * samples[i - 1].*field + w1 * samples[i].*field +
                   w2 * samples[i + 1].*field + w3 * samples[i + 2].*field;
        };
        return {mix(&MoonPosition::rightAscension), mix(&MoonPosition::declination),
                mix(&MoonPosition::parallax)};
    }

private:
    double start;
    std::vector<MoonPosition> samples;
};

// An angle brought into [-180, 180).
double signedAngle(double deg) {
    return normalized(deg + 180) - 180;
}

// The functions whose zeros are the events, each rising through zero at its event.
struct Observer {
    const MoonTrack& track;
    double latitude;
    double longitude;

    double hourAngle(double jd, const MoonPosition& p) const {
        return greenwichSiderealTime(jd) + longitude - p.rightAscension;
    }
    // The upper limb's altitude less the horizon's, as a sine: 34' of refraction, the moon's
    // 15.5' half diameter and its parallax (the apparent horizon is 0.7275 parallax low).
    double aboveHorizon(double jd) const {
        const MoonPosition p = track.at(jd);
        const double horizon = 0.7275 * p.parallax - 34.0 / 60;
        return sinDeg(latitude) * sinDeg(p.declination) +
               cosDeg(latitude) * cosDeg(p.declination) * cosDeg(hourAngle(jd, p)) -
               sinDeg(horizon);
    }
    double value(MoonEvent event, double jd) const {
        switch (event) {
        case MoonEvent::Rise:
            return aboveHorizon(jd);
        case MoonEvent::Set:
            return -aboveHorizon(jd);
        case MoonEvent::Overhead:
            return signedAngle(hourAngle(jd, track.at(jd)));
        case MoonEvent::Underfoot:
            return signedAngle(hourAngle(jd, track.at(jd)) - 180);
        }
        return 0;
    }
};

// Scanning every 20 minutes finds each crossing (the moon's altitude cannot turn twice in that
// time except when it grazes the horizon); the hour angle grows by about 5 degrees a step, so a
// jump of the signed angle from +180 to -180 is no transit.
constexpr double scanStep = 20.0 / 1440;
constexpr double precision = 1.0 / 86400;

bool isCrossing(MoonEvent event, double before, double after) {
    if (!(before < 0 && after >= 0))
        return false;
    return event == MoonEvent::Rise || event == MoonEvent::Set || after - before < 90;
}

// The zero of f within [a, b], where f(a) < 0 <= f(b), by regula falsi with the Illinois
// correction: a few evaluations to the second.
template <typename F> double crossingBetween(F f, double a, double b, double fa, double fb) {
    int side = 0;
    for (int i = 0; i < 30 && b - a > precision; ++i) {
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = f(c);
        if (fc < 0) {
            a = c, fa = fc;
            if (side == -1)
                fb /= 2;
            side = -1;
        } else {
            b = c, fb = fc;
            if (side == 1)
                fa /= 2;
            side = 1;
        }
    }
    return (a * fb - b * fa) / (fb - fa);
}

} // namespace

std::vector<MoonEventTime> moonEvents(double latitude, double longitude, double fromJulianDay,
                                      double toJulianDay) {
    const MoonTrack track(fromJulianDay, toJulianDay);
    const Observer observer{track, latitude, longitude};
    std::vector<MoonEventTime> found;
    for (MoonEvent event :
         {MoonEvent::Rise, MoonEvent::Set, MoonEvent::Overhead, MoonEvent::Underfoot}) {
        const auto f = [&](double jd) { return observer.value(event, jd); };
        double a = fromJulianDay;
        double fa = f(a);
        while (a < toJulianDay) {
            const double b = std::min(a + scanStep, toJulianDay);
            const double fb = f(b);
            if (isCrossing(event, fa, fb))
                found.push_back({event, crossingBetween(f, a, b, fa, fb)});
            a = b, fa = fb;
        }
    }
    std::sort(found.begin(), found.end(), [](const MoonEventTime& x, const MoonEventTime& y) {
        return x.julianDay < y.julianDay;
    });
    return found;
}

MoonTimes moonTimes(double latitude, double longitude, const QDate& localDay) {
    const double from = julianDayOf(localDay.startOfDay());
    const double to = julianDayOf(localDay.addDays(1).startOfDay());
    MoonTimes times;
    for (const MoonEventTime& e : moonEvents(latitude, longitude, from, to)) {
        std::optional<QDateTime>& slot = e.event == MoonEvent::Rise       ? times.moonrise
                                         : e.event == MoonEvent::Set      ? times.moonset
                                         : e.event == MoonEvent::Overhead ? times.overhead
                                                                          : times.underfoot;
        if (!slot)
            slot = localTimeOf(e.julianDay);
    }
    return times;
}

} // namespace kelvara::journal
