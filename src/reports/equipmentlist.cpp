/*
 * Counts how often each style, weapon, ammo and call occurs in a planned report's rows and sets
 * the totals out as fixed-width text. Data goes from report1 through a map, which does the
 * counting and the sorting, into in-memory tables that weaponInventory joins into one;
 * equipmentText works from that joined table. Rows of one group must stand together in it, since
 * the text prints a label whenever the group changes.
 */
#include "reports/equipmentlist.h"

#include "journal/keptposition.h"
#include "store/table.h"

#include <map>

namespace kelvara::reports {

namespace {

// Fits the longest group name, Weapons, at 7 characters; its colon and blank then bring the label
// to the 9 of labelWidth.
constexpr int groupWidth = 7;
constexpr int itemWidth = 40;
constexpr int labelWidth = 9;
// Wider than the four digits the list prints, so a count of 10,000 hunts still fits the table.
constexpr int qtyWidth = 6;

// The column order is fixed: rows are appended as group, item, qty and read back by the numbers 0,
// 1 and 2.
const store::FieldList& inventoryFields() {
    static const store::FieldList fields{{"group", store::FieldType::Character, groupWidth, 0},
                                         {"item", store::FieldType::Character, itemWidth, 0},
                                         {"qty", store::FieldType::Numeric, qtyWidth, 0}};
    return fields;
}

using Counts = std::map<QString, int>;

void count(store::Table& table, const QString& column, Counts& counts) {
    const int field = table.fieldIndex(column);
    const journal::KeptPosition kept(table);
    for (table.goTop(); !table.eof(); table.skip()) {
        const QString value = table.value(field).toString();
        // Blank cells add nothing to the counts; a value met for the first time starts at 0 and
        // becomes 1 here.
        if (!value.trimmed().isEmpty())
            ++counts[value];
    }
}

void appendCounts(store::Table& inventory, const QString& group, const Counts& counts) {
    for (const auto& [item, qty] : counts)
        inventory.append({group, item, qty});
}

std::unique_ptr<store::Table> tableOf(const QString& group, const Counts& counts) {
    auto table = store::Table::memory(inventoryFields());
    appendCounts(*table, group, counts);
    table->goTop();
    return table;
}

void copyRows(store::Table& from, store::Table& to) {
    for (from.goTop(); !from.eof(); from.skip())
        to.append({from.value(0), from.value(1), from.value(2)});
}

} // namespace

std::unique_ptr<store::Table> inventoryOf(store::Table& report1, const QString& column,
                                          const QString& group) {
    Counts counts;
    count(report1, column, counts);
    return tableOf(group, counts);
}

std::unique_ptr<store::Table> stackedCalls(store::Table& report1) {
    std::multimap<QString, int> names;
    const journal::KeptPosition kept(report1);
    // Blank names are stacked too and drop out later in count. A name in call of one row and call2
    // of another stands here twice and so counts as 2.
    for (const char* column : {"call", "call2", "call3"}) {
        const int field = report1.fieldIndex(column);
        for (report1.goTop(); !report1.eof(); report1.skip())
            names.emplace(report1.value(field).toString(), 0);
    }
    auto calltemp = store::Table::memory({{"call", store::FieldType::Character, itemWidth, 0}});
    for (const auto& entry : names)
        calltemp->append({entry.first});
    calltemp->goTop();
    return calltemp;
}

std::unique_ptr<store::Table> weaponInventory(store::Table& report1) {
    auto weaponinv = store::Table::memory(inventoryFields());
    const auto invstyle = inventoryOf(report1, QStringLiteral("style"), QStringLiteral("Styles"));
    const auto invweapon =
        inventoryOf(report1, QStringLiteral("weapon"), QStringLiteral("Weapons"));
    const auto invammo = inventoryOf(report1, QStringLiteral("ammo"), QStringLiteral("Ammo"));
    const auto calltemp = stackedCalls(report1);
    const auto invcall = inventoryOf(*calltemp, QStringLiteral("call"), QStringLiteral("Calls"));
    for (store::Table* part : {invstyle.get(), invweapon.get(), invammo.get(), invcall.get()})
        copyRows(*part, *weaponinv);
    weaponinv->goTop();
    return weaponinv;
}

QString equipmentText(store::Table& weaponinv) {
    const QChar cr(u'\r');
    QString text = QStringLiteral("EQUIPMENT LIST") + cr;
    QString previous;
    bool first = true;
    const journal::KeptPosition kept(weaponinv);
    for (weaponinv.goTop(); !weaponinv.eof(); weaponinv.skip()) {
        const QString group = weaponinv.value(0).toString();
        // The flag makes the first row print its label whatever its group is. "Ammo: " is 6
        // characters and gets 3 blanks to reach 9.
        if (first || group != previous)
            text += cr + (group + QStringLiteral(": ")).leftJustified(labelWidth, u' ', true);
        else
            text += QString(labelWidth, u' ');
        first = false;
        previous = group;
        text += weaponinv.value(1).toString().leftJustified(itemWidth, u' ', true);
        text += QString(5, u' ');
        // The width of 4 pads but does not cut: 12 gets two blanks before it, 12345 takes five
        // places.
        text += QStringLiteral("%1").arg(weaponinv.value(2).toInt(), 4);
        text += cr;
    }
    return text + cr;
}

} // namespace kelvara::reports
