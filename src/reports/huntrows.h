#pragma once

#include "reports/completedblocks.h"
#include "reports/huntcursor.h"
#include "reports/rowset.h"

#include <memory>
#include <vector>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// The rows of a hunt report cursor: the hunts in the order given (indexes into hunts), each value
// made by its column when a layout reads it, in place of a memory table written before the first
// page. The rows keep the hunts and what they were joined to.
RowSet huntRows(CursorColumns columns, JoinedSources sources, std::vector<JoinedHunt> hunts,
                std::vector<int> order);

// The fields of the columns, in column order.
store::FieldList fieldsOf(const CursorColumns& columns);

// The rows written into a memory table with those fields (one per column), for what reads a
// table.
std::unique_ptr<store::Table> tableOf(const RowSet& rows, const store::FieldList& fields);

} // namespace kelvara::reports
