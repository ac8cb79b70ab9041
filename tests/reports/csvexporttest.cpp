/*
 * Fills a small in-memory table with values that are awkward in CSV and checks the export three
 * ways: byte for byte, by the heading row of chosen columns, and through Python's csv module. The
 * tests each build their own table with sample(), so they share no cursor. The first two look at
 * the bytes csvOf returns, while the last goes through writeCsv and a file on disk.
 */
#include "reports/csvexport.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

using namespace kelvara;

namespace {

std::unique_ptr<store::Table> sample() {
    using store::FieldType;
    auto table = store::Table::memory({{"name", FieldType::Character, 30, 0},
                                       {"qty", FieldType::Numeric, 8, 2},
                                       {"seen", FieldType::Date, 8, 0},
                                       {"kept", FieldType::Logical, 1, 0},
                                       {"notes", FieldType::Memo, 4, 0}},
                                      {{"name", "name"}});
    // The negative zero must come out as 0.00 without its sign, and the doubled quotes and the
    // line break must survive inside quoted cells.
    table->append(
        {QString("Zed, the \"big\" one"), -0.0, QDate(2026, 11, 2), true, QString("two\nlines")});
    table->append({QString("Al") + QChar(0xe9), 3.5, QDate(), false, QString()});
    table->append({QString("gone"), 1, QDate(), false, QString()});
    // The record just appended is the current one, so this deletes "gone", which the expected rows
    // leave out.
    table->deleteRecord();
    // Order 1 puts Al before Zed although Zed was appended first.
    table->setOrder(1);
    return table;
}

} // namespace

class CsvExportTest : public QObject {
    Q_OBJECT
private slots:
    void rowsInTheShownOrderWithPortableValues() {
        auto table = sample();
        table->goTop();
        // Taken before the export, which must leave the cursor where it found it.
        const int recno = table->recNo();
        const QByteArray csv = reports::csvOf(*table);
        QCOMPARE(csv, QByteArray(
                          "name,qty,seen,kept,notes\r\n"
                          "Al\xc3\xa9,3.50,,FALSE,\r\n"
                          "\"Zed, the \"\"big\"\" one\",0.00,2026-11-02,TRUE,\"two\nlines\"\r\n"));
        QCOMPARE(table->recNo(), recno);
    }

    void chosenColumnsUnderTheirHeadings() {
        auto table = sample();
        // Rows end in CR LF, so the split at LF leaves the CR on the heading row.
        QCOMPARE(reports::csvOf(*table, {{"Game", "name"}, {"Date", "seen"}}).split('\n').first(),
                 QByteArray("Game,Date\r"));
    }

    void pythonReadsTheSameCells() {
        auto table = sample();
        const test::ScratchDir dir;
        const QString path = dir.path() + "/out.csv";
        reports::writeCsv(*table, {}, path);
        QProcess python;
        python.start("/usr/bin/python3",
                     {"-c",
                      "import csv,sys,json; print(json.dumps(list(csv.reader(open(sys.argv[1], "
                      "newline='', encoding='utf-8')))))",
                      path});
        QVERIFY(python.waitForFinished());
        const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        // The heading row and the two live records; the line break inside the memo must not make a
        // fourth row.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].toArray().first().toString(), QString("Al") + QChar(0xe9));
        const QJsonArray zed = rows[2].toArray();
        QCOMPARE(zed[0].toString(), QString("Zed, the \"big\" one"));
        QCOMPARE(zed[4].toString(), QString("two\nlines"));
    }
};

KELVARA_TEST(CsvExportTest);
#include "csvexporttest.moc"
