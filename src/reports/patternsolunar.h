#pragma once

namespace kelvara::reports {

struct PatternSource;
class ReportProgress;

// The periods of a place are computed at its nearest point of a grid of a quarter degree, so
// that the many fixes of a hunting ground share their days. A fix moves by at most an eighth of
// a degree: the moon's transits (the major periods) by half a minute at most, its rise and set
// (the minor periods) by about a minute at the latitudes most hunted, by up to a quarter of an
// hour in the far north on the days the moon skims the horizon. A moment that near a period's
// edge may fall in the next period.
constexpr double solunarGridStep = 0.25;

// The grid point of a latitude or longitude.
double solunarGridPoint(double degrees);

// Fills in the solunar bins of the source: the period of each kill's and sighting's moment and
// the split of each hour afield over the periods, at the record's fix. Records without a fix or
// a time stay out of the solunar chart. The records are taken day by day: the moon of a day is
// computed once for every fix, and a fix's periods only in the hours around its moments; the
// days are shared out among a few threads. The charts that do not need it are counted without
// it.
void addSolunarPeriods(PatternSource& source, ReportProgress* progress);

} // namespace kelvara::reports
