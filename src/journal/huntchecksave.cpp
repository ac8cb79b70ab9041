#include "journal/huntchecksave.h"

#include "data/database.h"
#include "data/recordkey.h"
#include "journal/huntchecksavemark.h"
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

// The checked hunt, completed or given its next check, with the Hunt page's details.
FieldValues huntChange(const HuntCheckResults& results, CheckAction action) {
    if (action == CheckAction::HuntIsOver)
        return {{"catch", false}, {"status", completedStatus}, {"details", results.huntDetails}};
    return {
        {"nextdate", results.date}, {"nexttime", results.time}, {"details", results.huntDetails}};
}

// Deletes the records the marked save added and gives the hunt back its values, then removes
// the mark. Each step may be done again, so a take-back that stops half-way is finished by the
// next one; what the save never reached is not written at all.
void takeBack(data::Database& db, const HuntCheckSaveMark& mark) {
    store::Table& hunts = db.table("hunts");
    QList<int> added;
    for (const QString& key : mark.added)
        if (seekKey(hunts, key))
            added.append(hunts.recNo());
    if (!added.isEmpty())
        hunts.deleteRecords(added);
    if (seekKey(hunts, mark.huntkey) && HuntCheckSaveMark::valuesBefore(hunts) != mark.before)
        writeFields(hunts, mark.before);
    hunts.flush();
    HuntCheckSaveMark::remove(db.home());
}

// After a failed save: the error that stopped it is the one the user is told. A take-back that
// fails too leaves the mark for the next start.
void takeBackAfterFailure(data::Database& db, const HuntCheckSaveMark& mark) {
    try {
        takeBack(db, mark);
    } catch (const store::StoreError&) {
    }
}

void discardMark(const data::HomeFolder& home) {
    try {
        HuntCheckSaveMark::remove(home);
    } catch (const store::StoreError&) {
        // The next save or start takes the mark back; it names nothing that was added.
    }
}

} // namespace

void finishInterruptedHuntCheck(data::Database& db) {
    if (const auto mark = HuntCheckSaveMark::read(db.home())) {
        takeBack(db, *mark);
        seekKey(db.table("hunts"), mark->huntkey);
    }
}

void saveHuntCheck(data::Database& db, const HuntCheckResults& results, CheckAction action) {
    finishInterruptedHuntCheck(db);
    store::Table& hunts = db.table("hunts");
    if (!seekKey(hunts, results.huntkey))
        throw store::StoreError(
            QStringLiteral("The hunt being checked is no longer in %1; nothing was saved.")
                .arg(hunts.path()));
    const int checked = hunts.recNo();
    const QVariantList copy = recordOf(hunts);
    HuntCheckSaveMark mark{results.huntkey, {}, HuntCheckSaveMark::valuesBefore(hunts)};
    QList<QVariantList> made;
    for (const CatchRow& line : results.kills)
        made.append(resultRecord(hunts, copy, results, line, true));
    for (const CatchRow& line : results.sightings)
        made.append(resultRecord(hunts, copy, results, line, false));
    const int keyField = hunts.fieldIndex("huntkey");
    for (const QVariantList& values : made)
        mark.added.append(values[keyField].toString());

    try {
        mark.write(db.home());
    } catch (const store::StoreError&) {
        // A mark put in place whose folder could not be synced names records never added.
        discardMark(db.home());
        throw;
    }
    try {
        for (const QVariantList& values : made)
            hunts.append(values);
        hunts.goTo(checked);
        writeFields(hunts, huntChange(results, action));
        hunts.flush();
        HuntCheckSaveMark::remove(db.home());
    } catch (const store::StoreError&) {
        takeBackAfterFailure(db, mark);
        seekKey(hunts, results.huntkey);
        throw;
    }
    seekKey(hunts, results.huntkey);
}

} // namespace kelvara::journal
