#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The distinct groups (id) of a table's live records, ascending; an empty group, when a record
// has one, is the first entry. The table keeps its order and current record.
QStringList distinctGroups(store::Table& table);

// True when the list holds the group, trailing blanks ignored on both sides.
bool containsGroup(const QStringList& groups, const QString& group);

} // namespace kelvara::journal
