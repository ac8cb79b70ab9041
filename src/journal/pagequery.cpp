#include "journal/pagequery.h"

#include "data/database.h"
#include "journal/keptposition.h"
#include "journal/namelookup.h"
#include "journal/pages.h"
#include "journal/storedfields.h"
#include "store/recordfile.h"
#include "store/table.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvara::journal {

namespace {

// The field positions of hunts that the pages read.
struct HuntFields {
    explicit HuntFields(const store::Table& hunts)
        : huntkey(hunts.fieldIndex("huntkey")), status(hunts.fieldIndex("status")),
          entrydate(hunts.fieldIndex("entrydate")), entrytime(hunts.fieldIndex("entrytime")),
          lastdate(hunts.fieldIndex("lastdate")), qty(hunts.fieldIndex("qty")),
          lockey(hunts.fieldIndex("lockey")), stylekey(hunts.fieldIndex("stylekey")),
          weaponkey(hunts.fieldIndex("weaponkey")), animalkey(hunts.fieldIndex("animalkey")) {}
    int huntkey, status, entrydate, entrytime, lastdate, qty, lockey, stylekey, weaponkey,
        animalkey;
};

// Where a row sorts: by entrydate (empty first), then entrytime as the date tag compares it
// (the stored text, blank-padded to its width of five), then by its place in the file.
struct SortKey {
    qint64 day;
    quint64 time;
    std::uint32_t index;

    bool operator<(const SortKey& other) const {
        if (day != other.day)
            return day < other.day;
        if (time != other.time)
            return time < other.time;
        return index < other.index;
    }
};

using SortKeys = std::array<std::vector<SortKey>, 6>;

SortKey sortKey(const PageRow& row, std::uint32_t index) {
    const qint64 day =
        row.entrydate.isValid() ? row.entrydate.toJulianDay() : std::numeric_limits<qint64>::min();
    quint64 time = 0;
    for (int i = 0; i < 5; ++i) {
        // Times hold digits and a colon; a character beyond Latin-1 sorts as the last one.
        const char16_t c = i < row.entrytime.size() ? row.entrytime[i].unicode() : u' ';
        time = (time << 8) | std::min<char16_t>(c, 0xFF);
    }
    return {day, time, index};
}

// Puts the page's rows in their shown order.
void order(PageRowSet& set, std::vector<SortKey>& keys) {
    std::sort(keys.begin(), keys.end());
    set.shown.reserve(keys.size());
    for (const SortKey& key : keys)
        set.shown.push_back(key.index);
}

class PagePass {
public:
    PagePass(data::Database& db, const std::array<bool, 6>& wanted, const SeasonDates& season,
             const QDate& today)
        : wanted_(wanted), season_(season), seasonEntry_(season, today, false),
          seasonCompleted_(season, today, true), locations_(db.table("locations"), true),
          styles_(db.table("styles"), false), weapons_(db.table("weapons"), false) {
        for (int p = 1; p <= pageCount; ++p)
            if (wanted_[p] && joinsAnimals(*huntStatusOf(p)))
                animals_ = NameLookup(db.table("animals"), false);
    }

    // The wanted page of the hunt in record recno, found from its status alone; 0 for none.
    int pageOf(const store::Table& hunts, const HuntFields& f, int recno) const {
        const int number = storedWholeAt(hunts, f.status, recno);
        return isPage(number) && wanted_[std::size_t(number)] ? number : 0;
    }

    void add(const store::Table& hunts, const HuntFields& f, HuntStatus status, PageRowSet& set,
             std::vector<SortKey>& keys) {
        PageRow row;
        row.entrydate = storedDate(hunts, f.entrydate);
        // lastdate and qty are read only where a page uses them: fewer fields, faster pass.
        if (status == HuntStatus::Planned ||
            (status == HuntStatus::Completed && season_.mode == SeasonMode::BetweenDates))
            row.lastdate = storedDate(hunts, f.lastdate);
        if (hasSeasonCondition(status)) {
            const SeasonFilter& season =
                status == HuntStatus::Completed ? seasonCompleted_ : seasonEntry_;
            if (!season.passes(row.entrydate, row.lastdate))
                return;
        }
        if (!lookup(locations_, hunts, f.lockey, row.location) ||
            !lookup(styles_, hunts, f.stylekey, row.style) ||
            !lookup(weapons_, hunts, f.weaponkey, row.weapon))
            return;
        if (joinsAnimals(status) && !lookup(animals_, hunts, f.animalkey, row.animal))
            return;
        row.huntkey = storedText(hunts, f.huntkey);
        row.recno = hunts.recNo();
        // Entry times repeat, so the rows share one copy of each.
        row.entrytime = times_.text(hunts, f.entrytime);
        if (isKillOrSighting(status))
            row.qty = storedWhole(hunts, f.qty);
        keys.push_back(sortKey(row, std::uint32_t(set.rows.size())));
        set.rows.push_back(std::move(row));
    }

private:
    static bool lookup(const NameLookup& names, const store::Table& hunts, int field,
                       QString& out) {
        const QString* found = names.find(hunts, field);
        if (!found)
            return false;
        out = *found;
        return true;
    }

    std::array<bool, 6> wanted_;
    SeasonDates season_;
    SeasonFilter seasonEntry_;
    SeasonFilter seasonCompleted_;
    NameLookup locations_;
    NameLookup styles_;
    NameLookup weapons_;
    NameLookup animals_;
    SharedTexts times_;
};

} // namespace

PageRows queryPages(data::Database& db, const std::array<bool, 6>& wanted,
                    const SeasonDates& season, const QDate& today, PassedRecords passed) {
    PageRows rows;
    SortKeys keys;
    PagePass pass(db, wanted, season, today);
    store::Table& hunts = db.table("hunts");
    const HuntFields fields(hunts);
    {
        // One pass in file order over the stored records (a second would map every record of a
        // large table again); the table goes only to the hunts of a wanted page.
        const KeptPosition kept(hunts);
        hunts.setOrder(0);
        const store::RecordFile& records = hunts.records();
        for (int recno = 1; recno <= records.count(); ++recno) {
            if (records.isDeleted(recno))
                continue;
            if (passed == PassedRecords::Release)
                records.passed(recno);
            if (const int p = pass.pageOf(hunts, fields, recno); p > 0 && hunts.goTo(recno))
                pass.add(hunts, fields, *huntStatusOf(p), rows[std::size_t(p)],
                         keys[std::size_t(p)]);
        }
    }
    for (std::size_t p = 0; p < rows.size(); ++p)
        order(rows[p], keys[p]);
    return rows;
}

} // namespace kelvara::journal
