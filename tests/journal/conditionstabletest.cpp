/*
 * Checks how conditions are stored, read, replaced and removed in the conditions table, with the
 * hunt's key as the link. A hunt has at most one live record: a second write takes the place of
 * the first, and writing empty conditions removes it. Values come back exactly as written or the
 * write throws and changes nothing. The keys are made up, as writing conditions does not need a
 * hunt of that key.
 */
#include "journal/conditionstable.h"
#include "common/testregistry.h"
#include "journalhome.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using journal::Conditions;

namespace {

// Fills every field, with a negative temperature, an accented letter and a Windows line break,
// each of which must survive the round trip.
Conditions fullConditions() {
    Conditions c;
    c.temp = -12.5;
    c.windfrom = "NNW";
    c.windspeed = 14.2;
    c.gusts = 30.0;
    c.pressure = 29.9;
    c.ptrend = "F";
    c.sky = "Overcast";
    c.precip = "Snow";
    c.humidity = 85;
    c.scent = QString::fromUtf8("Doe estrus, cr\xC3\xA8me");
    c.notes = "Frost on the grass\r\nwind rising";
    return c;
}

} // namespace

class ConditionsTableTest : public QObject {
    Q_OBJECT

private slots:
    void valuesReadBackAsWritten() {
        test::JournalHome home;
        // Three zero readings, which must differ after reading from fields that were never set.
        Conditions zeros;
        zeros.temp = 0;
        zeros.windspeed = 0;
        zeros.humidity = 0;
        Conditions partial;
        partial.pressure = 30.1;
        journal::writeConditions(home.db(), "HUNT000001", fullConditions());
        journal::writeConditions(home.db(), "HUNT000002", zeros);
        journal::writeConditions(home.db(), "HUNT000003", partial);

        QCOMPARE(journal::readConditions(home.db(), "HUNT000001"), fullConditions());
        QCOMPARE(journal::readConditions(home.db(), "HUNT000002"), zeros);
        const auto read = journal::readConditions(home.db(), "HUNT000003");
        QCOMPARE(read, partial);
        // Fields left unset come back without a value, not as zero.
        QVERIFY(!read->temp && !read->humidity && !read->gusts);
        // The key is one character short and is the beginning of every stored key, so a partial
        // match would wrongly find a record.
        QVERIFY(!journal::readConditions(home.db(), "HUNT00000"));
        QVERIFY(!journal::readConditions(home.db(), "HUNT000004"));

        const auto all = journal::readAllConditions(home.db());
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.value("HUNT000001"), fullConditions());
        QCOMPARE(all.value("HUNT000002"), zeros);
        QCOMPARE(all.value("HUNT000003"), partial);
    }

    void aWriteReplacesAndEmptyRemoves() {
        test::JournalHome home;
        journal::writeConditions(home.db(), "HUNT000001", fullConditions());
        // Only the sky is set. Comparing the whole value shows that the older fields are cleared,
        // not merged with the new ones.
        Conditions changed;
        changed.sky = "Fog";
        journal::writeConditions(home.db(), "HUNT000001", changed);
        QCOMPARE(journal::readConditions(home.db(), "HUNT000001"), changed);
        // The second write reused the record of the first.
        QCOMPARE(home.db().table("conditions").recordCount(), 1);

        journal::writeConditions(home.db(), "HUNT000001", {});
        QVERIFY(!journal::readConditions(home.db(), "HUNT000001"));
        QVERIFY(journal::readAllConditions(home.db()).isEmpty());
        journal::writeConditions(home.db(), "HUNT000002", {});
        // The count is still 1, and that is the removed record, which is marked but remains in the
        // table. Empty conditions for a hunt that had none add no record.
        QCOMPARE(home.db().table("conditions").recordCount(), 1);

        journal::writeConditions(home.db(), "HUNT000003", changed);
        journal::writeConditions(home.db(), "HUNT000004", changed);
        // HUNT000009 has no conditions; naming it is no error and does not stop the removal of the
        // other.
        journal::removeConditions(home.db(), {"HUNT000003", "HUNT000009"});
        QCOMPARE(journal::readAllConditions(home.db()).keys(), QStringList{"HUNT000004"});
    }

    // A number too wide or a text too long for its field is refused, never cut, and the stored
    // record stays as it was.
    void aValueThatDoesNotFitLeavesTheRecord() {
        test::JournalHome home;
        journal::writeConditions(home.db(), "HUNT000001", fullConditions());
        Conditions wide = fullConditions();
        wide.pressure = 123456.0;
        Conditions longSky = fullConditions();
        // Thirteen characters, one more than the longest sky choice that conditionunitstest.cpp
        // allows.
        longSky.sky = "Partly cloudy";
        Conditions foreign;
        // A single character that the table's text cannot hold, unlike the accented letter in
        // fullConditions.
        foreign.scent = QString::fromUtf8("\xE7\x86\x8A");
        // Each misfit is tried on a hunt that has a record and on one that has none. The first
        // must keep its old values, and the second must not be left with a half-written record.
        for (const Conditions& misfit : {wide, longSky, foreign})
            for (const QString key : {"HUNT000001", "HUNT000002"})
                QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                         journal::writeConditions(home.db(), key, misfit));
        QCOMPARE(journal::readAllConditions(home.db()),
                 (QHash<QString, Conditions>{{"HUNT000001", fullConditions()}}));
    }
};

KELVARA_TEST(ConditionsTableTest);
#include "conditionstabletest.moc"
