#pragma once

#include "reports/huntreportkind.h"

#include <QDate>
#include <QString>

namespace kelvara::reports {

// The date option group of a hunt report window and the values beside it.
struct DateChoice {
    // 1 "Today", 2 "Tomorrow" (kill, sighting, completed: "Last Week"), 3 "Other", 4 "All",
    // 5 "Next" (planned and active only).
    int option = 1;
    QDate from{}; // mbdate
    QDate to{};   // medate
    int days = 7;
};

// The dates a report's hunts must fall in, on the date the report selects by (nextdate for the
// active report, entrydate for the others), and the date part of the heading.
struct DateFilter {
    bool all = true;
    QDate first; // none: no lower bound
    QDate last;
    bool emptyPasses = false; // the active report's "Today" takes hunts without a next date
    QString heading;

    bool passes(const QDate& date) const;
};

DateFilter dateFilter(HuntReportKind kind, const DateChoice& choice, const QDate& today);

// A date as the headings write it: MM/DD/YYYY.
QString headingDate(const QDate& date);

} // namespace kelvara::reports
