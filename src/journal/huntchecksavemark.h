#pragma once

#include "journal/recordwrite.h"

#include <QStringList>
#include <optional>

namespace kelvara::data {
class HomeFolder;
}
namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The mark a hunt check save keeps in the home while it writes: the checked hunt, the keys of
// the records the save adds and the hunt's own values before the save. It is on disk before the
// first record is added and goes once the hunt's change is on disk, so a mark that is still there
// names a save that may be in the table only in part.
struct HuntCheckSaveMark {
    QString huntkey;
    QStringList added;
    FieldValues before; // catch, status, nextdate, nexttime and details of the checked hunt

    // Those values of the hunt that hunts is on: every field either kind of save changes.
    static FieldValues valuesBefore(const store::Table& hunts);
    static QString pathIn(const data::HomeFolder& home);
    // Both throw StoreError naming the file when it cannot be written or removed.
    void write(const data::HomeFolder& home) const;
    static void remove(const data::HomeFolder& home);
    // The mark left in the home, if any; throws StoreError naming the file when it is damaged.
    static std::optional<HuntCheckSaveMark> read(const data::HomeFolder& home);
};

} // namespace kelvara::journal
