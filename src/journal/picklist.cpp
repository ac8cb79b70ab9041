/*
 * Builds the rows offered when a reference row is picked for a hunt. buildPickList walks the
 * kind's table in record order, copies each row out beside its sort keys, sorts the copies in
 * memory and hands the bare rows to PickList, whose constructor adds the create row. That row is
 * known by its last position alone, so look-ups and edits here leave it out.
 */
#include "journal/picklist.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <algorithm>

namespace kelvara::journal {

namespace {

QString createRowText(PickKind kind) {
    switch (kind) {
    case PickKind::Location:
        return QStringLiteral("Create a new Location");
    case PickKind::Style:
        return QStringLiteral("Create a new Style");
    case PickKind::Weapon:
        return QStringLiteral("Create a new Weapon");
    case PickKind::Ammo:
        return QStringLiteral("Create new Ammo");
    case PickKind::Call:
        return QStringLiteral("Create a new Call");
    case PickKind::Animal:
        return QStringLiteral("Create new Game");
    }
    return {};
}

// The sort keys travel beside the finished row because a location's shown text merges group and
// name, and the list is ordered by the two apart.
struct SortedRow {
    QString group;
    QString name;
    PickRow row;
};

} // namespace

QString pickTable(PickKind kind) {
    switch (kind) {
    case PickKind::Location:
        return QStringLiteral("locations");
    case PickKind::Style:
        return QStringLiteral("styles");
    case PickKind::Weapon:
        return QStringLiteral("weapons");
    case PickKind::Ammo:
        return QStringLiteral("ammo");
    case PickKind::Call:
        return QStringLiteral("calls");
    case PickKind::Animal:
        return QStringLiteral("animals");
    }
    return {};
}

PickList::PickList(PickKind kind, QList<PickRow> rows) : kind_(kind), rows_(std::move(rows)) {
    rows_.append({createRowText(kind), QString()});
}

int PickList::rowOfKey(const QString& rkey) const {
    const QString wanted = rkey.trimmed();
    if (wanted.isEmpty())
        return -1;
    // Stops one short of the end: the last row is the create row.
    for (int i = 0; i < size() - 1; ++i)
        if (rows_[i].rkey == wanted)
            return i;
    return -1;
}

void PickList::remove(int index) {
    // A negative index, such as the -1 rowOfKey returns, changes nothing.
    if (index >= 0 && !isCreateRow(index))
        rows_.removeAt(index);
}

void PickList::setText(int index, const QString& col1) {
    if (index >= 0 && !isCreateRow(index))
        rows_[index].col1 = col1;
}

QString pickText(PickKind kind, const store::Table& table) {
    if (kind == PickKind::Location)
        return data::locationText(table.text("id"), table.text("name"));
    return table.text("name");
}

PickList buildPickList(data::Database& db, PickKind kind) {
    store::Table& table = db.table(pickTable(kind));
    QList<SortedRow> sorted;
    {
        // The inner block ends the walk and gives the table its order and record back before the
        // sorting starts.
        const KeptPosition kept(table);
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            sorted.append({kind == PickKind::Location ? table.text("id") : QString(),
                           table.text("name"),
                           {pickText(kind, table), table.text("rkey")}});
    }
    // Names compare by character code, so "Zebra" comes before "apple"; rows equal in group and
    // name keep their record order. Kinds other than Location have an empty group and so sort by
    // name alone.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortedRow& a, const SortedRow& b) {
        return a.group != b.group ? a.group < b.group : a.name < b.name;
    });
    QList<PickRow> rows;
    rows.reserve(sorted.size());
    for (const SortedRow& each : sorted)
        rows.append(each.row);
    return PickList(kind, std::move(rows));
}

} // namespace kelvara::journal
