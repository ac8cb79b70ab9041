/*
 * Joins the live hunts to six reference lists held in memory and deals them out to the caller's
 * selections. ReferenceRows loads the lists first; joinedHunts then cuts the hunts' records into
 * parts, joinedPart reads each part on its own, and the results are moved end to end in file
 * order. The joined hunts hold bare pointers into the ReferenceRows and the MemoTexts, so both
 * must outlive them. Much of the rest is about memory: room is reserved ahead so that the lists of
 * hunts never reallocate while they are filled.
 */
#include "reports/joinedhunt.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "journal/partsonthreads.h"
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

// Indexed by list number, which starts at 1, so the first slot is only a filler. The order must
// match HuntColumns::keys, the refs of readHunt and JoinedHunt::reference.
const char* const tableOfList[] = {"",     "locations", "styles", "weapons",
                                   "ammo", "calls",     "animals"};
constexpr int locationList = 1;
constexpr int callList = 5;

// The comparison ignores case and outer blanks, but any other name comes back untrimmed.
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
        // wgps has no test of its own, so a table with an ngps column must have a wgps column too.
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
        // When two records share a key, the one read later replaces the earlier.
        rows.insert(row.rkey, row);
    }
    return rows;
}

// The columns of the hunts' records the reports read.
struct HuntColumns {
    explicit HuntColumns(const store::RecordFile& file)
        : huntkey(column(file, "huntkey")), status(column(file, "status")),
          entrydate(column(file, "entrydate")), entrytime(column(file, "entrytime")),
          lastdate(column(file, "lastdate")), lasttime(column(file, "lasttime")),
          nextdate(column(file, "nextdate")), nexttime(column(file, "nexttime")),
          callkey2(column(file, "callkey2")), callkey3(column(file, "callkey3")),
          qty(column(file, "qty")), ngps(column(file, "ngps")), wgps(column(file, "wgps")),
          remakefrom(column(file, "remakefrom")),
          picfile(column(file, "picfile")), keys{column(file, "lockey"),
                                                 column(file, "stylekey"),
                                                 column(file, "weaponkey"),
                                                 column(file, "ammokey"),
                                                 column(file, "callkey"),
                                                 column(file, "animalkey")} {}
    static int column(const store::RecordFile& file, const char* name) {
        return journal::storedColumn(file, name);
    }
    int huntkey, status, entrydate, entrytime, lastdate, lasttime, nextdate, nexttime, callkey2,
        callkey3, qty, ngps, wgps, remakefrom, picfile;
    // In list order but counted from 0: keys[0] belongs to list 1, keys[5] to list 6.
    std::array<int, 6> keys;
};

// A record of the hunts, read by one part of the pass.
struct HuntRecord {
    // Holds references only, so the file and the columns must outlive it; joinedPart makes one as
    // a temporary for each call of readHunt.
    const store::RecordFile& file;
    const HuntColumns& c;
    int recno;
};

// The key of a later call, shared with the call it names when there is one.
QString laterCallKey(const HuntRecord& r, int column, const ReferenceRows& references,
                     const ReferenceRow*& row) {
    // Taking the row's own rkey shares its string data instead of making a new string per hunt. A
    // key that names no call is still kept as text, with row set to nullptr.
    row = references.find(callList, r.file, r.recno, column);
    return row ? row->rkey : storedText(r.file, r.recno, column);
}

// Reads the record into h, joined to its six reference records and its later calls; false when
// one of the six does not exist. Details are left to the caller. Times repeat, so the hunts
// share one copy of each.
bool readHunt(const HuntRecord& r, const ReferenceRows& references, journal::SharedTexts& times,
              journal::HuntStatus status, JoinedHunt& h) {
    // The joins come first, so a hunt with a missing reference costs no reading of its other
    // fields. On false, h is left partly filled and the caller must drop it.
    const ReferenceRow** refs[] = {&h.location, &h.style, &h.weapon, &h.ammo, &h.call, &h.animal};
    for (int list = 0; list < 6; ++list) {
        *refs[list] = references.find(list + 1, r.file, r.recno, r.c.keys[std::size_t(list)]);
        if (!*refs[list])
            return false;
    }
    h.status = status;
    h.huntkey = storedText(r.file, r.recno, r.c.huntkey);
    h.entrydate = storedDate(r.file, r.recno, r.c.entrydate);
    h.entrytime = times.text(r.file, r.recno, r.c.entrytime);
    h.lastdate = storedDate(r.file, r.recno, r.c.lastdate);
    h.lasttime = times.text(r.file, r.recno, r.c.lasttime);
    h.nextdate = storedDate(r.file, r.recno, r.c.nextdate);
    h.nexttime = times.text(r.file, r.recno, r.c.nexttime);
    // Unlike the six references above, a later call that is not found does not rule the hunt out.
    h.callkey2 = laterCallKey(r, r.c.callkey2, references, h.callRow2);
    h.callkey3 = laterCallKey(r, r.c.callkey3, references, h.callRow3);
    h.qty = storedWhole(r.file, r.recno, r.c.qty);
    h.ngps = storedReal(r.file, r.recno, r.c.ngps);
    h.wgps = storedReal(r.file, r.recno, r.c.wgps);
    h.remakefrom = storedText(r.file, r.recno, r.c.remakefrom);
    h.picfile = storedText(r.file, r.recno, r.c.picfile);
    return true;
}

