#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::killloop {

// Starts a home as the program's start does, without its windows, and leaves its tables open: a
// first start's initial tables, the configuration merge, the conversion of what waits in
// convert/, taking over tables missing from dbf/, the index build when a table lacks its own
// index, the pref and hunters records, and the take-back of a hunt check save cut short. Whatever
// a killed start left unfinished is finished.
void startHome(data::Database& db);

// True when one of the tables the start builds indexes for lacks its own tag list.
bool indexMissing(const data::Database& db);

} // namespace kelvara::killloop
