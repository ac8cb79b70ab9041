#pragma once

#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::journal {

// Longitudes are stored signed, east positive: a fix west of Greenwich is negative under "W".
// A hunter who types the digits a map shows as "91.23 W" stores a place in Asia, so a positive
// W typed where the hunter most likely lives west of Greenwich is questioned before it is kept.

// The hint beside the N and W boxes and their status-bar text.
QString westSouthHint();
QString gpsStatusTip();

// Whether positive longitudes are likely meant as west: the computer's time zone lies west of
// Greenwich, or most of the journal's fixes (locations, kills and sightings) are negative.
bool hunterLikelyWest(data::Database& db);

// The question asked once for a save holding count positive W values (the first one given), and
// for a GPS file holding count points east of Greenwich.
QString westQuestion(int count, double first);
QString gpxWestQuestion(int count);

} // namespace kelvara::journal
