/*
 * Checks the CSV made from a report's layout and rows, in its two forms. One form has a row per
 * record and a column per printed field; the other has a row per printed line, totals included,
 * with its columns taken from the headings in the page header. The tests parse a small layout,
 * give it rows and compare the exact bytes, so column order, quoting and line ends are checked
 * along with the values.
 */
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
    // The columns follow the place on the page, not the order in the XML: entrydate at x 0 comes
    // before name at x 90. Date names the one field under it, while the two fields under Game keep
    // their own names. A column is left out if no text prints it, as with lockey, and so is
    // mheading, which is a report value and not a column of the table.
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
        // The name has a comma and quotes and the memo a line break, so both must be quoted in the
        // CSV, with the inner quotes doubled.
        table->append({QString("River"), QString("Doe, \"big\""), 2, QDate(2026, 11, 2),
                       QString("two\nlines"), QString("_KEY")});
        const print::TableRows rows(*table);
        QCOMPARE(print::printedColumns(layout, rows),
                 QStringList({"id", "entrydate", "name", "qty", "details"}));
        // Records end in a carriage return and line feed, while the line break inside the memo
        // stays as it is. Dates are written year first.
        QCOMPARE(print::reportCsv(layout, rows, {}),
                 QByteArray("id,Date,name,qty,details\r\n"
                            "River,2026-11-02,\"Doe, \"\"big\"\"\",2,\"two\nlines\"\r\n"));
    }

    // Under column headings: one row per printed line, each text under its heading, group
    // footers with their totals, texts below the first line in columns of their own.
    void printedLinesUnderTheHeadings() {
        // The name stands at x 62 and its heading at 60, so a text need not start exactly at its
        // heading to fall under it. Style and weapon are one text and share one column. The second
        // line of the band has no heading, so sunmoon gets a column under its field name.
        const print::Layout layout = print::parseLayout(R"(<layout margin="36">
          <pageheader height="60"><text x="0" y="0">{mheading}</text>
            <line x="0" y="38" w="-1"/>
            <text x="0" y="43">Date</text><text x="60" y="43">{rword}</text>
            <text x="200" y="43">Style / Weapon</text>
            <text x="300" y="43" w="40" align="right">Kill</text></pageheader>
          <group column="id">
            <footer height="13"><text x="60" y="1">Total for {id}</text>
              <text x="300" y="1" w="40" align="right">{sum(kill)}</text></footer></group>
          <detail height="24"><text x="0" y="1">{entrydate}</text>
            <text x="62" y="1">{name}</text><text x="200" y="1">{style} / {weapon}</text>
            <text x="300" y="1" w="40" align="right">{kill}</text>
            <text x="62" y="12" grow="true">{sunmoon}</text></detail>
          <summary height="20"><text x="0" y="4">Grand total ({count()} hunts)</text>
            <text x="300" y="4" w="40" align="right">{sum(kill)}</text></summary>
        </layout>)",
                                                        "test.xml");
        // The Pine hunt has no date and no sunmoon, which must leave empty fields and not shift
        // the others.
        const print::ListRows rows(
            {"id", "entrydate", "name", "style", "weapon", "kill", "sunmoon"},
            {{QString("Ridge"), QDate(2026, 11, 2), QString("Oak"), QString("Stand"),
              QString("Bow"), 2, QString("Sunrise 06:40")},
             {QString("Ridge"), QDate(), QString("Pine"), QString("Blind"), QString("Rifle"), 1,
              QString()},
             {QString("Swamp"), QDate(2026, 11, 9), QString("Cedar"), QString("Stand"),
              QString("Rifle"), 0, QString()}});
        // Ridge adds up to 2 + 1 = 3 and Swamp to 0. A group's total starts with an empty field
        // because its text stands under Location, while the grand total stands under Date. The
        // title Totals is not a column heading and does not appear.
        QCOMPARE(print::reportCsv(layout, rows, {{"mheading", "Totals"}, {"rword", "Location"}}),
                 QByteArray("Date,Location,Style / Weapon,Kill,sunmoon\r\n"
                            "2026-11-02,Oak,Stand / Bow,2,Sunrise 06:40\r\n"
                            ",Pine,Blind / Rifle,1,\r\n"
                            ",Total for Ridge,,3,\r\n"
                            "2026-11-09,Cedar,Stand / Rifle,0,\r\n"
                            ",Total for Swamp,,0,\r\n"
                            "Grand total (3 hunts),,,3,\r\n"));
    }

    void labelsNameTheirColumns() {
        // The label before a field names its column and is not repeated in the values. The
        // optional second call has no label of its own, so it goes under its field name.
        const print::Layout layout =
            print::parseLayout("<layout><detail height=\"12\"><text>Location: {name}</text>"
                               "<text x=\"200\">Calls: {call}[, {call2}]</text></detail></layout>",
                               "test.xml");
        const print::ListRows rows({"name", "call", "call2"},
                                   {{QString("Oak"), QString("Grunt"), QString("Bleat")}});
        QCOMPARE(print::reportCsv(layout, rows, {}),
                 QByteArray("Location,Calls,call2\r\nOak,Grunt,Bleat\r\n"));
    }

    // A text with csv columns gives each of them a column under its own name in place of what
    // it prints, in both kinds of export, so a spreadsheet reads the numbers.
    void csvColumnsStandForTheirText_data() {
        QTest::addColumn<QString>("pageheader");
        QTest::addColumn<QByteArray>("csv");
        // Without a page header the date column takes its field's name; with one it takes the
        // heading Date. The rest of the two exports is the same.
        QTest::newRow("one row per record")
            << "" << QByteArray("entrydate,temp_f,wind_mph\r\n2026-11-02,28.0,8.0\r\n2026-11-03,,\r\n");
        QTest::newRow("under column headings")
            << R"(<pageheader height="20"><line x="0" y="8" w="-1"/>
                    <text x="0" y="10">Date</text></pageheader>)"
            << QByteArray("Date,temp_f,wind_mph\r\n2026-11-02,28.0,8.0\r\n2026-11-03,,\r\n");
    }
    void csvColumnsStandForTheirText() {
        QFETCH(QString, pageheader);
        QFETCH(QByteArray, csv);
        // The condition fails for the second hunt, so its text is not printed. The two csv columns
        // still exist there and stay empty, which gives the two commas after the date.
        const QString xml = "<layout>" + pageheader +
                            R"(<detail height="12"><text x="0" y="1">{entrydate}</text>
                   <text x="0" y="12" grow="true" when="conditions" csv="temp_f wind_mph">
                   Conditions: {conditions}</text></detail></layout>)";
        const print::Layout layout = print::parseLayout(xml.toUtf8(), "test.xml");
        // The readable conditions text must not reach the CSV. The numbers are given as strings,
        // so 28.0 keeps its decimal.
        const print::ListRows rows(
            {"entrydate", "conditions", "temp_f", "wind_mph"},
            {{QDate(2026, 11, 2), QString("28 °F, wind 8 mph"), QString("28.0"), QString("8.0")},
             {QDate(2026, 11, 3), QString(), QString(), QString()}});
        QCOMPARE(print::reportCsv(layout, rows, {}), csv);
    }
};

// The generated moc code has to follow the class it belongs to, which is defined in this source.
KELVARA_TEST(ReportCsvTest);
#include "reportcsvtest.moc"
