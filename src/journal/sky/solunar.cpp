/*
 * Turns moon events into solunar periods centred on them and answers which kind of period a local
 * clock reading falls in. SolunarDay scans a little beyond its day, makes a period of each event,
 * and keeps those that overlap the day, both as UTC moments and as clock readings. Lookups compare
 * clock readings, while periods() joins the two forms into times with an offset. SolunarCalendar
 * keeps the days already worked out, by day and place.
 */
#include "journal/sky/solunar.h"

#include "journal/sky/astronomy.h"

#include <algorithm>

namespace kelvara::journal {

namespace {

constexpr qint64 msPerMinute = 60000;
constexpr qint64 msPerDay = 86400000;
constexpr qint64 unixEpochDay = 2440588; // the Julian day number of 1970-01-01

SolunarKind kindOf(MoonEvent event) {
    return event == MoonEvent::Overhead || event == MoonEvent::Underfoot ? SolunarKind::Major
                                                                         : SolunarKind::Minor;
}

qint64 halfWidthMs(SolunarKind kind) {
    // Multiplying before halving keeps an odd number of minutes exact: 45 minutes would give
    // 1350000 ms.
    return (kind == SolunarKind::Major ? majorPeriodMinutes : minorPeriodMinutes) * msPerMinute / 2;
}

// A clock reading counted as if it were UTC, so that readings compare as plain numbers: 01:00 on
// 1970-01-02 is 86400000 + 3600000 = 90000000. It is not a moment in time and must not be mixed
// with UTC milliseconds.
qint64 clockMs(const QDate& date, const QTime& time) {
    return (date.toJulianDay() - unixEpochDay) * msPerDay + time.msecsSinceStartOfDay();
}

// A moment with the clock reading it has here: its offset tells the two passes of the hour the
// clocks repeat apart.
QDateTime clockAt(qint64 utcMs, qint64 clockReadingMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC,
                                          int((clockReadingMs - utcMs) / 1000));
}

// The local clock reading of a moment: one offset for the whole day unless the clocks change
// on it, then the zone's offset at the moment.
class LocalClock {
public:
    explicit LocalClock(const LocalDay& day)
        : offsetMs(day.startOffsetSecs * qint64(1000)),
          steady(day.startOffsetSecs == day.endOffsetSecs) {}

    qint64 of(qint64 utcMs) const {
        if (steady)
            return utcMs + offsetMs;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMs).toLocalTime();
        return clockMs(local.date(), local.time());
    }

private:
    qint64 offsetMs;
    bool steady;
};

double julianDayOfMs(qint64 ms) {
    // Julian days begin at noon, so midnight of 1970-01-01 falls on a half, unlike the whole day
    // number in unixEpochDay.
    return 2440587.5 + double(ms) / msPerDay;
}

} // namespace

LocalDay::LocalDay(const QDate& day) : date(day) {
    const QDateTime start = day.startOfDay();
    // The end is the start of the next day rather than 24 hours on, so a day on which the clocks
    // change gets its true length.
    const QDateTime end = day.addDays(1).startOfDay();
    startUtcMs = start.toMSecsSinceEpoch();
    endUtcMs = end.toMSecsSinceEpoch();
    startOffsetSecs = start.offsetFromUtc();
    endOffsetSecs = end.offsetFromUtc();
}

// Holds only for a day of exactly 24 hours with one offset throughout. endUtcMs is made from
// startUtcMs, so startUtcMs must stay declared before it in the class.
LocalDay::LocalDay(const QDate& day, int offsetSecs)
    : date(day), startUtcMs(clockMs(day, QTime(0, 0)) - offsetSecs * qint64(1000)),
      endUtcMs(startUtcMs + msPerDay), startOffsetSecs(offsetSecs), endOffsetSecs(offsetSecs) {}

SolunarDay::SolunarDay(double latitude, double longitude, const QDate& localDay)
    : SolunarDay(latitude, longitude, LocalDay(localDay)) {}

