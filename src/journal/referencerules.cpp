/*
 * Answers whether a hunt still uses a reference row and keeps the default flag to one row. Both
 * functions move through a table under a KeptPosition, which puts its order and record back on
 * every way out.
 */
#include "journal/referencerules.h"

#include "data/schema.h"
#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

bool usedByLiveHunt(store::Table& hunts, int order, const QString& rkey) {
    const QString wanted = rkey.trimmed().left(data::keyWidth);
    if (wanted.isEmpty())
        return false;
    const KeptPosition kept(hunts);
    hunts.setOrder(order);
    // Orders count from 1 and tags from 0; the tag's expression serves as the field name.
    const QString field = hunts.tags().at(order - 1).expression;
    // seek matches a prefix: walk the matching keys for one that is exactly this key.
    for (bool found = hunts.seek(wanted); found && !hunts.eof(); found = hunts.skip()) {
        const QString key = hunts.text(field);
        if (key == wanted)
            return true;
        if (!key.startsWith(wanted))
            break;
    }
    return false;
}

void clearOtherDefaults(store::Table& table) {
    // Noted before the walk moves the table off this record.
    const int keep = table.recNo();
    const KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (table.recNo() != keep && table.logical("setdefault"))
            table.replace("setdefault", false);
}

} // namespace kelvara::journal
