#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::data {

class Database;

// The one-column scratch table textfile: opened exclusively and emptied for each use. It is made
// in dbf/ when it exists nowhere on the search path.
store::Table& openTextfile(Database& db);

// Writes every record as one line of the column's full width ended by CR LF (UTF-8), replacing
// the file at path in one step.
void writeLines(store::Table& textfile, const QString& path);

} // namespace kelvara::data
