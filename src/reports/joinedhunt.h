#pragma once

#include "journal/huntstatus.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelvara::data {
class Database;
}
namespace kelvara::store {
class RecordFile;
}
namespace kelvara::journal {
struct Conditions;
struct ConditionUnits;
} // namespace kelvara::journal

namespace kelvara::reports {

class MemoTexts;

// A reference record as the reports read it.
struct ReferenceRow {
    QString rkey;
    QString id;
    QString name;
    double ngps = 0;
    double wgps = 0;
    double freq = 0;
    // The location display text (group - name) of a location; empty in the other lists.
    QString shown;
    // The name shown for a second or third call: blank for the no-call entry and for a call of
    // a blank key.
    QString laterCall;
};

// A hunt joined to its six reference records by key (location, style, weapon, ammo, first call,
// game), with the fields of the hunt the reports print.
struct JoinedHunt {
    QString huntkey;
    journal::HuntStatus status = journal::HuntStatus::Planned;
    QDate entrydate;
    QString entrytime;
    QDate lastdate;
    QString lasttime;
    QDate nextdate;
    QString nexttime;
    QString callkey2;
    QString callkey3;
    int qty = 0;
    double ngps = 0;
    double wgps = 0;
    QString remakefrom;
    // Where the details are kept, read when asked for (see details()).
    std::uint32_t detailsBlock = 0;
    const MemoTexts* memos = nullptr;
    QString picfile;
    const ReferenceRow* location = nullptr;
    const ReferenceRow* style = nullptr;
    const ReferenceRow* weapon = nullptr;
    const ReferenceRow* ammo = nullptr;
    const ReferenceRow* call = nullptr;
    const ReferenceRow* animal = nullptr;
    // The second and third calls callkey2 and callkey3 name, nullptr when they name none.
    const ReferenceRow* callRow2 = nullptr;
    const ReferenceRow* callRow3 = nullptr;
    // The names of the second and third calls, once filled (see fillCallNames).
    QString call2;
    QString call3;
    // The record's conditions and the units they print in, once joined (see joinConditions);
    // nullptr when none are recorded. The report's columns make the printed line and the
    // spreadsheet values from them as each is read.
    const journal::Conditions* conditions = nullptr;
    const journal::ConditionUnits* units = nullptr;

    // The reference record of a list (1 locations ... 6 game).
    const ReferenceRow* reference(int list) const;
    // The hunt's details text.
    QString details() const;
};

// The six reference lists read once into memory, for joining hunts to them.
class ReferenceRows {
public:
    explicit ReferenceRows(data::Database& db);
    ~ReferenceRows();
    ReferenceRows(const ReferenceRows&) = delete;
    ReferenceRows& operator=(const ReferenceRows&) = delete;

    // The record of a list (1 locations ... 6 game) with that key; nullptr when there is none.
    const ReferenceRow* find(int list, const QString& rkey) const;
    // The same, for the key in a column of a record of a record file, compared as stored when it
    // is plain printable ASCII (as every key the system makes is).
    const ReferenceRow* find(int list, const store::RecordFile& file, int recno, int column) const;
    // A call by key, for the second and third calls.
    const ReferenceRow* call(const QString& rkey) const { return find(5, rkey); }

private:
    struct Lists;
    std::unique_ptr<Lists> lists_;
};

// Tells whether a hunt, joined and read as far as its keys and dates, is to be reported.
using HuntTest = std::function<bool(const JoinedHunt&)>;

// The bit of a status in the statuses joinedHunts reads.
constexpr unsigned statusBit(journal::HuntStatus status) {
    return 1u << journal::storedNumber(status);
}

// The hunts one pass takes for a report: those of the given statuses (statusBit of each, or-ed)
// that pass the test (every one of them without a test).
struct HuntSelection {
    unsigned statuses = 0;
    HuntTest test;
};

// One pass over the live hunts whose six reference records all exist: each hunt goes to the
// first selection whose statuses hold its status, if it passes that selection's test. Returns the
// hunts of each selection, in their order in the file. The test sees every field but details,
// which the hunts that pass read from details (the details field of the hunts), kept as long as
// they are. A large table is read in parts on threads of their own, so the test is called from
// several threads at once and must change nothing.
std::vector<std::vector<JoinedHunt>> joinedHunts(data::Database& db,
                                                 const ReferenceRows& references,
                                                 const MemoTexts& details,
                                                 const std::vector<HuntSelection>& selections);

} // namespace kelvara::reports
