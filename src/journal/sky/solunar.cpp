#include "journal/sky/solunar.h"

#include "journal/sky/astronomy.h"
#include "journal/sky/moontimes.h"

#include <algorithm>

namespace kelvara::journal {

namespace {

constexpr qint64 msPerMinute = 60000;

SolunarKind kindOf(MoonEvent event) {
    return event == MoonEvent::Overhead || event == MoonEvent::Underfoot ? SolunarKind::Major
                                                                         : SolunarKind::Minor;
}

qint64 halfWidthMs(SolunarKind kind) {
    return (kind == SolunarKind::Major ? majorPeriodMinutes : minorPeriodMinutes) * msPerMinute / 2;
}

} // namespace

SolunarDay::SolunarDay(double latitude, double longitude, const QDate& localDay) {
    const QDateTime start = localDay.startOfDay();
    const QDateTime end = localDay.addDays(1).startOfDay();
    const qint64 dayStart = start.toMSecsSinceEpoch();
    const qint64 dayEnd = end.toMSecsSinceEpoch();
    const double reach = double(majorPeriodMinutes) / 2 / 1440;
    const double from = astronomy::julianDayOf(start) - reach;
    const double to = astronomy::julianDayOf(end) + reach;
    for (const MoonEventTime& e : moonEvents(latitude, longitude, from, to)) {
        const SolunarKind kind = kindOf(e.event);
        const qint64 centre = astronomy::msecsSinceEpochOf(e.julianDay);
        const Span span{kind, centre - halfWidthMs(kind), centre + halfWidthMs(kind)};
        if (span.endMs > dayStart && span.startMs < dayEnd)
            spans.push_back(span);
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.startMs < b.startMs; });
}

SolunarKind SolunarDay::kindAt(qint64 msecsSinceEpoch) const {
    SolunarKind found = SolunarKind::Neither;
    for (const Span& span : spans)
        if (span.startMs <= msecsSinceEpoch && msecsSinceEpoch < span.endMs)
            found = std::max(found, span.kind);
    return found;
}

SolunarKind SolunarDay::kindAt(const QDateTime& moment) const {
    return kindAt(moment.toMSecsSinceEpoch());
}

std::vector<SolunarPeriod> SolunarDay::periods() const {
    std::vector<SolunarPeriod> out;
    for (const Span& span : spans)
        out.push_back({span.kind, QDateTime::fromMSecsSinceEpoch(span.startMs).toLocalTime(),
                       QDateTime::fromMSecsSinceEpoch(span.endMs).toLocalTime()});
    return out;
}

SolunarKind solunarKindAt(double latitude, double longitude, const QDateTime& moment) {
    return SolunarDay(latitude, longitude, moment.toLocalTime().date()).kindAt(moment);
}

const SolunarDay& SolunarCalendar::day(double latitude, double longitude, const QDate& localDay) {
    const Key key{localDay.toJulianDay(), latitude, longitude};
    auto it = days.find(key);
    if (it == days.end())
        it = days.insert(key, SolunarDay(latitude, longitude, localDay));
    return *it;
}

SolunarKind SolunarCalendar::kindAt(double latitude, double longitude, const QDateTime& moment) {
    return day(latitude, longitude, moment.toLocalTime().date()).kindAt(moment);
}

} // namespace kelvara::journal
