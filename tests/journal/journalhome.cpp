/*
 * Opens a database in a scratch folder and gives it one row in each of five reference lists, whose
 * keys the hunts appended later fall back on.
 */
#include "journalhome.h"

#include "data/homefolder.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "store/table.h"

namespace kelvara::test {

JournalHome::JournalHome() {
    const data::HomeFolder home(dir_.path());
    // The takeover has to come before open, which works on the same home folder.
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

QString JournalHome::addHunt(const NewHunt& hunt) {
    // The empty braces fill the ammo slot of HomeRows: this home adds no ammo row, so a hunt that
    // names none keeps an empty ammokey.
    return appendHunt(db_->table("hunts"), hunt, {location, style, weapon, {}, call, animal});
}

void JournalHome::deleteHunt(const QString& huntkey) {
    store::Table& hunts = db_->table("hunts");
    // An unknown key deletes nothing.
    if (journal::seekKey(hunts, huntkey))
        hunts.deleteRecord();
}

} // namespace kelvara::test
