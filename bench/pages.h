#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Rebuilding the main window's largest page and filling its grid's model, in milliseconds.
double rebuildLargestPage(data::Database& db);

} // namespace kelvara::bench
