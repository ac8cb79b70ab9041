#pragma once

#include "print/reportrows.h"
#include "reports/rowset.h"

#include <QHash>

namespace kelvara::ui {

// A work table of rows made on demand, as a layout reads its rows.
class RowSetRows : public print::ReportRows {
public:
    explicit RowSetRows(reports::RowSet rows);

    int count() const override { return rows_.count(); }
    int column(const QString& name) const override; // case-insensitive
    QVariant value(int row, int column) const override { return rows_.value(row, column); }

private:
    reports::RowSet rows_;
    QHash<QString, int> columns_;
};

} // namespace kelvara::ui
