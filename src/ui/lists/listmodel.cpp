/*
 * Copies a table's records into memory as ready-made cell texts, so that drawing the grid never
 * moves the table. reload() is the one place that fills the rows. Each row keeps its record
 * number, which recordOfRow() and rowOfRecord() use to translate between grid and table.
 */
#include "ui/lists/listmodel.h"

#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::ui {

// The table is held by reference and must outlive the model; the column list is a copy.
ListModel::ListModel(store::Table& table, const QList<ListColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(columns) {}

void ListModel::reload() {
    // A reset makes the view drop its current row. To keep a record highlighted, note its number
    // before the reload and look up its row afterwards.
    beginResetModel();
    rows_.clear();
    {
        // The inner block ends the life of kept before endResetModel(), so the table is back on
        // its record when views respond to the reset.
        const journal::KeptPosition kept(table_);
        for (table_.goTop(); !table_.eof(); table_.skip()) {
            Row row{table_.recNo(), {}};
            for (const ListColumn& column : columns_)
                row.cells.append(cellText(column));
            rows_.push_back(std::move(row));
        }
    }
    endResetModel();
}

QString ListModel::cellText(const ListColumn& column) const {
    switch (column.shows) {
    case ListColumn::Shows::DefaultMark:
        return table_.logical(column.field) ? QStringLiteral("X") : QString();
    case ListColumn::Shows::Date:
        return table_.date(column.field).toString(QStringLiteral("MM/dd/yyyy"));
    case ListColumn::Shows::Text:
        break;
    }
    return table_.text(column.field);
}

int ListModel::recordOfRow(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].recno : 0;
}

// Searches from the first row, since the rows follow the table's active order and not the record
// numbers.
int ListModel::rowOfRecord(int recno) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].recno == recno)
            return int(i);
    return -1;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return rows_[std::size_t(index.row())].cells.at(index.column());
    if (role == Qt::TextAlignmentRole && columns_[index.column()].shows != ListColumn::Shows::Text)
        return int(Qt::AlignCenter);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size())
        return columns_[section].header;
    return {};
}

} // namespace kelvara::ui