// Gives the whole pages of size `page` inside the memory to the advice.
void advise(void* data, std::size_t bytes, std::uintptr_t page, int advice) {
    // Rounds the start up and the end down, which needs a page size that is a power of two. With
    // pages of 4096, 10000 bytes at address 5000 give 8192 to 12288, one whole page; a block
    // holding no whole page gives nothing.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // The result is ignored because the advice used here only affects speed: if it is refused, the
    // memory still works with ordinary faults.
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

// 2 << 20 is 2097152 bytes (2 MiB). A list with less room than that holds no whole large page and
// gets no advice.
constexpr std::uintptr_t largePage = 2 << 20;

// Room for the hunts of each selection among the records from `from` up to `to`: every live
// record of its statuses, on large pages (a few faults in place of one for every 4 KB page).
void reserveRoom(const store::RecordFile& file, const HuntColumns& c,
                 const std::vector<HuntSelection>& selections, int from, int to,
                 std::vector<std::vector<JoinedHunt>>& lists) {
    // The count is an upper bound, as neither the joins nor the tests are run here. It must pick
    // selections by the same rule as joinedPart; a list that outgrew its room would be moved to
    // memory without the advice.
    std::vector<std::size_t> room(selections.size());
    for (int recno = from; recno < to; ++recno) {
        if (file.isDeleted(recno))
            continue;
        const std::optional<journal::HuntStatus> read =
            journal::huntStatusOf(storedWhole(file, recno, c.status));
        if (!read)
            continue;
        for (std::size_t s = 0; s < selections.size(); ++s)
            if (selections[s].statuses & statusBit(*read)) {
                ++room[s];
                // A hunt counts for the first matching selection only, as find_if chooses it in
                // joinedPart.
                break;
            }
    }
    for (std::size_t s = 0; s < lists.size(); ++s) {
        lists[s].reserve(room[s]);
        // Given before the first hunt is written, since the advice matters when a page is first
        // touched.
        advise(lists[s].data(), lists[s].capacity() * sizeof(JoinedHunt), largePage, MADV_HUGEPAGE);
    }
}

// Faults in the room reserved for the lists on a thread of its own, ahead of the moves that fill
// it, so that the system's clearing of fresh pages is off their path.
std::future<void> faultIn(std::vector<std::vector<JoinedHunt>>& lists) {
    // Addresses and sizes are copied out, so the thread never touches the vectors while they are
    // being filled. The rooms themselves must not be reallocated or freed until the future is
    // done.
    std::vector<std::pair<void*, std::size_t>> rooms;
    for (std::vector<JoinedHunt>& list : lists)
        rooms.emplace_back(list.data(), list.capacity() * sizeof(JoinedHunt));
    return std::async(std::launch::async, [rooms] {
        // Populating for write keeps what a page already holds, so it can run beside the moves
        // into the same memory.
        for (const auto& [data, bytes] : rooms)
            advise(data, bytes, 4096, MADV_POPULATE_WRITE);
    });
}

// The hunts of the records from `from` up to `to` (not included), each list in file order.
std::vector<std::vector<JoinedHunt>> joinedPart(const store::RecordFile& file, const HuntColumns& c,
                                                const ReferenceRows& references,
                                                const MemoTexts& details,
                                                const std::vector<HuntSelection>& selections,
                                                int from, int to) {
    std::vector<std::vector<JoinedHunt>> out(selections.size());
    reserveRoom(file, c, selections, from, to, out);
    // One for each part, so that threads reading side by side do not share it.
    journal::SharedTexts times;
    for (int recno = from; recno < to; ++recno) {
        if (file.isDeleted(recno))
            continue;
        const std::optional<journal::HuntStatus> status =
            journal::huntStatusOf(storedWhole(file, recno, c.status));
        if (!status)
            continue;
        // Only the first selection with the status is asked. A hunt that fails its test is
        // dropped, not offered to a later selection.
        const auto chosen =
            std::find_if(selections.begin(), selections.end(), [&](const HuntSelection& s) {
                return (s.statuses & statusBit(*status)) != 0;
            });
        if (chosen == selections.end())
            continue;
        std::vector<JoinedHunt>& list = out[std::size_t(chosen - selections.begin())];
        // The hunt is built in its final place and popped if it fails, which saves a move for each
        // hunt kept. The test runs only after readHunt has succeeded, so it can follow the
        // reference pointers.
        JoinedHunt& h = list.emplace_back();
        if (!readHunt({file, c, recno}, references, times, *status, h) ||
            (chosen->test && !chosen->test(h))) {
            list.pop_back();
            continue;
        }
        // Only the block number is kept here; the text is fetched when JoinedHunt::details is
        // called.
        h.detailsBlock = details.blockOf(file, recno);
        h.memos = &details;
    }
    return out;
}

} // namespace

