#pragma once

#include "journal/sky/moonposition.h"
#include "journal/sky/moontimes.h"

#include <array>
#include <limits>
#include <vector>

namespace kelvara::journal {

// The moon's last positions computed, by their exact moment: the tracks of neighbouring days
// meet the same moments, so a scan of days in order computes each position once.
class MoonPositionMemo {
public:
    MoonPosition at(double julianDayTt);

private:
    static constexpr std::size_t kept = 16;
    // No moment equals a NaN, so the empty places match nothing.
    static std::array<double, kept> nanMoments() {
        std::array<double, kept> moments;
        moments.fill(std::numeric_limits<double>::quiet_NaN());
        return moments;
    }
    std::array<double, kept> moments_ = nanMoments();
    std::array<MoonPosition, kept> positions_{};
    std::size_t next_ = 0;
};

// The moon's position changes smoothly, so it is computed every twelve hours and interpolated
// between (four-point Lagrange: well under a second of arc), which makes a day's scan cost a
// handful of full positions. The positions are computed the first time an interpolation needs
// them.
class MoonTrack {
public:
    static constexpr double step = 0.5;

    // The memo, when given, must outlive the track.
    MoonTrack(double fromJd, double toJd, MoonPositionMemo* memo = nullptr);
    MoonPosition at(double jd) const;

private:
    const MoonPosition& sample(int i) const;

    double start;
    int count;
    MoonPositionMemo* memo;
    mutable std::vector<MoonPosition> samples;
};

// What the moon's place at a moment gives every observer alike: its right ascension, the
// sidereal time at Greenwich, the sine and cosine of its declination and the dip of the horizon
// its parallax makes.
struct MoonSky {
    MoonSky(const MoonTrack& track, double jd);

    double rightAscension;
    double siderealTime;
    double sinDeclination;
    double cosDeclination;
    double horizon;
};

// The functions whose zeros are the events, each rising through zero at its event: the moon's
// height over the horizon, and its hour angle from the meridian overhead and underfoot.
struct MoonSample {
    double aboveHorizon;
    double fromOverhead;
    double fromUnderfoot;

    double of(MoonEvent event) const;
};

// The moon as seen from one fix.
class MoonObserver {
public:
    MoonObserver(double latitude, double longitude);

    // The upper limb's altitude less the horizon's, as a sine: 34' of refraction, the moon's
    // 15.5' half diameter and its parallax (the apparent horizon is 0.7275 parallax low). The
    // horizon is within a degree of level, where its sine is its angle in radians.
    MoonSample at(const MoonSky& sky) const;
    MoonSample at(const MoonTrack& track, double jd) const { return at(MoonSky(track, jd)); }
    // One function of at(): the same value, without computing the others.
    double of(MoonEvent event, const MoonTrack& track, double jd) const;

private:
    double longitude_;
    double sinLatitude_;
    double cosLatitude_;
};

// Scanning every 20 minutes finds each crossing (the moon's altitude cannot turn twice in that
// time except when it grazes the horizon); the hour angle grows by about 5 degrees a step, so a
// jump of the signed angle from +180 to -180 is no transit.
constexpr double moonScanStep = 20.0 / 1440;

// The moments of a scan from one moment to another: a step apart, the last one cut short.
std::vector<double> moonScanMoments(double fromJd, double toJd);

// Adds the events whose crossing lies between two neighbouring moments of a scan, found to the
// second, with the samples there.
void addMoonCrossings(const MoonTrack& track, const MoonObserver& observer, double a, double b,
                      const MoonSample& before, const MoonSample& after,
                      std::vector<MoonEventTime>& found);

} // namespace kelvara::journal
