#include "data/schema.h"

#include "store/fielddefs.h"

#include <stdexcept>

namespace kelvara::data {

using store::FieldDef;
using store::FieldList;
using store::FieldType;
using store::TagList;
using namespace store::fielddefs;

namespace {

FieldDef gps(const char* name) {
    return n(name, 12, 6);
}

// The fields every reference table starts with, then its totals per hunt status.
FieldList referenceFields(int nameWidth) {
    return {c("rkey", 10),    c("id", 15),      c("name", nameWidth), m("details"),
            l("setdefault"),  n("plan", 8),     n("active", 8),       n("kill", 8),
            n("sighting", 8), n("completed", 8)};
}

// Tags 1 to 4 of a reference or list table: key, group, name, group and name.
TagList listTags(const QString& prefix) {
    return {{prefix + "1", "rkey"},
            {prefix + "2", "id"},
            {prefix + "3", "name"},
            {prefix + "4", "id+name"}};
}

TableSchema reference(const char* table, int nameWidth, FieldList extra = {}) {
    FieldList fields = referenceFields(nameWidth);
    fields += extra;
    return {table, fields, listTags(table)};
}

QList<TableSchema> makeSchemas() {
    QList<TableSchema> all;
    all.append({"hunts",
                {c("huntkey", 10),  n("status", 1),      d("entrydate"),     c("entrytime", 5),
                 d("lastdate"),     c("lasttime", 5),    d("nextdate"),      c("nexttime", 5),
                 c("lockey", 10),   c("stylekey", 10),   c("weaponkey", 10), c("ammokey", 10),
                 c("callkey", 10),  c("callkey2", 10),   c("callkey3", 10),  c("animalkey", 10),
                 c("hunterid", 10), n("qty", 4),         gps("ngps"),        gps("wgps"),
                 l("catch"),        c("remakefrom", 10), m("details"),       c("detailstr", 100),
                 c("picfile", 100)},
                {{"hunts", "huntkey"},
                 {"hunts2", "lockey"},
                 {"hunts3", "stylekey"},
                 {"hunts4", "weaponkey"},
                 {"hunts5", "ammokey"},
                 {"hunts6", "callkey"},
                 {"hunts7", "animalkey"},
                 {"entrydate", "DTOS(entrydate)+entrytime"}}});
    all.append({"hunters",
                {c("id", 10), c("name", 20), n("password", 4), l("manager"), l("confirmdel")},
                {{"id", "id"}, {"name", "name"}, {"password", "password"}}});
    FieldList pref{n("reportno", 3)};
    for (int i = 1; i <= 11; ++i)
        pref.append({QStringLiteral("sort%1").arg(i), FieldType::Numeric, 2, 0});
    pref += FieldList{n("seadate", 1), n("seadays", 4), d("seafrom"), d("seastart"), d("seaend")};
    all.append({"pref", pref, {}});
    all.append(reference("locations", 50, {gps("ngps"), gps("wgps")}));
    all.append(reference("styles", 40));
    all.append(reference("weapons", 40, {c("serialnbr", 30), n("freq", 3)}));
    all.append(reference("ammo", 40));
    all.append(reference("calls", 40));
    all.append(reference("animals", 40));
    all.append({"notes",
                {c("rkey", 10), c("id", 15), c("name", 50), m("details"), d("date")},
                {{"notes1", "rkey"},
                 {"notes2", "id"},
                 {"notes3", "name"},
                 {"notes4", "DTOS(date)"},
                 {"notes5", "id+name"}}});
    TableSchema gear{
        "gearlist", {c("rkey", 10), c("id", 15), c("name", 40), m("details")}, listTags("gear")};
    all.append(gear);
    // The weather and scent of a hunt, kill or sighting, one record per huntkey that has any.
    // The pressure keeps thousandths of an inch of mercury, so that a barometer read in inHg
    // (29.92) or in tenths of a hectopascal (1013.2) comes back as it was read.
    all.append({"conditions",
                {c("huntkey", 10), n("temp", 5, 1), c("windfrom", 3), n("windspeed", 5, 1),
                 n("gusts", 5, 1), n("pressure", 6, 3), c("ptrend", 1), c("sky", 12),
                 c("precip", 12), n("humidity", 3), c("scent", 30), m("notes")},
                {{"conditions", "huntkey"}}});
    // Wide enough for the longest line of a KML export or a configuration file.
    all.append({"textfile", {c("col1", 254)}, {}});
    return all;
}

} // namespace

bool TableSchema::hasMemo() const {
    for (const auto& f : fields)
        if (f.type == FieldType::Memo)
            return true;
    return false;
}

const QList<TableSchema>& allSchemas() {
    static const QList<TableSchema> schemas = makeSchemas();
    return schemas;
}

const TableSchema& schemaOf(const QString& table) {
    for (const auto& s : allSchemas())
        if (s.name == table)
            return s;
    throw std::invalid_argument("no such table: " + table.toStdString());
}

} // namespace kelvara::data
