#pragma once

#include "reports/huntpatterns.h"

class QChart;

namespace kelvara::ui {

// What the bars of a pattern chart measure.
enum class PatternMeasure { Animals, Rate };

QString measureTitle(PatternMeasure measure);

// A new chart of the series: bars over the bins, a polar chart of the 16 points for the wind.
// The "Not recorded" bin is in the table only. Bins without hours afield have no rate and
// stand at 0 in a rate chart. The caller owns the chart (a chart view takes it over).
QChart* patternChart(const reports::PatternSeries& series, PatternMeasure measure);

// Puts the series' values into a chart patternChart drew for a series of the same bins, which
// is much quicker than drawing a new one.
void refillPatternChart(QChart* chart, const reports::PatternSeries& series,
                        PatternMeasure measure);

} // namespace kelvara::ui
