#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// The hunt totals of the locations list, counted over every hunt, in milliseconds.
double countLocationTotals(data::Database& db);

} // namespace kelvara::bench
