#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvara::store {
class Table;
}

namespace kelvara::data {

// The values of a key field over a table's live records, compared as text, for a pass that asks
// of every record of another table whether its key is among them. A key of plain ASCII text of
// at most fifteen characters (every key the system makes) is held packed in two numbers, in one
// sorted block of memory, read from the stored bytes without decoding them; any other key is held
// as text. A large journal's keys so take a few megabytes in one place, where a set of strings
// would scatter them over the heap and miss the cache on most look-ups.
class KeySet {
public:
    KeySet(store::Table& table, int field);

    // Whether the key in the field of a table's current record is among the keys.
    bool contains(const store::Table& table, int field) const;

private:
    struct Packed {
        std::uint64_t head = 0;
        std::uint64_t tail = 0; // the characters after the eighth, and the length in the top byte
        auto operator<=>(const Packed&) const = default;
    };

    // The key of the current record packed, or nullopt with its text in text.
    static std::optional<Packed> packedKey(const store::Table& table, int field, QString& text);
    // At most fifteen bytes, with their length.
    static Packed pack(QByteArrayView bytes);

    std::vector<Packed> packed_; // sorted
    QSet<QString> texts_;
};

} // namespace kelvara::data
