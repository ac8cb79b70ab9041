#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// True when a live hunt names this reference key in the hunts order given (2 location, 3 style,
// 4 weapon, 5 ammo, 6 first call, 7 game). The hunts table keeps its order and current record.
bool usedByLiveHunt(store::Table& hunts, int order, const QString& rkey);

// Clears setdefault on every live record but the current one, which stays current; the table
// keeps its order. Saving a row as the default calls this, so at most one row is the default.
void clearOtherDefaults(store::Table& table);

} // namespace kelvara::journal
