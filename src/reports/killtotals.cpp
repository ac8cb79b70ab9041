/*
 * Builds the kill totals as a table in memory. recordsInScope loads the animals and the mode's
 * list into hashes by key, joinedKills matches each kill against both, ordered sorts or sums the
 * rows by the detail asked for, and killTotals writes them out. The columns of reportFields and
 * the values appended in killTotals must stay in the same order.
 */
#include "reports/killtotals.h"

#include "data/database.h"
#include "journal/huntstatus.h"
#include "journal/keptposition.h"
#include "reports/totalsmode.h"
#include "reports/totalsscope.h"
#include "store/table.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace kelvara::reports {

namespace {

struct ListRecord {
    QString id;
    QString name;
};

// One joined kill, or the running sum of a group in a summary. The customer field holds the
// animal's name.
struct KillRow {
    QString id, name, customer;
    QDate lastdate, entrydate;
    QString entrytime;
    double qty = 0;
};

// The live records of a reference table by key, those out of scope left out.
QHash<QString, ListRecord> recordsInScope(store::Table& table, const TotalsScope& scope) {
    QHash<QString, ListRecord> byKey;
    const journal::KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (scope.covers(table))
            byKey.insert(table.text("rkey"), {table.text("id"), table.text("name")});
    return byKey;
}

std::vector<KillRow> joinedKills(data::Database& db, const TotalsMode& mode,
                                 const TotalsScope& scope) {
    // For game the scope limits the animals themselves, and one hash serves both lookups. In the
    // other modes the scope applies to the mode's list, and the animals are read under a default
    // TotalsScope.
    const bool game = mode.table == QLatin1String("animals");
    const auto animals = recordsInScope(db.table("animals"), game ? scope : TotalsScope{});
    const auto list = game ? animals : recordsInScope(db.table(mode.table), scope);

    store::Table& hunts = db.table("hunts");
    const journal::KeptPosition kept(hunts);
    std::vector<KillRow> rows;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        if (hunts.number("status") != journal::storedNumber(journal::HuntStatus::Kill))
            continue;
        const auto animal = animals.constFind(hunts.text("animalkey"));
        const auto record = list.constFind(hunts.text(mode.huntKey));
        if (animal == animals.cend() || record == list.cend())
            continue;
        rows.push_back({record->id, record->name, animal->name, hunts.date("lastdate"),
                        hunts.date("entrydate"), hunts.text("entrytime"), hunts.number("qty")});
    }
    return rows;
}

// Adds the rows up by the key the summary groups on; each sum takes the latest kill's name and
// dates.
template <typename Key> std::vector<KillRow> summed(const std::vector<KillRow>& rows, Key key) {
    // The call of key stands inside decltype and is never run, so empty rows do no harm here. The
    // map keeps its keys sorted, which gives the summary its order without a separate sort.
    std::map<decltype(key(rows.front())), KillRow> groups;
    for (const KillRow& row : rows) {
        // The first row of a group is copied whole, its own qty included, so it must not be added
        // again below.
        auto [it, added] = groups.try_emplace(key(row), row);
        if (added)
            continue;
        KillRow& sum = it->second;
        // Worked out before the row may be replaced, since that assignment overwrites qty too. A
        // sum of 2 met by a later kill of 3 holds 5 here, becomes 3 with the new row, and is set
        // to 5 at the end.
        const double qty = sum.qty + row.qty;
        // On equal dates the row met first keeps its name and dates.
        if (row.lastdate > sum.lastdate)
            sum = row;
        sum.qty = qty;
    }
    std::vector<KillRow> result;
    result.reserve(groups.size());
    for (auto& [_, row] : groups)
        result.push_back(std::move(row));
    return result;
}

std::vector<KillRow> ordered(std::vector<KillRow> rows, TotalsDetail detail) {
    if (rows.empty())
        return rows;
    switch (detail) {
    case TotalsDetail::Full:
        // A stable sort, so kills alike in all four fields stay in the order joinedKills read
        // them.
        std::stable_sort(rows.begin(), rows.end(), [](const KillRow& a, const KillRow& b) {
            return std::tie(a.id, a.lastdate, a.name, a.customer) <
                   std::tie(b.id, b.lastdate, b.name, b.customer);
        });
        return rows;
    case TotalsDetail::GroupSummary:
        // The name is not part of this key: one id and animal under two names make one row here,
        // but two in the name summary.
        return summed(rows, [](const KillRow& r) { return std::make_pair(r.id, r.customer); });
    case TotalsDetail::NameSummary:
        return summed(rows,
                      [](const KillRow& r) { return std::make_tuple(r.id, r.name, r.customer); });
    }
    // Reached only by a value outside the three named ones; the rows then come back unsorted.
    return rows;
}

store::FieldList reportFields(TotalsDetail detail) {
    using store::FieldType;
    store::FieldList fields{{"id", FieldType::Character, 15, 0},
                            {"name", FieldType::Character, 50, 0},
                            {"customer", FieldType::Character, 40, 0},
                            {"lastdate", FieldType::Date, 8, 0},
                            {"entrydate", FieldType::Date, 8, 0}};
    // The time goes in before qty, just as killTotals places its value; a summary has no such
    // column, because its rows stand for several kills.
    if (detail == TotalsDetail::Full)
        fields.append({"entrytime", FieldType::Character, 5, 0});
    fields.append({"qty", FieldType::Numeric, 8, 0});
    return fields;
}

} // namespace

std::unique_ptr<store::Table> killTotals(data::Database& db, const TotalsMode& mode,
                                         const TotalsScope& scope, TotalsDetail detail) {
    auto report = store::Table::memory(reportFields(detail));
    for (const KillRow& row : ordered(joinedKills(db, mode, scope), detail)) {
        QVariantList values{row.id, row.name, row.customer, row.lastdate, row.entrydate};
        if (detail == TotalsDetail::Full)
            values.append(row.entrytime);
        values.append(row.qty);
        report->append(values);
    }
    // Leaves the table on its first row for the caller to read from.
    report->goTop();
    return report;
}

} // namespace kelvara::reports
