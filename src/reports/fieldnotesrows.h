#pragma once

#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::reports {

// report1 of the field notes sheet: one character column col1 (10 wide) with one blank row per
// entry block asked for; negative counts give no rows.
std::unique_ptr<store::Table> fieldNotesRows(int entries);

} // namespace kelvara::reports
