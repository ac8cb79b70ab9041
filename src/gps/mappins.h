#pragma once

#include "gps/mappin.h"

#include <vector>

namespace kelvara::data {
class Database;
}

namespace kelvara::gps {

// The pins of the journal: every live location with a fix (ngps + wgps not 0), in group and name
// order, then every live kill and sighting with a fix of its own or of its location, in file
// order. Tables keep their order and current record. Throws StoreError when one cannot be read.
std::vector<MapPin> mapPins(data::Database& db);

} // namespace kelvara::gps
