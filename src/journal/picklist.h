#pragma once

#include <QList>
#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The reference tables a hunt chooses from, each offered in a pick list.
enum class PickKind { Location, Style, Weapon, Ammo, Call, Animal };

// The table a pick list reads ("locations" ... "animals").
QString pickTable(PickKind kind);

// One row of a pick list: the text shown and the key stored.
struct PickRow {
    QString col1;
    QString rkey;
};

// The rows of one reference table, ordered by name (locations by group, then name), followed by
// the create row, which has an empty key and is always the last row. A list's selection is a row
// number; the row's key is what a hunt stores.
class PickList {
public:
    PickList(PickKind kind, QList<PickRow> rows);

    PickKind kind() const { return kind_; }
    // Rows, the create row included.
    int size() const { return int(rows_.size()); }
    const PickRow& row(int index) const { return rows_.at(index); }
    bool isCreateRow(int index) const { return index == size() - 1; }
    // The row with this key, or -1 (an empty key finds nothing).
    int rowOfKey(const QString& rkey) const;

    // Takes a row out (not the create row).
    void remove(int index);
    void setText(int index, const QString& col1);

private:
    PickKind kind_;
    QList<PickRow> rows_;
};

// The pick list over the live records of the kind's table, with its create row.
PickList buildPickList(data::Database& db, PickKind kind);

// The text of a location row: the location display text of its group and name.
QString pickText(PickKind kind, const store::Table& table);

} // namespace kelvara::journal
