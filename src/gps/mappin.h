#pragma once

#include "gps/webmercator.h"

#include <QDate>
#include <QString>

namespace kelvara::gps {

enum class MapPinKind { Location, Kill, Sighting };

// One pin of the map: a location with its fix, or a kill or sighting at its own fix or, when it
// has none, at its hunt's location's.
struct MapPin {
    MapPinKind kind = MapPinKind::Location;
    GeoPoint fix;
    QString key;     // huntkey of a kill or sighting, rkey of a location
    QString name;    // the location's name
    QString group;   // the location's group
    QDate date;      // kills and sightings only
    QString game;    // the game animal's name; kills and sightings only
    QString gameKey; // animals.rkey
    int qty = 0;     // kills and sightings only
};

} // namespace kelvara::gps
