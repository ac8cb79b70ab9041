#include "reports/joinedhunt.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "journal/shortbytesmap.h"
#include "journal/storedfields.h"
#include "reports/memotexts.h"
#include "store/recordfile.h"
#include "store/table.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <sys/mman.h>

namespace kelvara::reports {

using journal::isPlainAscii;
using journal::storedDate;
using journal::storedReal;
using journal::storedText;
using journal::storedWhole;
using journal::trimmedStored;

namespace {

const char* const tableOfList[] = {"",     "locations", "styles", "weapons",
                                   "ammo", "calls",     "animals"};
constexpr int locationList = 1;
constexpr int callList = 5;

bool holdsCharacters(const store::Table& table, int field) {
    return table.fields().at(field).type == store::FieldType::Character;
}

QString laterCallText(const QString& name) {
    return name.trimmed().toUpper() == QLatin1String("NO CALL") ? QString() : name;
}

QHash<QString, ReferenceRow> readList(store::Table& table, int list) {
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
        if (list == locationList)
            row.shown = data::locationText(row.id, row.name);
        if (list == callList && !row.rkey.trimmed().isEmpty())
            row.laterCall = laterCallText(row.name);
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
          remakefrom(t.fieldIndex("remakefrom")),
          picfile(t.fieldIndex("picfile")), keys{t.fieldIndex("lockey"),
                                                 t.fieldIndex("stylekey"),
                                                 t.fieldIndex("weaponkey"),
                                                 t.fieldIndex("ammokey"),
                                                 t.fieldIndex("callkey"),
                                                 t.fieldIndex("animalkey")} {}
    int huntkey, status, entrydate, entrytime, lastdate, lasttime, nextdate, nexttime, callkey2,
        callkey3, qty, ngps, wgps, remakefrom, picfile;
    std::array<int, 6> keys;
};

// The key of a later call, shared with the call it names when there is one.
QString laterCallKey(const store::Table& hunts, int field, const ReferenceRows& references,
                     const ReferenceRow*& row) {
    row = references.find(callList, hunts, field);
    return row ? row->rkey : storedText(hunts, field);
}

// Reads the current record into h, joined to its six reference records and its later calls;
// false when one of the six does not exist. Details are left to the caller. Times repeat, so
// the hunts share one copy of each.
bool readHunt(const store::Table& hunts, const HuntFields& f, const ReferenceRows& references,
              journal::SharedTexts& times, journal::HuntStatus status, JoinedHunt& h) {
    const ReferenceRow** refs[] = {&h.location, &h.style, &h.weapon, &h.ammo, &h.call, &h.animal};
    for (int list = 0; list < 6; ++list) {
        *refs[list] = references.find(list + 1, hunts, f.keys[std::size_t(list)]);
        if (!*refs[list])
            return false;
    }
    h.status = status;
    h.huntkey = storedText(hunts, f.huntkey);
    h.entrydate = storedDate(hunts, f.entrydate);
    h.entrytime = times.text(hunts, f.entrytime);
    h.lastdate = storedDate(hunts, f.lastdate);
    h.lasttime = times.text(hunts, f.lasttime);
    h.nextdate = storedDate(hunts, f.nextdate);
    h.nexttime = times.text(hunts, f.nexttime);
    h.callkey2 = laterCallKey(hunts, f.callkey2, references, h.callRow2);
    h.callkey3 = laterCallKey(hunts, f.callkey3, references, h.callRow3);
    h.qty = storedWhole(hunts, f.qty);
    h.ngps = storedReal(hunts, f.ngps);
    h.wgps = storedReal(hunts, f.wgps);
    h.remakefrom = storedText(hunts, f.remakefrom);
    h.picfile = storedText(hunts, f.picfile);
    return true;
}

// Gives the whole pages of size `page` inside the memory to the advice.
void advise(void* data, std::size_t bytes, std::uintptr_t page, int advice) {
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

// Room for the hunts of each selection: every live record of its statuses.
void reserveRoom(const store::Table& hunts, const std::vector<HuntSelection>& selections,
                 std::vector<std::vector<JoinedHunt>>& lists) {
    const store::RecordFile& file = hunts.records();
    const int status = journal::storedColumn(file, "status");
    std::vector<std::size_t> room(selections.size());
    for (int recno = 1; recno <= file.count(); ++recno) {
        if (file.isDeleted(recno))
            continue;
        const std::optional<journal::HuntStatus> read =
            journal::huntStatusOf(storedWhole(file, recno, status));
        if (!read)
            continue;
        for (std::size_t s = 0; s < selections.size(); ++s)
            if (selections[s].statuses & statusBit(*read)) {
                ++room[s];
                break;
            }
    }
    for (std::size_t s = 0; s < lists.size(); ++s)
        lists[s].reserve(room[s]);
}

// Asks for large pages under the room reserved for the hunts (a few faults in place of one for
// every 4 KB page written) and, when it is large, has a thread of its own fault it in ahead of
// the pass that fills it, so that the system's clearing of fresh pages is off the pass's path.
std::future<void> prepareRoom(std::vector<std::vector<JoinedHunt>>& lists) {
    constexpr std::uintptr_t large = 2 << 20;
    std::vector<std::pair<void*, std::size_t>> rooms;
    for (std::vector<JoinedHunt>& list : lists) {
        const std::size_t bytes = list.capacity() * sizeof(JoinedHunt);
        advise(list.data(), bytes, large, MADV_HUGEPAGE);
        if (bytes >= large)
            rooms.emplace_back(list.data(), bytes);
    }
    if (rooms.empty())
        return {};
    return std::async(std::launch::async, [rooms] {
        for (const auto& [data, bytes] : rooms)
            advise(data, bytes, 4096, MADV_POPULATE_WRITE);
    });
}

} // namespace

struct ReferenceRows::Lists {
    std::array<QHash<QString, ReferenceRow>, 7> byList;
    // The plain ASCII keys as stored, each to its row in byList.
    std::array<journal::ShortBytesMap<const ReferenceRow*>, 7> byStored;
};

ReferenceRows::ReferenceRows(data::Database& db) : lists_(std::make_unique<Lists>()) {
    for (std::size_t list = 1; list <= 6; ++list) {
        lists_->byList[list] = readList(db.table(tableOfList[list]), int(list));
        for (auto row = lists_->byList[list].cbegin(); row != lists_->byList[list].cend(); ++row)
            if (const QByteArray key = row.key().toLatin1(); isPlainAscii(key))
                lists_->byStored[list].insert(key, &row.value());
    }
}

const ReferenceRow* ReferenceRows::find(int list, const store::Table& table, int field) const {
    if (holdsCharacters(table, field)) {
        const QByteArrayView key = trimmedStored(table.stored(field));
        if (isPlainAscii(key)) {
            const ReferenceRow* const* found = lists_->byStored[std::size_t(list)].find(key);
            return found ? *found : nullptr;
        }
    }
    return find(list, table.value(field).toString());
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

QString JoinedHunt::details() const {
    return memos ? memos->text(detailsBlock) : QString();
}

std::vector<std::vector<JoinedHunt>> joinedHunts(data::Database& db,
                                                 const ReferenceRows& references,
                                                 const MemoTexts& details,
                                                 const std::vector<HuntSelection>& selections) {
    std::vector<std::vector<JoinedHunt>> out(selections.size());
    store::Table& hunts = db.table("hunts");
    const HuntFields f(hunts);
    const journal::KeptPosition kept(hunts);
    journal::SharedTexts times;
    hunts.setOrder(0);
    // The hunts are never moved as the lists grow.
    reserveRoom(hunts, selections, out);
    const std::future<void> prepared = prepareRoom(out);
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        const std::optional<journal::HuntStatus> status =
            journal::huntStatusOf(storedWhole(hunts, f.status));
        if (!status)
            continue;
        const auto chosen =
            std::find_if(selections.begin(), selections.end(), [&](const HuntSelection& s) {
                return (s.statuses & statusBit(*status)) != 0;
            });
        if (chosen == selections.end())
            continue;
        std::vector<JoinedHunt>& list = out[std::size_t(chosen - selections.begin())];
        JoinedHunt& h = list.emplace_back();
        if (!readHunt(hunts, f, references, times, *status, h) ||
            (chosen->test && !chosen->test(h))) {
            list.pop_back();
            continue;
        }
        h.detailsBlock = details.blockOf(hunts);
        h.memos = &details;
    }
    return out;
}

} // namespace kelvara::reports
