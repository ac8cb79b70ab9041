#pragma once

#include <QString>
#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::gps {

// A fix as the KML export writes it: longitude, a comma, latitude, each with six decimals and no
// leading blanks ("-87.123456,45.500000").
QString kmlCoordinates(double wgps, double ngps);

// kml_locations, a memory table with the columns descr (the group), name and gps: one row per live
// location whose ngps + wgps is not 0. The locations table keeps its order and current record.
std::unique_ptr<store::Table> kmlLocations(store::Table& locations);

} // namespace kelvara::gps
