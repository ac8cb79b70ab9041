#pragma once

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// What the hunter waits for with one report: from asking for it to its first page painted in the
// preview, and from asking for it to the whole report written as a PDF.
struct ReportTimes {
    double firstPage = 0;
    double wholePdf = 0;
    int pages = 0;
};

// The completed hunts report (every date), the kill detail report and the hunt totals of the
// locations, each prepared, laid out and shown through the preview as the report windows do.
ReportTimes completedReport(data::Database& db);
ReportTimes killDetailReport(data::Database& db);
ReportTimes huntTotalsReport(data::Database& db);

} // namespace kelvara::bench
