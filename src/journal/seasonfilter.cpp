/*
 * Decides whether a record's dates fall within the season settings, which SeasonDates::of copies
 * out of AppVars, so later changes there do not reach an existing filter.
 */
#include "journal/seasonfilter.h"

#include "data/appvars.h"

namespace kelvara::journal {

SeasonDates SeasonDates::of(const data::AppVars& vars) {
    return {seasonModeOf(vars.mseadate), vars.mseadays, vars.mseafrom, vars.mseastart,
            vars.mseaend};
}

SeasonFilter::SeasonFilter(const SeasonDates& dates, const QDate& today, bool boundByLastDate)
    : dates_(dates), today_(today), boundByLastDate_(boundByLastDate) {}

bool SeasonFilter::passes(const QDate& entrydate, const QDate& lastdate) const {
    switch (dates_.mode) {
    // With days at 7, an entry seven days old passes and one eight days old does not.
    case SeasonMode::PreviousDays:
        // An empty date lies endlessly far back; dates in the future always pass.
        return entrydate.isValid() && entrydate.daysTo(today_) <= dates_.days;
    case SeasonMode::FromDate:
        return entrydate >= dates_.from;
    case SeasonMode::BetweenDates:
        // Both ends are included. An empty lastdate sorts before every real date and so meets the
        // upper bound.
        return entrydate >= dates_.start && (boundByLastDate_ ? lastdate : entrydate) <= dates_.end;
    case SeasonMode::AllHunts:
        break;
    }
    return true;
}

} // namespace kelvara::journal
