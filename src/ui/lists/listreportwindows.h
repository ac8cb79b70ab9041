#pragma once

#include <QString>

namespace kelvara::ui {

struct AppContext;

// The report windows that the lists' "Print Report" opens, supplied by the code that builds them.
// Each call opens the window modally and returns when it has closed; the window may apply orders
// of its own to the table, and the list arranges it again afterwards.
class ListReportWindows {
public:
    virtual ~ListReportWindows() = default;
    // The totals report (mode 1 locations, 2 styles, 3 weapons, 4 ammo, 5 calls, 6 game) with the
    // list's current record; empty texts when the list has none.
    virtual void openTotalsReport(AppContext& context, int mode, const QString& rkey,
                                  const QString& name, const QString& id) = 0;
    // The notes report over the open notes table.
    virtual void openNotesReport(AppContext& context) = 0;
    // The gear list report over the open gearlist table.
    virtual void openGearReport(AppContext& context) = 0;
};

} // namespace kelvara::ui
