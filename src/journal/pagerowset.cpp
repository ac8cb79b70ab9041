/*
 * Wraps rows that already stand in the page's order.
 */
#include "journal/pagerowset.h"

#include <numeric>

namespace kelvara::journal {

PageRowSet PageRowSet::inOrder(std::vector<PageRow> rows) {
    PageRowSet set;
    // Sized before rows is moved from; three rows give shown 0, 1, 2.
    set.shown.resize(rows.size());
    std::iota(set.shown.begin(), set.shown.end(), 0u);
    set.rows = std::move(rows);
    return set;
}

} // namespace kelvara::journal
