#pragma once

#include "gps/mappin.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kelvara::gps {

// Which pins the map shows. The season range (an empty bound leaves that side open) and the game
// limit kills and sightings; the location group limits every pin, a kill or sighting by its
// hunt's location. Empty texts limit nothing.
struct MapFilter {
    QDate from;
    QDate to;
    QString gameKey;
    QString group;
    bool locations = true;
    bool kills = true;
    bool sightings = true;

    bool accepts(const MapPin& pin) const;
};

// The pins the filter accepts, in their order.
std::vector<MapPin> filtered(const std::vector<MapPin>& pins, const MapFilter& filter);

} // namespace kelvara::gps
