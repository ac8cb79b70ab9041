#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// What the field notes sheet prints of the hunt being edited (rdate1 ... rwgps), the sun and
// moon line of its location and start day (empty without a fix), and its conditions line
// (empty when none are recorded).
struct FieldNotes {
    QDate rdate1;
    QString rtime1;
    QDate rdate2;
    QString rtime2;
    QString rlocation, rstyle, rweapon, rammo, rcall1, rcall2, rcall3, rgame;
    QString rdetails;
    double rngps = 0;
    double rwgps = 0;
    QString rsunmoon;
    QString rconditions;
};

// A second or third call as the sheet prints it: empty for the "no call" row.
QString callOnSheet(const QString& shown);

} // namespace kelvara::journal
