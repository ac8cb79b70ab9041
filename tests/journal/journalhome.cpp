#include "journalhome.h"

#include "data/homefolder.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "store/table.h"

namespace kelvara::test {

namespace {
QString orDefault(const QString& key, const QString& fallback) {
    return key.isEmpty() ? fallback : key;
}
} // namespace

JournalHome::JournalHome() {
    const data::HomeFolder home(dir_.path());
    data::takeOverInstallation(home);
    db_ = std::make_unique<data::Database>(home);
    db_->open();
    location = addReference("locations", "North Farm", "East Stand");
    style = addReference("styles", "", "Stand");
    weapon = addReference("weapons", "", "Rifle");
    call = addReference("calls", "", "Grunt Tube");
    animal = addReference("animals", "", "Whitetail");
}

QString JournalHome::addReference(const QString& table, const QString& group, const QString& name) {
    store::Table& rows = db_->table(table);
    const QString key = data::newRecordKey();
    rows.append();
    rows.replace("rkey", key);
    rows.replace("id", group);
    rows.replace("name", name);
    return key;
}

QString JournalHome::addHunt(NewHunt hunt) {
    store::Table& hunts = db_->table("hunts");
    const QString key = data::newRecordKey();
    hunts.append();
    hunts.replace("huntkey", key);
    hunts.replace("status", hunt.status);
    hunts.replace("entrydate", hunt.entrydate);
    hunts.replace("entrytime", hunt.entrytime);
    hunts.replace("lastdate", hunt.lastdate);
    hunts.replace("qty", hunt.qty);
    hunts.replace("lockey", orDefault(hunt.lockey, location));
    hunts.replace("stylekey", orDefault(hunt.stylekey, style));
    hunts.replace("weaponkey", orDefault(hunt.weaponkey, weapon));
    hunts.replace("animalkey", orDefault(hunt.animalkey, animal));
    hunts.replace("callkey", orDefault(hunt.callkey, call));
    hunts.replace("callkey2", hunt.callkey2);
    hunts.replace("callkey3", hunt.callkey3);
    hunts.replace("details", hunt.details);
    return key;
}

void JournalHome::deleteHunt(const QString& huntkey) {
    store::Table& hunts = db_->table("hunts");
    if (journal::seekKey(hunts, huntkey))
        hunts.deleteRecord();
}

} // namespace kelvara::test
