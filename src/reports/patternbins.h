#pragma once

#include "reports/huntpatterns.h"

#include <QStringList>

namespace kelvara::reports {

// The bins of the charts whose bins are fixed, without the "Not recorded" bin the conditions
// charts end with. The sky chart's bins are the usual skies and what else the journal holds.
QStringList fixedBinLabels(PatternChart chart);
QString chartTitle(PatternChart chart);
bool isConditionsChart(PatternChart chart);

// The skies the sky chart always shows, in its order.
QStringList usualSkies();

// The bin of a stored value; -1 for an empty or unknown one.
int windBin(QStringView windfrom);
int temperatureBin(double fahrenheit);
int pressureTrendBin(QStringView ptrend);
// The eight phases in the order moonPhase names them; -1 for another name.
int moonPhaseBin(const QString& phaseName);

} // namespace kelvara::reports
