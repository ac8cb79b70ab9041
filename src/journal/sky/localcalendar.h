#pragma once

#include "journal/sky/solunar.h"

#include <QTimeZone>
#include <map>

namespace kelvara::journal {

// The local days of the machine's time zone for many days: a day two days or more from any
// change of the clocks keeps the offset in force, found from the zone's changes of the year,
// read once; the days around a change ask the zone as LocalDay does.
class LocalCalendar {
public:
    LocalDay day(qint64 julianDay);
    const QTimeZone& zone() const { return zone_; }

private:
    struct Year {
        int offsetSecs;                // in force at the year's start
        std::map<qint64, int> changes; // UT milliseconds of each change: the offset from then
    };
    const Year& year(int number);

    const QTimeZone zone_ = QTimeZone::systemTimeZone();
    std::map<int, Year> years_;
};

} // namespace kelvara::journal
