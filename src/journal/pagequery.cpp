#include "journal/pagequery.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "journal/pages.h"
#include "store/table.h"

#include <QHash>
#include <algorithm>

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

class PagePass {
public:
    PagePass(data::Database& db, const std::array<bool, 6>& wanted, const SeasonDates& season,
             const QDate& today)
        : wanted_(wanted), seasonEntry_(season, today, false),
          seasonCompleted_(season, today, true), locations_(namesOf(db.table("locations"), true)),
          styles_(namesOf(db.table("styles"), false)),
          weapons_(namesOf(db.table("weapons"), false)) {
        for (int p = 1; p <= page::count; ++p)
            if (wanted_[p] && joinsAnimals(p))
                animals_ = namesOf(db.table("animals"), false);
    }

    void add(const store::Table& hunts, const HuntFields& f, PageRows& rows) const {
        const int status = hunts.value(f.status).toInt();
        if (!isPage(status) || !wanted_[status])
            return;
        PageRow row;
        row.entrydate = hunts.value(f.entrydate).toDate();
        if (hasSeasonCondition(status)) {
            const QDate lastdate = hunts.value(f.lastdate).toDate();
            const SeasonFilter& season =
                status == page::completed ? seasonCompleted_ : seasonEntry_;
            if (!season.passes(row.entrydate, lastdate))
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
        if (status == page::planned)
            row.lastdate = hunts.value(f.lastdate).toDate();
        row.qty = hunts.value(f.qty).toInt();
        rows[status].push_back(std::move(row));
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
    SeasonFilter seasonEntry_;
    SeasonFilter seasonCompleted_;
    NameMap locations_;
    NameMap styles_;
    NameMap weapons_;
    NameMap animals_;
};

bool earlier(const PageRow& a, const PageRow& b) {
    if (a.entrydate != b.entrydate)
        return a.entrydate < b.entrydate;
    return a.entrytime < b.entrytime;
}

} // namespace

PageRows queryPages(data::Database& db, const std::array<bool, 6>& wanted,
                    const SeasonDates& season, const QDate& today) {
    PageRows rows;
    const PagePass pass(db, wanted, season, today);
    store::Table& hunts = db.table("hunts");
    const HuntFields fields(hunts);
    {
        const KeptPosition kept(hunts);
        hunts.setOrder(0);
        for (hunts.goTop(); !hunts.eof(); hunts.skip())
            pass.add(hunts, fields, rows);
    }
    // Physical order breaks ties, as the date index does.
    for (auto& page : rows)
        std::stable_sort(page.begin(), page.end(), earlier);
    return rows;
}

} // namespace kelvara::journal
