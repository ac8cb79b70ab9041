/*
 * Builds the journal the report tests start from: the constructor adds one row to each reference
 * table and keeps the keys, and hunts added later can point at them. Widening the texts is a
 * separate last step, since it rewrites only the records already there.
 */
#include "reporthome.h"

#include "data/database.h"
#include "data/recordkey.h"
#include "store/table.h"

namespace kelvara::test {

ReportHome::ReportHome() {
    location = addReference("locations", "North", "East Stand", 45.5, -87.25);
    style = addReference("styles", "Stand", "Tree Stand");
    weapon = addReference("weapons", "Rifles", "30-06 Rifle");
    ammo = addReference("ammo", "", "150 gr Soft Point");
    call = addReference("calls", "", "Grunt Tube");
    animal = addReference("animals", "Big Game", "Whitetail");
}

QString ReportHome::addReference(const QString& table, const QString& group, const QString& name,
                                 double ngps, double wgps) {
    store::Table& rows = db().table(table);
    const QString key = data::newRecordKey();
    rows.append();
    rows.replace("rkey", key);
    rows.replace("id", group);
    rows.replace("name", name);
    // Tables without these fields drop the coordinates passed in.
    if (rows.hasField("ngps")) {
        rows.replace("ngps", ngps);
        rows.replace("wgps", wgps);
    }
    return key;
}

QString ReportHome::addHunt(const NewHunt& hunt) {
    return appendHunt(db().table("hunts"), hunt, {location, style, weapon, ammo, call, animal});
}

void fillTextsToWidth(data::Database& db) {
    // Key fields are told by name alone: rkey and huntkey contain "key", while remakefrom and
    // hunterid have to be listed. Overwriting them would cut the links between records.
    const auto isKey = [](const QString& field) {
        return field.contains("key") || field == "remakefrom" || field == "hunterid";
    };
    for (const char* name : {"hunts", "locations", "styles", "weapons", "ammo", "calls", "animals",
                             "notes", "gearlist"}) {
        store::Table& table = db.openByName(name);
        // The loop overwrites fields an index may sort on, so it walks in order 0 and not in the
        // order the table was left in.
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            for (const store::FieldDef& field : table.fields())
                if (field.type == store::FieldType::Character && !isKey(field.name))
                    table.replace(field.name, QString(field.length, 'W'));
        table.flush();
    }
}

} // namespace kelvara::test
