/*
 * Times a single count of the hunt totals by wall clock and drops the counted result.
 */
#include "totals.h"

#include "reports/hunttotals.h"
#include "reports/totalsmode.h"

#include <QElapsedTimer>

namespace kelvara::bench {

double countLocationTotals(data::Database& db) {
    QElapsedTimer timer;
    timer.start();
    reports::countHuntTotals(db, reports::totalsMode(1));
    return timer.nsecsElapsed() / 1e6;
}

} // namespace kelvara::bench
