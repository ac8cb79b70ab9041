/*
 * Gathers the journal's locations, kills and sightings into one list of map pins. locationPins and
 * gameNames first read their tables into hashes by key, so the pass over hunts finds a row's place
 * and game without searching those tables again. Location pins join the list during that first
 * reading, which puts them ahead of the hunts.
 */
#include "gps/mappins.h"

#include "data/database.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <QHash>

namespace kelvara::gps {

namespace {

bool hasFix(double ngps, double wgps) {
    return ngps + wgps != 0;
}

// Keys are trimmed both when stored in a hash and when looked up, so blanks padding a field cannot
// keep equal keys apart.
QString keyText(const store::Table& table, const QString& field) {
    return table.text(field).trimmed();
}

// Every live location as a pin, fix or none, by its key; the ones with a fix also in order.
QHash<QString, MapPin> locationPins(store::Table& locations, std::vector<MapPin>& pins) {
    QHash<QString, MapPin> byKey;
    const journal::KeptPosition kept(locations);
    locations.setOrder(4);
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        MapPin pin;
        pin.key = keyText(locations, "rkey");
        pin.name = locations.text("name").trimmed();
        pin.group = locations.text("id").trimmed();
        pin.fix = {locations.number("ngps"), locations.number("wgps")};
        // A location without a fix gets no pin but still goes into the hash, since a hunt with a
        // fix of its own takes its name and group from there.
        if (hasFix(pin.fix.latitude, pin.fix.longitude))
            pins.push_back(pin);
        byKey.insert(pin.key, pin);
    }
    return byKey;
}

QHash<QString, QString> gameNames(store::Table& animals) {
    QHash<QString, QString> names;
    const journal::KeptPosition kept(animals);
    animals.setOrder(0);
    for (animals.goTop(); !animals.eof(); animals.skip())
        names.insert(keyText(animals, "rkey"), animals.text("name").trimmed());
    return names;
}

} // namespace

std::vector<MapPin> mapPins(data::Database& db) {
    std::vector<MapPin> pins;
    const QHash<QString, MapPin> locations = locationPins(db.table("locations"), pins);
    const QHash<QString, QString> games = gameNames(db.table("animals"));
    store::Table& hunts = db.table("hunts");
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        const int status = int(hunts.number("status"));
        // Status 3 becomes a kill and 4 a sighting; rows with other values get no pin.
        if (status != 3 && status != 4)
            continue;
        MapPin pin;
        const MapPin place = locations.value(keyText(hunts, "lockey"));
        pin.kind = status == 3 ? MapPinKind::Kill : MapPinKind::Sighting;
        pin.fix = {hunts.number("ngps"), hunts.number("wgps")};
        // The hunt's own fix comes first and the location's stands in for it; the second test
        // drops the row when neither has one.
        if (!hasFix(pin.fix.latitude, pin.fix.longitude))
            pin.fix = place.fix;
        if (!hasFix(pin.fix.latitude, pin.fix.longitude))
            continue;
        pin.key = keyText(hunts, "huntkey");
        pin.name = place.name;
        pin.group = place.group;
        pin.date = hunts.date("entrydate");
        pin.gameKey = keyText(hunts, "animalkey");
        pin.game = games.value(pin.gameKey);
        pin.qty = int(hunts.number("qty"));
        pins.push_back(pin);
    }
    return pins;
}

} // namespace kelvara::gps
