/*
 * Checks the lists a user picks reference rows from, and the key proposed when such a list opens.
 * Each test starts from a JournalHome, whose tables hold seed rows as well as the home's own, then
 * adds, flags or deletes rows. buildPickList is checked for order, texts and its closing create
 * row. initialPick is checked for the sequence of its fallbacks and for leaving the table where it
 * was.
 */
#include "journal/picklist.h"
#include "common/testregistry.h"
#include "journal/huntlookup.h"
#include "journal/initialpick.h"
#include "journalhome.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using journal::PickFallback;
using journal::PickKind;

namespace {

QStringList texts(const journal::PickList& list) {
    QStringList shown;
    for (int i = 0; i < list.size(); ++i)
        shown.append(list.row(i).col1);
    return shown;
}

// seekKey makes the wanted row current, and the replace then flags that row as the default.
void flagDefault(store::Table& table, const QString& key) {
    QVERIFY(journal::seekKey(table, key));
    table.replace("setdefault", true);
}

} // namespace

class PickListTest : public QObject {
    Q_OBJECT
private slots:
    void locationsByGroupThenNameWithTheirDisplayText() {
        test::JournalHome home;
        home.addReference("locations", "", "Back Forty");
        // Alpha would sort ahead of North Farm, so the deleted row would show up in the expected
        // texts if it were still read.
        const QString gone = home.addReference("locations", "Alpha", "Ridge");
        home.addReference("locations", "North Farm", "Creek Bottom");
        store::Table& locations = home.db().table("locations");
        QVERIFY(journal::seekKey(locations, gone));
        locations.deleteRecord();

        const journal::PickList list = journal::buildPickList(home.db(), PickKind::Location);
        QCOMPARE(texts(list), (QStringList{"Back Forty", "NO LOCATION", "North Farm-Creek Bottom",
                                           "North Farm-East Stand", "Create a new Location"}));
        QCOMPARE(list.row(3).rkey, home.location);
        QVERIFY(list.isCreateRow(4));
        QCOMPARE(list.row(4).rkey, QString());
        QCOMPARE(list.rowOfKey(home.location), 3);
        QCOMPARE(list.rowOfKey(gone), -1);
        // The create row has an empty key too, yet looking up an empty key finds no row and does
        // not land on it.
        QCOMPARE(list.rowOfKey(""), -1);
    }

    void everyListEndsWithItsCreateRow_data() {
        QTest::addColumn<PickKind>("kind");
        QTest::addColumn<QString>("create");
        QTest::newRow("styles") << PickKind::Style << "Create a new Style";
        QTest::newRow("weapons") << PickKind::Weapon << "Create a new Weapon";
        QTest::newRow("ammo") << PickKind::Ammo << "Create new Ammo";
        QTest::newRow("calls") << PickKind::Call << "Create a new Call";
        QTest::newRow("game") << PickKind::Animal << "Create new Game";
    }
    void everyListEndsWithItsCreateRow() {
        QFETCH(PickKind, kind);
        QFETCH(QString, create);
        test::JournalHome home;
        // The group Zulu would push this row down if groups counted. It is expected first and as
        // plain Aardvark, so these lists sort by name and show no group, unlike the locations.
        home.addReference(journal::pickTable(kind), "Zulu", "Aardvark");
        const journal::PickList list = journal::buildPickList(home.db(), kind);
        QCOMPARE(list.row(0).col1, QString("Aardvark"));
        QCOMPARE(list.row(list.size() - 1).col1, create);
        QVERIFY(list.row(list.size() - 1).rkey.isEmpty());
    }

    void removingAndRenamingKeepTheOtherRows() {
        test::JournalHome home;
        journal::PickList list = journal::buildPickList(home.db(), PickKind::Style);
        const int size = list.size();
        // The last row is the create row, and remove leaves it in place: the size does not change.
        list.remove(size - 1);
        QCOMPARE(list.size(), size);
        list.setText(0, "Renamed");
        QCOMPARE(list.row(0).col1, QString("Renamed"));
        // The key is noted before the removal, to show that the row at 1 moves up to 0 with its
        // key intact.
        const QString second = list.row(1).rkey;
        list.remove(0);
        QCOMPARE(list.size(), size - 1);
        QCOMPARE(list.row(0).rkey, second);
    }

    // Keys made later sort later: the home's own rows come after the seed rows.
    void initialPickPrefersStoredThenDefaultThenFirstInKeyOrder() {
        test::JournalHome home;
        store::Table& styles = home.db().table("styles");
        const QString zebra = home.addReference("styles", "", "Zebra");
        QCOMPARE(journal::initialPick(styles, home.style, PickFallback::DefaultRecord), home.style);
        // Without a stored key or a default: the first record in key order, the sentinel row,
        // which is not the first row by name.
        QCOMPARE(journal::initialPick(styles, "", PickFallback::DefaultRecord), QString("NOSTYLE"));
        // From here on the table has a default. A stored key that finds no row now leads to Zebra
        // instead of the first record in key order.
        flagDefault(styles, zebra);
        QCOMPARE(journal::initialPick(styles, "_gone00000", PickFallback::DefaultRecord), zebra);
        // The first five characters of a real key do not count as that key: a stored key has to
        // match in full, or the default is taken.
        QCOMPARE(journal::initialPick(styles, home.style.left(5), PickFallback::DefaultRecord),
                 zebra);
    }

    void initialPickKeepsTheTablePosition() {
        test::JournalHome home;
        store::Table& calls = home.db().table("calls");
        calls.setOrder(3);
        QVERIFY(journal::seekKey(calls, home.call));
        const int recno = calls.recNo();
        // The order is set again after the seek, so the check does not depend on which order
        // seekKey leaves behind.
        calls.setOrder(3);
        journal::initialPick(calls, "", PickFallback::NoCallRecord);
        QCOMPARE(calls.order(), 3);
        QCOMPARE(calls.recNo(), recno);
    }

    void secondAndThirdCallsProposeTheNoCallRow() {
        test::JournalHome home;
        store::Table& calls = home.db().table("calls");
        flagDefault(calls, home.call);
        // The home's call is flagged as default, yet NoCallRecord still proposes the NOCALL row.
        // With the same flag, DefaultRecord proposes the home's call.
        QCOMPARE(journal::initialPick(calls, "", PickFallback::NoCallRecord), QString("NOCALL"));
        QCOMPARE(journal::initialPick(calls, "", PickFallback::DefaultRecord), home.call);
        QVERIFY(journal::seekKey(calls, "NOCALL"));
        // Once the NOCALL row is gone, the pick falls back to the flagged call, even with one more
        // call in the table.
        calls.deleteRecord();
        home.addReference("calls", "", "Another");
        QCOMPARE(journal::initialPick(calls, "", PickFallback::NoCallRecord), home.call);
    }

    void anEmptyTableProposesNothing() {
        test::JournalHome home;
        store::Table& ammo = home.db().table("ammo");
        ammo.setOrder(0);
        // Deleting does not move the table, so skip goes on from the deleted record until the end
        // is reached.
        for (ammo.goTop(); !ammo.eof(); ammo.skip())
            ammo.deleteRecord();
        QCOMPARE(journal::initialPick(ammo, "", PickFallback::DefaultRecord), QString());
        // With no ammo left the list still holds its create row, which is then at index 0.
        const journal::PickList list = journal::buildPickList(home.db(), PickKind::Ammo);
        QCOMPARE(list.size(), 1);
        QVERIFY(list.isCreateRow(0));
    }
};

KELVARA_TEST(PickListTest);
#include "picklisttest.moc"
