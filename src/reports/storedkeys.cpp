/*
 * A hash table with linear probing from key bytes to reference rows. A slot counts as free while
 * its row is null, so a null row must not be added. The table only points to the rows, which have
 * to outlive it.
 */
#include "reports/storedkeys.h"

#include <cstdint>
#include <utility>

namespace kelvara::reports {

std::size_t StoredKeys::hashOf(QByteArrayView key) {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : key)
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    // Folds higher bits into the low ones, as the mask keeps only the low bits.
    return hash ^ (hash >> 29);
}

void StoredKeys::add(const QByteArray& key, const ReferenceRow* row) {
    // Keeps at least half the slots free, so every probe ends: 16 slots take eight keys, and the
    // ninth doubles them.
    if (2 * (used_ + 1) > slots_.size())
        grow();
    place({key, row});
    ++used_;
}

const ReferenceRow* StoredKeys::find(QByteArrayView key) const {
    if (slots_.empty())
        return nullptr;
    // The size starts at 16 and doubles, so it stays a power of two and the mask works as a
    // remainder.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.row)
            return nullptr;
        if (slot.key == key)
            return slot.row;
    }
}

void StoredKeys::grow() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : 2 * slots_.size()));
    // A key's slot depends on the table size, so each filled slot is placed anew.
    for (Slot& slot : old)
        if (slot.row)
            place(std::move(slot));
}

void StoredKeys::place(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hashOf(slot.key) & mask;
    while (slots_[at].row)
        at = (at + 1) & mask;
    slots_[at] = std::move(slot);
}

} // namespace kelvara::reports
