/*
 * Checks the functions that read field values from a record's stored bytes against the table's own
 * reading, and the small helpers beside them. tableOf makes a real table, overwrites its field
 * bytes on disk and reopens it, so damaged and odd contents reach the readers; the table's value()
 * then serves as the expected result. The key map, the ASCII test and the trimming are checked
 * directly on byte arrays.
 */
#include "journal/storedfields.h"
#include "common/testregistry.h"
#include "store/fielddefs.h"
#include "store/table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace kelvara;
using namespace store::fielddefs;

namespace {

// The stored bytes of one record: a number with decimals (12), a whole number (9), a text (12).
struct StoredRecord {
    QByteArray real;
    QByteArray whole;
    QByteArray text;
};

// A table whose records hold exactly these bytes, written over the file after the records were
// appended, as another program or a damaged file might have left them.
std::unique_ptr<store::Table> tableOf(const QString& path, const QList<StoredRecord>& records) {
    {
        // The block closes the table before its file is rewritten. Each record gets a marker in
        // its text field, by which its place in the file is found.
        auto table = store::Table::create(path, {n("real", 12, 6), n("whole", 9), c("text", 12)});
        for (qsizetype i = 0; i < records.size(); ++i) {
            table->append();
            table->replace("text", QStringLiteral("MARK%1").arg(i));
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return nullptr;
    QByteArray bytes = file.readAll();
    for (qsizetype i = 0; i < records.size(); ++i) {
        // The blank after the number keeps MARK1 from matching MARK10. Before the text lie 9 bytes
        // of whole and 12 of real, so these start at text - 9 and text - 21.
        const qsizetype text = bytes.indexOf(QByteArray("MARK") + QByteArray::number(i) + ' ');
        const StoredRecord& r = records[i];
        // Padding and cutting to the field width keeps every later byte where it was.
        bytes.replace(text - 21, 12, r.real.leftJustified(12, ' ', true));
        bytes.replace(text - 9, 9, r.whole.leftJustified(9, ' ', true));
        bytes.replace(text, 12, r.text.leftJustified(12, ' ', true));
    }
    // readAll left the position at the end; the bytes still have the same length, so writing from
    // 0 covers the file exactly.
    file.seek(0);
    file.write(bytes);
    file.close();
    return store::Table::open(path);
}

} // namespace

class StoredFieldsTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever the bytes, the values read from them are those the table itself reads.
    void readAsTheTableReads() {
        const QByteArray nuls(12, '\0');
        // Contents with a NUL inside are given with their length, since a plain literal would end
        // at the first NUL.
        const QList<StoredRecord> records{
            {"    0.000000", "        7", "abc"},
            {"   -1.250000", "       -7", "  leading"},
            {"12.5", "7  ", QByteArray("abc\0\0\0", 6)},
            {"", "", ""},
            {"-", "-", "Caf\xe9"},
            {"          .5", "      007", "tab\there"},
            {"          5.", "      1.5", "~"},
            {"    -0.00000", " 99999999", "           x"},
            {"    *******", "*********", QByteArray("\0abc", 4)},
            {nuls, nuls.left(9), nuls},
            {"  1e5", "  -  5", "a\x7f"},
            {"1.2.3", " 1 2", "x y z"},
            {"  999999.999", "-99999999", "last"},
        };
        // Declared before the table, so that the table is destroyed before the folder is removed.
        QTemporaryDir dir;
        const auto table = tableOf(dir.filePath("t.dbf"), records);
        QVERIFY(table);
        int row = 0;
        for (table->goTop(); !table->eof(); table->skip(), ++row) {
            const QByteArray name = "record " + QByteArray::number(row);
            // Since -0.0 == 0.0 holds, the sign bit is compared too; it matters for the record
            // with -0.00000.
            const double real = journal::storedReal(*table, 0);
            const double wanted = table->value(0).toDouble();
            QVERIFY2(real == wanted && std::signbit(real) == std::signbit(wanted), name);
            QVERIFY2(journal::storedReal(*table, 1) == table->value(1).toDouble(), name);
            QVERIFY2(journal::storedWhole(*table, 1) == table->value(1).toInt(), name);
            QVERIFY2(journal::storedWholeAt(*table, 1, table->recNo()) == table->value(1).toInt(),
                     name);
            QVERIFY2(journal::storedText(*table, 2) == table->value(2).toString(), name);
        }
        // Without this count, a table that showed no records would pass.
        QCOMPARE(row, records.size());
    }

    // Keys that differ by length alone, by a trailing NUL, or past fifteen bytes stay apart.
    void shortBytesMapKeepsKeysApart() {
        const QList<QByteArray> keys{"",
                                     QByteArray(1, '\0'),
                                     "a",
                                     QByteArray("a\0", 2),
                                     "abcdefghijklmno",
                                     "abcdefghijklmnop",
                                     "abcdefghijklmnoq",
                                     "abcdefghijklmnopq",
                                     QByteArray(15, '\xff'),
                                     QByteArray(14, '\xff')};
        journal::ShortBytesMap<int> map;
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(map.insert(keys[i], int(i)), int(i));
        for (int i = 0; i < 1000; ++i)
            map.insert(QByteArray::number(i), 100 + i);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QVERIFY2(map.find(keys[i]), keys[i].toHex());
            QCOMPARE(*map.find(keys[i]), int(i));
            // A key already present keeps its first value, so this insert has to give back i and
            // not -1.
            QCOMPARE(map.insert(keys[i], -1), int(i));
        }
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(*map.find(QByteArray::number(i)), 100 + i);
        QVERIFY(!map.find("absent"));
        QVERIFY(!map.find("abcdefghijklmnopqr"));
    }

    // Every byte value at every place of texts of several widths is told as a lone byte is.
    void tellsPlainAsciiOfEveryByte() {
        for (int width = 1; width <= 17; ++width)
            for (int at = 0; at < width; ++at)
                for (int byte = 0; byte < 256; ++byte) {
                    QByteArray bytes(width, 'k');
                    bytes[at] = char(byte);
                    QCOMPARE(journal::isPlainAscii(bytes), byte >= 0x20 && byte <= 0x7E);
                }
    }

    void trimsBlanksAndNulsOfAnyWidth() {
        for (int width = 0; width < 40; ++width)
            for (int blanks = 0; blanks <= width; ++blanks) {
                // The tail repeats NUL, blank, blank, so a trim that stops at either kind fails;
                // with blanks equal to width nothing is left.
                QByteArray stored(width - blanks, 'k');
                for (int i = 0; i < blanks; ++i)
                    stored += i % 3 ? ' ' : '\0';
                QCOMPARE(journal::trimmedStored(stored).size(), width - blanks);
            }
        // The 18 bytes include the literal's closing NUL; the blanks and the NUL inside the text
        // stay, and only the 13 bytes at the end go.
        QCOMPARE(journal::trimmedStored(QByteArray("a \0 b    \0\0\0\0\0\0\0\0", 18)),
                 QByteArrayView("a \0 b", 5));
        QCOMPARE(journal::trimmedStored(QByteArray("ab@@@@@@@@", 10)),
                 QByteArrayView("ab@@@@@@@@"));
    }
};

KELVARA_TEST(StoredFieldsTest);
#include "storedfieldstest.moc"
