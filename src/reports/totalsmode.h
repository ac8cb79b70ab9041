#pragma once

#include <QString>

namespace kelvara::reports {

// One of the six reference lists that hunts point to, as the totals report knows it (mode 1
// locations, 2 styles, 3 weapons, 4 ammo, 5 calls, 6 game).
struct TotalsMode {
    int mode;
    QString table;       // the list table
    QString label;       // "Locations", shown in captions and messages
    QString huntKey;     // the hunt field that points at the list ("callkey": first call only)
    QString reportLabel; // the label handed to the hunt reports ("Sets" for styles)
    QString word;        // "Location", ending the kill totals titles, heading the totals columns
    QString records;     // "locations", counting the records in the totals' grand total
    QString record;      // "location", the same for one record
};

// The mode's description; throws std::out_of_range outside 1 to 6.
const TotalsMode& totalsMode(int mode);

} // namespace kelvara::reports
