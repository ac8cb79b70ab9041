#pragma once

#include <QDate>
#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The sun and moon line (see sunMoonLine) of a hunt on its start day at its location's fix:
// empty when the fix is absent (ngps + wgps is 0) or the day is empty.
QString huntSunMoonLine(double ngps, double wgps, const QDate& day);

// The same for the location with this key; empty when there is none. The locations table keeps
// its order and current record.
QString locationSunMoonLine(store::Table& locations, const QString& lockey, const QDate& day);

} // namespace kelvara::journal
