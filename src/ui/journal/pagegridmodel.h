#pragma once

#include "journal/pagelist.h"

#include <QAbstractTableModel>
#include <QList>

namespace kelvara::ui {

// One grid column of a page: its caption, width in pixels and what it shows.
struct PageColumn {
    enum class Shows { DateAndTime, Date, Location, Game, StyleWeapon, Days, Qty };
    QString caption;
    int width;
    Shows shows;
};

// The grid columns of a page 1 to 5.
const QList<PageColumn>& pageColumns(int page);

// The grid's model over one page list. Texts are made only for the rows the grid draws, so a
// page of any length is shown at once.
class PageGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PageGridModel(int page, QObject* parent = nullptr);

    journal::PageList& list() { return list_; }
    const journal::PageList& list() const { return list_; }

    // Replaces the rows (the list goes to its first row).
    void assign(journal::PageRowSet rows);
    // Takes a row out of the list.
    void removeListRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text a cell shows.
    static QString cellText(const journal::PageRow& row, PageColumn::Shows shows);

private:
    journal::PageList list_;
    const QList<PageColumn>& columns_;
};

} // namespace kelvara::ui
