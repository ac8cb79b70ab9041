#include "print/reportcsv.h"
#include "common/testregistry.h"
#include "print/layoutfile.h"
#include "print/reportrows.h"
#include "store/table.h"

#include <QDate>
#include <QTest>

using namespace kelvara;

class ReportCsvTest : public QObject {
    Q_OBJECT
private slots:
    void printedColumnsUnderTheirCaptionsInPrintOrder() {
        const print::Layout layout = print::parseLayout(
            "<layout margin=\"36\">"
            "<pageheader height=\"20\"><text x=\"0\" y=\"0\">{mheading}</text>"
            "<text x=\"0\" y=\"10\">Date</text><text x=\"90\" y=\"10\">Game</text></pageheader>"
            "<group column=\"id\"><header height=\"12\"><text x=\"0\" "
            "y=\"0\">{id}</text></header></group>"
            "<detail height=\"12\"><text x=\"90\" y=\"0\">{name} ({qty})</text>"
            "<text x=\"0\" y=\"0\">{entrydate}</text></detail>"
            "<detail height=\"12\"><text x=\"0\" y=\"0\">{details} {mheading}</text></detail>"
            "</layout>",
            "test.xml");
        using store::FieldType;
        auto table = store::Table::memory({{"id", FieldType::Character, 15, 0},
                                           {"name", FieldType::Character, 30, 0},
                                           {"qty", FieldType::Numeric, 4, 0},
                                           {"entrydate", FieldType::Date, 8, 0},
                                           {"details", FieldType::Memo, 4, 0},
                                           {"lockey", FieldType::Character, 10, 0}});
        table->append({QString("River"), QString("Doe, \"big\""), 2, QDate(2026, 11, 2),
                       QString("two\nlines"), QString("_KEY")});
        const print::TableRows rows(*table);
        QCOMPARE(print::printedColumns(layout, rows),
                 QStringList({"id", "entrydate", "name", "qty", "details"}));
        QCOMPARE(print::reportCsv(layout, rows),
                 QByteArray("id,Date,name,qty,details\r\n"
                            "River,2026-11-02,\"Doe, \"\"big\"\"\",2,\"two\nlines\"\r\n"));
    }
};

KELVARA_TEST(ReportCsvTest);
#include "reportcsvtest.moc"
