#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace kelvara::ui {

// The numbers beside a pattern chart as a table model: the label column, then the figures
// aligned right. New rows of the same shape are one change of the shown cells, so a view
// refits and repaints once for them, not once per cell.
class PatternTableModel : public QAbstractTableModel {
public:
    PatternTableModel(QStringList headings, QObject* parent);

    void setRows(QList<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    QList<QStringList> rows_;
};

} // namespace kelvara::ui
