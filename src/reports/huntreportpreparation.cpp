/*
 * Turns a report request into rows, a layout and a heading. The dates and scope become filters,
 * one pass over the hunts applies them, and an index vector puts the matches in order while their
 * conditions are joined. Four of the kinds end as a row set over cursor columns; the completed
 * hunts report also selects kills and sightings and passes both lists to completedBlocks. The
 * order and the call names must be settled before the hunts are moved into the rows.
 */
#include "reports/huntreportpreparation.h"

#include "data/database.h"
#include "data/waitmessages.h"
#include "journal/conditionstable.h"
#include "journal/unitssetting.h"
#include "reports/completedblocks.h"
#include "reports/huntcursor.h"
#include "reports/huntorder.h"
#include "reports/huntrows.h"
#include "reports/joinedhunt.h"
#include "reports/memotexts.h"
#include "reports/scopefilter.h"
#include "store/table.h"

#include <future>

namespace kelvara::reports {

namespace {

// Clears the wait message when the preparation ends, however it ends.
class WaitShown {
public:
    WaitShown(data::WaitMessages* wait, const QString& text) : wait_(wait) {
        if (wait_)
            wait_->show(text);
    }
    ~WaitShown() { clear(); }
    // Forgets the messages after clearing them, so the early call in prepareHuntReport and the
    // destructor together clear only once.
    void clear() {
        if (wait_)
            wait_->clear();
        wait_ = nullptr;
    }

private:
    data::WaitMessages* wait_;
};

HuntOrder orderOf(const HuntReportRequest& request) {
    switch (request.kind) {
    case HuntReportKind::Planned:
        // Summary is tested first and ignores sortByLocation: rchoice 2 with the flag set still
        // gives DateTimeLocation.
        if (request.rchoice == 2)
            return HuntOrder::DateTimeLocation;
        return request.sortByLocation ? HuntOrder::LocationGroupDateTime
                                      : HuntOrder::DateTimeLocationGroup;
    case HuntReportKind::Active:
        return HuntOrder::DateTimeKey;
    case HuntReportKind::Kill:
    case HuntReportKind::Sighting:
    case HuntReportKind::Completed:
        break;
    }
    return HuntOrder::DateTimeLocationSource;
}

CursorColumns columnsOf(const HuntReportRequest& request) {
    switch (request.kind) {
    case HuntReportKind::Planned:
        // True in just the case where orderOf picks LocationGroupDateTime; the two tests must
        // change together.
        return plannedColumns(request.rchoice != 2 && request.sortByLocation);
    case HuntReportKind::Active:
        return activeColumns();
    case HuntReportKind::Kill:
        return resultColumns(false);
    case HuntReportKind::Sighting:
        return resultColumns(true);
    case HuntReportKind::Completed:
        break;
    }
    return completedColumns();
}

// The hunts' order, while their conditions are joined on a thread of their own: the join sets
// only the hunts' conditions, which the order does not read.
std::vector<int> orderedAndJoined(std::vector<JoinedHunt>& hunts, HuntOrder order,
                                  const PrintedConditions& conditions) {
    // The thread works on the caller's hunts and conditions by reference. If huntOrder throws, the
    // future's destructor still waits for the thread, so neither is in use after the return.
    std::future<void> joined =
        std::async(std::launch::async, [&] { joinConditions(hunts, conditions); });
    std::vector<int> indexes = huntOrder(hunts, order);
    // Waits for the join and rethrows an exception from it, which the destructor alone would drop.
    joined.get();
    return indexes;
}

} // namespace

std::unique_ptr<store::Table> PreparedReport::cursor() const {
    return tableOf(rows, fields);
}

LayoutChoice layoutOf(HuntReportKind kind, int rchoice) {
    const bool summary = rchoice == 2;
    switch (kind) {
    case HuntReportKind::Planned:
        return summary ? LayoutChoice{"planneds", "Planned Hunts Summary"}
                       : LayoutChoice{"planned", "Planned Hunts Detail"};
    case HuntReportKind::Active:
        return {summary ? "actives" : "active", "Active Hunts"};
    case HuntReportKind::Kill:
        return summary ? LayoutChoice{"kills", "Kill Hunt Summary"}
                       : LayoutChoice{"kill2", "Kill Hunt Detail"};
    case HuntReportKind::Sighting:
        return summary ? LayoutChoice{"kills", "Game Sighting Summary"}
                       : LayoutChoice{"kill2", "Game Sighting Detail"};
    case HuntReportKind::Completed:
        break;
    }
    return {"completed", "Completed Hunts"};
}

PreparedReport prepareHuntReport(data::Database& db, const HuntReportRequest& request,
                                 const QDate& today, data::WaitMessages* wait,
                                 ReportProgress* progress) {
    const HuntReportTexts& texts = textsOf(request.kind);
    WaitShown shown(wait, texts.waitMessage);
    const DateFilter dates = dateFilter(request.kind, request.dates, today);
    const ScopeFilter scope = scopeFilter(request.scope, texts);
    // An active hunt is tested by its nextdate, the other kinds by their entrydate.
    const bool byNextDate = request.kind == HuntReportKind::Active;
    // The conditions are read beside the hunts, on a thread of their own: the two passes read
    // different tables and change nothing.
    std::future<journal::ConditionsByKey> conditionsRead =
        std::async(std::launch::async, [&db] { return journal::readConditionsByKey(db); });
    // Shared ownership, as with details and conditions below: the returned rows hold all three,
    // because their values may be read after this function has ended.
    const auto shared = std::make_shared<const ReferenceRows>(db);
    const ReferenceRows& references = *shared;
    const bool completed = request.kind == HuntReportKind::Completed;
    // The completed hunts report also prints every kill and sighting, whatever its date or
    // scope: the same pass reads them.
    std::vector<HuntSelection> selections{
        {statusBit(texts.status), [&](const JoinedHunt& hunt) {
             return dates.passes(byNextDate ? hunt.nextdate : hunt.entrydate) && scope.passes(hunt);
         }}};
    if (completed)
        selections.push_back(
            {statusBit(journal::HuntStatus::Kill) | statusBit(journal::HuntStatus::Sighting), {}});
    const auto details = std::make_shared<const MemoTexts>(db.table("hunts"), "details");
    std::vector<std::vector<JoinedHunt>> read = joinedHunts(db, references, *details, selections);
    // The results come back in the order of the selections: front is the report's own hunts, back
    // the kills and sightings when there is a second selection.
    std::vector<JoinedHunt>& hunts = read.front();
    // Waits for the conditions thread; an exception thrown there comes out here.
    const auto conditions = std::make_shared<const PrintedConditions>(
        PrintedConditions{conditionsRead.get(), journal::readConditionUnits(db.home())});

    PreparedReport prepared;
    prepared.layout = layoutOf(request.kind, request.rchoice);
    prepared.rheading2 = dates.heading + scope.heading;
    if (!completed) {
        const std::vector<int> order = orderedAndJoined(hunts, orderOf(request), *conditions);
        // Taken down before the call names are filled, which has its own progress display.
        shown.clear();
        fillCallNames(hunts, progress);
        CursorColumns columns = columnsOf(request);
        // Must be taken before columns is moved from in the next statement.
        prepared.fields = fieldsOf(columns);
        prepared.rows =
            huntRows(std::move(columns), {shared, conditions, details}, std::move(hunts), order);
        return prepared;
    }
    // Must come before the ordering, which compares remakefrom last: hunts with equal date, time
    // and location text then stand in huntkey order.
    for (JoinedHunt& hunt : hunts)
        hunt.remakefrom = hunt.huntkey;
    std::vector<JoinedHunt>& results = read.back();
    // The results are put in order beside the hunts.
    std::future<std::vector<int>> resultsOrdered = std::async(std::launch::async, [&] {
        return orderedAndJoined(results, HuntOrder::DateTimeLocation, *conditions);
    });
    // Runs while the other thread orders the results; the two calls change different vectors and
    // share only the const conditions.
    const std::vector<int> order = orderedAndJoined(hunts, orderOf(request), *conditions);
    // The thread must be done with results before their call names are filled and they are moved
    // away.
    const std::vector<int> resultOrder = resultsOrdered.get();
    shown.clear();
    fillCallNames(hunts, progress);
    fillCallNames(results, progress);
    prepared.rows = completedBlocks({shared, conditions, details}, std::move(hunts), order,
                                    std::move(results), resultOrder, progress);
    return prepared;
}

// Walks report1 once from its first record, deleting as it goes, and ends on the first record
// again. An empty table gives 0.
int removeRowsWithoutFix(store::Table& report1) {
    const int hn = report1.fieldIndex("hngps");
    const int hw = report1.fieldIndex("hwgps");
    const int n = report1.fieldIndex("ngps");
    const int w = report1.fieldIndex("wgps");
    int left = 0;
    for (report1.goTop(); !report1.eof(); report1.skip()) {
        const bool own = report1.value(hn).toDouble() + report1.value(hw).toDouble() != 0;
        const bool place = report1.value(n).toDouble() + report1.value(w).toDouble() != 0;
        if (own || place)
            ++left;
        else
            report1.deleteRecord();
    }
    report1.goTop();
    return left;
}

} // namespace kelvara::reports
