#pragma once

#include "journal/conditions.h"
#include "store/storeerror.h"

#include <QStringList>
#include <optional>

namespace kelvara::data {
class Database;
class HomeFolder;
} // namespace kelvara::data
namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The mark a hunt entry save keeps in the home while it changes a hunt and its conditions, which
// live in two tables: the hunt's key, its record before the save (none for a new hunt) and its
// conditions before and after. It is on disk before either table changes and goes once both
// have, so a mark that is still there names a save that may be in the tables only in part.
struct HuntSaveMark {
    QString huntkey;
    std::optional<QStringList> record; // the hunt's fields before the save, as recordTexts
    Conditions before;
    Conditions after;

    static QString pathIn(const data::HomeFolder& home);
    // Both throw StoreError naming the file when it cannot be written or removed.
    void write(const data::HomeFolder& home) const;
    static void remove(const data::HomeFolder& home);
    // The mark left in the home, if any. Throws StoreError naming the file when it cannot be
    // read, and DamagedHuntSaveMark when it does not read whole.
    static std::optional<HuntSaveMark> read(const data::HomeFolder& home);
};

// A mark that is not one a save wrote whole.
class DamagedHuntSaveMark : public store::StoreError {
public:
    using StoreError::StoreError;
};

// Every field of the table's current record as "name=value", for telling whether it changed.
QStringList recordTexts(const store::Table& table);

// Settles a hunt entry save that did not finish: when the hunt was written (a new one is there,
// an edited one differs from its record before, once the engine has finished a record write it
// journalled), its conditions become the saved ones, else
// they are as before the save; then the mark goes. Nothing happens when no save was cut short.
// A mark that does not read whole is moved into backup/ untouched; the returned message says so
// (empty otherwise). Throws StoreError when it cannot be done; the mark then stays.
QString finishInterruptedHuntSave(data::Database& db);

} // namespace kelvara::journal