struct ReferenceRows::Lists {
    // byStored points at the rows inside these hashes, so they must not change once the
    // constructor is done.
    std::array<QHash<QString, ReferenceRow>, 7> byList;
    // The plain ASCII keys as stored, each to its row in byList.
    std::array<journal::ShortBytesMap<const ReferenceRow*>, 7> byStored;
};

ReferenceRows::ReferenceRows(data::Database& db) : lists_(std::make_unique<Lists>()) {
    for (std::size_t list = 1; list <= 6; ++list) {
        lists_->byList[list] = readList(db.table(tableOfList[list]), int(list));
        // The hash is complete before addresses of its rows are taken, because a later insert
        // could rehash and move them.
        for (auto row = lists_->byList[list].cbegin(); row != lists_->byList[list].cend(); ++row)
            if (const QByteArray key = row.key().toLatin1(); isPlainAscii(key))
                lists_->byStored[list].insert(key, &row.value());
    }
}

const ReferenceRow* ReferenceRows::find(int list, const store::RecordFile& file, int recno,
                                        int column) const {
    // For a plain ASCII key the answer from byStored is final: a miss gives nullptr without trying
    // the text. Other keys, and columns that are not of character type, are looked up by their
    // text value.
    if (file.columns()[column].def.type == store::FieldType::Character) {
        const QByteArrayView key = trimmedStored(journal::storedBytes(file, recno, column));
        if (isPlainAscii(key)) {
            const ReferenceRow* const* found = lists_->byStored[std::size_t(list)].find(key);
            return found ? *found : nullptr;
        }
    }
    return find(list, file.value(recno, column).toString());
}

// Defined here, where Lists is complete, because unique_ptr cannot delete the type that the header
// only declares.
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
    const store::RecordFile& file = db.table("hunts").records();
    const HuntColumns c(file);
    // A large table in parts of some thousands of records, read side by side.
    const std::size_t parts = journal::partsOf(std::size_t(file.count()), 8192);
    // The first record of a part; records are numbered from 1. With 20000 records in 3 parts the
    // bounds are 1, 6667, 13334 and 20001, and each part ends where the next begins, so none is
    // skipped or read twice. The product is taken in 64 bits because it can pass the range of int.
    const auto bound = [&](std::size_t part) {
        return 1 + int(qint64(file.count()) * qint64(part) / qint64(parts));
    };
    std::vector<std::vector<std::vector<JoinedHunt>>> joined =
        journal::onThreads(parts, [&](std::size_t part) {
            return joinedPart(file, c, references, details, selections, bound(part),
                              bound(part + 1));
        });
    // The mapped records leave the process's memory beside the moves.
    const std::future<void> released =
        std::async(std::launch::async, [&file] { file.releaseMapped(); });
    if (parts == 1)
        return std::move(joined.front());
    // The parts end to end. The hunts are never moved again: the lists have room for them all.
    std::vector<std::vector<JoinedHunt>> out(selections.size());
    // The exact sizes matter beyond speed: if back_inserter made a list reallocate, the thread of
    // faultIn would be working on freed memory.
    for (std::size_t s = 0; s < out.size(); ++s) {
        std::size_t size = 0;
        for (const auto& part : joined)
            size += part[s].size();
        out[s].reserve(size);
        advise(out[s].data(), out[s].capacity() * sizeof(JoinedHunt), largePage, MADV_HUGEPAGE);
    }
    // Declared after out, so it is destroyed first: even when an exception leaves the function,
    // the thread has ended before the lists are freed.
    const std::future<void> faulted = faultIn(out);
    for (auto& part : joined) {
        for (std::size_t s = 0; s < out.size(); ++s)
            std::move(part[s].begin(), part[s].end(), std::back_inserter(out[s]));
        // Frees the emptied hunts of this part before the next is moved, which keeps the peak of
        // memory down.
        part.clear();
    }
    return out;
}

} // namespace kelvara::reports
