/*
 * Adds up hunt quantities per list record and status in memory, then writes the sums to the list.
 * Keys are mapped to record numbers first, and the number found for a hunt's key is the index of
 * its counters. The list's records must therefore keep their numbers from the mapping to the
 * writing.
 */
#include "reports/hunttotals.h"

#include "data/database.h"
#include "journal/huntstatus.h"
#include "journal/keptposition.h"
#include "reports/totalsmode.h"
#include "store/table.h"

#include <QHash>
#include <array>
#include <vector>

namespace kelvara::reports {

namespace {

// The list's counter field of each status, Planned first.
const std::array<const char*, journal::huntStatusCount> counterFields{"plan", "active", "kill",
                                                                      "sighting", "completed"};

using Counters = std::array<double, journal::huntStatusCount>;

// Physical record numbers of the list's live records by key; the counters are added up in
// memory and each list record is written once at the end.
QHash<QString, int> recordsByKey(store::Table& list) {
    QHash<QString, int> byKey;
    list.setOrder(0);
    // If two records share an rkey, the one read later replaces the other in the map and only it
    // is written.
    for (list.goTop(); !list.eof(); list.skip())
        byKey.insert(list.text("rkey"), list.recNo());
    return byKey;
}

void writeCounters(store::Table& list, const QHash<QString, int>& byKey,
                   const std::vector<Counters>& counters) {
    // Goes through every mapped record, so one without hunts gets its old counters set to 0;
    // unchanged fields are not written.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (!list.goTo(it.value()))
            continue;
        const Counters& values = counters[it.value()];
        for (std::size_t i = 0; i < counterFields.size(); ++i)
            if (list.number(counterFields[i]) != values[i])
                list.replace(counterFields[i], values[i]);
    }
}

} // namespace

void countHuntTotals(data::Database& db, const TotalsMode& mode, const TotalsProgress& progress) {
    store::Table& list = db.table(mode.table);
    store::Table& hunts = db.table("hunts");
    const QHash<QString, int> byKey = recordsByKey(list);
    // One slot more than there are records, so a record number is the index directly: 3 records
    // need slots 0 to 3.
    std::vector<Counters> counters(list.recordCount() + 1, Counters{});

    const int key = hunts.fieldIndex(mode.huntKey);
    const int status = hunts.fieldIndex("status");
    const int qty = hunts.fieldIndex("qty");
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    int done = 0;
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        // Counted before the hunt is checked, so skipped hunts move the bar too.
        if (progress)
            progress(++done);
        const std::optional<journal::HuntStatus> counted =
            journal::huntStatusOf(hunts.value(status).toInt());
        const auto found = byKey.constFind(hunts.value(key).toString());
        if (!counted || found == byKey.cend())
            continue;
        // Stored numbers start at 1, the counters at 0: a stored number of 3 with qty 2 adds 2 at
        // index 2, the kill field.
        counters[found.value()][std::size_t(journal::storedNumber(*counted) - 1)] +=
            hunts.value(qty).toDouble();
    }
    writeCounters(list, byKey, counters);
    list.setOrder(4);
    list.goTop();
}

} // namespace kelvara::reports
