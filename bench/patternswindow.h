#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Hunt Patterns as the hunter waits for it, each run next to one plain pass over the hunts: the
// window from asking for it (the tables read, every chart counted) to its first chart painted,
// and from a game chosen in it to the chart painted again; with the part of the opening that
// reads the tables.
void benchmarkPatternsWindow(data::Database& db, int runs);

} // namespace kelvara::bench
