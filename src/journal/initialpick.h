#pragma once

#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// What a pick list proposes when the hunt's own key is not there (or the hunt is new).
enum class PickFallback {
    // The first record, in key order, flagged as the table's default.
    DefaultRecord,
    // The call whose group is "NOCALL": the "no call" row (second and third call).
    NoCallRecord,
};

// The key a pick list selects at the start: the stored key when a live record has it; else the
// fallback record; else the first record in key order; empty when the table has no records. The
// table keeps its order and current record.
QString initialPick(store::Table& table, const QString& storedKey, PickFallback fallback);

} // namespace kelvara::journal
