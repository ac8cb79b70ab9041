#include "reports/joinedhunt.h"

#include "data/database.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <QHash>
#include <array>

namespace kelvara::reports {

namespace {

const char* const tableOfList[] = {"",     "locations", "styles", "weapons",
                                   "ammo", "calls",     "animals"};

QHash<QString, ReferenceRow> readList(store::Table& table) {
    QHash<QString, ReferenceRow> rows;
    const int rkey = table.fieldIndex("rkey");
    const int id = table.fieldIndex("id");
    const int name = table.fieldIndex("name");
    const int ngps = table.fieldIndex("ngps");
    const int wgps = table.fieldIndex("wgps");
    const int freq = table.fieldIndex("freq");
    const journal::KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip()) {
        ReferenceRow row;
        row.rkey = table.value(rkey).toString();
        row.id = table.value(id).toString();
        row.name = table.value(name).toString();
        if (ngps >= 0) {
            row.ngps = table.value(ngps).toDouble();
            row.wgps = table.value(wgps).toDouble();
        }
        if (freq >= 0)
            row.freq = table.value(freq).toDouble();
        rows.insert(row.rkey, row);
    }
    return rows;
}

struct HuntFields {
    explicit HuntFields(const store::Table& t)
        : huntkey(t.fieldIndex("huntkey")), status(t.fieldIndex("status")),
          entrydate(t.fieldIndex("entrydate")), entrytime(t.fieldIndex("entrytime")),
          lastdate(t.fieldIndex("lastdate")), lasttime(t.fieldIndex("lasttime")),
          nextdate(t.fieldIndex("nextdate")), nexttime(t.fieldIndex("nexttime")),
          callkey2(t.fieldIndex("callkey2")), callkey3(t.fieldIndex("callkey3")),
          qty(t.fieldIndex("qty")), ngps(t.fieldIndex("ngps")), wgps(t.fieldIndex("wgps")),
          remakefrom(t.fieldIndex("remakefrom")), details(t.fieldIndex("details")),
          picfile(t.fieldIndex("picfile")), keys{t.fieldIndex("lockey"),
                                                 t.fieldIndex("stylekey"),
                                                 t.fieldIndex("weaponkey"),
                                                 t.fieldIndex("ammokey"),
                                                 t.fieldIndex("callkey"),
                                                 t.fieldIndex("animalkey")} {}
    int huntkey, status, entrydate, entrytime, lastdate, lasttime, nextdate, nexttime, callkey2,
        callkey3, qty, ngps, wgps, remakefrom, details, picfile;
    std::array<int, 6> keys;
};

} // namespace

struct ReferenceRows::Lists {
    std::array<QHash<QString, ReferenceRow>, 7> byList;
};

ReferenceRows::ReferenceRows(data::Database& db) : lists_(std::make_unique<Lists>()) {
    for (int list = 1; list <= 6; ++list)
        lists_->byList[std::size_t(list)] = readList(db.table(tableOfList[list]));
}

ReferenceRows::~ReferenceRows() = default;

const ReferenceRow* ReferenceRows::find(int list, const QString& rkey) const {
    const auto& rows = lists_->byList[std::size_t(list)];
    const auto found = rows.constFind(rkey);
    return found == rows.constEnd() ? nullptr : &*found;
}

const ReferenceRow* JoinedHunt::reference(int list) const {
    switch (list) {
    case 1:
        return location;
    case 2:
        return style;
    case 3:
        return weapon;
    case 4:
        return ammo;
    case 5:
        return call;
    case 6:
        return animal;
    default:
        return nullptr;
    }
}

std::vector<JoinedHunt> joinedHunts(data::Database& db, const ReferenceRows& references,
                                    unsigned statuses, const HuntTest& test) {
    std::vector<JoinedHunt> out;
    store::Table& hunts = db.table("hunts");
    const HuntFields f(hunts);
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        const std::optional<journal::HuntStatus> status =
            journal::huntStatusOf(hunts.value(f.status).toInt());
        if (!status || !(statuses & statusBit(*status)))
            continue;
        JoinedHunt h;
        const ReferenceRow** refs[] = {&h.location, &h.style, &h.weapon,
                                       &h.ammo,     &h.call,  &h.animal};
        bool joined = true;
        for (int list = 0; list < 6 && joined; ++list) {
            *refs[list] =
                references.find(list + 1, hunts.value(f.keys[std::size_t(list)]).toString());
            joined = *refs[list] != nullptr;
        }
        if (!joined)
            continue;
        h.status = *status;
        h.huntkey = hunts.value(f.huntkey).toString();
        h.entrydate = hunts.value(f.entrydate).toDate();
        h.entrytime = hunts.value(f.entrytime).toString();
        h.lastdate = hunts.value(f.lastdate).toDate();
        h.lasttime = hunts.value(f.lasttime).toString();
        h.nextdate = hunts.value(f.nextdate).toDate();
        h.nexttime = hunts.value(f.nexttime).toString();
        h.callkey2 = hunts.value(f.callkey2).toString();
        h.callkey3 = hunts.value(f.callkey3).toString();
        h.qty = hunts.value(f.qty).toInt();
        h.ngps = hunts.value(f.ngps).toDouble();
        h.wgps = hunts.value(f.wgps).toDouble();
        h.remakefrom = hunts.value(f.remakefrom).toString();
        h.picfile = hunts.value(f.picfile).toString();
        if (test && !test(h))
            continue;
        h.details = hunts.value(f.details).toString();
        out.push_back(std::move(h));
    }
    return out;
}

} // namespace kelvara::reports
