#pragma once

#include <QString>

namespace kelvara::store {
class RecordEdit;
class Table;
} // namespace kelvara::store

namespace kelvara::journal {

// A fix as a reference record stores it: signed decimal degrees, latitude north positive and
// longitude east positive (so west and south are negative), six decimals.
double storedDegrees(double degrees);
store::RecordEdit& replaceFix(store::RecordEdit& edit, double ngps, double wgps);

// Gives the live location with this key a new fix, as one unit, and flushes it to disk. The
// table keeps its order and current record. Throws StoreError when the location is gone or the
// write fails; the record then keeps its old fix.
void saveLocationFix(store::Table& locations, const QString& rkey, double ngps, double wgps);

} // namespace kelvara::journal
