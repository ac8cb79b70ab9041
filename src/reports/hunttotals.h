#pragma once

#include <functional>

namespace kelvara::data {
class Database;
}

namespace kelvara::reports {

struct TotalsMode;

// Told the number of hunts passed so far, for a progress bar.
using TotalsProgress = std::function<void(int done)>;

// The hunt totals of one list: sets the five counters (plan, active, kill, sighting, completed)
// of every record of the list table from one pass over the hunts, each live hunt adding its qty
// to the counter of its status on the record its key of the mode names. A hunt whose key names
// no record is not counted. The counters are stored in the list table; the table is left in
// group-and-name order (tag 4) on its first record.
void countHuntTotals(data::Database& db, const TotalsMode& mode,
                     const TotalsProgress& progress = {});

} // namespace kelvara::reports
