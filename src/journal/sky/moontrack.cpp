/*
 * Supplies the steps of the search for moon events: positions interpolated from half-day samples,
 * the functions whose upward zeros are the events, and the refinement of a zero within one scan
 * step. An observer turns a track's position into a sample, and addMoonCrossings compares two
 * neighbouring samples and closes in on each crossing. A track adds to its samples inside const
 * calls, so it must not be used by two threads at once.
 */
#include "journal/sky/moontrack.h"

#include "journal/sky/astronomy.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvara::journal {

namespace {

using namespace astronomy;

constexpr double precision = 1.0 / 86400;
constexpr std::array<MoonEvent, 4> allEvents{MoonEvent::Rise, MoonEvent::Set, MoonEvent::Overhead,
                                             MoonEvent::Underfoot};

// An angle brought into [-180, 180).
double signedAngle(double deg) {
    return normalized(deg + 180) - 180;
}

// The test is half open: a zero exactly at a sample counts in the step that ends there and not in
// the next. For a transit, -2 to 3 degrees passes, the wrap from 178 to -177 fails on its sign,
// and the limit of 90 refuses a leap too large for one step.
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
        // The straight line through both ends gives the next guess: with a = 0, b = 20, fa = -2
        // and fb = 3, c is 8. As fa stays below zero and fb does not, the divisor cannot be zero.
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = f(c);
        if (fc < 0) {
            a = c, fa = fc;
            // When the same end moves twice running, halving the value at the other end pulls the
            // next guess towards it; otherwise that end could stay put and the interval would
            // shrink slowly.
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

MoonPosition MoonPositionMemo::at(double julianDayTt) {
    for (std::size_t i = 0; i < kept; ++i)
        if (moments_[i] == julianDayTt)
            return positions_[i];
    // The place filled longest ago is overwritten; finding a moment again does not renew its
    // place.
    moments_[next_] = julianDayTt;
    positions_[next_] = moonPosition(julianDayTt);
    const MoonPosition& computed = positions_[next_];
    next_ = (next_ + 1) % kept;
    return computed;
}

// The samples begin one step early and run past the end, so that four surround any moment of the
// stretch. One day gives 2 + 4 = 6 samples, from half a day before it to a day after it. toJd must
// not be before fromJd, or the clamp in at() may lose its valid range.
MoonTrack::MoonTrack(double fromJd, double toJd, MoonPositionMemo* memo)
    : start(fromJd - step), count(int(std::ceil((toJd - fromJd) / step)) + 4), memo(memo) {
    samples.reserve(std::size_t(count));
}

// The samples are computed in order, as each one's right ascension is unwrapped from the one
// before, so it can be interpolated.
const MoonPosition& MoonTrack::sample(int i) const {
    while (int(samples.size()) <= i) {
        const double moment = start + int(samples.size()) * step + deltaTDays;
        MoonPosition p = memo ? memo->at(moment) : moonPosition(moment);
        // Whole turns are added to stay near the previous sample: 4.6 after 358 becomes 364.6.
        // Interpolating across the raw jump would give a right ascension far from both.
        if (!samples.empty())
            p.rightAscension +=
                360 * std::round((samples.back().rightAscension - p.rightAscension) / 360);
        samples.push_back(p);
    }
    return samples[std::size_t(i)];
}

MoonPosition MoonTrack::at(double jd) const {
    const double x = (jd - start) / step;
    // This keeps i - 1 to i + 2 inside the samples; a moment beyond them is extrapolated from the
    // nearest four.
    const int i = std::clamp(int(x), 1, count - 3);
    const double u = x - i;
    // The weights belong to samples at -1, 0, 1 and 2 and add up to 1; halfway, at u = 0.5, they
    // are -0.0625, 0.5625, 0.5625 and -0.0625.
    const double w0 = -u * (u - 1) * (u - 2) / 6;
    const double w1 = (u + 1) * (u - 1) * (u - 2) / 2;
    const double w2 = -(u + 1) * u * (u - 2) / 2;
    const double w3 = (u + 1) * u * (u - 1) / 6;
    // The furthest sample is asked for first, as this computes all those before it; the other
    // three are then read directly.
    const MoonPosition& s3 = sample(i + 2);
    const MoonPosition& s0 = samples[std::size_t(i - 1)];
    const MoonPosition& s1 = samples[std::size_t(i)];
    const MoonPosition& s2 = samples[std::size_t(i + 1)];
    const auto mix = [&](double MoonPosition::*field) {
        return w0 * s0.*field + w1 * s1.*field + w2 * s2.*field + w3 * s3.*field;
    };
    return {mix(&MoonPosition::rightAscension), mix(&MoonPosition::declination),
            mix(&MoonPosition::parallax)};
}

MoonSky::MoonSky(const MoonTrack& track, double jd) {
    const MoonPosition p = track.at(jd);
    rightAscension = p.rightAscension;
    siderealTime = greenwichSiderealTime(jd);
    sinDeclination = sinDeg(p.declination);
    cosDeclination = cosDeg(p.declination);
    horizon = radians(0.7275 * p.parallax - 34.0 / 60);
}

double MoonSample::of(MoonEvent event) const {
    switch (event) {
    case MoonEvent::Rise:
        return aboveHorizon;
    case MoonEvent::Set:
        return -aboveHorizon;
    case MoonEvent::Overhead:
        return fromOverhead;
    case MoonEvent::Underfoot:
        return fromUnderfoot;
    }
    return 0;
}

MoonObserver::MoonObserver(double latitude, double longitude)
    : longitude_(longitude), sinLatitude_(sinDeg(latitude)), cosLatitude_(cosDeg(latitude)) {}

MoonSample MoonObserver::at(const MoonSky& sky) const {
    const double hourAngle = sky.siderealTime + longitude_ - sky.rightAscension;
    return {sinLatitude_ * sky.sinDeclination +
                cosLatitude_ * sky.cosDeclination * cosDeg(hourAngle) - sky.horizon,
            signedAngle(hourAngle), signedAngle(hourAngle - 180)};
}

// The refinement starts from values made by at() and goes on with these, so the two formulas must
// be changed together.
double MoonObserver::of(MoonEvent event, const MoonTrack& track, double jd) const {
    const MoonPosition p = track.at(jd);
    const double hourAngle = greenwichSiderealTime(jd) + longitude_ - p.rightAscension;
    switch (event) {
    case MoonEvent::Overhead:
        return signedAngle(hourAngle);
    case MoonEvent::Underfoot:
        return signedAngle(hourAngle - 180);
    case MoonEvent::Rise:
    case MoonEvent::Set:
        break;
    }
    const double horizon = radians(0.7275 * p.parallax - 34.0 / 60);
    const double above = sinLatitude_ * sinDeg(p.declination) +
                         cosLatitude_ * cosDeg(p.declination) * cosDeg(hourAngle) - horizon;
    return event == MoonEvent::Rise ? above : -above;
}

std::vector<double> moonScanMoments(double fromJd, double toJd) {
    std::vector<double> moments{fromJd};
    for (double a = fromJd; a < toJd;) {
        a = std::min(a + moonScanStep, toJd);
        moments.push_back(a);
    }
    return moments;
}

void addMoonCrossings(const MoonTrack& track, const MoonObserver& observer, double a, double b,
                      const MoonSample& before, const MoonSample& after,
                      std::vector<MoonEventTime>& found) {
    for (MoonEvent event : allEvents) {
        const double fa = before.of(event);
        const double fb = after.of(event);
        if (!isCrossing(event, fa, fb))
            continue;
        const auto f = [&](double jd) { return observer.of(event, track, jd); };
        found.push_back({event, crossingBetween(f, a, b, fa, fb)});
    }
}

} // namespace kelvara::journal
