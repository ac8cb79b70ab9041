#include "data/keyset.h"

#include "store/fieldtext.h"
#include "store/table.h"

#include <algorithm>
#include <cstring>

namespace kelvara::data {

namespace {

constexpr qsizetype maxPacked = 15;

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

KeySet::KeySet(store::Table& table, int field) {
    QString text;
    for (table.goTop(); !table.eof(); table.skip()) {
        if (const auto key = packedKey(table, field, text))
            packed_.push_back(*key);
        else
            texts_.insert(text);
    }
    std::sort(packed_.begin(), packed_.end());
}

bool KeySet::contains(const store::Table& table, int field) const {
    QString text;
    if (const auto key = packedKey(table, field, text))
        return std::binary_search(packed_.begin(), packed_.end(), *key);
    return texts_.contains(text);
}

// ASCII text is its own bytes in every code page: a character field whose trimmed bytes are ASCII
// is read as stored, any other key decoded. Either way the key is packed when its text is ASCII of
// at most fifteen characters, so that equal texts always meet in the same place.
std::optional<KeySet::Packed> KeySet::packedKey(const store::Table& table, int field,
                                                QString& text) {
    // stored() refuses a field the table lacks, as value() does.
    const QByteArrayView bytes = table.stored(field);
    if (table.fields().at(field).type == store::FieldType::Character) {
        const QByteArrayView stored = store::fieldtext::characters(bytes);
        if (isAscii(stored)) {
            if (stored.size() <= maxPacked)
                return pack(stored);
            text = QString::fromLatin1(stored);
            return std::nullopt;
        }
    }
    text = table.value(field).toString();
    if (text.size() > maxPacked || !isAscii(text))
        return std::nullopt;
    return pack(text.toLatin1());
}

KeySet::Packed KeySet::pack(QByteArrayView bytes) {
    char at[16] = {};
    if (!bytes.isEmpty())
        std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
    at[15] = char(bytes.size());
    Packed key;
    std::memcpy(&key.head, at, 8);
    std::memcpy(&key.tail, at + 8, 8);
    return key;
}

} // namespace kelvara::data
