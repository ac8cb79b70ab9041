#pragma once

#include <QString>
#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// The planned report's equipment inventory, built from its cursor report1.

// invstyle, invweapon, invammo: one row (group, item, qty) per distinct non-blank value of the
// column, with the number of rows that hold it, ordered by item.
std::unique_ptr<store::Table> inventoryOf(store::Table& report1, const QString& column,
                                          const QString& group);
// calltemp: the call, call2 and call3 columns stacked into one column call, duplicates kept,
// ordered by name.
std::unique_ptr<store::Table> stackedCalls(store::Table& report1);
// weaponinv: the rows of invstyle, invweapon, invammo and invcall (counted over calltemp), in
// that order; group 7 characters, item 40.
std::unique_ptr<store::Table> weaponInventory(store::Table& report1);

// mplanequipment: "EQUIPMENT LIST", then per row of weaponinv its group label padded to 9
// characters (a blank line before each new group; 9 blanks under the first row of a group), the
// item at its full 40 characters, 5 blanks and the quantity right-aligned in 4; lines end with a
// carriage return, and one more ends the text.
QString equipmentText(store::Table& weaponinv);

} // namespace kelvara::reports
