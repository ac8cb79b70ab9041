/*
 * Prepares the two totals reports as a layout name, a title and a table of rows, and words their
 * messages. Hunt totals are first counted into the list table and then copied out for the records
 * in scope, so the count has to come before the copy. Kill totals take their rows straight from
 * killTotals.
 */
#include "reports/totalsreport.h"

#include "data/database.h"
#include "reports/hunttotals.h"
#include "reports/reportprogress.h"
#include "reports/totalsmode.h"
#include "reports/totalsscope.h"
#include "store/table.h"

namespace kelvara::reports {

namespace {

// These names give both the fields of the copy and the values of each row, in this order, so the
// two stay matched. The list table of every mode needs all of them.
const char* const copiedFields[] = {"rkey",   "id",   "name",     "plan",
                                    "active", "kill", "sighting", "completed"};

// The list records in scope, in the list's active order, with their counters.
std::unique_ptr<store::Table> recordsInScope(store::Table& list, const TotalsScope& scope) {
    store::FieldList fields;
    // Taking the definitions from the list gives the copy the same fields as its source.
    for (const char* name : copiedFields)
        fields.append(list.fields()[list.fieldIndex(name)]);
    auto rows = store::Table::memory(fields);
    // The loop moves the list's own record position, since covers and value read the current
    // record. The caller's position is lost; the list is left at its top.
    for (list.goTop(); !list.eof(); list.skip()) {
        if (!scope.covers(list))
            continue;
        QVariantList values;
        for (const char* name : copiedFields)
            values.append(list.value(name));
        rows->append(values);
    }
    list.goTop();
    rows->goTop();
    return rows;
}

} // namespace

bool PreparedTotals::empty() const {
    // Without a cursor there is nothing to run over, so the report counts as empty.
    if (!cursor)
        return true;
    // Although the method is const, it moves the cursor to the top, so calling it in the middle of
    // a run would lose the place.
    cursor->goTop();
    return cursor->eof();
}

PreparedTotals prepareHuntTotals(data::Database& db, const TotalsMode& mode,
                                 const TotalsScope& scope, TotalsDetail detail,
                                 ReportProgress* progress) {
    // The number of hunts records is the maximum against which the callback below reports the
    // records done.
    if (progress)
        progress->start(QStringLiteral("Calculating Totals..."),
                        db.table(QStringLiteral("hunts")).recordCount());
    countHuntTotals(db, mode, [progress](int done) {
        if (progress)
            progress->advance(done);
    });
    if (progress)
        progress->finish();
    PreparedTotals prepared;
    // One layout for every list; the values rword and rrecords name the list's records.
    prepared.layout =
        detail == TotalsDetail::Full ? QStringLiteral("listgroup") : QStringLiteral("listgroupt");
    prepared.rheading = mode.label + QStringLiteral(" List");
    // The rows are copies, so they keep these counters when the list is counted again.
    prepared.cursor = recordsInScope(db.table(mode.table), scope);
    return prepared;
}

PreparedTotals prepareKillTotals(data::Database& db, const TotalsMode& mode,
                                 const TotalsScope& scope, TotalsDetail detail) {
    PreparedTotals prepared;
    // Each title stops after "by " because the mode's word is added below: NameSummary in mode 3
    // gives "Kill Totals by Weapon".
    switch (detail) {
    case TotalsDetail::Full:
        prepared.layout = QStringLiteral("loccatch");
        prepared.rheading = QStringLiteral("Kill Totals Detail by ");
        break;
    case TotalsDetail::GroupSummary:
        prepared.layout = QStringLiteral("loccatchtg");
        prepared.rheading = QStringLiteral("Group Kill Totals by ");
        break;
    case TotalsDetail::NameSummary:
        prepared.layout = QStringLiteral("loccatcht");
        prepared.rheading = QStringLiteral("Kill Totals by ");
        break;
    }
    prepared.rheading += mode.word;
    prepared.cursor = killTotals(db, mode, scope, detail);
    return prepared;
}

QString noKillTotalsMessage(const TotalsMode& mode) {
    return QStringLiteral("Cannot find any %1 that match the Report Selection.").arg(mode.label);
}

// The name comes from the caller because the scope holds only the record's key; it is used for a
// single record and ignored otherwise.
QString totalsSelection(const TotalsMode& mode, const TotalsScope& scope, const QString& name) {
    switch (scope.kind) {
    case TotalsScope::Record:
        return mode.word + QLatin1Char('=') + name.trimmed();
    case TotalsScope::Group:
        return mode.word + QStringLiteral(" Group=") + scope.group.trimmed();
    case TotalsScope::All:
        break;
    }
    return QStringLiteral("All ") + mode.label;
}

} // namespace kelvara::reports
