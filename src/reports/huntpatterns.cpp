/*
 * Reads the journal into one source, adds the solunar periods, then counts it against the filter;
 * a bin's rate stays empty without hours, which also avoids dividing by zero.
 */
#include "reports/huntpatterns.h"

#include "reports/patterncounts.h"
#include "reports/patternsolunar.h"
#include "reports/patternsource.h"

namespace kelvara::reports {

std::optional<double> PatternBin::rate() const {
    if (hours <= 0)
        return std::nullopt;
    return animals / hours;
}

PatternResult patternsOf(data::Database& db, const PatternFilter& filter,
                         ReportProgress* progress) {
    PatternSource source = readPatternSource(db, progress);
    addSolunarPeriods(source, progress);
    return patternsOf(source, filter);
}

} // namespace kelvara::reports
