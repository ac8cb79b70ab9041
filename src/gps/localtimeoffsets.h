#pragma once

#include <QDate>
#include <QHash>
#include <QTime>
#include <optional>

namespace kelvara::gps {

// Turns dates and times of day in the machine's time zone into moments, asking the time zone
// twice per day rather than once per time: for the offset from UTC in force half a day before the
// day begins and half a day after it ends. When the two agree, the clocks do not change that day
// (no zone changes them twice within two days). When they differ, each time is checked against
// both offsets: a time in the gap of a change to summer time is no moment, and a time of the hour
// that a change back passes twice is the first of the two.
class LocalTimeOffsets {
public:
    // Reads the machine's time zone as it is now.
    LocalTimeOffsets();

    // Milliseconds since 1970-01-01 UTC; none for an empty date or a time that does not exist.
    std::optional<qint64> utcMsecs(const QDate& day, const QTime& time);

private:
    struct Offsets {
        int before;
        int after;
    };
    Offsets around(const QDate& day);

    QHash<qint64, Offsets> days_;
};

} // namespace kelvara::gps
