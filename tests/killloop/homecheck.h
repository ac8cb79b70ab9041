#pragma once

#include "journalmodel.h"

namespace kelvara::data {
class Database;
}
namespace kelvara::store {
class Table;
}

namespace kelvara::killloop {

// What a started home must show; each throws a StoreError saying what is wrong.

// Every table in dbf/, and every table kept in a folder of backup/, passes the table check.
void requireSoundTables(const data::Database& db);
// Nothing waits for another start: no table or configuration left in convert/, no restore's work
// folder, and every table the start indexes has its own tag list.
void requireFinishedStart(const data::Database& db);
// The zip of the last acknowledged backup is whole, and so is that of the next one if it is
// there: a backup is complete or absent.
void requireWholeBackups(const QString& home, int acked);
// A first start's home: every table there, holding exactly the initial rows, one pref and one
// hunters record, and the configuration file in place.
void requireInitialTables(data::Database& db);

// The hunter's name and delete confirmation are as the last Preferences up to acked left them,
// or as those at acked + 1 did; anything goes before the first.
void requireHunter(store::Table& hunters, int acked);
// The GPS file reads whole and holds the waypoints of the last export up to acked, or of one at
// acked + 1; there is none before the first.
void requireGpxExport(const QString& file, int acked);

// The hunts as the table holds them.
Hunts readHunts(store::Table& hunts);
// The change the hunts stand at: acked when they are as it left them, else acked + 1 when they
// are as the next change left them; throws when they are neither.
int huntsState(store::Table& hunts, int acked);

} // namespace kelvara::killloop
