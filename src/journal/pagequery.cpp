#include "journal/pagequery.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "journal/pages.h"
#include "store/table.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvara::journal {

namespace {

using NameMap = QHash<QString, QString>;

// Key -> shown name of every live row of a reference table.
NameMap namesOf(store::Table& table, bool asLocation) {
    const int rkey = table.fieldIndex("rkey");
    const int id = table.fieldIndex("id");
    const int name = table.fieldIndex("name");
    NameMap names;
    const KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip()) {
        const QString shown = asLocation ? data::locationText(table.value(id).toString(),
                                                              table.value(name).toString())
                                         : table.value(name).toString();
        names.insert(table.value(rkey).toString(), shown);
    }
    return names;
}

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
          seasonCompleted_(season, today, true), locations_(namesOf(db.table("locations"), true)),
          styles_(namesOf(db.table("styles"), false)),
          weapons_(namesOf(db.table("weapons"), false)) {
        for (int p = 1; p <= page::count; ++p)
            if (wanted_[p] && joinsAnimals(p))
                animals_ = namesOf(db.table("animals"), false);
    }

    void add(const store::Table& hunts, const HuntFields& f, PageRows& rows, SortKeys& keys) const {
        const int status = hunts.value(f.status).toInt();
        if (!isPage(status) || !wanted_[status])
            return;
        PageRow row;
        row.entrydate = hunts.value(f.entrydate).toDate();
        // lastdate and qty are read only where a page uses them: fewer fields, faster pass.
        if (status == page::planned || (status == page::completed && season_.mode == 3))
            row.lastdate = hunts.value(f.lastdate).toDate();
        if (hasSeasonCondition(status)) {
            const SeasonFilter& season =
                status == page::completed ? seasonCompleted_ : seasonEntry_;
            if (!season.passes(row.entrydate, row.lastdate))
                return;
        }
        if (!lookup(locations_, hunts, f.lockey, row.location) ||
            !lookup(styles_, hunts, f.stylekey, row.style) ||
            !lookup(weapons_, hunts, f.weaponkey, row.weapon))
            return;
        if (joinsAnimals(status) && !lookup(animals_, hunts, f.animalkey, row.animal))
            return;
        row.huntkey = hunts.value(f.huntkey).toString();
        row.entrytime = hunts.value(f.entrytime).toString();
        if (status == page::kills || status == page::sightings)
            row.qty = hunts.value(f.qty).toInt();
        auto& pageRows = rows[std::size_t(status)].rows;
        keys[std::size_t(status)].push_back(sortKey(row, std::uint32_t(pageRows.size())));
        pageRows.push_back(std::move(row));
    }

private:
    static bool lookup(const NameMap& names, const store::Table& hunts, int field, QString& out) {
        const auto found = names.constFind(hunts.value(field).toString());
        if (found == names.constEnd())
            return false;
        out = *found;
        return true;
    }

    std::array<bool, 6> wanted_;
    SeasonDates season_;
    SeasonFilter seasonEntry_;
    SeasonFilter seasonCompleted_;
    NameMap locations_;
    NameMap styles_;
    NameMap weapons_;
    NameMap animals_;
};

} // namespace

PageRows queryPages(data::Database& db, const std::array<bool, 6>& wanted,
                    const SeasonDates& season, const QDate& today) {
    PageRows rows;
    SortKeys keys;
    const PagePass pass(db, wanted, season, today);
    store::Table& hunts = db.table("hunts");
    const HuntFields fields(hunts);
    {
        const KeptPosition kept(hunts);
        hunts.setOrder(0);
        for (hunts.goTop(); !hunts.eof(); hunts.skip())
            pass.add(hunts, fields, rows, keys);
    }
    for (std::size_t p = 0; p < rows.size(); ++p)
        order(rows[p], keys[p]);
    return rows;
}

} // namespace kelvara::journal
