#pragma once

#include <QString>

namespace kelvara::reports {

// The two lists that print straight from their own table: the general notes and the gear list.
enum class PlainList { Notes, Gear };

// What one of their reports runs: the layout and the table's order (index tag) it runs in.
struct PlainListReport {
    QString layout;
    int order;
};

// The report for a sort option (1 group, 2 name, 3 date for notes) and a level of detail (1
// Detail, 2 Summary, 3 Checklist for the gear list). The table runs in tag sort option + 1;
// the gear checklist always in group-and-name order (tag 4).
PlainListReport plainListReport(PlainList list, int sortOption, int detail);

} // namespace kelvara::reports
