#pragma once

#include "reports/huntreportkind.h"
#include "reports/listreportchoice.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kelvara::test {

// The page-fit tests' cases: every report a window prints, by the choices that make it, and the
// layout it must be printed with. Each case is laid out on Letter and A4 and checked for faults
// (ReportPagesTest); a layout compiled in that no case names is a report no one checks, and
// LayoutFitTablesTest fails on it.

// A hunt report window's report.
struct HuntLayoutCase {
    const char* name;
    reports::HuntReportKind kind;
    int rchoice;
    bool byLocation;
    const char* layout;
};
const std::vector<HuntLayoutCase>& huntLayoutCases();

// A totals window's report, by a name of its own: the mode (1 locations ... 6 game), the report
// box's and the detail box's rows.
struct TotalsLayoutCase {
    const char* name;
    const char* layout;
    int mode;
    int report;
    int detail;
};
const std::vector<TotalsLayoutCase>& totalsLayoutCases();

// A notes or gear list report: the sort and detail options.
struct ListLayoutCase {
    const char* layout;
    reports::PlainList list;
    int sort;
    int detail;
};
const std::vector<ListLayoutCase>& listLayoutCases();

// A chart of the Hunt Patterns window, by its tab, printed with its table.
struct PatternsLayoutCase {
    const char* name;
    int chart;
    const char* layout;
};
const std::vector<PatternsLayoutCase>& patternsLayoutCases();

// The field notes window prints one layout, with or without the changes.
inline const QString fieldNotesLayout = QStringLiteral("fieldnotes");

// Every layout the cases above name.
QStringList layoutsWithAFitCase();

} // namespace kelvara::test
