#include "journal/bulkdelete.h"

#include "journal/keptposition.h"
#include "store/table.h"

#include <algorithm>
#include <limits>

namespace kelvara::journal {

namespace {

// A date as it sorts in the tables: the empty date before every real one.
qint64 sortKey(const QDate& date) {
    return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
}

} // namespace

bool inDeleteRange(const QDate& entrydate, const QDate& first, const QDate& last) {
    const qint64 day = sortKey(entrydate);
    return day >= sortKey(first) && day <= sortKey(last);
}

namespace {

// The live records of the status whose entrydate lies in the range, in record order.
QList<int> recordsOfStatus(store::Table& hunts, HuntStatus status, const QDate& first,
                           const QDate& last) {
    const int statusField = hunts.fieldIndex(QStringLiteral("status"));
    const int dateField = hunts.fieldIndex(QStringLiteral("entrydate"));
    QList<int> found;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.value(statusField).toInt() == storedNumber(status) &&
            inDeleteRange(hunts.value(dateField).toDate(), first, last))
            found.append(hunts.recNo());
    return found;
}

} // namespace

int deleteHuntsOfStatus(store::Table& hunts, HuntStatus status, const QDate& first,
                        const QDate& last) {
    return deleteHunts(hunts, {status}, first, last);
}

int deleteHunts(store::Table& hunts, const QList<HuntStatus>& statuses, const QDate& first,
                const QDate& last, const DeleteStep& beforeStatus) {
    const KeptPosition kept(hunts);
    QList<int> marking;
    for (int i = 0; i < statuses.size(); ++i) {
        if (beforeStatus)
            beforeStatus(i + 1, statuses[i]);
        marking += recordsOfStatus(hunts, statuses[i], first, last);
    }
    std::sort(marking.begin(), marking.end());
    hunts.deleteRecords(marking);
    return int(marking.size());
}

} // namespace kelvara::journal
