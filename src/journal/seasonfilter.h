#pragma once

#include <QDate>

namespace kelvara::data {
struct AppVars;
}

namespace kelvara::journal {

// The season-date settings of the Kills, Sightings and Completed pages.
struct SeasonDates {
    int mode = 4; // 1 previous days, 2 from a date on, 3 between two dates, other: no limit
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
    // On the Completed page the upper bound of mode 3 applies to lastdate instead of entrydate.
    SeasonFilter(const SeasonDates& dates, const QDate& today, bool boundByLastDate);

    bool passes(const QDate& entrydate, const QDate& lastdate) const;

private:
    SeasonDates dates_;
    QDate today_;
    bool boundByLastDate_;
};

} // namespace kelvara::journal
