#pragma once

#include "gps/mappin.h"

#include <QString>

namespace kelvara::gps {

// A fix as the journal stores it: latitude, then longitude, six decimals, west and south negative.
QString fixText(const GeoPoint& fix);

// One line for a chosen pin: its kind and name, then for a kill or sighting its date and game
// (those it has) and quantity, then its fix.
QString pinRecordText(const MapPin& pin);

} // namespace kelvara::gps
