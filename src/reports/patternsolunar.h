#pragma once

namespace kelvara::reports {

struct PatternSource;
class ReportProgress;

// Fills in the solunar bins of the source: the period of each kill's and sighting's moment and
// the split of each hour afield over the periods, at the record's fix. Records without a fix or
// a time stay out of the solunar chart. Each day and place is computed once, which at many
// places and days takes a while; the charts that do not need it are counted without it.
void addSolunarPeriods(PatternSource& source, ReportProgress* progress);

} // namespace kelvara::reports
