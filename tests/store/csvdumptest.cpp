#include "store/csvdump.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "storefixture.h"

#include <QFile>
#include <QTest>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

namespace {

constexpr int nameWidth = 20;

QByteArray dumpOf(const QString& path) {
    QByteArray csv;
    dumpCsv(path,
            [&](const char* bytes, std::size_t length) { csv.append(bytes, qsizetype(length)); });
    return csv;
}

// A table of a 20-byte text field, a number, a date and a memo, with one record.
QString tableWith(const ScratchDir& dir, const QVariantList& values) {
    const QString path = dir.file("t.dbf");
    auto table = Table::create(path, {{"name", FieldType::Character, nameWidth, 0},
                                      {"qty", FieldType::Numeric, 6, 2},
                                      {"seen", FieldType::Date, 8, 0},
                                      {"notes", FieldType::Memo, 10, 0}});
    table->append(values);
    return path;
}

// Puts stored bytes into the name field of the first record, blanks after them.
void storeName(const QString& path, const QByteArray& stored) {
    QByteArray bytes = readBytes(path);
    const int headerLength = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    bytes.replace(headerLength + 1, nameWidth, stored.leftJustified(nameWidth, ' ', true));
    writeBytes(path, bytes);
}

// A table large enough to be written by several threads: every record with a memo, every
// seventh deleted. Returns the rows its dump holds, header first.
QList<QByteArray> largeTable(const QString& path, int records) {
    auto table = Table::create(path, {{"name", FieldType::Character, nameWidth, 0},
                                      {"qty", FieldType::Numeric, 6, 0},
                                      {"notes", FieldType::Memo, 10, 0}});
    {
        BulkAppend bulk(*table);
        for (int i = 1; i <= records; ++i)
            bulk.append(
                {QStringLiteral("n%1").arg(i), i, i % 5 ? QStringLiteral("memo, %1").arg(i) : ""});
        bulk.finish();
    }
    QList<int> deleted;
    for (int recno = 7; recno <= records; recno += 7)
        deleted.append(recno);
    table->deleteRecords(deleted);
    QList<QByteArray> rows{"name,qty,notes\r\n"};
    for (int i = 1; i <= records; ++i)
        if (i % 7)
            rows.append(QStringLiteral("n%1,%1,%2\r\n")
                            .arg(i)
                            .arg(i % 5 ? QStringLiteral("\"memo, %1\"").arg(i) : "")
                            .toUtf8());
    return rows;
}

// The rows of the records before a record number, header first.
QByteArray rowsBefore(const QList<QByteArray>& rows, int recno) {
    QByteArray csv = rows[0];
    for (int i = 1; i < recno; ++i)
        if (i % 7)
            csv += rows[i - i / 7];
    return csv;
}

// Points the memo field of a record of largeTable() at a block past the end of its memo file.
void damageMemo(const QString& path, int recno) {
    QByteArray bytes = readBytes(path);
    const int headerLength = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    const int recordLength = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    bytes.replace(headerLength + (recno - 1) * recordLength + 1 + nameWidth + 6, 10, "  99999999");
    writeBytes(path, bytes);
}

} // namespace

