#pragma once

#include "journal/pagerow.h"

#include <cstdint>
#include <vector>

namespace kelvara::journal {

// A page's rows as a pass over hunts found them, and the order in which the page shows them.
// Sorting the small index instead of the rows keeps a rebuild of a long page fast.
struct PageRowSet {
    std::vector<PageRow> rows;        // as found
    std::vector<std::uint32_t> shown; // indexes into rows, in the page's order

    // Rows shown in the order given.
    static PageRowSet inOrder(std::vector<PageRow> rows);

    int size() const { return int(shown.size()); }
    bool empty() const { return shown.empty(); }
    const PageRow& at(int index) const { return rows[shown[std::size_t(index)]]; }
};

} // namespace kelvara::journal
