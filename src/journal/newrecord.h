#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// Appends a record holding only a new key (rkey) and leaves it current; a new weapon also gets
// freq 24. The record editor then fills it in, or removes it again when the user cancels.
void appendNewRecord(store::Table& table, const QString& tableName);

// Removes a record added for an editor that was left without saving: marks the current record
// deleted unless it already is.
void discardNewRecord(store::Table& table);

} // namespace kelvara::journal
