#include "journal/sky/moonscan.h"

#include <algorithm>

namespace kelvara::journal {

MoonScan::MoonScan(double fromJulianDay, double toJulianDay)
    : track(fromJulianDay, toJulianDay), moments(moonScanMoments(fromJulianDay, toJulianDay)),
      skies(moments.size()) {}

const MoonSky& MoonScan::skyAt(std::size_t i) const {
    if (!skies[i])
        skies[i].emplace(track, moments[i]);
    return *skies[i];
}

std::vector<MoonEventTime> MoonScan::eventsNear(const MoonObserver& observer, double fromJulianDay,
                                                double toJulianDay) const {
    std::vector<MoonEventTime> found;
    // The steps [moments[i - 1], moments[i]] that overlap the time asked about.
    const auto first = std::upper_bound(moments.begin(), moments.end(), fromJulianDay);
    const auto last = std::lower_bound(first, moments.end(), toJulianDay);
    std::size_t i = std::size_t(std::max(first - moments.begin(), std::ptrdiff_t(1)));
    const std::size_t end = std::min(std::size_t(last - moments.begin()) + 1, moments.size());
    if (i >= end)
        return found;
    MoonSample before = observer.at(skyAt(i - 1));
    for (; i < end; ++i) {
        const MoonSample after = observer.at(skyAt(i));
        addMoonCrossings(track, observer, moments[i - 1], moments[i], before, after, found);
        before = after;
    }
    std::sort(found.begin(), found.end(), [](const MoonEventTime& x, const MoonEventTime& y) {
        return x.julianDay < y.julianDay;
    });
    return found;
}

} // namespace kelvara::journal
