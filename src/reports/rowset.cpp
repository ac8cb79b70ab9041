/*
 * Checks row and column before asking the source; without a source count() is 0, so no row gets
 * through.
 */
#include "reports/rowset.h"

namespace kelvara::reports {

QVariant RowSet::value(int row, int column) const {
    if (row < 0 || row >= count() || column < 0 || column >= columns_.size())
        return {};
    return source_->value(row, column);
}

} // namespace kelvara::reports
