#pragma once

#include <memory>

namespace kelvara::data {
class Database;
}
namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

struct TotalsMode;
struct TotalsScope;

enum class TotalsDetail { Full, GroupSummary, NameSummary };

// The kill totals of one list (the cursor report1): the kill records joined to their animal and,
// but for game, to the list record their key of the mode names, limited by the scope.
// - Full: one row per kill (id, name, customer, lastdate, entrydate, entrytime, qty), ordered by
//   id, lastdate, name, customer.
// - GroupSummary: one row per group and animal with the summed qty, ordered by id, customer.
// - NameSummary: one row per group, list name and animal, ordered by id, name, customer.
// A summary row takes name and dates from its latest kill. For game the list record is the animal
// itself. Kills whose animal or list record is missing are left out. No row: an empty table.
std::unique_ptr<store::Table> killTotals(data::Database& db, const TotalsMode& mode,
                                         const TotalsScope& scope, TotalsDetail detail);

} // namespace kelvara::reports
