#include "reporthome.h"

#include "data/database.h"
#include "data/recordkey.h"
#include "store/table.h"

namespace kelvara::test {

namespace {
QString orDefault(const QString& key, const QString& fallback) {
    return key.isEmpty() ? fallback : key;
}
} // namespace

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
    if (rows.hasField("ngps")) {
        rows.replace("ngps", ngps);
        rows.replace("wgps", wgps);
    }
    return key;
}

QString ReportHome::addHunt(const ReportHunt& hunt) {
    store::Table& hunts = db().table("hunts");
    const QString key = data::newRecordKey();
    hunts.append();
    hunts.replace("huntkey", key);
    hunts.replace("status", hunt.status);
    hunts.replace("entrydate", hunt.entrydate);
    hunts.replace("entrytime", hunt.entrytime);
    hunts.replace("lastdate", hunt.lastdate);
    hunts.replace("lasttime", hunt.lasttime);
    hunts.replace("nextdate", hunt.nextdate);
    hunts.replace("qty", hunt.qty);
    hunts.replace("lockey", orDefault(hunt.lockey, location));
    hunts.replace("stylekey", orDefault(hunt.stylekey, style));
    hunts.replace("weaponkey", orDefault(hunt.weaponkey, weapon));
    hunts.replace("ammokey", orDefault(hunt.ammokey, ammo));
    hunts.replace("callkey", orDefault(hunt.callkey, call));
    hunts.replace("animalkey", orDefault(hunt.animalkey, animal));
    hunts.replace("callkey2", hunt.callkey2);
    hunts.replace("callkey3", hunt.callkey3);
    hunts.replace("ngps", hunt.ngps);
    hunts.replace("wgps", hunt.wgps);
    hunts.replace("remakefrom", hunt.remakefrom);
    hunts.replace("details", hunt.details);
    hunts.replace("picfile", hunt.picfile);
    return key;
}

void fillTextsToWidth(data::Database& db) {
    const auto isKey = [](const QString& field) {
        return field.contains("key") || field == "remakefrom" || field == "hunterid";
    };
    for (const char* name : {"hunts", "locations", "styles", "weapons", "ammo", "calls", "animals",
                             "notes", "gearlist"}) {
        store::Table& table = db.openByName(name);
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            for (const store::FieldDef& field : table.fields())
                if (field.type == store::FieldType::Character && !isKey(field.name))
                    table.replace(field.name, QString(field.length, 'W'));
        table.flush();
    }
}

} // namespace kelvara::test
