#pragma once

#include <QDate>
#include <QString>
#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// The hunt a field notes sheet is headed with, as the hunt entry form shows it: dates and times,
// the display texts of its location, style, weapon, ammo, game and calls (the second and third
// empty when they are the no-call entry), details and the form's N and W values.
struct FieldNotesHunt {
    QDate rdate1;
    QString rtime1;
    QDate rdate2;
    QString rtime2;
    QString rlocation;
    QString rstyle;
    QString rweapon;
    QString rammo;
    QString rgame;
    QString rcall1;
    QString rcall2;
    QString rcall3;
    QString rdetails;
    double rngps = 0;
    double rwgps = 0;
};

// report1 of the field notes sheet: one character column col1 (10 wide) with one blank row per
// entry block asked for; negative counts give no rows.
std::unique_ptr<store::Table> fieldNotesRows(int entries);

} // namespace kelvara::reports
