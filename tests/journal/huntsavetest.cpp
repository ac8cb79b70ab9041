/*
 * Covers saving, deleting and tidying up a hunt, from the checks made before a save to recovery
 * after one that was cut off. writeHunt takes a HuntEntry and a record number, where 0 appends a
 * new hunt, and returns the hunt's key; hunt and conditions must change together or not at all.
 * rememberSavedHunt and deleteHunt then update the active page and the last key kept for a page in
 * AppVars, using the page lists to pick a neighbour. A mark file spans the two writes, and
 * finishInterruptedHuntSave uses it to settle a save that stopped between them.
 */
#include "journal/huntsave.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journal/huntsavemark.h"
#include "journal/pagelist.h"
#include "journalhome.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <map>

using namespace kelvara;
using journal::HuntEntry;
using journal::HuntStatus;

namespace {

// Page lists as the main window holds them, each on a row.
class Pages {
public:
    // Rows carry a key and otherwise placeholder values, as the tests here depend on keys and
    // position alone. The current row is a zero-based index into keys, and a second call for the
    // same page replaces its list.
    void set(int page, const QStringList& keys, int current) {
        journal::PageList list(page);
        std::vector<journal::PageRow> rows;
        for (const QString& key : keys)
            rows.push_back(journal::PageRow{key, {}, {}, {}, 1, {}, {}, {}, {}});
        list.assign(journal::PageRowSet::inOrder(std::move(rows)));
        list.setCurrent(current);
        lists_.insert_or_assign(page, std::move(list));
    }
    // The returned function holds a pointer to this object and hands out pointers into its map, so
    // the Pages object must outlive it. A page that was not set gives null.
    journal::PageLists lists() {
        return [this](int page) -> const journal::PageList* {
            const auto found = lists_.find(page);
            return found == lists_.end() ? nullptr : &found->second;
        };
    }

private:
    std::map<int, journal::PageList> lists_;
};

// Builds an entry with the choices a save needs, using keys of rows that exist in the home.
// Quantity, fix, details and conditions stay at their defaults, so a test sets just the ones it is
// about.
HuntEntry entryFor(const test::JournalHome& home, HuntStatus status) {
    HuntEntry entry;
    entry.entrydate = QDate(2026, 6, 10);
    entry.entrytime = "06:15";
    entry.lastdate = QDate(2026, 6, 12);
    entry.lasttime = "18:30";
    entry.lockey = home.location;
    entry.stylekey = home.style;
    entry.weaponkey = home.weapon;
    entry.ammokey = "NOAMMO";
    entry.callkey = home.call;
    entry.callkey2 = "NOCALL";
    entry.callkey3 = "NOCALL";
    entry.animalkey = home.animal;
    entry.status = status;
    return entry;
}

// Moves the shared hunts table to the key and returns that same table, not a copy of the row. A
// later seek or write through any other reference therefore moves this one too. A missing hunt
// ends the run, because the checks that follow would otherwise read some other row.
store::Table& huntOf(test::JournalHome& home, const QString& key) {
    store::Table& hunts = home.db().table("hunts");
    if (!journal::seekKey(hunts, key))
        qFatal("hunt %s is missing", qPrintable(key));
    return hunts;
}

// Two results differ in their sky alone, which is enough to tell the conditions before a save from
// those after it.
journal::Conditions someConditions(const QString& sky) {
    journal::Conditions c;
    c.temp = 28;
    c.windfrom = "N";
    c.pressure = 30.12;
    c.ptrend = "F";
    c.sky = sky;
    return c;
}

// A mark still on disk means a save is regarded as unfinished, so a save that returns or throws in
// good order must leave none.
bool markLeft(test::JournalHome& home) {
    return QFile::exists(journal::HuntSaveMark::pathIn(home.db().home()));
}

} // namespace

