#pragma once

#include "journal/pagerowset.h"
#include "journal/seasonfilter.h"

#include <QDate>
#include <array>

namespace kelvara::data {
class Database;
}

namespace kelvara::journal {

// The rows of the pages, indexed by page number 1 to 5 (index 0 unused).
using PageRows = std::array<PageRowSet, 6>;

// Whether the pass lets the mapped hunts records behind it go as it reads on, or keeps them for
// the caller to let go at once later (RecordFile::releaseMapped): a start that paints first.
enum class PassedRecords { Release, Keep };

// Builds the rows of the wanted pages in one pass over hunts: each hunt of a wanted page's status
// that passes the season condition (Kills, Sightings, Completed) and whose location, style,
// weapon and (except on Completed) game rows all exist, ordered by entrydate, then entrytime.
// The reference names are looked up in maps built once per call. hunts keeps its active order and
// current record.
PageRows queryPages(data::Database& db, const std::array<bool, 6>& wanted,
                    const SeasonDates& season, const QDate& today,
                    PassedRecords passed = PassedRecords::Release);

} // namespace kelvara::journal
