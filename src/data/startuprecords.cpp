#include "data/startuprecords.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/settings.h"
#include "store/table.h"

namespace kelvara::data {

namespace {

QString sortField(int n) {
    return QStringLiteral("sort%1").arg(n);
}

// Puts the table on its first live record, appending a blank one when it has none; true when
// the record was appended.
bool firstOrNewRecord(store::Table& table) {
    table.setOrder(0);
    table.goTop();
    if (!table.eof())
        return false;
    table.append();
    return true;
}

} // namespace

void preparePref(Database& db, AppVars& vars) {
    db.ensureTable("pref");
    auto& pref = db.openByName("pref");
    if (firstOrNewRecord(pref))
        pref.replace("reportno", 1);
    for (int n = 1; n <= 11; ++n)
        if (pref.number(sortField(n)) < 2)
            pref.replace(sortField(n), 2);
    if (pref.number("seadate") == 0)
        pref.replace("seadate", 4);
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
    if (!firstOrNewRecord(hunters))
        return false;
    hunters.replace("id", "1");
    hunters.replace("name", "Hunter");
    hunters.replace("password", settings.hunterPassword());
    hunters.replace("manager", true);
    hunters.replace("confirmdel", true);
    hunters.flush();
    return true;
}

void readHunters(Database& db, AppVars& vars) {
    auto& hunters = db.openByName("hunters", store::OpenMode::Exclusive);
    hunters.setOrder(0);
    hunters.goTop();
    vars.mhuntername = hunters.text("name");
    vars.mconfirmdelete = hunters.logical("confirmdel");
}

} // namespace kelvara::data
