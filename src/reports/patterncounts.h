#pragma once

#include "reports/huntpatterns.h"

namespace kelvara::reports {

struct PatternSource;

// The charts and totals of the source's records that pass the filter, "Best conditions" left
// empty.
PatternResult countPatterns(const PatternSource& source, const PatternFilter& filter);

// countPatterns with the "Best conditions" figures.
PatternResult patternsOf(const PatternSource& source, const PatternFilter& filter);

} // namespace kelvara::reports
