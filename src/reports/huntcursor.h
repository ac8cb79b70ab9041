#pragma once

#include "journal/conditions.h"
#include "journal/conditionstable.h"
#include "journal/conditionunits.h"
#include "reports/joinedhunt.h"
#include "store/field.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>
#include <vector>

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
// The planned report's end with sunmoon, the sun and moon line of the hunt's first day at its
// location (blank without a fix); the active report has no such column. Every cursor carries
// the conditions: conditions, the printed line (blank when none are recorded), and each value
// under conditionsColumnNames() for the spreadsheet export.
CursorColumns plannedColumns(bool sortByLocation);
CursorColumns activeColumns();
CursorColumns resultColumns(bool sighting); // the kill and sighting reports
// The completed hunts report and huntreport; a completed hunt's remakefrom is expected to hold
// its own key, as its block is found by it.
CursorColumns completedColumns();

// Fills call2 and call3 of every hunt with the names of the calls callkey2 and callkey3 name
// (joined as the hunts were read), leaving them blank when the key is blank, names no call, or
// names the no-call entry. Reports each hunt done to the progress ("Calculating Totals..."), when
// given.
void fillCallNames(std::vector<JoinedHunt>& hunts, ReportProgress* progress);

// The conditions of every live record by huntkey, read once for a report, and the units the
// hunter reads them in. The rows joined to them point into them, so they live as long as those.
struct PrintedConditions {
    journal::ConditionsByKey byHuntkey;
    journal::ConditionUnits units;
};

// Points every hunt that has conditions at them.
void joinConditions(std::vector<JoinedHunt>& hunts, const PrintedConditions& conditions);

} // namespace kelvara::reports
