#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace kelvara::journal {

// What the moon does at a place in the course of a day: its upper limb rises over or sets below
// the horizon (with standard refraction and its parallax, as almanacs give it), or it crosses
// the meridian overhead (upper transit) or underfoot (lower transit).
enum class MoonEvent { Rise, Set, Overhead, Underfoot };

struct MoonEventTime {
    MoonEvent event;
    double julianDay; // UT
};

// Every moon event at the fix between two moments (Julian days, UT), in time order. A moon that
// stays above or below the horizon all the while (high latitudes) has no Rise or Set.
// latitude north positive, longitude east positive, in decimal degrees.
std::vector<MoonEventTime> moonEvents(double latitude, double longitude, double fromJulianDay,
                                      double toJulianDay);

// The moon on a calendar day of the machine's time zone, in local time, like the sun times: the
// first rising, setting and transits of that day. About every month a day has no moonrise or no
// moonset (the moon's day is 50 minutes longer than ours); at high latitudes the moon may
// neither rise nor set for days. The transits happen every day, seen or not.
struct MoonTimes {
    std::optional<QDateTime> moonrise;
    std::optional<QDateTime> moonset;
    std::optional<QDateTime> overhead;
    std::optional<QDateTime> underfoot;
};

MoonTimes moonTimes(double latitude, double longitude, const QDate& localDay);

} // namespace kelvara::journal
