/*
 * Serves the grid's three columns from a copy of the work table's rows, taken once at
 * construction. An edit goes to the table first and to the copy second, so the two stay in step.
 * Grid row numbers are used as table row numbers, so the table's lines must keep their number and
 * order while the model lives.
 */
#include "ui/hunts/gpsgridmodel.h"

#include "store/storeerror.h"

namespace kelvara::ui {

namespace {

// Fixed notation, without an exponent: 45.5 becomes "45.500000".
QString coordinate(double value) {
    return QString::number(value, 'f', 6);
}

} // namespace

GpsGridModel::GpsGridModel(journal::CatchTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(table.rows()) {
    // Kept parallel to rows_, so typedEast can compare by position.
    for (const journal::CatchRow& row : rows_)
        openingWest_.append(row.wgps);
}

int GpsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int GpsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant GpsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const journal::CatchRow& row = rows_[index.row()];
    // Answered before the role test below, which turns away all roles but display and edit.
    if (role == Qt::TextAlignmentRole && index.column() != Game)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Game:
        return row.col1;
    case North:
        return coordinate(row.ngps);
    case West:
        return coordinate(row.wgps);
    default:
        return {};
    }
}

QVariant GpsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Game:
        return QStringLiteral("Game");
    case North:
        return QStringLiteral("North");
    case West:
        return QStringLiteral("West");
    default:
        return {};
    }
}

Qt::ItemFlags GpsGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == Game)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Takes the text of an edited cell; an empty text (or a lone sign or point) is 0.
bool GpsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == Game)
        return false;
    const QString text = value.toString().trimmed();
    bool ok = true;
    const double number =
        text.isEmpty() || text == "-" || text == "." || text == "-." ? 0.0 : text.toDouble(&ok);
    if (!ok)
        return false;
    journal::CatchRow& row = rows_[index.row()];
    try {
        if (index.column() == North) {
            // The table is written before the copy: when the write throws, the grid goes on
            // showing the old value.
            table_.setNorth(index.row(), number);
            row.ngps = number;
        } else {
            table_.setWest(index.row(), number);
            row.wgps = number;
        }
    } catch (const store::StoreError& error) {
        emit writeFailed(error.message());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QList<int> GpsGridModel::typedEast() const {
    QList<int> east;
    // With an opening West of 93.5, a row still at 93.5 is not listed, one now at 94.25 is, and
    // one at -94.25 is not.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].wgps > 0 && rows_[i].wgps != openingWest_[i])
            east.append(i);
    return east;
}

void GpsGridModel::makeWest(const QList<int>& rows) {
    // Going through setData writes the table as well: 94.25 is passed as "-94.250000". A row that
    // fails emits writeFailed and the loop goes on.
    for (int row : rows)
        setData(index(row, West), coordinate(-rows_[row].wgps), Qt::EditRole);
}

} // namespace kelvara::ui
