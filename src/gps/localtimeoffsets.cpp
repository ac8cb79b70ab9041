#include "gps/localtimeoffsets.h"

#include <QDateTime>
#include <algorithm>
#include <ctime>

namespace kelvara::gps {

namespace {

constexpr qint64 msecsPerHour = 60 * 60 * 1000;
constexpr qint64 msecsPerDay = 24 * msecsPerHour;
const qint64 epochDay = QDate(1970, 1, 1).toJulianDay();

// Local days lie within 14 hours before and 12 hours after the UTC day of the same date.
constexpr qint64 beforeAnyDay = -26 * msecsPerHour;
constexpr qint64 afterAnyDay = 50 * msecsPerHour;

// The toolkit reads the time zone again for every local time it works out; here it is read once
// per converter (see the constructor) and the C library asked directly.
int offsetAt(qint64 utcMsecs) {
    const std::time_t seconds = std::time_t(utcMsecs / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::LocalTime).offsetFromUtc();
    return int(local.tm_gmtoff);
}

} // namespace

LocalTimeOffsets::LocalTimeOffsets() {
    tzset();
}

std::optional<qint64> LocalTimeOffsets::utcMsecs(const QDate& day, const QTime& time) {
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const qint64 local = (day.toJulianDay() - epochDay) * msecsPerDay + time.msecsSinceStartOfDay();
    const Offsets offsets = around(day);
    if (offsets.before == offsets.after)
        return local - qint64(offsets.before) * 1000;
    std::optional<qint64> first;
    for (const int offset : {offsets.before, offsets.after}) {
        const qint64 moment = local - qint64(offset) * 1000;
        const QDateTime shown = QDateTime::fromMSecsSinceEpoch(moment, Qt::LocalTime);
        if (shown.date() == day && shown.time() == time)
            first = first ? std::min(*first, moment) : moment;
    }
    return first;
}

LocalTimeOffsets::Offsets LocalTimeOffsets::around(const QDate& day) {
    const auto known = days_.constFind(day.toJulianDay());
    if (known != days_.cend())
        return *known;
    const qint64 utcDay = (day.toJulianDay() - epochDay) * msecsPerDay;
    const Offsets offsets{offsetAt(utcDay + beforeAnyDay), offsetAt(utcDay + afterAnyDay)};
    days_.insert(day.toJulianDay(), offsets);
    return offsets;
}

} // namespace kelvara::gps
