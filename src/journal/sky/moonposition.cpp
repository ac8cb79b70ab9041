/*
 * Computes the moon's geocentric place from sums of periodic terms and turns it from ecliptic into
 * equatorial coordinates. moonPosition works out the mean angles for the moment, has series sum
 * the three tables with them, adds a few terms kept outside the tables, and rotates the longitude
 * and latitude by the obliquity. The distance serves only to give the parallax. Nothing is kept
 * between calls, so the result depends on the moment alone.
 */
#include "journal/sky/moonposition.h"

#include "journal/sky/astronomy.h"

#include <array>
#include <cmath>

namespace kelvara::journal {

namespace {

// One periodic term: multiples of the mean elongation D, the sun's anomaly M, the moon's
// anomaly M' and its argument of latitude F, with the term's amplitude.
struct Term {
    int d, m, mp, f;
    double amplitude;
};

// Longitude in millionths of a degree.
constexpr std::array<Term, 32> longitudeTerms{{
    {0, 0, 1, 0, 6288774}, {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116}, {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},  {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},   {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},  {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},  {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},  {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},   {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},   {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},    {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},   {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},  {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},   {2, -2, 0, 0, 2236},
}};

// Distance in metres (cosine terms).
constexpr std::array<Term, 19> distanceTerms{{
    {0, 0, 1, 0, -20905355}, {2, 0, -1, 0, -3699111}, {2, 0, 0, 0, -2955968},
    {0, 0, 2, 0, -569925},   {0, 1, 0, 0, 48888},     {2, 0, -2, 0, 246158},
    {2, -1, -1, 0, -152138}, {2, 0, 1, 0, -170733},   {2, -1, 0, 0, -204586},
    {0, 1, -1, 0, -129620},  {1, 0, 0, 0, 108743},    {0, 1, 1, 0, 104755},
    {0, 0, 1, -2, 79661},    {4, 0, -1, 0, -34782},   {0, 0, 3, 0, -23210},
    {4, 0, -2, 0, -21636},   {2, 1, -1, 0, 24208},    {2, 1, 0, 0, 30824},
    {1, 1, 0, 0, -16675},
}};

// Latitude in millionths of a degree.
constexpr std::array<Term, 20> latitudeTerms{{
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
}};

// The angles are in degrees and are not reduced to one turn, since only sines and cosines are
// taken of them; e is a plain factor close to 1.
struct Arguments {
    double d, m, mp, f, e;
};

template <std::size_t n>
double series(const std::array<Term, n>& terms, const Arguments& a, bool cosine) {
    double sum = 0;
    for (const Term& term : terms) {
        const double angle =
            astronomy::radians(term.d * a.d + term.m * a.m + term.mp * a.mp + term.f * a.f);
        // A term takes the factor e once for each multiple of the sun's anomaly, whatever its
        // sign: {2, -2, 0, 0, 2236} has m = -2 and is scaled by e * e. A multiple beyond 2 would
        // also get e * e, so a table holding one needs another case here.
        const double eccentricity = term.m == 0 ? 1 : std::abs(term.m) == 1 ? a.e : a.e * a.e;
        sum += term.amplitude * eccentricity * (cosine ? std::cos(angle) : std::sin(angle));
    }
    return sum;
}

} // namespace

MoonPosition moonPosition(double julianDayTt) {
    using namespace astronomy;
    const double t = centuriesSinceJ2000(julianDayTt);
    const double lp = 218.3164477 + t * (481267.88123421 + t * (-0.0015786 + t / 538841.0));
    const Arguments a{297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t / 545868.0)),
                      357.5291092 + t * (35999.0502909 - t * 0.0001536),
                      134.9633964 + t * (477198.8675055 + t * (0.0087414 + t / 69699.0)),
                      93.2720950 + t * (483202.0175233 - t * 0.0036539),
                      1 - t * (0.002516 + t * 0.0000074)};
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.290 * t;
    const double a3 = 313.45 + 481266.484 * t;
    // The added terms are in millionths of a degree like the tables, so they must join the sums
    // before the division by 1e6; they take no factor e.
    const double sumL = series(longitudeTerms, a, false) + 3958 * sinDeg(a1) +
                        1962 * sinDeg(lp - a.f) + 318 * sinDeg(a2);
    const double sumB = series(latitudeTerms, a, false) - 2235 * sinDeg(lp) + 382 * sinDeg(a3) +
                        175 * sinDeg(a1 - a.f) + 175 * sinDeg(a1 + a.f) + 127 * sinDeg(lp - a.mp) -
                        115 * sinDeg(lp + a.mp);
    const double lambda = lp + sumL / 1e6;
    const double beta = sumB / 1e6;
    // The table is in metres, the mean distance in kilometres. With the first term alone at a
    // cosine of 1, 385000.56 - 20905.36 gives about 364095 km, a parallax of about 1.004 degrees.
    const double distanceKm = 385000.56 + series(distanceTerms, a, true) / 1000;
    const double obliquity = 23.4392911 - 0.0130042 * t;

    // Both arguments are divided through by cos(beta), which is positive because beta stays within
    // a few degrees, so atan2 still finds the right quadrant.
    const double ra = degrees(
        std::atan2(sinDeg(lambda) * cosDeg(obliquity) - std::tan(radians(beta)) * sinDeg(obliquity),
                   cosDeg(lambda)));
    const double dec = degrees(std::asin(sinDeg(beta) * cosDeg(obliquity) +
                                         cosDeg(beta) * sinDeg(obliquity) * sinDeg(lambda)));
    return {normalized(ra), dec, degrees(std::asin(6378.14 / distanceKm))};
}

} // namespace kelvara::journal
