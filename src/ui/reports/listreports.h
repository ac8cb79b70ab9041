#pragma once

#include "ui/lists/listreportwindows.h"

class QWidget;

namespace kelvara::ui {

// Opens the report windows of the lists' "Print Report": the totals report for the six lists
// hunts point to, the notes and the gear list reports. Each opens over the window in front (the
// calling list), else over the owner.
class ListReports : public ListReportWindows {
public:
    explicit ListReports(QWidget* owner) : owner_(owner) {}

    void openTotalsReport(AppContext& context, int mode, const QString& rkey, const QString& name,
                          const QString& id) override;
    void openNotesReport(AppContext& context) override;
    void openGearReport(AppContext& context) override;

private:
    QWidget* parent() const;

    QWidget* owner_;
};

} // namespace kelvara::ui
