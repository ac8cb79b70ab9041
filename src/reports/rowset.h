#pragma once

#include <QStringList>
#include <QVariantList>
#include <vector>

namespace kelvara::reports {

// Rows held as values under column names: a work table that only a layout reads, kept out of the
// table engine so that building it costs no encoding of records.
struct RowSet {
    QStringList columns;
    std::vector<QVariantList> rows;

    // The column of that name, -1 when there is none.
    int column(const QString& name) const { return int(columns.indexOf(name)); }
    QVariant value(int row, const QString& name) const;
};

} // namespace kelvara::reports
