#pragma once

#include <QDate>
#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::journal {

// What the hunt check shows and starts from, read from the active hunt it checks.
struct CheckedHunt {
    QString huntkey;
    QString location;  // the location's group and name, " - " between them
    QString equipment; // style, weapon and ammo, joined by ", "
    QString calls;     // the calls, the second and third left out when they are "no call"
    QDate date;        // the check's date and time: the next check's when set, else the start
    QString time;
    QString animalkey;
    double ngps = 0; // the location's fix, where a kill starts
    double wgps = 0;
    QString details;
};

// Reads the hunt on which hunts is positioned. Each reference is looked up by its key and falls
// back to the first row of its table (in key order) when the key names none; an empty table
// gives blank texts and no fix. The reference tables keep their order and current record.
CheckedHunt readCheckedHunt(data::Database& db);

} // namespace kelvara::journal
