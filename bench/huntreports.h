#pragma once

#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::bench {

// Adds completed hunts to a generated journal, each of the results (kills and sightings) made
// from one of them, as the hunt check makes them.
void addCompletedHunts(data::Database& db, int completed, int results, unsigned seed = 7);

// Preparing the completed hunts report over every completed hunt, in milliseconds.
double prepareCompletedReport(data::Database& db);

// A long report (one line per row of the completed hunts report's work table): its pages, the
// time to lay it out, to paint its first page, and to paint every page as the preview records
// them, in milliseconds.
struct LongReportTimes {
    int pages = 0;
    double layout = 0;
    double firstPage = 0;
    double everyPage = 0;
};
LongReportTimes layOutLongReport(data::Database& db);

} // namespace kelvara::bench
