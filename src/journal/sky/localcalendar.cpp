#include "journal/sky/localcalendar.h"

#include <QTimeZone>

namespace kelvara::journal {

namespace {
constexpr qint64 msPerDay = 86400000;
constexpr qint64 unixEpochDay = 2440588; // the Julian day number of 1970-01-01
constexpr qint64 nearChange = 2 * msPerDay;

QDateTime utcMidnight(qint64 julianDay) {
    return QDateTime(QDate::fromJulianDay(julianDay), QTime(0, 0), Qt::UTC);
}
} // namespace

LocalCalendar::LocalCalendar(qint64 firstDay, qint64 lastDay)
    : firstDay_(firstDay), lastDay_(lastDay) {
    if (firstDay > lastDay)
        return;
    // A few days either side, so the days at the ends see the changes near them.
    const QDateTime from = utcMidnight(firstDay - 3);
    const QDateTime to = utcMidnight(lastDay + 4);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    offsetSecs_ = zone.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to))
        changes_.emplace(change.atUtc.toMSecsSinceEpoch(), change.offsetFromUtc);
}

LocalDay LocalCalendar::day(qint64 julianDay) const {
    const QDate date = QDate::fromJulianDay(julianDay);
    if (julianDay < firstDay_ || julianDay > lastDay_)
        return LocalDay(date);
    const qint64 midnight = (julianDay - unixEpochDay) * msPerDay; // as read on a UT clock
    const auto next = changes_.lower_bound(midnight - nearChange);
    if (next != changes_.end() && next->first <= midnight + msPerDay + nearChange)
        return LocalDay(date);
    const int offset = next == changes_.begin() ? offsetSecs_ : std::prev(next)->second;
    return LocalDay(date, offset);
}

} // namespace kelvara::journal
