#include "journal/huntlookup.h"

#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

bool seekKey(store::Table& table, const QString& key) {
    table.setOrder(1);
    const QString wanted = key.trimmed();
    if (!wanted.isEmpty() && table.seek(wanted)) {
        // seek matches a prefix: a shorter key must not find a longer one.
        const QString found = table.value(table.tags().first().expression).toString();
        if (found == wanted)
            return true;
    }
    table.goBottom();
    table.skip();
    return false;
}

QString nameOfKey(store::Table& table, const QString& key) {
    const KeptPosition kept(table);
    return seekKey(table, key) ? table.text("name") : QString();
}

} // namespace kelvara::journal
