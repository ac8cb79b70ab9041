/*
 * Finds the moon's risings, settings and transits over a stretch of time by sampling it in short
 * steps and refining each step in which an event's function goes from negative to zero or above.
 * moonTimes runs that search between the starts of two neighbouring local days and keeps the first
 * event of each kind.
 */
#include "journal/sky/moontimes.h"

#include "journal/sky/astronomy.h"
#include "journal/sky/moontrack.h"

#include <algorithm>

namespace kelvara::journal {

using namespace astronomy;

std::vector<MoonEventTime> moonEvents(double latitude, double longitude, double fromJulianDay,
                                      double toJulianDay) {
    const MoonTrack track(fromJulianDay, toJulianDay);
    const MoonObserver observer(latitude, longitude);
    const std::vector<double> moments = moonScanMoments(fromJulianDay, toJulianDay);
    std::vector<MoonEventTime> found;
    // moonScanMoments puts its first moment in the list even for an empty stretch, so front() is
    // valid; the loop then adds nothing.
    MoonSample before = observer.at(track, moments.front());
    for (std::size_t i = 1; i < moments.size(); ++i) {
        const MoonSample after = observer.at(track, moments[i]);
        addMoonCrossings(track, observer, moments[i - 1], moments[i], before, after, found);
        before = after;
    }
    // Crossings within one step are added in the order the kinds are tested, not by time.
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
        // The events come in time order, so a filled slot already holds the day's first.
        if (!slot)
            slot = localTimeOf(e.julianDay);
    }
    return times;
}

} // namespace kelvara::journal
