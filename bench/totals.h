#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// The hunt totals of the locations list as the totals report prepares them (counted over every
// hunt, then the list records with their counters), in milliseconds.
double countLocationTotals(data::Database& db);

} // namespace kelvara::bench
