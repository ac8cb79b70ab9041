/*
 * Presents a page's rows as a read-only table. One column description per page supplies heading,
 * width and a Shows tag, and the tag decides both alignment and cell text, so headings and cells
 * cannot drift apart. Rows are replaced or removed through assign and removeListRow, which tell
 * attached views about the change.
 */
#include "ui/journal/pagegridmodel.h"

#include "journal/pages.h"

#include <stdexcept>

namespace kelvara::ui {

namespace {

using Shows = PageColumn::Shows;

QList<QList<PageColumn>> makeColumns() {
    const QList<PageColumn> planned{{"Date", 95, Shows::DateAndTime},
                                    {"Location", 226, Shows::Location},
                                    {"Game", 72, Shows::Game},
                                    {"Style/Weapon", 160, Shows::StyleWeapon},
                                    {"Days", 30, Shows::Days}};
    // Active pages take the first four planned columns, without Days, so a column inserted before
    // Days would change both. Date must stay first: PageGrid fits its font to the first column of
    // page 1.
    const QList<PageColumn> active = planned.mid(0, 4);
    const QList<PageColumn> caught{{"Date", 75, Shows::Date},
                                   {"Location", 246, Shows::Location},
                                   {"Style/Weapon", 160, Shows::StyleWeapon},
                                   {"Game", 72, Shows::Game},
                                   {"Qty", 30, Shows::Qty}};
    const QList<PageColumn> completed{{"Date", 75, Shows::Date},
                                      {"Location", 250, Shows::Location},
                                      {"Style/Weapon", 230, Shows::StyleWeapon}};
    // Indexed by page number, hence the empty entry at 0; pages 3 and 4 share one layout.
    return {{}, planned, active, caught, caught, completed};
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

bool rightAligned(Shows shows) {
    return shows == Shows::Days || shows == Shows::Qty;
}

} // namespace

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. Page 0 has an entry but is refused like other numbers that are no page.
const QList<PageColumn>& pageColumns(int page) {
    static const QList<QList<PageColumn>> columns = makeColumns();
    if (!journal::isPage(page))
        throw std::out_of_range("no main-window page " + std::to_string(page));
    return columns[page];
}

PageGridModel::PageGridModel(int page, QObject* parent)
    : QAbstractTableModel(parent), list_(page), columns_(pageColumns(page)) {}

// The reset makes views drop their current row and selection, so the caller has to select a row
// again afterwards.
void PageGridModel::assign(journal::PageRowSet rows) {
    beginResetModel();
    list_.assign(std::move(rows));
    endResetModel();
}

void PageGridModel::removeListRow(int row) {
    // The list's current row is -1 when it is on none; such a call must end here, since
    // beginRemoveRows requires an existing range.
    if (row < 0 || row >= list_.size())
        return;
    beginRemoveRows({}, row, row);
    list_.remove(row);
    endRemoveRows();
}

int PageGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.size();
}

int PageGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PageGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.size() || index.column() >= columns_.size())
        return {};
    const Shows shows = columns_[index.column()].shows;
    if (role == Qt::DisplayRole)
        return cellText(list_.row(index.row()), shows);
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(shows) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant PageGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(columns_[section].shows) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags PageGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString PageGridModel::cellText(const journal::PageRow& row, Shows shows) {
    switch (shows) {
    case Shows::DateAndTime:
        // The two blanks match the sample text PageGrid measures to choose its font; a longer
        // separator here could make the time overrun the column.
        return dateText(row.entrydate) + QStringLiteral("  ") + row.entrytime;
    case Shows::Date:
        return dateText(row.entrydate);
    case Shows::Location:
        return row.location;
    case Shows::Game:
        return row.animal;
    case Shows::StyleWeapon:
        return row.style + QStringLiteral(" / ") + row.weapon;
    case Shows::Days:
        // A planned hunt without an end date has no length to show.
        if (!row.entrydate.isValid() || !row.lastdate.isValid())
            return {};
        // Both end days count: the 10th to the 12th is daysTo 2 plus 1, so 3, and a hunt within
        // one day shows 1.
        return QString::number(row.entrydate.daysTo(row.lastdate) + 1);
    case Shows::Qty:
        return QString::number(row.qty);
    }
    return {};
}

} // namespace kelvara::ui
