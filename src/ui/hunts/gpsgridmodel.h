#pragma once

#include "journal/catchtable.h"

#include <QAbstractTableModel>

namespace kelvara::ui {

// The GPS window's rows: one per line of a hunt check's work table, with the columns Game (the
// line's text, read-only), North and West (the fix, editable). An edited value is written to the
// work table at once.
class GpsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Game, North, West };

    GpsGridModel(journal::CatchTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The rows whose West was typed positive (changed since the window opened).
    QList<int> typedEast() const;
    // Stores those rows' West negative.
    void makeWest(const QList<int>& rows);

signals:
    // A value could not be written to the work table.
    void writeFailed(const QString& message);

private:
    journal::CatchTable& table_;
    QList<journal::CatchRow> rows_;
    QList<double> openingWest_;
};

} // namespace kelvara::ui
