#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// The shown name of every live row of a reference table by its key, found from the stored bytes
// of another table's key field without decoding them. Keys in plain ASCII, as every key the
// system makes is, read the same in every code page and are compared as stored; any other key
// is compared as text. When two rows share a key, the later one counts.
class NameLookup {
public:
    NameLookup() = default;
    // asLocation: the location display text (group - name) instead of the name.
    NameLookup(store::Table& table, bool asLocation);

    // The name for the key in a field of the table's current record; nullptr when no row has it.
    const QString* find(const store::Table& table, int field) const;

private:
    // Every key as text, and the ASCII keys also as stored when the key field holds characters.
    QHash<QString, QString> byText_;
    QHash<QByteArray, QString> byStored_;
    bool storedKeys_ = false;
};

} // namespace kelvara::journal
