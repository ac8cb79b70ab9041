#pragma once

#include "journal/conditions.h"
#include "journal/conditionunits.h"

#include <QString>
#include <QStringList>

namespace kelvara::journal {

// The conditions as one printed line in the hunter's units, only what was recorded, e.g.
// "28 °F, wind NNW 8 mph gusting 15, 30.1 inHg falling, Overcast, Snow, humidity 80%,
// scent: doe estrus, notes: frost on the stand". Empty when nothing is recorded.
QString conditionsLine(const Conditions& conditions, const ConditionUnits& units);

// The conditions as separate values for a spreadsheet, in the stored units (°F, mph, inHg),
// numbers with the stored decimals, blank when not recorded; in the order and under the names
// of conditionsColumnNames(), which carry the unit ("temp_f", "wind_mph", "press_inhg", ...).
QStringList conditionsValues(const Conditions& conditions);
// The one value of conditionsValues() at that index.
QString conditionsValue(const Conditions& conditions, int index);
const QStringList& conditionsColumnNames();

} // namespace kelvara::journal
