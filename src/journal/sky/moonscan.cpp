#include "journal/sky/moonscan.h"

#include <algorithm>
#include <cmath>

namespace kelvara::journal {

namespace {

// The moon's altitude, as a sine, changes by less than 0.3 an hour: the hour angle turns by
// 15.05 degrees an hour at most (0.263 radians), the declination by less than 0.3 degrees and
// the horizon by less. The hour angle turns by more than 14 degrees an hour but never by 16.
constexpr double heightPerDay = 0.3 * 24;
constexpr double hourAnglePerDay = 16.0 * 24;

// How long after a sample none of the functions of the events can reach zero: a scan step
// within it has no crossing.
double quietDays(const MoonSample& sample) {
    const double transit = std::min(std::abs(sample.fromOverhead), std::abs(sample.fromUnderfoot));
    return std::min(std::abs(sample.aboveHorizon) / heightPerDay, transit / hourAnglePerDay);
}

} // namespace

MoonScan::MoonScan(double fromJulianDay, double toJulianDay, MoonPositionMemo* memo)
    : track(fromJulianDay, toJulianDay, memo), moments(moonScanMoments(fromJulianDay, toJulianDay)),
      skies(moments.size()) {}

const MoonSky& MoonScan::skyAt(std::size_t i) const {
    if (!skies[i])
        skies[i].emplace(track, moments[i]);
    return *skies[i];
}

void MoonScan::eventsNear(const MoonObserver& observer, double fromJulianDay, double toJulianDay,
                          std::vector<MoonEventTime>& found) const {
    found.clear();
    // The steps [moments[i - 1], moments[i]] that overlap the time asked about.
    const auto first = std::upper_bound(moments.begin(), moments.end(), fromJulianDay);
    const auto last = std::lower_bound(first, moments.end(), toJulianDay);
    std::size_t i = std::size_t(std::max(first - moments.begin(), std::ptrdiff_t(1)));
    const std::size_t end = std::min(std::size_t(last - moments.begin()) + 1, moments.size());
    if (i >= end)
        return;
    std::size_t at = i - 1;
    MoonSample before = observer.at(skyAt(at));
    while (at + 1 < end) {
        // No function can reach zero before this moment: the moments up to it are skipped.
        const double quiet = moments[at] + quietDays(before);
        std::size_t next = at + 1;
        while (next < end && moments[next] < quiet)
            ++next;
        if (next > at + 1) {
            if (next == end)
                break;
            at = next - 1;
            before = observer.at(skyAt(at));
            continue;
        }
        const MoonSample after = observer.at(skyAt(next));
        addMoonCrossings(track, observer, moments[at], moments[next], before, after, found);
        at = next, before = after;
    }
    std::sort(found.begin(), found.end(), [](const MoonEventTime& x, const MoonEventTime& y) {
        return x.julianDay < y.julianDay;
    });
}

} // namespace kelvara::journal
