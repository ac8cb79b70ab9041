#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvara::journal {

// Values under keys of stored bytes, for the passes that look a key up for every record. A key of
// at most fifteen bytes is held with its length in two numbers, so a look-up hashes and compares
// numbers and reads no other memory; a longer key goes to a hash of its bytes. Open addressing:
// a look-up neither allocates nor rehashes.
template <class Value> class ShortBytesMap {
public:
    // Room for that many keys of at most fifteen bytes, so that adding them never grows the map.
    void reserve(std::size_t keys) {
        std::size_t size = 16;
        while (size < 2 * keys)
            size *= 2;
        if (size > slots_.size())
            resize(size);
    }

    // The value under the key; nullptr when there is none.
    const Value* find(QByteArrayView key) const {
        if (key.size() > maxPacked) {
            const auto found = longer_.constFind(QByteArray::fromRawData(key.data(), key.size()));
            return found == longer_.constEnd() ? nullptr : &*found;
        }
        if (slots_.empty())
            return nullptr;
        const Slot& slot = slots_[slotOf(pack(key))];
        return slot.used ? &slot.value : nullptr;
    }

    // The value under the key, put there first as value when the key has none.
    const Value& insert(QByteArrayView key, Value value) {
        if (key.size() > maxPacked) {
            const QByteArray bytes = key.toByteArray();
            const auto found = longer_.constFind(bytes);
            return found != longer_.constEnd() ? *found : *longer_.insert(bytes, std::move(value));
        }
        if (2 * (used_ + 1) > slots_.size())
            grow();
        const Packed packed = pack(key);
        Slot& slot = slots_[slotOf(packed)];
        if (!slot.used) {
            slot = {packed, std::move(value), true};
            ++used_;
        }
        return slot.value;
    }

private:
    static constexpr qsizetype maxPacked = 15;

    struct Packed {
        std::uint64_t head = 0;
        std::uint64_t tail = 0; // the bytes after the eighth, and the length in the top byte
        bool operator==(const Packed&) const = default;
    };
    struct Slot {
        Packed key;
        Value value{};
        bool used = false;
    };

    // Up to eight bytes as one number, read with loads of whole words: bytes stored one by one
    // and read back as a word would stall the read until the stores are done.
    static std::uint64_t word(const char* p, qsizetype n) {
        const auto load = [p](qsizetype at, auto width) {
            decltype(width) v;
            std::memcpy(&v, p + at, sizeof v);
            return std::uint64_t(v);
        };
        if (n >= 8)
            return load(0, std::uint64_t());
        if (n >= 4)
            return load(0, std::uint32_t()) | load(n - 4, std::uint32_t()) << (8 * (n - 4));
        if (n == 0)
            return 0;
        return load(0, std::uint8_t()) | load(n / 2, std::uint8_t()) << (8 * (n / 2)) |
               load(n - 1, std::uint8_t()) << (8 * (n - 1));
    }

    static Packed pack(QByteArrayView key) {
        const qsizetype n = key.size();
        Packed packed;
        packed.head = word(key.data(), n);
        packed.tail = (n > 8 ? word(key.data() + 8, n - 8) : 0) | std::uint64_t(n) << 56;
        return packed;
    }

    // The slot holding the key, or the empty slot where it goes.
    std::size_t slotOf(const Packed& key) const {
        const std::size_t mask = slots_.size() - 1;
        // Every byte of the key reaches the low bits: keys that differ only in their last
        // bytes, as numbered keys do, still spread over the slots.
        std::uint64_t hash = key.head ^ (key.tail * 0x9E3779B97F4A7C15ull);
        hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
        hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ull;
        hash ^= hash >> 33;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask)
            if (!slots_[at].used || slots_[at].key == key)
                return at;
    }

    void grow() { resize(slots_.empty() ? 16 : 2 * slots_.size()); }

    void resize(std::size_t size) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (Slot& slot : old)
            if (slot.used)
                slots_[slotOf(slot.key)] = std::move(slot);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    QHash<QByteArray, Value> longer_;
};

} // namespace kelvara::journal
