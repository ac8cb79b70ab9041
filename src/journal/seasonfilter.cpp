#include "journal/seasonfilter.h"

#include "data/appvars.h"

namespace kelvara::journal {

SeasonDates SeasonDates::of(const data::AppVars& vars) {
    return {vars.mseadate, vars.mseadays, vars.mseafrom, vars.mseastart, vars.mseaend};
}

SeasonFilter::SeasonFilter(const SeasonDates& dates, const QDate& today, bool boundByLastDate)
    : dates_(dates), today_(today), boundByLastDate_(boundByLastDate) {}

bool SeasonFilter::passes(const QDate& entrydate, const QDate& lastdate) const {
    switch (dates_.mode) {
    case 1:
        // An empty date lies endlessly far back; dates in the future always pass.
        return entrydate.isValid() && entrydate.daysTo(today_) <= dates_.days;
    case 2:
        return entrydate >= dates_.from;
    case 3:
        return entrydate >= dates_.start && (boundByLastDate_ ? lastdate : entrydate) <= dates_.end;
    default:
        return true;
    }
}

} // namespace kelvara::journal
