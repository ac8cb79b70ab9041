/*
 * Checks three small parts of the data layer: the keys that new records get, the text that shows a
 * location, and the table schemas with their tags. The key tests call newRecordKey several times
 * in a row and compare the results as text, once with the clock held still and set back. The
 * schema test walks allSchemas and then pins single tags by their position.
 */
#include "common/testregistry.h"
#include "data/clock.h"
#include "data/locationtext.h"
#include "data/recordkey.h"
#include "data/schema.h"

#include <QRegularExpression>
#include <QTest>

using namespace kelvara::data;

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    // The function that the clock test sets refers to a local variable of that test, so it must
    // not stay in place once the test has ended.
    void cleanup() { Clock::set({}); }

    void keysDifferAndSortInOrder() {
        const QString first = newRecordKey();
        const QString second = newRecordKey();
        QVERIFY(first != second);
        QVERIFY(first < second);
        // An underscore and nine digits or capitals, ten characters in all. In text order digits
        // come before capitals, which a key counting upwards can rely on.
        QVERIFY(QRegularExpression("^_[0-9A-Z]{9}$").match(first).hasMatch());
    }

    void keysStayIncreasingWhenTheClockStandsStillOrStepsBack() {
        const QDateTime fixed(QDate(2026, 5, 1), QTime(6, 0));
        Clock::set([&] { return fixed; });
        const QString a = newRecordKey();
        const QString b = newRecordKey();
        // An hour back. A key made from the time alone would repeat at the second call and sort
        // before the others at this one.
        Clock::set([&] { return fixed.addSecs(-3600); });
        const QString c = newRecordKey();
        QVERIFY(a < b);
        QVERIFY(b < c);
        QCOMPARE(c.size(), keyWidth);
    }

    void locationText_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The blanks that pad the group are dropped before the hyphen. In the two rows below
        // nothing is left of the group, and the hyphen goes with it.
        QTest::newRow("group and name") << "North Farm   "
                                        << "Oak Ridge"
                                        << "North Farm-Oak Ridge";
        QTest::newRow("blank group") << ""
                                     << "Oak Ridge"
                                     << "Oak Ridge";
        QTest::newRow("group of blanks") << "    "
                                         << "Oak Ridge"
                                         << "Oak Ridge";
    }
    void locationText() {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The full name is needed, because inside the class locationText means this test method.
        QCOMPARE(kelvara::data::locationText(group, name), shown);
    }

    // Every tag's key names fields of its own table, and the order numbers other windows select
    // by land where they are expected.
    void tagsNameTheirTablesFields() {
        for (const TableSchema& schema : allSchemas()) {
            for (const auto& tag : schema.tags) {
                // Takes an expression apart into field names: "id+name" gives id and name, and
                // "DTOS(date)" gives date once the function and its bracket are removed.
                for (QString term : tag.expression.split('+')) {
                    term.remove("DTOS(").remove(')');
                    bool found = false;
                    for (const auto& field : schema.fields)
                        found = found || field.name == term;
                    QVERIFY2(found, qPrintable(schema.name + ": " + tag.expression));
                }
            }
            // A field name in a DBF file has room for ten characters.
            for (const auto& field : schema.fields)
                QVERIFY(field.name.size() <= 10);
        }
        // Positions count from 0, so at(6) is the seventh tag. Putting a new tag before one of
        // these moves it and fails here.
        QCOMPARE(schemaOf("hunts").tags.at(6).expression, QString("animalkey"));
        QCOMPARE(schemaOf("hunts").tags.at(7).name, QString("entrydate"));
        QCOMPARE(schemaOf("notes").tags.at(3).expression, QString("DTOS(date)"));
        QCOMPARE(schemaOf("locations").tags.at(3).expression, QString("id+name"));
        QCOMPARE(schemaOf("hunters").tags.size(), 3);
        QVERIFY(schemaOf("pref").tags.isEmpty());
        QVERIFY(!schemaOf("hunters").hasMemo());
        QVERIFY(schemaOf("gearlist").hasMemo());
    }
};

KELVARA_TEST(KeysTest);
#include "keystest.moc"
