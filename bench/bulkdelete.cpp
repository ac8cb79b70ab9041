/*
 * Times one call of deleteHuntsOfStatus over the hunts table, with fetching the table and moving
 * to its top done before the clock starts.
 */
#include "bulkdelete.h"

#include "data/database.h"
#include "journal/bulkdelete.h"
#include "store/table.h"

#include <QElapsedTimer>
#include <cstdio>

namespace kelvara::bench {

double deleteCompletedHunts(data::Database& db) {
    auto& hunts = db.table("hunts");
    hunts.setOrder(1);
    hunts.goTop();
    QElapsedTimer timer;
    timer.start();
    const int marked = journal::deleteHuntsOfStatus(hunts, journal::HuntStatus::Completed, QDate(),
                                                    QDate(9999, 12, 31));
    // Taken before the printf, so console output is not timed.
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%d Completed hunts marked deleted\n", marked);
    return ms;
}

} // namespace kelvara::bench
