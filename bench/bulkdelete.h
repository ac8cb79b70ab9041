#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Deleting every Completed hunt, whatever its date, with the delete hunts window's one pass over
// the hunts records, in milliseconds. The hunts are first looked up by key once, as the main
// window does, so the key order is kept up to date while records are marked.
double deleteCompletedHunts(data::Database& db);

} // namespace kelvara::bench