SolunarDay::SolunarDay(double latitude, double longitude, const LocalDay& localDay) {
    const LocalClock clock(localDay);
    const qint64 dayStart = clockMs(localDay.date, QTime(0, 0));
    // The bounds are clock readings, which run from 0 to 24 hours even on a day that lasts 23 or
    // 25.
    const qint64 dayEnd = dayStart + msPerDay;
    const auto [from, to] = solunarScanRange(localDay);
    std::vector<std::pair<SolunarMoments, Span>> found;
    for (const MoonEventTime& e : moonEvents(latitude, longitude, from, to)) {
        const SolunarMoments period = solunarPeriodOf(e);
        const Span span{period.kind, clock.of(period.startMs), clock.of(period.endMs)};
        // A period that ends exactly at midnight belongs to the day before only, in keeping with
        // the half-open test in kindAt.
        if (span.endMs > dayStart && span.startMs < dayEnd)
            found.emplace_back(period, span);
    }
    // Events come ordered by their centres, but a longer period can start before a shorter one
    // centred earlier.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first.startMs < b.first.startMs; });
    for (const auto& [period, span] : found) {
        // moments and spans are filled together, so that one index means the same period in both;
        // periods() relies on it.
        moments.push_back(period);
        spans.push_back(span);
    }
}

std::pair<double, double> solunarScanRange(const LocalDay& day) {
    // A period centred just outside the day can still reach into it. Half a major period, in days,
    // is enough for both kinds as long as the minor one is no longer.
    const double reach = double(majorPeriodMinutes) / 2 / 1440;
    return {julianDayOfMs(day.startUtcMs) - reach, julianDayOfMs(day.endUtcMs) + reach};
}

SolunarMoments solunarPeriodOf(const MoonEventTime& event) {
    const SolunarKind kind = kindOf(event.event);
    const qint64 centre = astronomy::msecsSinceEpochOf(event.julianDay);
    return {kind, centre - halfWidthMs(kind), centre + halfWidthMs(kind)};
}

SolunarKind SolunarDay::kindAt(const QDate& localDate, const QTime& localTime) const {
    const qint64 ms = clockMs(localDate, localTime);
    SolunarKind found = SolunarKind::Neither;
    for (const Span& span : spans)
        if (span.startMs <= ms && ms < span.endMs)
            found = std::max(found, span.kind);
    return found;
}

SolunarKind SolunarDay::kindAt(const QDateTime& moment) const {
    const QDateTime local = moment.toLocalTime();
    return kindAt(local.date(), local.time());
}

std::vector<SolunarPeriod> SolunarDay::periods() const {
    std::vector<SolunarPeriod> out;
    for (std::size_t i = 0; i < spans.size(); ++i)
        out.push_back({spans[i].kind, clockAt(moments[i].startMs, spans[i].startMs),
                       clockAt(moments[i].endMs, spans[i].endMs)});
    return out;
}

SolunarKind solunarKindAt(double latitude, double longitude, const QDateTime& moment) {
    // The whole day is worked out for one answer; for many moments, SolunarCalendar reuses the
    // days it has.
    return SolunarDay(latitude, longitude, moment.toLocalTime().date()).kindAt(moment);
}

const SolunarDay& SolunarCalendar::day(double latitude, double longitude, const QDate& localDay) {
    const Key key{localDay.toJulianDay(), latitude, longitude};
    auto it = days.find(key);
    if (it != days.end())
        return *it;
    // The day's bounds do not depend on the place, so they are kept apart by day number and the
    // time zone is asked once for many fixes on one day.
    auto bounds = localDays.find(key.day);
    if (bounds == localDays.end())
        bounds = localDays.insert(key.day, LocalDay(localDay));
    return *days.insert(key, SolunarDay(latitude, longitude, *bounds));
}

SolunarKind SolunarCalendar::kindAt(double latitude, double longitude, const QDate& localDate,
                                    const QTime& localTime) {
    return day(latitude, longitude, localDate).kindAt(localDate, localTime);
}

SolunarKind SolunarCalendar::kindAt(double latitude, double longitude, const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    return kindAt(latitude, longitude, local.date(), local.time());
}

} // namespace kelvara::journal
