#pragma once

#include "journal/seasonmode.h"

#include <QDate>

namespace kelvara::data {
struct AppVars;
}

namespace kelvara::journal {

// The season-date settings of the Kills, Sightings and Completed pages.
struct SeasonDates {
    SeasonMode mode = SeasonMode::AllHunts;
    int days = 0;
    QDate from;
    QDate start;
    QDate end;

    static SeasonDates of(const data::AppVars& vars);
};

// Whether a record passes the season condition. An empty date counts as earlier than every real
// date, as it sorts in the tables.
class SeasonFilter {
public:
    // On the Completed page the upper bound of BetweenDates applies to lastdate instead of
    // entrydate.
    SeasonFilter(const SeasonDates& dates, const QDate& today, bool boundByLastDate);

    bool passes(const QDate& entrydate, const QDate& lastdate) const;

private:
    SeasonDates dates_;
    QDate today_;
    bool boundByLastDate_;
};

} // namespace kelvara::journal
