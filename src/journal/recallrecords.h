#pragma once

#include "journal/deletedrecords.h"

#include <QList>
#include <QStringList>

namespace kelvara::data {
struct AppVars;
class Database;
} // namespace kelvara::data

namespace kelvara::journal {

// What a recall did: how many records are live again (rows recalled along with a hunt included)
// and what the hunter should be told about it, one sentence each.
struct RecallOutcome {
    int recalled = 0;
    QStringList notes;
};

// The chosen reference rows whose group and name a live row of the same table has again (made
// anew after the delete), named as describe() names them. Recalling them gives two rows of that
// name, which the window asks about first. Empty for hunts.
QStringList nameClashes(data::Database& db, const QString& table,
                        const QList<DeletedRecord>& chosen);

// Clears the deletion mark of the chosen records of a table, keeping the journal sound:
// - a hunt comes back with the deleted rows it names (location, style, weapon, ammo, calls,
//   game), so that it shows on its page again; a hunt whose location, style, weapon or (but
//   on a completed hunt) game has been removed for good stays deleted, since its page could
//   not show it;
// - each recalled hunt becomes the remembered selection of its page;
// - a kill or sighting made from a hunt that is still deleted is noted;
// - a recalled row that was the default gives the flag up when another live row has it now.
// The tables keep their current records and orders. Throws StoreError when a table cannot be
// changed; the records recalled before stay recalled.
RecallOutcome recallRecords(data::Database& db, data::AppVars& vars, const QString& table,
                            const QList<DeletedRecord>& chosen);

} // namespace kelvara::journal
