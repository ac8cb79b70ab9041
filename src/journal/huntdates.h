#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// The start and last date and time of a hunt as the entry form edits them. Times are "hh:mm"
// texts; a time with no digit counts as empty.
struct HuntTimes {
    QDate start;
    QString startTime;
    QDate last;
    QString lastTime;
};

bool isEmptyTime(const QString& time);

// (last - start) + 1 when a last date is set, else 0. A last date before the start is accepted
// and gives 0 or less.
int huntDuration(const HuntTimes& times);

// Leaving the start date: an empty last date, or one before the start, becomes the start date,
// and the last time the start time.
void leaveStartDate(HuntTimes& times);
// Leaving the start time: an empty last time takes the start time.
void leaveStartTime(HuntTimes& times);
// Leaving the duration with n days: the last date becomes start + (n - 1) days, or the start date
// when n is not above 0. The last time is not touched.
void leaveDuration(HuntTimes& times, int days);

} // namespace kelvara::journal
