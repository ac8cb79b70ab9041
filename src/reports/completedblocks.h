#pragma once

#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

class ReportProgress;

// The work table huntreport of the completed hunts report: each row of report1 (a completed
// hunt), in order, followed by the rows of report2 (kills and sightings) whose remakefrom is its
// huntkey, in report2's order. The hunt's row takes style, weapon, ammo and the three calls from
// its first result. In each result row, location, weapon, ammo, style and the calls are blanked
// when they equal the previous values (at first the hunt's own, then the last shown) and become
// the previous values otherwise. The results are found through one grouping pass over report2.
// Both cursors have the completed report's columns.
std::unique_ptr<store::Table> completedBlocks(store::Table& report1, store::Table& report2,
                                              ReportProgress* progress);

} // namespace kelvara::reports
