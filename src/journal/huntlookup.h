#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// Positions a keyed table (order 1, the key tag) on the live record whose key is exactly this
// one. False, and the table at eof, when there is none or the key is empty.
bool seekKey(store::Table& table, const QString& key);
// As seekKey, but first tries the record recno, which a page row found the key in: when it is
// live and holds exactly this key the table goes there without a search, so that its order need
// not be built.
bool seekKeyAt(store::Table& table, const QString& key, int recno);

// The name of the row with this key, empty when there is none. The table keeps its order and
// current record.
QString nameOfKey(store::Table& table, const QString& key);

} // namespace kelvara::journal
