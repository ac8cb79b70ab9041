/*
 * Joins a reference table's names to the keys held in another table's records. The constructor
 * scans the reference table once into two maps, and find answers from them without moving either
 * table. It compares raw bytes when both key fields are character fields and the key is ASCII, and
 * decoded text otherwise.
 */
#include "journal/namelookup.h"

#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

// A character field's stored bytes as its value compares: without trailing blanks and NULs.
QByteArrayView trimmed(QByteArrayView stored) {
    // Both sides of a comparison are trimmed this way, so key fields of different widths still
    // match: "AB" and "AB   " both give "AB".
    qsizetype end = stored.size();
    while (end > 0 && (stored[end - 1] == ' ' || stored[end - 1] == '\0'))
        --end;
    return stored.first(end);
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool holdsCharacters(const store::Table& table, int field) {
    return table.fields().at(field).type == store::FieldType::Character;
}

} // namespace

NameLookup::NameLookup(store::Table& table, bool asLocation) {
    const int rkey = table.fieldIndex("rkey");
    const int id = table.fieldIndex("id");
    const int name = table.fieldIndex("name");
    storedKeys_ = holdsCharacters(table, rkey);
    const KeptPosition kept(table);
    // File order decides which row counts as the later one when two share a key, since insert
    // overwrites.
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip()) {
        const QString shown = asLocation ? data::locationText(table.value(id).toString(),
                                                              table.value(name).toString())
                                         : table.value(name).toString();
        // ASCII keys go in here too, for lookups from a field that does not hold characters.
        byText_.insert(table.value(rkey).toString(), shown);
        const QByteArrayView key = trimmed(table.stored(rkey));
        if (storedKeys_ && isAscii(key))
            byStored_.insert(key.toByteArray(), shown);
    }
}

// The pointer leads into this object's maps, so it must not outlive them.
const QString* NameLookup::find(const store::Table& table, int field) const {
    if (storedKeys_ && holdsCharacters(table, field)) {
        const QByteArrayView key = trimmed(table.stored(field));
        if (isAscii(key)) {
            const auto found = byStored_.constFind(QByteArray::fromRawData(key.data(), key.size()));
            // A miss is final here: byStored_ has every ASCII key of the table, so the text map
            // could add nothing.
            return found == byStored_.constEnd() ? nullptr : &*found;
        }
    }
    const auto found = byText_.constFind(table.value(field).toString());
    return found == byText_.constEnd() ? nullptr : &*found;
}

} // namespace kelvara::journal
