/*
 * Stores several fields in the current record, reading every old value before the first write so
 * that a failure can be undone.
 */
#include "journal/recordwrite.h"

#include "store/table.h"

namespace kelvara::journal {

void writeFields(store::Table& table, const FieldValues& values) {
    FieldValues before;
    for (const auto& [name, value] : values)
        before.append({name, table.value(name)});
    int written = 0;
    try {
        for (const auto& [name, value] : values) {
            table.replace(name, value);
            ++written;
        }
    } catch (...) {
        // If the third store throws, written is 2 and the first two fields are put back.
        for (int i = 0; i < written; ++i)
            table.replace(before[i].first, before[i].second);
        throw;
    }
}

} // namespace kelvara::journal
