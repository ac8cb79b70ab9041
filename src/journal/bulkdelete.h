#pragma once

#include "journal/huntstatus.h"

#include <QDate>
#include <QList>
#include <functional>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// Whether a hunt's entrydate lies in a bulk delete's range, compared exactly as entered: an
// empty date sorts before every real date, so an empty first date sets no lower bound and an
// empty last date matches only hunts whose entrydate is empty. Both ends are included.
bool inDeleteRange(const QDate& entrydate, const QDate& first, const QDate& last);

// Marks deleted every live hunts record of this status whose entrydate lies in the range, in
// one pass over the records. Returns how many it marked. Other records, the kills and sightings
// made from a deleted hunt among them, are left alone. hunts keeps its active order, and its
// current record unless that one was deleted.
int deleteHuntsOfStatus(store::Table& hunts, HuntStatus status, const QDate& first,
                        const QDate& last);

// Called before each status is deleted, with the step (counting from 1) and the status.
using DeleteStep = std::function<void(int step, HuntStatus status)>;

// Deletes the hunts of each status in turn, in the order given, one pass per status. Returns
// how many records it marked in all.
int deleteHunts(store::Table& hunts, const QList<HuntStatus>& statuses, const QDate& first,
                const QDate& last, const DeleteStep& beforeStatus = {});

} // namespace kelvara::journal
