/*
 * Runs the rules for the journal's reference tables on a small journal built with JournalHome:
 * whether a live hunt uses a key, keeping a single default, listing groups, and adding or
 * discarding a new record. The rules take a table that already stands on some order and record,
 * and share that position with the caller. Most tests therefore set an order and a record first,
 * call one rule, and then compare both again.
 */
#include "journal/referencerules.h"
#include "common/testregistry.h"
#include "journal/grouplist.h"
#include "journal/newrecord.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using test::JournalHome;
using test::NewHunt;

namespace {

// Positions a table on the live record with this key (physical order).
bool goToKey(store::Table& table, const QString& key) {
    // The search leaves order 0 selected, and a miss leaves the table at its end, so a caller that
    // needs another order must set it afterwards.
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (table.text("rkey") == key)
            return true;
    return false;
}

} // namespace

class ReferenceRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows name their key instead of holding it, because the keys exist only once the test has
    // built its journal.
    void usedByLiveHunt_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("used");
        QTest::newRow("style of a hunt") << 3 << "style" << true;
        QTest::newRow("location of a hunt") << 2 << "location" << true;
        QTest::newRow("weapon of a hunt") << 4 << "weapon" << true;
        QTest::newRow("first call") << 6 << "call" << true;
        // Second and third calls sit in callkey2 and callkey3 of a live hunt, yet order 6 must not
        // find them.
        QTest::newRow("call only second") << 6 << "second call" << false;
        QTest::newRow("call only third") << 6 << "third call" << false;
        QTest::newRow("game of a kill only") << 7 << "kill game" << true;
        QTest::newRow("game of a deleted hunt only") << 7 << "deleted game" << false;
        QTest::newRow("unused style") << 3 << "unused style" << false;
    }
    void usedByLiveHunt() {
        QFETCH(int, order);
        QFETCH(QString, which);
        QFETCH(bool, used);
        JournalHome home;
        const QString second = home.addReference("calls", "", "Second");
        const QString third = home.addReference("calls", "", "Third");
        const QString killGame = home.addReference("animals", "", "Turkey");
        const QString deletedGame = home.addReference("animals", "", "Bear");
        const QString unusedStyle = home.addReference("styles", "", "Drive");
        // No style, location, weapon or first call is set here, so the rows for those four rely on
        // what a new hunt gets by default.
        NewHunt planned;
        planned.callkey2 = second;
        planned.callkey3 = third;
        const QString first = home.addHunt(planned);
        NewHunt kill;
        kill.status = 3;
        kill.animalkey = killGame;
        home.addHunt(kill);
        NewHunt gone;
        gone.animalkey = deletedGame;
        home.deleteHunt(home.addHunt(gone));
        const QMap<QString, QString> keys{
            {"style", home.style},   {"location", home.location},   {"weapon", home.weapon},
            {"call", home.call},     {"second call", second},       {"third call", third},
            {"kill game", killGame}, {"deleted game", deletedGame}, {"unused style", unusedStyle}};

        auto& hunts = home.db().table("hunts");
        // No row uses order 8, so a lookup that failed to put the order back would show up in the
        // comparison below.
        hunts.setOrder(8);
        hunts.goTop();
        QCOMPARE(hunts.text("huntkey"), first);
        const int recno = hunts.recNo();

        QCOMPARE(journal::usedByLiveHunt(hunts, order, keys.value(which)), used);
        QCOMPARE(hunts.order(), 8);
        QCOMPARE(hunts.recNo(), recno);
    }

    // With no current record to return to, the lookup must bring the table back to its end,
    // although it found a match on the way.
    void huntsAtEndStayThere() {
        JournalHome home;
        home.addHunt({});
        auto& hunts = home.db().table("hunts");
        hunts.setOrder(1);
        hunts.goBottom();
        hunts.skip();
        QVERIFY(hunts.eof());
        QVERIFY(journal::usedByLiveHunt(hunts, 3, home.style));
        QVERIFY(hunts.eof());
        QCOMPARE(hunts.order(), 1);
    }

    void secondDefaultClearsTheFirst() {
        JournalHome home;
        auto& weapons = home.db().table("weapons");
        const QString a = home.addReference("weapons", "", "Rifle");
        const QString b = home.addReference("weapons", "", "Bow");
        QVERIFY(goToKey(weapons, a));
        weapons.replace("setdefault", true);
        QVERIFY(goToKey(weapons, b));
        weapons.replace("setdefault", true);
        // Set only now because goToKey switches to order 0; the table must stay on b, the record
        // whose flag is kept.
        weapons.setOrder(3);
        journal::clearOtherDefaults(weapons);
        QCOMPARE(weapons.text("rkey"), b);
        QCOMPARE(weapons.order(), 3);
        int defaults = 0;
        for (weapons.goTop(); !weapons.eof(); weapons.skip())
            defaults += weapons.logical("setdefault") ? 1 : 0;
        QCOMPARE(defaults, 1);
        // The count ran to the end of the table, so b is looked up again to show that the one flag
        // left is its own.
        QVERIFY(goToKey(weapons, b));
        QVERIFY(weapons.logical("setdefault"));
    }

    void distinctGroups() {
        JournalHome home;
        auto& styles = home.db().table("styles");
        styles.setOrder(0);
        for (styles.goTop(); !styles.eof(); styles.skip())
            styles.deleteRecord();
        home.addReference("styles", "Stand", "Tree stand");
        home.addReference("styles", "Moving", "Stalk");
        home.addReference("styles", "", "Other");
        home.addReference("styles", "Stand", "Ground blind");
        home.addReference("styles", "Gone", "Deleted");
        // Relies on addReference leaving the table on the record just added, so that Gone is the
        // one deleted.
        styles.deleteRecord();
        home.addReference("styles", "Moving", "Drive");
        styles.setOrder(3);
        const int recno = styles.recNo();

        // Six additions give three groups: the deleted one drops out, the repeats of Stand and
        // Moving merge, and the empty group sorts first.
        QCOMPARE(journal::distinctGroups(styles), (QStringList{"", "Moving", "Stand"}));
        QCOMPARE(styles.recNo(), recno);
        QCOMPARE(styles.order(), 3);
    }

    void containsGroupIgnoresTrailingBlanks() {
        const QStringList groups{"", "Moving", "Stand"};
        QVERIFY(journal::containsGroup(groups, "Stand   "));
        QVERIFY(journal::containsGroup(groups, "Moving"));
        QVERIFY(!journal::containsGroup(groups, " Stand"));
        QVERIFY(!journal::containsGroup(groups, "stand"));
    }

    void newRecord_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("weapons") << "weapons";
        QTest::newRow("styles") << "styles";
        QTest::newRow("notes") << "notes";
    }
    void newRecord() {
        QFETCH(QString, table);
        JournalHome home;
        auto& rows = home.db().table(table);
        const int before = rows.recordCount();
        journal::appendNewRecord(rows, table);
        QCOMPARE(rows.recordCount(), before + 1);
        QVERIFY(rows.text("rkey").startsWith('_'));
        QCOMPARE(rows.text("rkey").size(), 10);
        QVERIFY(rows.text("name").isEmpty());
        if (table == "weapons")
            QCOMPARE(rows.number("freq"), 24.0);
        // Read before the discard, while the table still stands on the new record, because goToKey
        // needs the key to show that it is gone.
        const QString key = rows.text("rkey");
        journal::discardNewRecord(rows);
        QVERIFY(rows.isDeleted());
        QVERIFY(!goToKey(rows, key));
    }
};

KELVARA_TEST(ReferenceRulesTest);
#include "referencerulestest.moc"
