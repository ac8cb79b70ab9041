/*
 * Brings the two one-record tables into a usable state at start and copies their values into the
 * program's variables. preparePref does both for pref and closes it again. For hunters the work is
 * split: ensureHuntersRecord sees to the table and its record, and readHunters, which adds no
 * record itself, comes after it.
 */
#include "data/startuprecords.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "store/recordedit.h"
#include "store/table.h"

namespace kelvara::data {

namespace {

QString sortField(int n) {
    return QStringLiteral("sort%1").arg(n);
}

// Puts the table on its first live record; false when it has none.
bool onFirstRecord(store::Table& table) {
    table.setOrder(0);
    table.goTop();
    return !table.eof();
}

} // namespace

void preparePref(Database& db, AppVars& vars) {
    db.ensureTable("pref");
    auto& pref = db.openByName("pref");
    const bool present = onFirstRecord(pref);
    store::RecordEdit edit =
        present ? store::RecordEdit::current(pref) : store::RecordEdit::newRecord(pref);
    if (!present)
        edit.replace("reportno", 1);
    // Without a record the values read are the empty ones, so a new record gets every default.
    for (int n = 1; n <= 11; ++n)
        if (pref.number(sortField(n)) < 2)
            edit.replace(sortField(n), 2);
    if (pref.number("seadate") == 0)
        edit.replace("seadate", 4);
    // Everything below reads the table again, so the commit comes first: a stored sort3 of 0
    // becomes 2 and reaches msort[3] as 2, while a 5 stays 5.
    edit.commit();
    pref.flush();
    for (int n = 1; n <= 11; ++n)
        vars.msort[n] = int(pref.number(sortField(n)));
    vars.mseadate = int(pref.number("seadate"));
    vars.mseastart = pref.date("seastart");
    vars.mseaend = pref.date("seaend");
    vars.mseafrom = pref.date("seafrom");
    vars.mseadays = int(pref.number("seadays"));
    db.close("pref");
}

bool ensureHuntersRecord(Database& db, const Settings& settings) {
    db.ensureTable("hunters");
    auto& hunters = db.openByName("hunters", store::OpenMode::Exclusive);
    // An existing record is left as it is, so a later change of the password setting does not
    // reach it.
    if (onFirstRecord(hunters))
        return false;
    store::RecordEdit::newRecord(hunters)
        .replace("id", "1")
        .replace("name", "Hunter")
        .replace("password", settings.hunterPassword())
        .replace("manager", true)
        .replace("confirmdel", true)
        .commit();
    hunters.flush();
    return true;
}

void readHunters(Database& db, AppVars& vars) {
    auto& hunters = db.openByName("hunters", store::OpenMode::Exclusive);
    hunters.setOrder(0);
    // Moves to the first record itself, so it does not depend on where the table was left.
    hunters.goTop();
    vars.mhuntername = hunters.text("name");
    vars.mconfirmdelete = hunters.logical("confirmdel");
}

} // namespace kelvara::data
