/*
 * Marks rows of a JournalHome database as deleted, asks journal::deletedRecords which of them it
 * lists, and hands chosen ones to journal::recallRecords. Most tests get their DeletedRecord
 * through deletedByKey, then check the count and notes of the outcome and the tables themselves.
 * Adding, seeking and walking move a table's current record, and replace and deleteRecord act on
 * that record, so the order of calls within a test matters.
 */
#include "journal/deletedrecords.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "journal/huntlookup.h"
#include "journal/recallrecords.h"
#include "journal/rememberedkeys.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using test::JournalHome;
using test::NewHunt;

namespace {

// Marks deleted the live row of a reference table with this key.
void deleteRow(store::Table& table, const QString& key) {
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (table.text("rkey") == key) {
            table.deleteRecord();
            return;
        }
}

// Fields other than status keep the NewHunt defaults, which is where the 10/01/2026 in the
// expected notes comes from.
NewHunt ofStatus(int status) {
    NewHunt hunt;
    hunt.status = status;
    return hunt;
}

// A found row also becomes the table's current record, so a caller can read its fields next.
bool isLive(store::Table& table, const QString& key) {
    return journal::seekKey(table, key);
}

// The deleted records of a table, found by key.
journal::DeletedRecord deletedByKey(JournalHome& home, const QString& table, const QString& key) {
    for (const auto& record : journal::deletedRecords(home.db(), table))
        if (record.key == key)
            return record;
    // An unlisted key gives a default-built record instead of a failure here, so a wrong key shows
    // up only in the caller's own checks.
    return {};
}

} // namespace

// Listing what is marked as deleted and bringing it back.
class DeletedRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void listsDeletedHuntsAndRowsButNotBlankOnes() {
        JournalHome home;
        NewHunt kill;
        kill.status = 3;
        kill.entrydate = QDate(2025, 11, 2);
        const QString killKey = home.addHunt(kill);
        // The default hunt stays live, so the single entry expected below also shows that live
        // rows are left out.
        home.addHunt(NewHunt{});
        home.deleteHunt(killKey);
        auto& locations = home.db().table("locations");
        deleteRow(locations, home.location);
        // With neither group nor name, this row is deleted like the other location, yet only one
        // location is expected in the list.
        const QString blank = home.addReference("locations", "", "");
        deleteRow(locations, blank);

        const auto hunts = journal::deletedRecords(home.db(), "hunts");
        QCOMPARE(hunts.size(), 1);
        QCOMPARE(hunts[0].key, killKey);
        QCOMPARE(hunts[0].status, 3);
        QCOMPARE(hunts[0].date, QDate(2025, 11, 2));
        // The location is deleted too and still named.
        QCOMPARE(hunts[0].location, QString("North Farm-East Stand"));
        QCOMPARE(hunts[0].game, QString("Whitetail"));
        // The text comes from the table name and the record, without the database: status 3 reads
        // as Kill and 2025-11-02 as 11/02/2025.
        QCOMPARE(journal::describe("hunts", hunts[0]),
                 QString("Kill of 11/02/2025 at North Farm-East Stand"));

