#pragma once

#include <QDate>
#include <QString>

namespace kelvara::journal {

// One row of a page list: the hunt's key, its dates and quantity, the names joined from the
// reference tables, and the hunts record the pass found it in. lastdate is used by the Planned
// page, qty by Kills and Sightings, animal by every page but Completed.
struct PageRow {
    QString huntkey;
    QDate entrydate;
    QString entrytime;
    QDate lastdate;
    int qty = 0;
    QString location; // the location display text
    QString style;
    QString weapon;
    QString animal;
    int recno = 0; // 0 when not known
};

} // namespace kelvara::journal
