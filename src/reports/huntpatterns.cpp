#include "reports/huntpatterns.h"

#include "reports/patterncounts.h"
#include "reports/patternsource.h"

namespace kelvara::reports {

std::optional<double> PatternBin::rate() const {
    if (hours <= 0)
        return std::nullopt;
    return animals / hours;
}

PatternResult patternsOf(data::Database& db, const PatternFilter& filter,
                         ReportProgress* progress) {
    return patternsOf(readPatternSource(db, progress), filter);
}

} // namespace kelvara::reports
