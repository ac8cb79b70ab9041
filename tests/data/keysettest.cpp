/*
 * Fills a table in memory with keys, builds a data::KeySet from it and asks the set for a value
 * held in a record of a second table. Each data row names the field of the second table to ask
 * from, the value to put there and whether the set should know it.
 */
#include "data/keyset.h"
#include "common/testregistry.h"
#include "store/table.h"

#include <QTest>

using namespace kelvara;
using store::FieldType;

// The keys of a table's live records, asked from another table's record: equal texts meet,
// whatever the width of the field, the length of the key or its characters.
class KeySetTest : public QObject {
    Q_OBJECT
private slots:
    void keysMatchAsText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("system key") << "k" << QVariant("_ABC123456") << true;
        QTest::newRow("same text in a wider field") << "k" << QVariant("AB") << true;
        QTest::newRow("a prefix of a key") << "k" << QVariant("A") << false;
        QTest::newRow("longer than packed") << "k" << QVariant("ABCDEFGHIJKLMNOP") << true;
        // One letter short of the 16-letter key above, so a set that compared only the beginning
        // of long keys would wrongly find it.
        QTest::newRow("the long key cut short") << "k" << QVariant("ABCDEFGHIJKLMNO") << false;
        QTest::newRow("beyond ASCII") << "k" << QVariant("Ñandú") << true;
        QTest::newRow("beyond ASCII, letters alike") << "k" << QVariant("Nandu") << false;
        // The empty text is among the keys of a live record, so a blank field is found like any
        // other key.
        QTest::newRow("empty key") << "k" << QVariant("") << true;
        QTest::newRow("deleted record's key") << "k" << QVariant("GONE") << false;
        // The set holds the text "12"; the number 12 in a field 8 wide has to meet it despite the
        // field's padding.
        QTest::newRow("number asked as its text") << "n" << QVariant(12) << true;
        QTest::newRow("number of no key") << "n" << QVariant(13) << false;
    }

    void keysMatchAsText() {
        QFETCH(QString, field);
        QFETCH(QVariant, asked);
        QFETCH(bool, found);
        auto keys = store::Table::memory({{"k", FieldType::Character, 20, 0}});
        for (const char* key : {"_ABC123456", "AB", "ABCDEFGHIJKLMNOP", "Ñandú", "", "12", "GONE"})
            keys->append({QString::fromUtf8(key)});
        // Deletes the current record, which is the one appended last. "GONE" therefore has to stay
        // at the end of the list above, and the set has to be built after this line.
        keys->deleteRecord();
        const data::KeySet set(*keys, 0);

        // The field is 25 wide against 20 in the first table, so the stored, padded texts differ
        // in length even where the keys are equal.
        auto other = store::Table::memory(
            {{"k", FieldType::Character, 25, 0}, {"n", FieldType::Numeric, 8, 0}});
        other->append({});
        other->replace(field, asked);
        QCOMPARE(set.contains(*other, other->fieldIndex(field)), found);
    }
};

KELVARA_TEST(KeySetTest);
#include "keysettest.moc"
