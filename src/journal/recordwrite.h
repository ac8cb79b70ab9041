#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// Field names with the values to store in them.
using FieldValues = QList<QPair<QString, QVariant>>;

// Writes several fields of the table's current record as one unit: when a value cannot be
// stored, the fields already written get their old values back and the error is thrown on, so
// the record is either changed whole or left as it was.
void writeFields(store::Table& table, const FieldValues& values);

} // namespace kelvara::journal
