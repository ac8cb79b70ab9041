#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace kelvara::store {

class Table;

// Changes to several fields of one record, written as one unit: memo texts first, then the
// record's bytes in one write, so that a failure or a kill leaves the old record whole. Nothing
// reaches the file before commit(); an edit dropped without commit() changes nothing.
class RecordEdit {
public:
    // Changes the table's current record.
    static RecordEdit current(Table& table);
    // Appends a new record with the given values (the others blank) and makes it current.
    static RecordEdit newRecord(Table& table);

    RecordEdit& replace(const QString& name, const QVariant& value);
    RecordEdit& replace(int field, const QVariant& value);
    // Writes the changes; throws StoreError and leaves the record as it was when any value cannot
    // be stored or written.
    void commit();

private:
    RecordEdit(Table& table, bool append) : table_(table), append_(append) {}

    Table& table_;
    bool append_;
    QList<std::pair<int, QVariant>> changes_;
};

} // namespace kelvara::store
