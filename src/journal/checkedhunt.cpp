/*
 * Gathers what a hunt check shows from the current hunts record and the tables its keys point to.
 * readCheckedHunt() copies the hunt's own fields and resolves the keys through seekOrFirst(),
 * which settles for a first row when a key is not found. The helpers hold a KeptPosition while
 * they move a reference table, so a lookup does not disturb the caller's place in it.
 */
#include "journal/checkedhunt.h"

#include "data/blanks.h"
#include "data/database.h"
#include "data/schema.h"
#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <QStringList>

namespace kelvara::journal {

namespace {

using data::withoutTrailingBlanks;

// Positions the table on the row of the key, else on its first row in key order. False when the
// table has no rows.
bool seekOrFirst(store::Table& table, const QString& key) {
    if (seekKey(table, key))
        return true;
    table.goTop();
    return !table.eof();
}

// The name is copied into the result before kept goes out of scope. An empty table gives an empty
// string.
QString nameOrFirst(store::Table& table, const QString& key) {
    const KeptPosition kept(table);
    return seekOrFirst(table, key) ? withoutTrailingBlanks(table.text("name")) : QString();
}

bool isNoCall(const QString& key) {
    return key.trimmed() == data::sentinel::call;
}

// On an empty table it returns early, leaving the location blank and both coordinates at their
// default 0.
void readLocation(store::Table& locations, const QString& key, CheckedHunt& hunt) {
    const KeptPosition kept(locations);
    if (!seekOrFirst(locations, key))
        return;
    const QString group = withoutTrailingBlanks(locations.text("id"));
    const QString name = withoutTrailingBlanks(locations.text("name"));
    // A group "North" and a name "Oak" give "North - Oak"; a blank group gives "Oak" without the
    // dash.
    hunt.location = group.trimmed().isEmpty() ? name : group + QStringLiteral(" - ") + name;
    hunt.ngps = locations.number("ngps");
    hunt.wgps = locations.number("wgps");
}

QString callsText(store::Table& calls, const store::Table& hunts) {
    // The first call is listed whatever its key; the test for "no call" applies to the second and
    // third.
    QStringList names{nameOrFirst(calls, hunts.text("callkey"))};
    for (const char* field : {"callkey2", "callkey3"}) {
        const QString key = hunts.text(field);
        if (!isNoCall(key))
            names.append(nameOrFirst(calls, key));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

CheckedHunt readCheckedHunt(data::Database& db) {
    // Read at its current record and never moved here, so the caller must have positioned it on
    // the hunt.
    const store::Table& hunts = db.table("hunts");
    CheckedHunt hunt;
    hunt.huntkey = hunts.text("huntkey");
    readLocation(db.table("locations"), hunts.text("lockey"), hunt);
    hunt.equipment = QStringList{nameOrFirst(db.table("styles"), hunts.text("stylekey")),
                                 nameOrFirst(db.table("weapons"), hunts.text("weaponkey")),
                                 nameOrFirst(db.table("ammo"), hunts.text("ammokey"))}
                         .join(QStringLiteral(", "));
    hunt.calls = callsText(db.table("calls"), hunts);
    // One test picks both fields, so a next check's date is never paired with the start time. A
    // nextdate without a nexttime gives that time as it is stored, not entrytime.
    const bool nextCheck = hunts.date("nextdate").isValid();
    hunt.date = hunts.date(nextCheck ? "nextdate" : "entrydate");
    hunt.time = hunts.text(nextCheck ? "nexttime" : "entrytime");
    hunt.animalkey = hunts.text("animalkey");
    hunt.details = hunts.text("details");
    return hunt;
}

} // namespace kelvara::journal
