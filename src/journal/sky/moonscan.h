#pragma once

#include "journal/sky/moontrack.h"

#include <optional>
#include <vector>

namespace kelvara::journal {

// The moon over the scan of one stretch of time, as every fix shares it: the moments of the
// scan, the track and the moon's place at each moment, computed the first time a fix needs
// them. Asking for the events of a fix in part of the stretch scans only that part and finds
// exactly the events, to the last bit, that moonEvents finds there over the whole stretch.
class MoonScan {
public:
    // The memo, when given, must outlive the scan.
    MoonScan(double fromJulianDay, double toJulianDay, MoonPositionMemo* memo = nullptr);

    // The events between two moments (Julian days, UT) at the fix, with any event whose step of
    // the scan reaches into that time, in time order, in place of those in found.
    void eventsNear(const MoonObserver& observer, double fromJulianDay, double toJulianDay,
                    std::vector<MoonEventTime>& found) const;

private:
    const MoonSky& skyAt(std::size_t i) const;

    MoonTrack track;
    std::vector<double> moments;
    mutable std::vector<std::optional<MoonSky>> skies;
};

} // namespace kelvara::journal
