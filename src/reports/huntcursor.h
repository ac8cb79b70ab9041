#pragma once

#include "reports/joinedhunt.h"
#include "store/field.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

class ReferenceRows;
class ReportProgress;

// One column of a report cursor: its field and how a hunt fills it.
struct CursorColumn {
    store::FieldDef field;
    std::function<QVariant(const JoinedHunt&)> value;
};
using CursorColumns = QList<CursorColumn>;

// The columns of the report cursors, in the order the layouts receive them.
CursorColumns plannedColumns(bool sortByLocation);
CursorColumns activeColumns();
CursorColumns resultColumns(bool sighting); // the kill and sighting reports
// The completed hunts report and huntreport; a completed hunt's remakefrom is expected to hold
// its own key, as its block is found by it.
CursorColumns completedColumns();

// A memory table with the columns, one row per hunt in the order given (indexes into hunts).
std::unique_ptr<store::Table> buildCursor(const CursorColumns& columns,
                                          const std::vector<JoinedHunt>& hunts,
                                          const std::vector<int>& order);

// Fills call2 and call3 of every row with the names of the calls callkey2 and callkey3 name,
// leaving them blank when the key is blank, names no call, or names the no-call entry. Reports
// each row done to the progress, when given.
void fillCallNames(store::Table& cursor, const ReferenceRows& references, ReportProgress* progress);

// The name shown for a second or third call key: blank for none and for the no-call entry.
QString laterCallName(const ReferenceRows& references, const QString& callkey);

} // namespace kelvara::reports
