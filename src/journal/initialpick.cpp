/*
 * Chooses a pick list's starting key: the stored key if a seek finds it, else the result of one
 * scan in key order.
 */
#include "journal/initialpick.h"

#include "data/schema.h"
#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

bool isFallback(const store::Table& table, PickFallback fallback) {
    if (fallback == PickFallback::NoCallRecord)
        return table.text("id") == data::sentinel::call;
    return table.logical("setdefault");
}

} // namespace

QString initialPick(store::Table& table, const QString& storedKey, PickFallback fallback) {
    const KeptPosition kept(table);
    if (seekKey(table, storedKey))
        return table.text("rkey");
    table.setOrder(1);
    table.goTop();
    if (table.eof())
        return {};
    // Kept before the scan moves on, because a scan without a match ends at eof, where there is no
    // record to read.
    const QString first = table.text("rkey");
    for (; !table.eof(); table.skip())
        if (isFallback(table, fallback))
            return table.text("rkey");
    return first;
}

} // namespace kelvara::journal
