/*
 * Follows the conditions of hunts through what happens to a whole journal: deletion, recall, the
 * index build with its pack, backup and restore, and conversion. Each test starts from a
 * ConditionsJournal, whose stored map holds what the conditions table should contain. After each
 * event the table is read back and compared with that map, so a test that expects a loss must
 * first take the entry out of the map.
 */
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/conversion.h"
#include "data/initialtables.h"
#include "data/journalbackup.h"
#include "data/schema.h"
#include "journal/bulkdelete.h"
#include "journal/conditionstable.h"
#include "journal/deletedrecords.h"
#include "journal/huntlookup.h"
#include "journal/recallrecords.h"
#include "journalhome.h"
#include "store/table.h"

#include <QFileInfo>
#include <QTest>

using namespace kelvara;
using journal::Conditions;
using AllConditions = QHash<QString, Conditions>;

namespace {

// Only the sky and pressure vary. Gusts and precipitation stay unset, so the comparisons also show
// that a field not recorded stays that way.
Conditions weather(const QString& sky, double pressure) {
    Conditions c;
    c.temp = -4.5;
    c.windfrom = "WSW";
    c.windspeed = 12;
    c.pressure = pressure;
    c.ptrend = "R";
    c.sky = sky;
    // Zero is a reading and must not come back as not recorded.
    c.humidity = 0;
    c.scent = "Cover scent";
    // The escaped bytes are the UTF-8 form of an accented letter, so the notes also test text
    // beyond ASCII.
    c.notes = QString::fromUtf8("Frost, caf\xC3\xA9 at dawn");
    return c;
}

// A journal of four hunts, three of them with conditions, on three days.
struct ConditionsJournal {
    ConditionsJournal() {
        // The hunts fall on October 1 to 4, one a day, so a one-day range can pick out a single
        // hunt.
        for (int day = 0; day < 4; ++day) {
            test::NewHunt hunt;
            hunt.entrydate = QDate(2026, 10, 1 + day);
            keys.append(home.addHunt(hunt));
        }
        // The fourth hunt, keys[3], gets no conditions. The pressures 29.50, 29.51 and 29.52 tell
        // the three records apart if they are ever mixed up.
        for (int n = 0; n < 3; ++n) {
            journal::writeConditions(home.db(), keys[n], weather("Overcast", 29.5 + n / 100.0));
            stored.insert(keys[n], weather("Overcast", 29.5 + n / 100.0));
        }
    }
    void buildIndexes() {
        data::AppVars vars;
        home.db().ndxfilesAll(true, vars);
        // The tables are opened again once the indexes are built, ready for the reads that follow.
        home.db().open();
    }
    test::JournalHome home;
    QStringList keys;
    AllConditions stored;
};

} // namespace

class ConditionsLifecycleTest : public QObject {
    Q_OBJECT

private slots:
    // Deleted hunts keep their conditions for a recall; the pack of the index build then leaves
    // only the conditions of live hunts.
    void deletedHuntsTakeTheirConditionsWithThem() {
        ConditionsJournal journal;
        data::Database& db = journal.home.db();
        journal.home.deleteHunt(journal.keys[0]);
        // The one-day range of October 2 reaches keys[1] alone. One hunt is thus deleted singly
        // and one in bulk.
        QCOMPARE(journal::deleteHunts(db.table("hunts"), {journal::HuntStatus::Planned},
                                      QDate(2026, 10, 2), QDate(2026, 10, 2)),
                 1);
        data::AppVars vars;
        QList<journal::DeletedRecord> recalled;
        // The list of deleted records also holds keys[0], which must stay deleted, so only keys[1]
        // is picked for the recall.
        for (const journal::DeletedRecord& record : journal::deletedRecords(db, "hunts"))
            if (record.key == journal.keys[1])
                recalled.append(record);
        QCOMPARE(recalled.size(), 1);
        QCOMPARE(journal::recallRecords(db, vars, "hunts", recalled).recalled, 1);
        QCOMPARE(journal::readConditions(db, journal.keys[1]), journal.stored[journal.keys[1]]);

        journal.buildIndexes();
        // The pack has dropped keys[0] for good, and its conditions go with it. Those of keys[1],
        // recalled in time, and keys[2] remain.
        journal.stored.remove(journal.keys[0]);
        QCOMPARE(journal::readAllConditions(journal.home.db()), journal.stored);
        store::Table& conditions = journal.home.db().table("conditions");
        QCOMPARE(conditions.recordCount(), 2);
        QCOMPARE(conditions.tags(), data::schemaOf("conditions").tags);
    }

    void conditionsSurviveBackupAndRestore() {
        ConditionsJournal journal;
        const data::HomeFolder home = journal.home.db().home();
        const QString zip = home.file("journal.zip");
        data::backUpJournal(home, zip, "test");
        // Both changes come after the backup: one hunt loses its conditions and another gains
        // some. The restore has to undo both.
        journal::writeConditions(journal.home.db(), journal.keys[0], {});
        journal::writeConditions(journal.home.db(), journal.keys[3], weather("Fog", 30));
        // The tables are closed while the restore replaces their files, and opened again before
        // the read.
        journal.home.db().closeAll();
        data::restoreJournal(home, zip);
        journal.home.db().open();
        QCOMPARE(journal::readAllConditions(journal.home.db()), journal.stored);
    }

    void conversionCarriesTheConditions() {
        ConditionsJournal journal;
        journal.buildIndexes();
        data::Database& db = journal.home.db();
        // Initial tables are written over the filled and indexed journal, and the conversion then
        // has to bring the conditions through.
        data::writeInitialTables(db.home());
        db.open();
        data::ConversionListener silent;
        data::Conversion(db).run(silent);
        db.open();
        // No conditions.dbf may be left in the conversion folder once the run is over.
        QVERIFY(!QFileInfo::exists(db.home().convertDir() + "/conditions.dbf"));
        QCOMPARE(journal::readAllConditions(db), journal.stored);
    }
};

KELVARA_TEST(ConditionsLifecycleTest);
#include "conditionslifecycletest.moc"
