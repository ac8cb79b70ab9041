#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kelvara::data {
class Database;
}

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// A table whose records marked as deleted can be recalled until the next index build packs them
// away, with how the Deleted Records window names it and one of its records.
struct RecallableTable {
    QString table;
    QString caption;
    QString singular;
};

// hunts, the six reference tables, notes and the gear list, in the order the window shows them.
const QList<RecallableTable>& recallableTables();
const RecallableTable* recallableTable(const QString& table);

// One record marked as deleted. Hunts fill date, location (display text), status and game; the
// other tables group and name.
struct DeletedRecord {
    int recno = 0;
    QString key;
    QDate date;
    QString location;
    int status = 0;
    QString game;
    QString group;
    QString name;
};

// How a deleted record is named in a message: "Kill of 10/12/2024 at CAMP-North Stand", or
// Location "CAMP-North Stand".
QString describe(const QString& table, const DeletedRecord& record);

// The records of a table marked as deleted, in file order; empty when the table does not exist.
// A hunt's location and game are named from their rows, deleted or not. Reference rows left
// blank (group, name and details empty: an add cancelled in its editor) are left out, since
// they hold nothing to bring back. The gear list, which is not kept open, is opened and closed.
QList<DeletedRecord> deletedRecords(data::Database& db, const QString& table);

// A reference, note or gear row by its physical number, deleted or not, with its key, group and
// name.
DeletedRecord referenceRow(const store::Table& table, int recno);

// A table to list or recall from: the open one, or a table that is not kept open (the gear list)
// opened for the while and closed again. get() is nullptr when the table does not exist.
class HeldTable {
public:
    HeldTable(data::Database& db, const QString& table);
    ~HeldTable();
    HeldTable(const HeldTable&) = delete;
    HeldTable& operator=(const HeldTable&) = delete;

    store::Table* get() const { return table_; }

private:
    data::Database& db_;
    QString name_;
    store::Table* table_ = nullptr;
    bool opened_ = false;
};

// The record's value of a field, read whether the record is marked as deleted or not; a null
// value when the table has no such field.
QVariant storedValue(const store::Table& table, int recno, const QString& field);

} // namespace kelvara::journal
