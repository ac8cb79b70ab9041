/*
 * Writes one hunt into a hunts table field by field, filling the empty reference keys from the
 * rows the calling home passes in.
 */
#include "newhunt.h"

#include "data/recordkey.h"
#include "store/table.h"

namespace kelvara::test {

namespace {
// Null and empty strings both take the fallback, so a hunt cannot ask for an empty key where the
// home has a row.
QString orDefault(const QString& key, const QString& fallback) {
    return key.isEmpty() ? fallback : key;
}
} // namespace

QString appendHunt(store::Table& hunts, const NewHunt& hunt, const HomeRows& rows) {
    const QString key = data::newRecordKey();
    // The replace calls below write to the record appended here. It is still the current one on
    // return, and tests rely on that to change a field afterwards.
    hunts.append();
    hunts.replace("huntkey", key);
    hunts.replace("status", hunt.status);
    hunts.replace("entrydate", hunt.entrydate);
    hunts.replace("entrytime", hunt.entrytime);
    hunts.replace("lastdate", hunt.lastdate);
    hunts.replace("lasttime", hunt.lasttime);
    hunts.replace("nextdate", hunt.nextdate);
    hunts.replace("qty", hunt.qty);
    hunts.replace("lockey", orDefault(hunt.lockey, rows.location));
    hunts.replace("stylekey", orDefault(hunt.stylekey, rows.style));
    hunts.replace("weaponkey", orDefault(hunt.weaponkey, rows.weapon));
    hunts.replace("ammokey", orDefault(hunt.ammokey, rows.ammo));
    hunts.replace("callkey", orDefault(hunt.callkey, rows.call));
    hunts.replace("animalkey", orDefault(hunt.animalkey, rows.animal));
    // The second and third call are written as given: their NOCALL default comes from NewHunt, not
    // from the home.
    hunts.replace("callkey2", hunt.callkey2);
    hunts.replace("callkey3", hunt.callkey3);
    hunts.replace("ngps", hunt.ngps);
    hunts.replace("wgps", hunt.wgps);
    hunts.replace("remakefrom", hunt.remakefrom);
    hunts.replace("details", hunt.details);
    hunts.replace("picfile", hunt.picfile);
    return key;
}

} // namespace kelvara::test
