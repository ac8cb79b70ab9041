#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kelvara::store {
class Table;
}

namespace kelvara::print {

// The named values a layout may read besides its rows (mheading, rheading2, ...).
using ReportValues = QHash<QString, QVariant>;

// The rows a layout runs over, in the order they print.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual int count() const = 0;
    // The column of that name (case-insensitive), -1 when there is none.
    virtual int column(const QString& name) const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

// The live records of a table in its active order, read once, so the layout is free of the
// table's current record and the table may be closed while the preview is open.
class TableRows : public ReportRows {
public:
    explicit TableRows(store::Table& table);

    int count() const override { return int(rows_.size()); }
    int column(const QString& name) const override;
    QVariant value(int row, int column) const override;

private:
    QHash<QString, int> columns_;
    std::vector<QVariantList> rows_;
};

// Rows given as lists of values under column names.
class ListRows : public ReportRows {
public:
    ListRows(QStringList columns, std::vector<QVariantList> rows);

    int count() const override { return int(rows_.size()); }
    int column(const QString& name) const override;
    QVariant value(int row, int column) const override;

private:
    QHash<QString, int> columns_;
    std::vector<QVariantList> rows_;
};

} // namespace kelvara::print
