#include "journal/sky/localcalendar.h"

namespace kelvara::journal {

namespace {
constexpr qint64 msPerDay = 86400000;
constexpr qint64 unixEpochDay = 2440588; // the Julian day number of 1970-01-01
constexpr qint64 nearChange = 2 * msPerDay;
} // namespace

const LocalCalendar::Year& LocalCalendar::year(int number) {
    auto found = years_.find(number);
    if (found != years_.end())
        return found->second;
    // A little of the years either side, so a day near the turn of the year sees their changes.
    const QDateTime from = QDateTime(QDate(number, 1, 1), QTime(0, 0), Qt::UTC).addDays(-3);
    const QDateTime to = QDateTime(QDate(number + 1, 1, 1), QTime(0, 0), Qt::UTC).addDays(3);
    Year year{zone_.offsetFromUtc(from), {}};
    for (const QTimeZone::OffsetData& change : zone_.transitions(from, to))
        year.changes.emplace(change.atUtc.toMSecsSinceEpoch(), change.offsetFromUtc);
    return years_.emplace(number, std::move(year)).first->second;
}

LocalDay LocalCalendar::day(qint64 julianDay) {
    const QDate date = QDate::fromJulianDay(julianDay);
    const Year& y = year(date.year());
    const qint64 midnight = (julianDay - unixEpochDay) * msPerDay; // as read on a UT clock
    const auto next = y.changes.lower_bound(midnight - nearChange);
    if (next != y.changes.end() && next->first <= midnight + msPerDay + nearChange)
        return LocalDay(date);
    const int offset = next == y.changes.begin() ? y.offsetSecs : std::prev(next)->second;
    return LocalDay(date, offset);
}

} // namespace kelvara::journal
