#pragma once

#include <QList>
#include <QString>

namespace kelvara::data {

// One value the conversion could not carry exactly: changed to fit the new table, or left empty.
struct ValueChange {
    QString table;
    QString key; // the record's key, or "record N" in a table without one
    QString field;
    QString oldText;
    QString newText;
};

// The values a conversion changed or left empty, written as conversion.txt into the backup
// folder that holds the tables as they were.
class ConversionLog {
public:
    void add(ValueChange change) { changes_.append(std::move(change)); }
    int size() const { return int(changes_.size()); }
    bool isEmpty() const { return changes_.isEmpty(); }

    // Writes every change so far (UTF-8, so that the old text keeps every character) to the file,
    // replacing it in one step. Throws StoreError naming the file when it cannot be written.
    void write(const QString& path) const;

private:
    QList<ValueChange> changes_;
};

} // namespace kelvara::data
