#pragma once

#include "journal/conditions.h"
#include "journal/recordwrite.h"
#include "store/storeerror.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace kelvara::data {
class HomeFolder;
}
namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The mark a hunt check save keeps in the home while it writes: the checked hunt, the check's date
// and time (which every record the save adds carries), the keys of those records and the hunt's
// own values before and after the save. It is on disk before the first record is added and goes
// once the hunt's change is on disk, so a mark that is still there names a save that may be in
// the table only in part.
struct HuntCheckSaveMark {
    QString huntkey;
    QDate date;
    QString time;
    QStringList added;
    FieldValues before; // catch, status, nextdate, nexttime and details of the checked hunt
    FieldValues after;  // the same fields as the save leaves them
    // The checked hunt's conditions before the save; none in a mark of a save that kept no
    // conditions, which leaves the conditions table alone.
    std::optional<Conditions> conditionsBefore;

    // Those values of the hunt that hunts is on: every field either kind of save changes.
    static FieldValues valuesBefore(const store::Table& hunts);
    static QString pathIn(const data::HomeFolder& home);
    // Both throw StoreError naming the file when it cannot be written or removed.
    void write(const data::HomeFolder& home) const;
    static void remove(const data::HomeFolder& home);
    // The mark left in the home, if any. Throws StoreError naming the file when it cannot be
    // read, and DamagedHuntCheckMark when it does not read whole.
    static std::optional<HuntCheckSaveMark> read(const data::HomeFolder& home);
    // Why the mark's values do not fit the hunts fields ("its ... is longer than the field");
    // empty when they do.
    QString misfit(const store::Table& hunts) const;
};

// A mark that is not one a save wrote whole: cut off, another file, or values of the wrong kind.
class DamagedHuntCheckMark : public store::StoreError {
public:
    using StoreError::StoreError;
};

} // namespace kelvara::journal
