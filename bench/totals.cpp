#include "totals.h"

#include "reports/totalsmode.h"
#include "reports/totalsreport.h"
#include "reports/totalsscope.h"

#include <QElapsedTimer>

namespace kelvara::bench {

double countLocationTotals(data::Database& db) {
    QElapsedTimer timer;
    timer.start();
    reports::prepareHuntTotals(db, reports::totalsMode(1), {}, reports::TotalsDetail::Full);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace kelvara::bench
