#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>

namespace kelvara::reports {

// Rows under column names whose values are made when a layout reads them: a work table kept out
// of the table engine, so that preparing it costs neither the encoding of records nor a value per
// field before any is printed.
class RowSet {
public:
    // Where the values come from.
    class Source {
    public:
        virtual ~Source() = default;
        virtual int count() const = 0;
        virtual QVariant value(int row, int column) const = 0;
    };

    RowSet() = default;
    RowSet(QStringList columns, std::shared_ptr<const Source> source)
        : columns_(std::move(columns)), source_(std::move(source)) {}

    const QStringList& columns() const { return columns_; }
    int count() const { return source_ ? source_->count() : 0; }
    // The column of that name, -1 when there is none.
    int column(const QString& name) const { return int(columns_.indexOf(name)); }
    // Null outside the rows and columns.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& name) const { return value(row, column(name)); }

private:
    QStringList columns_;
    std::shared_ptr<const Source> source_;
};

} // namespace kelvara::reports