// Tests that touch the tables build their own JournalHome, so record counts and positions do not
// carry over between them.
class HuntSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Both \r and \n are stripped, but from the end alone, and stripping stops at the first other
    // character. That is why the blank in "ONE \n" survives.
    void trailingLineBreaksGo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank lines") << "SAW TWO DOES\r\n\r\n\n"
                                     << "SAW TWO DOES";
        QTest::newRow("inner lines stay") << "ONE\nTWO\n"
                                          << "ONE\nTWO";
        QTest::newRow("only line breaks") << "\r\n\n"
                                          << "";
        QTest::newRow("trailing blanks stay") << "ONE \n"
                                              << "ONE ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void trailingLineBreaksGo() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(journal::withoutTrailingLineBreaks(typed), stored);
    }

    // The result is the name of the choice that is missing, or empty when the hunt can be saved. A
    // completed hunt (status 5) may lack its game, and an empty ammo key is accepted.
    void aHuntTheMainWindowCannotListIsNotSaved_data() {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("missing");
        QTest::newRow("every choice made") << "" << 1 << "";
        QTest::newRow("no location") << "lockey" << 1 << "Location";
        QTest::newRow("no style") << "stylekey" << 3 << "Style";
        QTest::newRow("no weapon") << "weaponkey" << 2 << "Weapon";
        QTest::newRow("no game") << "animalkey" << 4 << "Game";
        QTest::newRow("no game on a completed hunt") << "animalkey" << 5 << "";
        QTest::newRow("no ammo is listed") << "ammokey" << 1 << "";
    }
    void aHuntTheMainWindowCannotListIsNotSaved() {
        QFETCH(QString, emptied);
        QFETCH(int, status);
        QFETCH(QString, missing);
        HuntEntry entry;
        entry.status = *journal::huntStatusOf(status);
        for (QString* key :
             {&entry.lockey, &entry.stylekey, &entry.weaponkey, &entry.animalkey, &entry.ammokey})
            *key = "_key000000";
        // The pairs point into the entry, so clearing through one empties the real field. The rows
        // with an empty name match no pair and leave the entry whole, as does a misspelt one.
        const std::pair<const char*, QString*> fields[] = {{"lockey", &entry.lockey},
                                                           {"stylekey", &entry.stylekey},
                                                           {"weaponkey", &entry.weaponkey},
                                                           {"animalkey", &entry.animalkey},
                                                           {"ammokey", &entry.ammokey}};
        for (const auto& [name, key] : fields)
            if (emptied == QLatin1String(name))
                key->clear();
        QCOMPARE(journal::missingChoice(entry), missing);
    }

    // A question is asked when the chosen status has a lower number than the stored one: 4 to 3
    // asks, 3 to 4 and 3 to 3 do not. Stored 9 is higher than 1 but is no status, so huntStatusOf
    // gives nothing to compare and no question follows.
    void statusDownQuestion_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("transition");
        QTest::newRow("active to planned") << 2 << 1 << "ACTIVE to PLANNED.";
        QTest::newRow("kill to planned") << 3 << 1 << "KILL to PLANNED.";
        QTest::newRow("kill to active") << 3 << 2 << "KILL to ACTIVE.";
        QTest::newRow("sighting to planned") << 4 << 1 << "SIGHTING to PLANNED.";
        QTest::newRow("sighting to active") << 4 << 2 << "SIGHTING to ACTIVE.";
        QTest::newRow("sighting to kill") << 4 << 3 << "SIGHTING to KILL.";
        QTest::newRow("completed to planned") << 5 << 1 << "COMPLETED to PLANNED.";
        QTest::newRow("completed to active") << 5 << 2 << "COMPLETED to ACTIVE.";
        QTest::newRow("completed to kill") << 5 << 3 << "COMPLETED to KILL.";
        QTest::newRow("completed to sighting") << 5 << 4 << "COMPLETED to SIGHTING.";
        QTest::newRow("planned to completed asks nothing") << 1 << 5 << "";
        QTest::newRow("kill to sighting asks nothing") << 3 << 4 << "";
        QTest::newRow("unchanged asks nothing") << 3 << 3 << "";
        QTest::newRow("a stored number that is no status asks nothing") << 9 << 1 << "";
    }
    void statusDownQuestion() {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(QString, transition);
        const QString expected = transition.isEmpty()
                                     ? QString()
                                     : "The status of this Hunt has changed from " + transition +
                                           "\n\nContinue with status change?";
        QCOMPARE(journal::statusDownQuestion(journal::huntStatusOf(stored),
                                             *journal::huntStatusOf(chosen)),
                 expected);
    }

    void aNewKillIsStoredWholeAndRemembered() {
        test::JournalHome home;
        store::Table& hunters = home.db().table("hunters");
        // The saved hunt takes its hunterid from this row, so the hunter has to exist before the
        // save.
        hunters.append();
        hunters.replace("id", "7");
        HuntEntry entry = entryFor(home, HuntStatus::Kill);
        entry.qty = 3;
        entry.ngps = 45.5;
        entry.wgps = -93.25;
        // Longer than the short copy of the text: details must keep 120 characters while detailstr
        // is cut to 100.
        entry.details = QString(120, QLatin1Char('X'));
        const QString key = journal::writeHunt(home.db(), entry, 0);

        store::Table& hunts = home.db().table("hunts");
        // Read without a seek: the save itself must leave the table on the new record, in order 1.
        QCOMPARE(hunts.text("huntkey"), key);
        QCOMPARE(hunts.order(), 1);
        QCOMPARE(int(hunts.number("status")), 3);
        QVERIFY(hunts.logical("catch"));
        QCOMPARE(int(hunts.number("qty")), 3);
        QCOMPARE(hunts.number("ngps"), 45.5);
        QCOMPARE(hunts.number("wgps"), -93.25);
        QCOMPARE(hunts.date("entrydate"), QDate(2026, 6, 10));
        QCOMPARE(hunts.text("lasttime"), QString("18:30"));
        QCOMPARE(hunts.text("lockey"), home.location);
        QCOMPARE(hunts.text("callkey2"), QString("NOCALL"));
        QCOMPARE(hunts.text("hunterid"), QString("7"));
        QCOMPARE(hunts.text("details").size(), 120);
        QCOMPARE(hunts.text("detailstr").size(), 100);

        data::AppVars vars;
        vars.mactivepage = 1;
        Pages pages;
        pages.set(1, {"p1", "p2"}, 0);
        // The false says this was a new hunt, so it leaves no page behind: the plan key stays
        // empty although page 1 was active. The active page becomes 3, the number of the Kill
        // status, and the key is kept as that page's last one.
        journal::rememberSavedHunt(vars, pages.lists(), false, HuntStatus::Kill, key);
        QCOMPARE(vars.mactivepage, 3);
        QCOMPARE(vars.mlastcatchkey, key);
        QCOMPARE(vars.mlastplankey, QString());
    }

    // An edited kill moved back to Planned: one record, quantity 1, no catch, the fix kept, and
    // the fields the form does not edit left alone.
    void anEditedKillBackToPlannedKeepsItsFix() {
        test::JournalHome home;
        HuntEntry kill = entryFor(home, HuntStatus::Kill);
        kill.qty = 2;
        kill.ngps = 44.1;
        kill.wgps = -90.2;
        const QString key = journal::writeHunt(home.db(), kill, 0);
        store::Table& hunts = huntOf(home, key);
        // These values are put in behind the form's back. The next save must keep remakefrom and
        // picfile, but must empty nextdate and nexttime.
        hunts.replace("remakefrom", "_parent000");
        hunts.replace("picfile", "buck.jpg");
        hunts.replace("nextdate", QDate(2026, 6, 11));
        hunts.replace("nexttime", "07:00");
        const int recno = hunts.recNo();
        const int records = hunts.recordCount();

        HuntEntry planned = entryFor(home, HuntStatus::Planned);
        // Both the quantity and the fix given here must be ignored for a planned hunt: 7 is stored
        // as 1, and the zeros do not overwrite 44.1 and -90.2.
        planned.qty = 7;
        planned.ngps = 0;
        planned.wgps = 0;
        // Passing the record number updates in place, so the key, the record count and the
        // position stay as they were.
        QCOMPARE(journal::writeHunt(home.db(), planned, recno), key);
        QCOMPARE(hunts.recordCount(), records);
        QCOMPARE(hunts.recNo(), recno);
        QCOMPARE(int(hunts.number("status")), 1);
        QCOMPARE(int(hunts.number("qty")), 1);
        QVERIFY(!hunts.logical("catch"));
        QCOMPARE(hunts.number("ngps"), 44.1);
        QCOMPARE(hunts.number("wgps"), -90.2);
        QCOMPARE(hunts.text("remakefrom"), QString("_parent000"));
        QCOMPARE(hunts.text("picfile"), QString("buck.jpg"));
        QVERIFY(!hunts.date("nextdate").isValid());
        QCOMPARE(hunts.text("nexttime"), QString());
    }

    // For a sighting the box value is stored even when it is zero, so 44.0 followed by 0.0 ends as
    // 0.0. This is the opposite of a planned hunt, where an earlier fix is kept.
    void aKillTakesTheBoxesUnlessBothFixesAreEmpty_data() {
        QTest::addColumn<double>("storedN");
        QTest::addColumn<double>("boxN");
        QTest::addColumn<double>("savedN");
        QTest::newRow("new fix") << 0.0 << 45.0 << 45.0;
        QTest::newRow("changed fix") << 44.0 << 45.0 << 45.0;
        QTest::newRow("fix cleared in the boxes") << 44.0 << 0.0 << 0.0;
        QTest::newRow("no fix anywhere") << 0.0 << 0.0 << 0.0;
    }
    void aKillTakesTheBoxesUnlessBothFixesAreEmpty() {
        QFETCH(double, storedN);
        QFETCH(double, boxN);
        QFETCH(double, savedN);
        test::JournalHome home;
        // The status is Sighting, so the last check also shows that the catch flag is set for
        // sightings as well as kills.
        HuntEntry kill = entryFor(home, HuntStatus::Sighting);
        kill.ngps = storedN;
        const QString key = journal::writeHunt(home.db(), kill, 0);
        const int recno = huntOf(home, key).recNo();
        kill.ngps = boxN;
        journal::writeHunt(home.db(), kill, recno);
        QCOMPARE(huntOf(home, key).number("ngps"), savedN);
        QVERIFY(huntOf(home, key).logical("catch"));
    }

    // The replacement is taken from the list's current row, not by looking up the saved key. With
    // p1, p2, p3, current row 1 moves on to p3, while row 2 is the last and falls back to p2. The
    // value -2 is no index; it asks the test for a list of one.
    void anEditedHuntLeavingItsPageMovesThatPagesKey_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("the next hunt") << 1 << "p3";
        QTest::newRow("the previous hunt when it was last") << 2 << "p2";
        QTest::newRow("none when it was alone") << -2 << "";
    }
    void anEditedHuntLeavingItsPageMovesThatPagesKey() {
        QFETCH(int, current);
        QFETCH(QString, remembered);
        Pages pages;
        if (current == -2)
            pages.set(1, {"p2"}, 0);
        else
            pages.set(1, {"p1", "p2", "p3"}, current);
        data::AppVars vars;
        vars.mactivepage = 1;
        vars.mlastplankey = "p2";
        // A planned hunt saved as Active leaves page 1 for page 2. Page 1's key must move to a
        // neighbour, while page 2 remembers the saved hunt itself.
        journal::rememberSavedHunt(vars, pages.lists(), true, HuntStatus::Active, "p2");
        QCOMPARE(vars.mlastplankey, remembered);
        QCOMPARE(vars.mlastactivekey, QString("p2"));
        QCOMPARE(vars.mactivepage, 2);
    }

    void anEditedHuntStayingOnItsPageMovesNoOtherKey() {
        Pages pages;
        pages.set(3, {"k1", "k2"}, 0);
        data::AppVars vars;
        vars.mactivepage = 3;
        // The hunt stays on page 3, so that page's key is the saved k1 and not its neighbour k2.
        journal::rememberSavedHunt(vars, pages.lists(), true, HuntStatus::Kill, "k1");
        QCOMPARE(vars.mlastcatchkey, QString("k1"));
        // With no page lists to ask, the saved hunt's own page must still be remembered and made
        // active.
        journal::rememberSavedHunt(vars, {}, true, HuntStatus::Sighting, "k1");
        QCOMPARE(vars.mlastpullkey, QString("k1"));
        QCOMPARE(vars.mactivepage, 4);
    }

    void deletingANeverSavedHuntWritesNothing() {
        test::JournalHome home;
        store::Table& hunts = home.db().table("hunts");
        const int records = hunts.recordCount();
        data::AppVars vars;
        vars.mactivepage = 3;
        // Record number 0 stands for a hunt that was not saved yet. There is nothing to delete, so
        // the one effect is that the active page goes to 0.
        journal::deleteHunt(home.db(), vars, {}, 0, HuntStatus::Planned);
        QCOMPARE(vars.mactivepage, 0);
        QCOMPARE(hunts.recordCount(), records);
    }

    void deletingAnEditedHuntMarksItAndMovesItsPagesKey() {
        test::JournalHome home;
        test::NewHunt hunt;
        hunt.status = 4;
        const QString key = home.addHunt(hunt);
        const int recno = huntOf(home, key).recNo();
        Pages pages;
        pages.set(4, {"s0", key, "s2"}, 1);
        data::AppVars vars;
        vars.mactivepage = 4;
        vars.mlastpullkey = key;
        // The deleted hunt is on row 1 of its page, so the page's key passes to s2, the row after
        // it. Without that, the page would remember a hunt that a seek can no longer find.
        journal::deleteHunt(home.db(), vars, pages.lists(), recno, HuntStatus::Sighting);
        QCOMPARE(vars.mactivepage, 0);
        QCOMPARE(vars.mlastpullkey, QString("s2"));
        QVERIFY(!journal::seekKey(home.db().table("hunts"), key));
    }

    void anEmptyLastDateIsFilledFromTheStart() {
        test::JournalHome home;
        test::NewHunt hunt;
        hunt.entrydate = QDate(2026, 6, 10);
        hunt.entrytime = "05:45";
        const QString key = home.addHunt(hunt);
        const int recno = huntOf(home, key).recNo();
        // The return value tells whether the record was changed. The first call copies the start
        // date and time, June 10 and 05:45; the second finds June 20 in place and must leave it
        // alone.
        QVERIFY(journal::fillEmptyLastDate(home.db(), recno));
        QCOMPARE(huntOf(home, key).date("lastdate"), QDate(2026, 6, 10));
        QCOMPARE(huntOf(home, key).text("lasttime"), QString("05:45"));
        huntOf(home, key).replace("lastdate", QDate(2026, 6, 20));
        QVERIFY(!journal::fillEmptyLastDate(home.db(), recno));
        QCOMPARE(huntOf(home, key).date("lastdate"), QDate(2026, 6, 20));
    }

    // The record is written as one unit: a value the table cannot hold leaves every field as it
    // was, the ones before it in the record included.
    void aSaveThatFailsLeavesTheHuntAsItWas() {
        test::JournalHome home;
        const QString key = journal::writeHunt(home.db(), entryFor(home, HuntStatus::Active), 0);
        const int recno = huntOf(home, key).recNo();
        HuntEntry changed = entryFor(home, HuntStatus::Kill);
        changed.entrydate = QDate(2026, 7, 1);
        // The details hold a character the table cannot store, while status and date are valid. If
        // fields went to disk one by one, those two would already have changed when the error
        // came.
        changed.details = QString::fromUtf8("\xE7\x86\x8A");
        QVERIFY_THROWS_EXCEPTION(store::StoreError, journal::writeHunt(home.db(), changed, recno));
        store::Table& hunt = huntOf(home, key);
        QCOMPARE(int(hunt.number("status")), 2);
        QCOMPARE(hunt.date("entrydate"), QDate(2026, 6, 10));
        QCOMPARE(hunt.text("details"), QString());
        const int records = hunt.recordCount();
        // The same failure on a new hunt must not leave a half-filled record behind, so the count
        // has to stay the same.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, journal::writeHunt(home.db(), changed, 0));
        QCOMPARE(home.db().table("hunts").recordCount(), records);
    }

    void conditionsAreSavedWithTheHunt() {
        test::JournalHome home;
        HuntEntry entry = entryFor(home, HuntStatus::Active);
        // Three saves of one hunt follow: conditions added, replaced, then emptied. Empty
        // conditions remove the stored ones, so the last read finds nothing at all.
        entry.conditions = someConditions("Clear");
        const QString key = journal::writeHunt(home.db(), entry, 0);
        QCOMPARE(journal::readConditions(home.db(), key), entry.conditions);
        const int recno = huntOf(home, key).recNo();

        entry.conditions = someConditions("Fog");
        entry.details = "FOGGY";
        QCOMPARE(journal::writeHunt(home.db(), entry, recno), key);
        QCOMPARE(journal::readConditions(home.db(), key), entry.conditions);
        QCOMPARE(huntOf(home, key).text("details"), QString("FOGGY"));

        entry.conditions = {};
        journal::writeHunt(home.db(), entry, recno);
        QVERIFY(!journal::readConditions(home.db(), key));
        QVERIFY(!markLeft(home));
        // Writing and reading conditions must leave the hunts table on the saved record.
        QCOMPARE(home.db().table("hunts").recNo(), recno);
    }

    // Conditions that cannot be stored, or a hunt that cannot, leave both as they were.
    void aSaveThatFailsKeepsHuntAndConditions_data() {
        // Each row breaks one half of the save: the first has a sky value that the conditions
        // refuse, the second a text that the hunt record refuses.
        QTest::addColumn<QString>("sky");
        QTest::addColumn<QString>("details");
        QTest::newRow("conditions refused") << "Partly cloudy"
                                            << "FINE";
        QTest::newRow("hunt refused") << "Rain" << QString::fromUtf8("\xE7\x86\x8A");
    }
    void aSaveThatFailsKeepsHuntAndConditions() {
        QFETCH(QString, sky);
        QFETCH(QString, details);
        test::JournalHome home;
        HuntEntry entry = entryFor(home, HuntStatus::Planned);
        entry.conditions = someConditions("Clear");
        const QString key = journal::writeHunt(home.db(), entry, 0);
        const int recno = huntOf(home, key).recNo();
        const int hunts = home.db().table("hunts").recordCount();
        HuntEntry changed = entry;
        changed.conditions = someConditions(sky);
        changed.details = details;
        // The same bad entry is tried as an edit and as a new hunt. Comparing the full set of
        // conditions also catches a stray entry stored under the key of a new hunt that was never
        // written.
        for (const int target : {recno, 0}) {
            QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                     journal::writeHunt(home.db(), changed, target));
            QVERIFY(!markLeft(home));
            QCOMPARE(journal::readAllConditions(home.db()),
                     (QHash<QString, journal::Conditions>{{key, entry.conditions}}));
        }
        // Checked after both attempts, so neither the edit nor the append may have left a trace in
        // hunts.
        QCOMPARE(home.db().table("hunts").recordCount(), hunts);
        QCOMPARE(huntOf(home, key).text("details"), QString());
    }

    // A save cut off before its mark went: the conditions follow the hunt, written or not.
    void aCutOffSaveIsSettledFromItsMark_data() {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("huntWritten");
        QTest::newRow("new hunt not written") << true << false;
        QTest::newRow("new hunt written") << true << true;
        QTest::newRow("edited hunt not written") << false << false;
        QTest::newRow("edited hunt written") << false << true;
    }
    // Plays the steps of a save by hand and stops before the mark is removed: mark first,
    // conditions next, then the hunt if the row says so. Recovery has to work out from the mark
    // and the tables whether the hunt was written.
    void aCutOffSaveIsSettledFromItsMark() {
        QFETCH(bool, isNew);
        QFETCH(bool, huntWritten);
        test::JournalHome home;
        const journal::Conditions before = isNew ? journal::Conditions() : someConditions("Clear");
        const journal::Conditions after = someConditions("Snow");
        const QString key = isNew ? QStringLiteral("_CUTOFF001") : home.addHunt({});
        // Stays empty for a new hunt, which has no earlier record. For an edited one it holds the
        // record's texts, which must be read before the hunt changes, since a difference from them
        // is what shows that the hunt was written.
        std::optional<QStringList> record;
        if (!isNew) {
            journal::writeConditions(home.db(), key, before);
            record = journal::recordTexts(huntOf(home, key));
        }
        journal::HuntSaveMark{key, record, before, after}.write(home.db().home());
        journal::writeConditions(home.db(), key, after);
        if (huntWritten && isNew) {
            // addHunt makes up a key of its own, so it is replaced with the one named in the mark.
            // Otherwise recovery would not find the hunt and would treat it as not written.
            huntOf(home, home.addHunt({})).replace("huntkey", key);
        } else if (huntWritten) {
            // Any changed field would do; the record now differs from the texts in the mark.
            huntOf(home, key).replace("details", "SNOWING");
        }
        QCOMPARE(journal::finishInterruptedHuntSave(home.db()), QString());
        QVERIFY(!markLeft(home));
        // A new hunt that was not written had no conditions before, so finding none stored counts
        // as the empty value.
        QCOMPARE(journal::readConditions(home.db(), key).value_or(journal::Conditions()),
                 huntWritten ? after : before);
        // Recovery can be run again: with the mark gone it does nothing and gives no notice.
        QCOMPARE(journal::finishInterruptedHuntSave(home.db()), QString());
    }

    void aDamagedMarkIsSetAside() {
        test::JournalHome home;
        const QString key = home.addHunt({});
        journal::writeConditions(home.db(), key, someConditions("Clear"));
        const QString mark = journal::HuntSaveMark::pathIn(home.db().home());
        QFile file(mark);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text is well-formed JSON, but a number stands where the earlier conditions belong,
        // so the mark cannot be used to settle anything.
        file.write(R"({"hunt": ")" + key.toLatin1() + R"(", "record": null, "before": 3})");
        file.close();
        const QString notice = journal::finishInterruptedHuntSave(home.db());
        // The user must learn that the mark was damaged and which file is meant. The stored
        // conditions stay as they were, because a mark that cannot be read is no ground for
        // changing them.
        QVERIFY2(notice.contains("damaged") && notice.contains("huntsave.pending"),
                 qPrintable(notice));
        QVERIFY(!markLeft(home));
        QCOMPARE(journal::readConditions(home.db(), key), someConditions("Clear"));
        // A save after it meets no mark.
        HuntEntry entry = entryFor(home, HuntStatus::Planned);
        entry.conditions = someConditions("Rain");
        journal::writeHunt(home.db(), entry, huntOf(home, key).recNo());
        QCOMPARE(journal::readConditions(home.db(), key), entry.conditions);
    }

    void aHuntThatIsGoneIsNotWritten() {
        test::JournalHome home;
        const QString key = home.addHunt({});
        const int recno = huntOf(home, key).recNo();
        home.deleteHunt(key);
        // A record number kept from before the deletion still points at a record in the file. The
        // save must throw instead of writing into the deleted record or adding a new one.
        QVERIFY_THROWS_EXCEPTION(
            store::StoreError,
            journal::writeHunt(home.db(), entryFor(home, HuntStatus::Planned), recno));
    }
};

KELVARA_TEST(HuntSaveTest);
#include "huntsavetest.moc"
