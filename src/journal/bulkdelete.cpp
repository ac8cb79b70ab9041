/*
 * Marks hunts deleted by status and date range. deleteHunts() runs one pass of
 * deleteHuntsOfStatus() per listed status and adds up the counts; each pass tests dates with
 * inDeleteRange().
 */
#include "journal/bulkdelete.h"

#include "journal/keptposition.h"
#include "store/table.h"

#include <limits>

namespace kelvara::journal {

namespace {

// A date as it sorts in the tables: the empty date before every real one.
qint64 sortKey(const QDate& date) {
    return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
}

} // namespace

// With both ends empty, only empty dates match; with a real first date and an empty last one,
// nothing does.
bool inDeleteRange(const QDate& entrydate, const QDate& first, const QDate& last) {
    const qint64 day = sortKey(entrydate);
    return day >= sortKey(first) && day <= sortKey(last);
}

int deleteHuntsOfStatus(store::Table& hunts, HuntStatus status, const QDate& first,
                        const QDate& last) {
    // Made before setOrder() and goTop(), which change the order and record it has to keep.
    const KeptPosition kept(hunts);
    const int statusField = hunts.fieldIndex(QStringLiteral("status"));
    const int dateField = hunts.fieldIndex(QStringLiteral("entrydate"));
    // Record numbers are gathered first and marked after the walk, so nothing is deleted under the
    // moving cursor.
    QList<int> marking;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.value(statusField).toInt() == storedNumber(status) &&
            inDeleteRange(hunts.value(dateField).toDate(), first, last))
            marking.append(hunts.recNo());
    hunts.deleteRecords(marking);
    return int(marking.size());
}

int deleteHunts(store::Table& hunts, const QList<HuntStatus>& statuses, const QDate& first,
                const QDate& last, const DeleteStep& beforeStatus) {
    int marked = 0;
    for (int i = 0; i < statuses.size(); ++i) {
        // Runs ahead of the pass: if it throws, the hunts of earlier statuses are already marked.
        if (beforeStatus)
            beforeStatus(i + 1, statuses[i]);
        marked += deleteHuntsOfStatus(hunts, statuses[i], first, last);
    }
    return marked;
}

} // namespace kelvara::journal
