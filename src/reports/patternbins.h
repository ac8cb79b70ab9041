#pragma once

#include "journal/conditionunits.h"
#include "reports/huntpatterns.h"

#include <QStringList>

namespace kelvara::reports {

// The bins of the charts whose bins are fixed, without the "Not recorded" bin the conditions
// charts end with. The sky chart's bins are the usual skies and what else the journal holds; the
// temperature chart's bands are in the unit given.
QStringList fixedBinLabels(PatternChart chart, journal::TemperatureUnit unit);
QString chartTitle(PatternChart chart);
bool isConditionsChart(PatternChart chart);

// The skies the sky chart always shows, in its order.
QStringList usualSkies();

// The bin of a stored value; -1 for an empty or unknown one.
int windBin(QStringView windfrom);
// A stored temperature's band in the unit the chart is in.
int temperatureBin(double fahrenheit, journal::TemperatureUnit unit);
int pressureTrendBin(QStringView ptrend);
// The eight phases in the order moonPhase names them; -1 for another name.
int moonPhaseBin(const QString& phaseName);

} // namespace kelvara::reports