// The dump's text: every byte of the code page as UTF-8, trailing blanks gone, and quotes
// exactly where a comma, a quote or a line break calls for them, wherever in a field they stand.
class CsvDumpTest : public QObject {
    Q_OBJECT

private slots:
    void fieldText_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("plain") << QByteArray("Elk") << QByteArray("Elk");
        QTest::newRow("blanks and NULs after") << QByteArray("Elk \0 \0", 7) << QByteArray("Elk");
        QTest::newRow("blanks before kept") << QByteArray("  Elk") << QByteArray("  Elk");
        QTest::newRow("all blank") << QByteArray() << QByteArray();
        QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
        QTest::newRow("quotes doubled")
            << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line break") << QByteArray("a\r\nb") << QByteArray("\"a\r\nb\"");
        QTest::newRow("code page")
            << QByteArray("\xE9l\xE8ve \x80") << QByteArray("\xC3\xA9l\xC3\xA8ve \xE2\x82\xAC");
        QTest::newRow("code page and quote")
            << QByteArray("\xE9\"") << QByteArray("\"\xC3\xA9\"\"\"");
        QTest::newRow("full width")
            << QByteArray("abcdefghijklmnopqrst") << QByteArray("abcdefghijklmnopqrst");
        QTest::newRow("code page past sixteen bytes")
            << QByteArray("abcdefghijklmnopq\xE9") << QByteArray("abcdefghijklmnopq\xC3\xA9");
        QTest::newRow("comma past sixteen bytes")
            << QByteArray("abcdefghijklmnopq,r") << QByteArray("\"abcdefghijklmnopq,r\"");
        QTest::newRow("text after blanks past sixteen bytes")
            << QByteArray("a                  z") << QByteArray("a                  z");
    }
    void fieldText() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, cell);
        ScratchDir dir;
        const QString path = tableWith(dir, {"x", 1.5, QDate(2024, 2, 29), ""});
        storeName(path, stored);
        QCOMPARE(dumpOf(path), "name,qty,seen,notes\r\n" + cell + ",1.50,2024-02-29,\r\n");
    }

    void memoText_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("lines and quotes")
            << "Bugled, \"twice\"\r\nat dawn" << QByteArray("\"Bugled, \"\"twice\"\"\r\nat dawn\"");
        QTest::newRow("long, code page at the end")
            << QString(40, 'x') + QString::fromUtf8("\xC3\xA9") << QByteArray(40, 'x') + "\xC3\xA9";
        QTest::newRow("trailing blanks kept") << "dusk  " << QByteArray("dusk  ");
    }
    void memoText() {
        QFETCH(QString, memo);
        QFETCH(QByteArray, cell);
        ScratchDir dir;
        const QString path = tableWith(dir, {"x", QVariant(), QVariant(), memo});
        QCOMPARE(dumpOf(path), "name,qty,seen,notes\r\nx,0.00,," + cell + "\r\n");
    }

    // The mark in the header names the code page the upper bytes are read in.
    void upperBytesInTheTablesCodePage() {
        ScratchDir dir;
        const QString path = tableWith(dir, {"x", 1, QVariant(), ""});
        storeName(path, "\x82t\x82");
        QByteArray bytes = readBytes(path);
        bytes[29] = '\x01';
        writeBytes(path, bytes);
        QVERIFY(dumpOf(path).contains("\r\n\xC3\xA9t\xC3\xA9,"));
    }

    void deletedRecordsLeftOut() {
        ScratchDir dir;
        const QString path = tableWith(dir, {"first", 1, QVariant(), "one"});
        {
            auto table = Table::open(path, OpenMode::Exclusive);
            table->append({"second", 2, QVariant(), "two"});
            table->append({"third", 3, QVariant(), "three"});
            table->deleteRecords({2});
        }
        QCOMPARE(dumpOf(path), "name,qty,seen,notes\r\nfirst,1.00,,one\r\nthird,3.00,,three\r\n");
    }

    // A damaged memo stops the dump with a message after the rows before it.
    void damagedMemoEndsAfterTheRowsBefore() {
        ScratchDir dir;
        const QString path = tableWith(dir, {"first", 1, QVariant(), "one"});
        {
            auto table = Table::open(path, OpenMode::Exclusive);
            table->append({"second", 2, QVariant(), "two"});
        }
        QByteArray bytes = readBytes(path);
        bytes.chop(1 + 10);
        bytes += QByteArray("    999999\x1A");
        writeBytes(path, bytes);
        QByteArray csv;
        try {
            dumpCsv(path, [&](const char* out, std::size_t length) {
                csv.append(out, qsizetype(length));
            });
            QFAIL("a memo pointer past the end of the memo file was dumped");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains("damaged"), qPrintable(e.message()));
        }
        QCOMPARE(csv, "name,qty,seen,notes\r\nfirst,1.00,,one\r\n");
    }

    // A large table is written by several threads in runs, handed over in order: the output is
    // one thread's, and a damaged memo or a failed write ends it at the same row.
    void largeTableInOrder() {
        ScratchDir dir;
        const QString path = dir.file("large.dbf");
        constexpr int records = 40000;
        const QList<QByteArray> rows = largeTable(path, records);
        QCOMPARE(dumpOf(path), rowsBefore(rows, records + 1));

        for (const int recno : {2, 21001, records}) {
            const QString damaged = dir.file(QStringLiteral("damaged%1.dbf").arg(recno));
            QFile::copy(path, damaged);
            QFile::copy(dir.file("large.fpt"),
                        dir.file(QStringLiteral("damaged%1.fpt").arg(recno)));
            damageMemo(damaged, recno);
            QByteArray csv;
            try {
                dumpCsv(damaged, [&](const char* out, std::size_t length) {
                    csv.append(out, qsizetype(length));
                });
                QFAIL("a memo pointer past the end of the memo file was dumped");
            } catch (const StoreError& e) {
                QVERIFY2(e.message().contains("block 99999999"), qPrintable(e.message()));
            }
            QCOMPARE(csv, rowsBefore(rows, recno));
        }

        int writes = 0;
        QByteArray csv;
        try {
            dumpCsv(path, [&](const char* out, std::size_t length) {
                if (++writes == 3)
                    throw StoreError("disk full");
                csv.append(out, qsizetype(length));
            });
            QFAIL("a failed write was not reported");
        } catch (const StoreError& e) {
            QCOMPARE(e.message(), "disk full");
        }
        QCOMPARE(writes, 3);
        QVERIFY(rowsBefore(rows, records + 1).startsWith(csv));
    }
};

KELVARA_TEST(CsvDumpTest);

#include "csvdumptest.moc"
