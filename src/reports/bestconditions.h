#pragma once

#include "reports/huntpatterns.h"

namespace kelvara::reports {

// The wind direction, hour and moon phase whose rate is highest among the bins with at least
// fewestHuntsForBest hunts afield behind them; a chart without such a bin, or whose best rate is
// nothing, gives no figure. Ties go to the first bin.
QList<BestFigure> bestConditions(const PatternResult& result);

// The line the window shows: "Best conditions: wind from N (0.50 an hour, 6 hunts); ...", or
// why there are none.
QString bestConditionsLine(const PatternResult& result);

} // namespace kelvara::reports
