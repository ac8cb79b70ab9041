#pragma once

#include "reports/killtotals.h"
#include "store/table.h"

#include <QString>
#include <memory>

namespace kelvara::data {
class Database;
}

namespace kelvara::reports {

class ReportProgress;
struct TotalsMode;
struct TotalsScope;

// A totals report ready to run: its layout, its title (rheading) and the rows it runs over.
struct PreparedTotals {
    QString layout;
    QString rheading;
    std::unique_ptr<store::Table> cursor;

    bool empty() const;
};

// Hunt Totals: counts the hunts into the list's counters (countHuntTotals, shown as "Calculating
// Totals..." against the number of hunts records), then gives the list records in scope in
// group-and-name order with their counters (rkey, id, name, plan, active, kill, sighting,
// completed). Full Detail runs "listgroup", Group Summary "listgroupt", for every list (the
// values rword and rrecords name its records); Name Summary does not apply and counts as Group
// Summary.
PreparedTotals prepareHuntTotals(data::Database& db, const TotalsMode& mode,
                                 const TotalsScope& scope, TotalsDetail detail,
                                 ReportProgress* progress = nullptr);

// Kill Totals: the cursor of killTotals with its layout (loccatch, loccatchtg, loccatcht) and
// title ("Kill Totals Detail by Location" ...).
PreparedTotals prepareKillTotals(data::Database& db, const TotalsMode& mode,
                                 const TotalsScope& scope, TotalsDetail detail);

// The message for a Kill Totals run that found no kill.
QString noKillTotalsMessage(const TotalsMode& mode);

// The selection line under the title: "All Locations", "Location=North Field" or "Location
// Group=River".
QString totalsSelection(const TotalsMode& mode, const TotalsScope& scope, const QString& name);

} // namespace kelvara::reports
