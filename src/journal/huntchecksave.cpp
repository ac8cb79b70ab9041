#include "journal/huntchecksave.h"

#include "data/database.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "journal/recordwrite.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

constexpr int killStatus = 3;
constexpr int sightingStatus = 4;
constexpr int completedStatus = 5;

QVariantList recordOf(const store::Table& hunts) {
    QVariantList values;
    for (int i = 0; i < hunts.fields().size(); ++i)
        values.append(hunts.value(i));
    return values;
}

// A copy of the checked hunt standing for one result line.
QVariantList resultRecord(const store::Table& hunts, QVariantList copy,
                          const HuntCheckResults& results, const CatchRow& line, bool kill) {
    const auto set = [&](const char* field, const QVariant& value) {
        copy[hunts.fieldIndex(field)] = value;
    };
    set("remakefrom", results.huntkey);
    set("huntkey", data::newRecordKey());
    set("entrydate", results.date);
    set("entrytime", results.time);
    set("catch", kill);
    set("status", kill ? killStatus : sightingStatus);
    set("animalkey", line.rkey);
    set("qty", line.qty);
    set("ngps", line.ngps);
    set("wgps", line.wgps);
    set("details", kill ? results.killDetails : results.sightingDetails);
    return copy;
}

FieldValues huntChange(const HuntCheckResults& results, CheckAction action) {
    if (action == CheckAction::HuntIsOver)
        return {{"catch", false}, {"status", completedStatus}, {"details", results.huntDetails}};
    return {
        {"nextdate", results.date}, {"nexttime", results.time}, {"details", results.huntDetails}};
}

// Takes back the records a failed save added. A failure here cannot be mended either; the error
// that stopped the save is the one the user is told.
void removeAdded(store::Table& hunts, const QList<int>& added) {
    try {
        if (!added.isEmpty())
            hunts.deleteRecords(added);
    } catch (const store::StoreError&) {
    }
}

} // namespace

void saveHuntCheck(data::Database& db, const HuntCheckResults& results, CheckAction action) {
    store::Table& hunts = db.table("hunts");
    if (!seekKey(hunts, results.huntkey))
        throw store::StoreError(
            QStringLiteral("The hunt being checked is no longer in %1; nothing was saved.")
                .arg(hunts.path()));
    const int checked = hunts.recNo();
    const QVariantList copy = recordOf(hunts);
    QList<QVariantList> made;
    for (const CatchRow& line : results.kills)
        made.append(resultRecord(hunts, copy, results, line, true));
    for (const CatchRow& line : results.sightings)
        made.append(resultRecord(hunts, copy, results, line, false));

    QList<int> added;
    try {
        for (const QVariantList& values : made) {
            hunts.append(values);
            added.append(hunts.recNo());
        }
        hunts.goTo(checked);
        writeFields(hunts, huntChange(results, action));
        hunts.flush();
    } catch (const store::StoreError&) {
        removeAdded(hunts, added);
        seekKey(hunts, results.huntkey);
        throw;
    }
    seekKey(hunts, results.huntkey);
}

} // namespace kelvara::journal
