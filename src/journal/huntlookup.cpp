#include "journal/huntlookup.h"

#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

// Whether the current record's key (the field the first tag orders by) is exactly this one.
bool onKey(const store::Table& table, const QString& wanted) {
    return table.value(table.tags().first().expression).toString() == wanted;
}

} // namespace

bool seekKey(store::Table& table, const QString& key) {
    table.setOrder(1);
    const QString wanted = key.trimmed();
    // seek matches a prefix: a shorter key must not find a longer one.
    if (!wanted.isEmpty() && table.seek(wanted) && onKey(table, wanted))
        return true;
    table.goBottom();
    table.skip();
    return false;
}

bool seekKeyAt(store::Table& table, const QString& key, int recno) {
    table.setOrder(1);
    const QString wanted = key.trimmed();
    if (!wanted.isEmpty() && recno > 0 && table.goTo(recno) && onKey(table, wanted))
        return true;
    return seekKey(table, key);
}

QString nameOfKey(store::Table& table, const QString& key) {
    const KeptPosition kept(table);
    return seekKey(table, key) ? table.text("name") : QString();
}

} // namespace kelvara::journal
