/*
 * Date rules behind the hunt entry form, worked out on the caller's HuntTimes; a duration counts
 * both end days, so a hunt that starts and ends on one day lasts 1.
 */
#include "journal/huntdates.h"

namespace kelvara::journal {

bool isEmptyTime(const QString& time) {
    for (const QChar c : time)
        if (c.isDigit())
            return false;
    return true;
}

int huntDuration(const HuntTimes& times) {
    if (!times.last.isValid() || !times.start.isValid())
        return 0;
    return int(times.start.daysTo(times.last)) + 1;
}

void leaveStartDate(HuntTimes& times) {
    if (!times.last.isValid() || times.last < times.start) {
        times.last = times.start;
        times.lastTime = times.startTime;
    }
}

void leaveStartTime(HuntTimes& times) {
    if (isEmptyTime(times.lastTime))
        times.lastTime = times.startTime;
}

void leaveDuration(HuntTimes& times, int days) {
    // The start is day one: 3 days from the 10th end on the 12th.
    times.last = days > 0 ? times.start.addDays(days - 1) : times.start;
}

} // namespace kelvara::journal
