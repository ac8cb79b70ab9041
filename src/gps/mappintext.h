#pragma once

#include "gps/mappin.h"

#include <QString>

namespace kelvara::gps {

// A fix as the journal stores it: latitude, then longitude, six decimals, west and south negative.
QString fixText(const GeoPoint& fix);

// One line for a chosen pin: its kind and name, then for a kill or sighting its date and game
// (those it has) and quantity, then its fix.
QString pinRecordText(const MapPin& pin);

// Why a place cannot be a location's fix (off the map, or N and W adding up to 0, which the
// journal reads as no fix), or empty when it can.
QString fixRefusal(const GeoPoint& fix);
// The question that confirms a location's new fix, naming the location, the new fix and the old.
QString moveQuestion(const MapPin& location, const GeoPoint& to);

} // namespace kelvara::gps
