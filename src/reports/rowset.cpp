#include "reports/rowset.h"

namespace kelvara::reports {

QVariant RowSet::value(int row, const QString& name) const {
    const int at = column(name);
    if (row < 0 || row >= int(rows.size()) || at < 0)
        return {};
    return rows[std::size_t(row)].value(at);
}

} // namespace kelvara::reports
