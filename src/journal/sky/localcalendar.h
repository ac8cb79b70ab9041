#pragma once

#include "journal/sky/solunar.h"

#include <map>

namespace kelvara::journal {

// The local days of the machine's time zone over a stretch of days: a day two days or more from
// any change of the clocks keeps the offset in force, found from the zone's changes, read once;
// the days around a change, and those outside the stretch, ask the zone as LocalDay does. Once
// made, it may be read from several threads.
class LocalCalendar {
public:
    // The stretch from one Julian day number to another.
    LocalCalendar(qint64 firstDay, qint64 lastDay);

    LocalDay day(qint64 julianDay) const;

private:
    qint64 firstDay_, lastDay_;
    int offsetSecs_ = 0;            // in force before the first change
    std::map<qint64, int> changes_; // UT milliseconds of each change: the offset from then
};

} // namespace kelvara::journal