        const auto rows = journal::deletedRecords(home.db(), "locations");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].group, QString("North Farm"));
        QCOMPARE(rows[0].name, QString("East Stand"));
        QVERIFY(journal::deletedRecords(home.db(), "styles").isEmpty());
    }

    void recalledHuntComesBackWithItsDeletedRowsAndIsSelected() {
        JournalHome home;
        data::AppVars vars;
        NewHunt planned;
        const QString secondCall = home.addReference("calls", "", "Rattle");
        planned.callkey2 = secondCall;
        const QString key = home.addHunt(planned);
        home.deleteHunt(key);
        deleteRow(home.db().table("locations"), home.location);
        deleteRow(home.db().table("calls"), secondCall);

        // Only the hunt is chosen. Its location and second call come back because the hunt points
        // at them, which makes three recalled rows but two notes.
        const auto outcome =
            journal::recallRecords(home.db(), vars, "hunts", {deletedByKey(home, "hunts", key)});
        QCOMPARE(outcome.recalled, 3);
        QVERIFY(isLive(home.db().table("hunts"), key));
        QVERIFY(isLive(home.db().table("locations"), home.location));
        QVERIFY(isLive(home.db().table("calls"), secondCall));
        QCOMPARE(journal::rememberedKey(vars, 1), key);
        QCOMPARE(outcome.notes.size(), 2);
        QVERIFY(outcome.notes[0].startsWith("Location \"North Farm-East Stand\" is recalled with"));
        QVERIFY(journal::deletedRecords(home.db(), "hunts").isEmpty());
    }

    void huntWhoseRowIsGoneForGoodStaysDeleted() {
        JournalHome home;
        data::AppVars vars;
        NewHunt hunt;
        // No styles row, live or deleted, is added under this key, so there is nothing a recall
        // could bring back for the hunt.
        hunt.stylekey = "_GONE00000";
        const QString key = home.addHunt(hunt);
        home.deleteHunt(key);
        const auto outcome =
            journal::recallRecords(home.db(), vars, "hunts", {deletedByKey(home, "hunts", key)});
        QCOMPARE(outcome.recalled, 0);
        QVERIFY(!isLive(home.db().table("hunts"), key));
        QCOMPARE(outcome.notes,
                 QStringList{"Planned of 10/01/2026 at North Farm-East Stand stays deleted: its "
                             "Style was removed for good by Rebuild Index Files."});
        QVERIFY(journal::rememberedKey(vars, 1).isEmpty());
    }

    void killOfAStillDeletedHuntIsNoted() {
        JournalHome home;
        data::AppVars vars;
        const QString checked = home.addHunt(ofStatus(5));
        const QString kill = home.addHunt(ofStatus(3));
        // The link must be written now, while the kill just added is still the current record.
        home.db().table("hunts").replace("remakefrom", checked);
        home.deleteHunt(checked);
        home.deleteHunt(kill);
        const auto outcome =
            journal::recallRecords(home.db(), vars, "hunts", {deletedByKey(home, "hunts", kill)});
        QCOMPARE(outcome.recalled, 1);
        // The kill is remembered under 3, its own status.
        QCOMPARE(journal::rememberedKey(vars, 3), kill);
        QCOMPARE(outcome.notes, QStringList{"Kill of 10/01/2026 at North Farm-East Stand was made "
                                            "from a hunt that is still deleted."});
        // Recalled together, nothing is left to note.
        home.deleteHunt(kill);
        // Source hunt and kill are in one batch here, so the link no longer points at a deleted
        // hunt once both are back.
        const auto both = journal::recallRecords(
            home.db(), vars, "hunts",
            {deletedByKey(home, "hunts", checked), deletedByKey(home, "hunts", kill)});
        QCOMPARE(both.recalled, 2);
        QVERIFY(both.notes.isEmpty());
    }

    void recalledDefaultGivesWayToTheNewDefault() {
        JournalHome home;
        data::AppVars vars;
        auto& weapons = home.db().table("weapons");
        const QString old = home.addReference("weapons", "", "Old Rifle");
        // Both calls act on the row just added, so Old Rifle still carries the default flag when
        // it is deleted, and New Rifle can then take the flag as a live row.
        weapons.replace("setdefault", true);
        weapons.deleteRecord();
        home.addReference("weapons", "", "New Rifle");
        weapons.replace("setdefault", true);
        const int current = weapons.recNo();

        const auto outcome = journal::recallRecords(home.db(), vars, "weapons",
                                                    {deletedByKey(home, "weapons", old)});
        QCOMPARE(outcome.recalled, 1);
        // Checked before isLive, which would move the table: the recall has to leave the caller's
        // current row as it was.
        QCOMPARE(weapons.recNo(), current);
        QVERIFY(isLive(weapons, old));
        // Reads the flag of Old Rifle, since isLive has just moved the table to it.
        QVERIFY(!weapons.logical("setdefault"));
        QCOMPARE(outcome.notes, QStringList{"Weapon \"Old Rifle\" is no longer the default: "
                                            "another row is now."});
    }

    void nameMadeAgainIsAClash() {
        JournalHome home;
        auto& styles = home.db().table("styles");
        const QString first = home.addReference("styles", "Deer", "Drive");
        styles.deleteRecord();
        const QString other = home.addReference("styles", "", "Stalk");
        styles.deleteRecord();
        home.addReference("styles", "Deer", "Drive");
        // Deer-Drive exists again as a live row and Stalk does not, so one of the two chosen names
        // clashes.
        const QList<journal::DeletedRecord> chosen{deletedByKey(home, "styles", first),
                                                   deletedByKey(home, "styles", other)};
        QCOMPARE(journal::nameClashes(home.db(), "styles", chosen),
                 QStringList{"Style \"Deer-Drive\""});
    }

    void gearListIsOpenedAndClosedAgain() {
        JournalHome home;
        data::AppVars vars;
        QString key;
        {
            auto& gear = home.db().openByName("gearlist");
            key = "_GEAR00001";
            gear.append();
            gear.replace("rkey", key);
            gear.replace("name", "Knife");
            gear.deleteRecord();
            // Closed here so that listing and recalling below have to open the table themselves.
            // The gear reference is not used after this.
            home.db().close("gearlist");
        }
        const auto listed = journal::deletedRecords(home.db(), "gearlist");
        QCOMPARE(listed.size(), 1);
        QVERIFY(!home.db().isOpen("gearlist"));
        QCOMPARE(journal::recallRecords(home.db(), vars, "gearlist", listed).recalled, 1);
        QVERIFY(!home.db().isOpen("gearlist"));
        QVERIFY(journal::deletedRecords(home.db(), "gearlist").isEmpty());
    }

    void recordNoLongerListedIsPassedOver() {
        JournalHome home;
        data::AppVars vars;
        const QString key = home.addHunt(NewHunt{});
        home.deleteHunt(key);
        journal::DeletedRecord record = deletedByKey(home, "hunts", key);
        QCOMPARE(journal::recallRecords(home.db(), vars, "hunts", {record}).recalled, 1);
        // The first call made the hunt live, so the same record no longer stands for a deleted row
        // and is skipped without an error.
        QCOMPARE(journal::recallRecords(home.db(), vars, "hunts", {record}).recalled, 0);
        record.recno = 99;
        QCOMPARE(journal::recallRecords(home.db(), vars, "hunts", {record}).recalled, 0);
    }
};

KELVARA_TEST(DeletedRecordsTest);
#include "deletedrecordstest.moc"
