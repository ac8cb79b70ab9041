#pragma once

#include "reports/joinedhunt.h"
#include "reports/rowset.h"

#include <memory>
#include <vector>

namespace kelvara::reports {

struct PrintedConditions;

class ReportProgress;

// What joined hunts point into, kept as long as they are.
struct JoinedSources {
    std::shared_ptr<const ReferenceRows> references;
    std::shared_ptr<const PrintedConditions> conditions;
    std::shared_ptr<const MemoTexts> details;
};

// The work table huntreport of the completed hunts report, with the completed report's columns:
// each completed hunt, in the order given, followed by the results (kills and sightings) whose
// remakefrom is its huntkey, in their order. The hunt's row takes style, weapon, ammo and the
// three calls from its first result. In each result row, location, weapon, ammo, style and the
// calls are blanked when they equal the previous values (at first the hunt's own, then the last
// shown) and become the previous values otherwise. The results are found through one grouping
// pass over them, not a pass over all results per hunt. The rows keep the hunts and results and
// make each value when it is read, and what they were joined to.
RowSet completedBlocks(JoinedSources sources, std::vector<JoinedHunt> hunts,
                       const std::vector<int>& huntOrder, std::vector<JoinedHunt> results,
                       const std::vector<int>& resultOrder, ReportProgress* progress);

} // namespace kelvara::reports
