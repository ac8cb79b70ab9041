#pragma once

#include "ui/lists/listmembers.h"

#include <QAbstractTableModel>
#include <QList>
#include <vector>

namespace kelvara::store {
class Table;
}

namespace kelvara::ui {

// The grid model of a list window: the live records of its table in the table's active order,
// with the member's columns. reload() reads the table again; the table keeps its current record.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListModel(store::Table& table, const QList<ListColumn>& columns, QObject* parent = nullptr);

    void reload();
    // The physical record number shown in a row, 0 when the row does not exist.
    int recordOfRow(int row) const;
    // The row showing a record, -1 when no row does.
    int rowOfRecord(int recno) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        int recno;
        QStringList cells;
    };
    QString cellText(const ListColumn& column) const;

    store::Table& table_;
    QList<ListColumn> columns_;
    std::vector<Row> rows_;
};

} // namespace kelvara::ui
