#pragma once

#include "reports/datefilter.h"
#include "reports/huntreportkind.h"
#include "reports/reportscope.h"
#include "reports/rowset.h"
#include "store/field.h"

#include <QDate>
#include <QString>
#include <memory>

namespace kelvara::data {
class Database;
class WaitMessages;
} // namespace kelvara::data

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

class ReportProgress;

// What a hunt report window asks for when "Print" (or "Google Earth") is pressed.
struct HuntReportRequest {
    HuntReportKind kind = HuntReportKind::Planned;
    ReportScope scope;
    DateChoice dates;
    int rchoice = 1;             // 1 Detail, 2 Summary
    bool sortByLocation = false; // planned report, Detail only
};

// The layout a report runs and its title.
struct LayoutChoice {
    QString layout;
    QString mheading;
};
LayoutChoice layoutOf(HuntReportKind kind, int rchoice);

// A prepared hunt report: the rows the layout runs over in their print order (the cursor report1,
// or for the completed hunts report the work table huntreport), the layout and the two heading
// values.
struct PreparedReport {
    RowSet rows;
    store::FieldList fields; // the cursor's fields; none for the completed hunts report
    LayoutChoice layout;
    QString rheading2;

    bool empty() const { return rows.count() == 0; }
    // The cursor's rows written into a memory table, for what reads a table (the KML export and
    // the planned report's equipment list).
    std::unique_ptr<store::Table> cursor() const;
};

// The hunt report pattern: the wait message while the hunts of the report's status are read
// (joined to their six reference records, limited by the date option and the scope), the rows put
// in the report's order, the second and third call names filled under the progress window
// ("Calculating Totals...") and, for the completed hunts report, the blocks of each hunt with its
// results. Near-linear in the number of hunts.
PreparedReport prepareHuntReport(data::Database& db, const HuntReportRequest& request,
                                 const QDate& today, data::WaitMessages* wait,
                                 ReportProgress* progress);

// Removes the rows of a kill or sighting cursor whose own fix and whose location's fix are both
// absent, for the KML export. Returns the number of rows left.
int removeRowsWithoutFix(store::Table& report1);

} // namespace kelvara::reports
