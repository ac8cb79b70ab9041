/*
 * Fills a test database with repeatable rows and hands out a home that holds them. The texts,
 * dates and quantities are computed from loop counters, so every run writes the same ones. The
 * reference rows must come first, because each hunt picks its keys from the lists that
 * addReferences returns. The replace calls name no row but write to the current one, so they have
 * to follow directly on the call that adds their row.
 */
#include "totalsjournal.h"

#include "lists/listwindowsupport.h"
#include "reports/totalsmode.h"
#include "store/table.h"

#include <QMap>

namespace kelvara::test {

namespace {

QString words(int count, int seed) {
    static const QStringList pool{"ridge", "wind",  "from",  "the",    "northwest", "doe",
                                  "creek", "first", "light", "scrape", "acorns",    "cold"};
    QStringList out;
    // The step of 7 shares no factor with the 12 pool words, so twelve words in a row are all
    // different: seed 5 gives entries 5, 0, 7, 2 and so on.
    for (int i = 0; i < count; ++i)
        out << pool[(i * 7 + seed) % pool.size()];
    return out.join(' ');
}

// Rows in several groups, one without a group, one with a name as long as the field.
QStringList addReferences(data::Database& db, const QString& table, const QString& what) {
    const QStringList groups{"Big Woods", "", "River Bottom", "North Ridge Farm"};
    QStringList keys;
    for (int i = 0; i < 12; ++i) {
        const QString name = i == 5 ? QString(what + " " + words(12, i)).left(50)
                                    : QString("%1 %2").arg(what).arg(i + 1);
        keys << addRow(db, table, groups[i % groups.size()], name);
    }
    return keys;
}

} // namespace

void fillTotalsJournal(data::Database& db) {
    QMap<QString, QStringList> keys;
    for (int mode = 1; mode <= 6; ++mode) {
        const auto& m = reports::totalsMode(mode);
        keys[m.huntKey] = addReferences(db, m.table, m.word);
    }
    store::Table& hunts = db.table("hunts");
    for (int i = 0; i < 400; ++i) {
        QMap<QString, QString> hunt;
        // The length of the field name shifts the start, so lists with names of different length
        // need not use the same row number for a hunt.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            hunt[it.key()] = it.value()[(i * 5 + it.key().size()) % it.value().size()];
        addHunt(db, 1 + i % 5, hunt);
        hunts.replace("entrydate", QDate(2026, 1, 1).addDays(i % 300));
        hunts.replace("lastdate", QDate(2026, 1, 1).addDays(i % 300 + i % 3));
        hunts.replace("entrytime", QString("%1:15").arg(5 + i % 12, 2, 10, QChar('0')));
        // Only hunts added with the value 3 can exceed 1: i = 7 gives 7 % 5 = 2 and 7 % 4 = 3, so
        // qty is 4.
        hunts.replace("qty", 1 + (i % 5 == 2 ? i % 4 : 0));
    }
    for (int i = 0; i < 40; ++i) {
        addRow(db, "notes", i % 3 ? "Scouting" : "", QString("Note %1").arg(i + 1));
        db.table("notes").replace("date", QDate(2025, 6, 1).addDays(i * 7 % 200));
        db.table("notes").replace("details", i % 4 ? words(20 + i * 9, i)
                                                   : words(30, i) + "\n\n" + words(300, i));
    }
    db.openByName("gearlist");
    for (int i = 0; i < 70; ++i) {
        addRow(db, "gearlist", QStringList{"Clothing", "Pack", "", "Optics"}[i % 4],
               QString("Item %1 %2").arg(i + 1).arg(i % 9 == 0 ? words(6, i) : QString()));
        db.table("gearlist").replace("details", i % 3 ? words(8 + i, i) : QString());
    }
}

std::unique_ptr<UiHome> makeTotalsHome() {
    const QString generated = qEnvironmentVariable("KELVARA_REPORT_HOME");
    auto home =
        generated.isEmpty() ? std::make_unique<UiHome>() : std::make_unique<UiHome>(generated);
    fillTotalsJournal(home->db());
    return home;
}

} // namespace kelvara::test
