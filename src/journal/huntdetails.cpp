#include "journal/huntdetails.h"

#include "data/database.h"
#include "data/schema.h"
#include "journal/huntlookup.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

bool isNoCallName(const QString& name) {
    return name.trimmed().compare(QStringLiteral("NO CALL"), Qt::CaseInsensitive) == 0;
}

// A second or third call: blank for the "no call" row, whether found by its key or its name.
QString optionalCall(store::Table& calls, const QString& key) {
    if (key.trimmed() == data::sentinel::call)
        return {};
    const QString name = nameOfKey(calls, key);
    return isNoCallName(name) ? QString() : name;
}

} // namespace

std::optional<HuntDetails> huntDetails(data::Database& db, const QString& huntkey, int recno) {
    store::Table& hunts = db.table("hunts");
    if (!seekKeyAt(hunts, huntkey, recno))
        return std::nullopt;
    store::Table& calls = db.table("calls");
    HuntDetails shown;
    shown.details = hunts.text("details");
    shown.call1 = nameOfKey(calls, hunts.text("callkey"));
    shown.call2 = optionalCall(calls, hunts.text("callkey2"));
    shown.call3 = optionalCall(calls, hunts.text("callkey3"));
    return shown;
}

} // namespace kelvara::journal
