/*
 * Checks the table of animals taken on a hunt, where adding the same key again raises the quantity
 * of its line and removing lowers it until the line disappears. The display text of a line is made
 * from its name and quantity and cut to the width of its field. The rows live in a .dbf file that
 * exists only as long as its CatchTable object, which lets the tests use one path in turn.
 */
#include "journal/catchtable.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"

#include <QFile>
#include <QTest>

using namespace kelvara;
using journal::CatchAdd;
using journal::CatchTable;

Q_DECLARE_METATYPE(journal::CatchAdd)

class CatchTableTest : public QObject {
    Q_OBJECT

    test::ScratchDir dir_;
    QString path() const { return dir_.file("catchtemp1.dbf"); }

private slots:
    void sameAnimalCountsOnOneLine() {
        CatchTable kills(path());
        QCOMPARE(kills.add("_BUCK00001", "BUCK", 33.5, -84.25), CatchAdd::Appended);
        QCOMPARE(kills.add("_DOE0000001", "DOE", 33.5, -84.25), CatchAdd::Appended);
        // Trailing blanks in the key do not make another animal. The zero coordinates of this add
        // and the next are ignored: the line keeps the 33.5 and -84.25 it was appended with.
        QCOMPARE(kills.add("_BUCK00001  ", "BUCK", 0, 0), CatchAdd::Counted);
        QCOMPARE(kills.add("_BUCK00001", "BUCK", 0, 0), CatchAdd::Counted);
        QCOMPARE(kills.size(), 2);
        const journal::CatchRow buck = kills.row(0);
        QCOMPARE(buck.col1, QString("BUCK (3)"));
        QCOMPARE(buck.qty, 3);
        QCOMPARE(buck.ngps, 33.5);
        QCOMPARE(buck.wgps, -84.25);
        QCOMPARE(kills.row(1).col1, QString("DOE (1)"));

        // Takes one off the quantity, from 3 to 2. The line of one DOE below goes away entirely,
        // while removeAll drops the remaining BUCK line whatever its quantity.
        kills.remove(0);
        QCOMPARE(kills.row(0).col1, QString("BUCK (2)"));
        kills.remove(1);
        QCOMPARE(kills.size(), 1);
        kills.removeAll();
        QVERIFY(kills.isEmpty());
    }

    // Removing a line of one packs the table, so the lines after it move up one place.
    void removedLineLeavesNoGap() {
        CatchTable kills(path());
        for (const char* name : {"ELK", "DOE", "BUCK"})
            kills.add(QStringLiteral("_") + name, name, 0, 0);
        kills.remove(0);
        QCOMPARE(kills.size(), 2);
        QCOMPARE(kills.row(0).name, QString("DOE"));
        QCOMPARE(kills.row(1).name, QString("BUCK"));
        // An animal added again after its line was removed starts a new line at the end and does
        // not return to its old place.
        kills.add("_ELK", "ELK", 0, 0);
        QCOMPARE(kills.row(2).name, QString("ELK"));
    }

    void addsNothingOnTheCreateRowOrPastTheLargestQuantity() {
        CatchTable kills(path());
        // A key that is empty or all blanks marks a row that is no animal, and nothing is stored
        // for it.
        QCOMPARE(kills.add("", "Create new Game", 0, 0), CatchAdd::NotAnAnimal);
        QCOMPARE(kills.add("   ", "Create new Game", 0, 0), CatchAdd::NotAnAnimal);
        QVERIFY(kills.isEmpty());

        // The first add appends the line and the other 9998 count it up to the limit of 9999. The
        // next add is refused and leaves the quantity alone.
        for (int i = 0; i < CatchTable::maxQty; ++i)
            kills.add("_DOE", "DOE", 0, 0);
        QCOMPARE(kills.row(0).qty, CatchTable::maxQty);
        QCOMPARE(kills.add("_DOE", "DOE", 0, 0), CatchAdd::Full);
        QCOMPARE(kills.row(0).qty, CatchTable::maxQty);
        QCOMPARE(kills.row(0).col1, QString("DOE (9999)"));
    }

    void lineTextIsCutToItsField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "DOE   " << 2 << "DOE (2)";
        QTest::newRow("fits exactly") << QString(29, 'A') << 12 << QString(29, 'A') + " (12)";
        QTest::newRow("cut") << QString(35, 'B') << 3 << QString(35, 'B');
        // The limit is 35 characters: 32 letters leave room for three more, so " (1234)" is cut to
        // " (1".
        QTest::newRow("bracket cut") << QString(32, 'C') << 1234 << QString(32, 'C') + " (1";
    }
    void lineTextIsCutToItsField() {
        QFETCH(QString, name);
        QFETCH(int, qty);
        QFETCH(QString, shown);
        QCOMPARE(CatchTable::lineText(name, qty), shown);
    }

    void tableFileLivesAsLongAsTheObject() {
        {
            // The inner block closes this file, and so writes out its bytes, before the table is
            // created on the same path. The table must replace the leftover content, not try to
            // read it.
            QFile stale(path());
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("left behind by a crash");
        }
        {
            CatchTable kills(path());
            QVERIFY(kills.isEmpty());
            kills.add("_DOE", "DOE", 0, 0);
            // Coordinates must keep six decimals, a minus sign and five digits before the point.
            kills.setNorth(0, -12.345678);
            kills.setWest(0, 99999.999999);
            QCOMPARE(kills.row(0).ngps, -12.345678);
            QCOMPARE(kills.row(0).wgps, 99999.999999);
            QVERIFY(QFile::exists(path()));
        }
        QVERIFY(!QFile::exists(path()));
    }
};

KELVARA_TEST(CatchTableTest);
#include "catchtabletest.moc"
