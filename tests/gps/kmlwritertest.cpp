/*
 * Checks the KML export: rows of a table cursor go through gps::writeKml into a file, which is
 * then examined in two ways. fixedLines looks at the raw layout, lines of 254 characters ending in
 * CR LF, while readBack parses the file as XML and returns the placemarks, so escaping is judged
 * by what a reader gets. The tests share one scratch folder and one open database, set up in
 * initTestCase, and write to file names of their own. The last tests cover the coordinate text and
 * the choice of locations that feed such an export.
 */
#include "gps/kmlwriter.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "gps/kmllocations.h"
#include "store/codepage.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace kelvara;

namespace {

// Serves both as input row and as what was read back, so the two can be compared. The members are
// filled by position, so their order matters to the braced lists in the tests; gps holds
// longitude, comma, latitude.
struct Placemark {
    QString name;
    QString descr;
    QString gps;
};

// The widths limit what a test can pass in: 40 characters of name, 90 of description and 30 of
// coordinates. The values are appended in the order of the columns.
std::unique_ptr<store::Table> cursorOf(const QList<Placemark>& rows) {
    auto cursor = store::Table::memory({{"name", store::FieldType::Character, 40, 0},
                                        {"descr", store::FieldType::Character, 90, 0},
                                        {"gps", store::FieldType::Character, 30, 0}});
    for (const Placemark& row : rows)
        cursor->append({row.name, row.descr, row.gps});
    return cursor;
}

// A file that cannot be opened gives empty bytes, which readBack then reports as an XML error
// because there is no root element.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines without their CR LF; fails when a line lacks it or is not of the given width.
QStringList fixedLines(const QByteArray& bytes, int width) {
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        // The split leaves an empty piece after the final line feed, which is not a line.
        if (line.isEmpty())
            continue;
        // A fault comes back as a list with one explanatory text, so the caller's comparison of
        // the line count fails.
        if (!line.endsWith('\r'))
            return {"line without CR LF"};
        line.chop(1);
        // The width is measured after decoding, in characters; in UTF-8 an accented letter takes
        // more than one byte.
        const QString text = QString::fromUtf8(line);
        if (text.size() != width)
            return {QStringLiteral("line of width %1").arg(text.size())};
        lines.append(text.trimmed());
    }
    return lines;
}

// The placemarks a KML file holds, read back by an XML reader; empty and a failure when the
// file is not well-formed.
QList<Placemark> readBack(const QByteArray& bytes, QString* folder = nullptr) {
    QXmlStreamReader xml(bytes);
    QList<Placemark> found;
    // The names of the open elements, outermost first. Joined with slashes they tell the folder's
    // name from a placemark's name, which share the same tag.
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            // The entry is added at the start tag, so found.last() exists by the time text inside
            // the placemark arrives.
            if (xml.name() == QLatin1String("Placemark"))
                found.append(Placemark{});
        } else if (xml.isEndElement()) {
            path.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Each text token replaces the value, so an element's text is expected in one piece.
            // Blank text, such as the padding between tags, has been skipped.
            const QString where = path.join('/');
            if (where == "kml/Folder/name" && folder)
                *folder = xml.text().toString();
            else if (where.endsWith("Placemark/name"))
                found.last().name = xml.text().toString();
            else if (where.endsWith("Placemark/description"))
                found.last().descr = xml.text().toString();
            else if (where.endsWith("Point/coordinates"))
                found.last().gps = xml.text().toString();
        }
    }
    if (xml.hasError())
        qWarning() << "not well-formed:" << xml.errorString();
    // An error yields a single placemark named ERROR, so a test that expects one placemark passes
    // its count check and fails on the name.
    return xml.hasError() ? QList<Placemark>{{"ERROR", {}, {}}} : found;
}

} // namespace

class KmlWriterTest : public QObject {
    Q_OBJECT

    test::ScratchDir dir_;
    // Declared after dir_, so it is destroyed before the folder its files lie in.
    std::unique_ptr<data::Database> db_;

private slots:
    // Qt Test runs this slot once before the test slots, which may therefore dereference db_
    // without a check.
    void initTestCase() {
        const data::HomeFolder home(dir_.path());
        data::takeOverInstallation(home);
        db_ = std::make_unique<data::Database>(home);
        db_->open();
    }

    // The 21 lines are 5 of heading, 7 for each of the two placemarks and 2 closing tags.
    void twoKillsGiveTwentyOneLines() {
        auto kills = cursorOf({{"Whitetail Deer", "Kill: 10/01/2026 - Rifle", "-87.1,45.5"},
                               {"Turkey", "Kill: 10/02/2026 - Bow", "-88.000000,44.250000"}});
        // Puts the cursor on the second row. The export must still write both rows and then leave
        // the cursor where it was, which the check for Turkey shows.
        kills->goTop();
        kills->skip();
        const QString path = dir_.file("kills.kml");
        gps::writeKml(*db_, *kills, gps::kmlaction::kills, path);

        QCOMPARE(kills->text("name"), QString("Turkey"));
        // The export uses a table named textfile in the shared database; left open, it would
        // outlast the export.
        QVERIFY(!db_->isOpen("textfile"));
        const QByteArray bytes = contents(path);
        const QStringList lines = fixedLines(bytes, 254);
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                              "<kml xmlns=\"http://earth.google.com/kml/2.0\">",
                              "<Folder id=\"layer 0\">", "<name>Kills</name>", "<open>1</open>"}));
        QCOMPARE(
            lines.mid(5, 7),
            (QStringList{"<Placemark>", "<name>Whitetail Deer</name>",
                         "<description>Kill: 10/01/2026 - Rifle</description>", "<Point>",
                         "<coordinates>-87.1,45.5</coordinates>", "</Point>", "</Placemark>"}));
        // Index 19 follows the 5 heading lines and 14 placemark lines.
        QCOMPARE(lines.mid(19), (QStringList{"</Folder>", "</kml>"}));
        QString folder;
        const auto placemarks = readBack(bytes, &folder);
        QCOMPARE(folder, QString("Kills"));
        QCOMPARE(placemarks.size(), 2);
        QCOMPARE(placemarks[1].name, QString("Turkey"));
        QCOMPARE(placemarks[1].gps, QString("-88.000000,44.250000"));
    }

    // A kill with a photo shows it in its description, linked by a file: URL whose markup is
    // escaped; one that would make the line too long, or none, leaves the description as it is.
    void aPhotoShowsInTheDescription_data() {
        QTest::addColumn<QString>("picfile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a photo") << "_K0001.jpg" << true;
        QTest::newRow("markup in the name") << "a&b <c>.jpg" << true;
        QTest::newRow("none") << "" << false;
        // The name has 204 characters and fits the column of 210. With 24 characters of
        // description and 27 of description tags it comes to 255, past the 254 of a line even
        // before the image markup and the folder are added.
        QTest::newRow("too long for a line") << QString(200, 'x') + ".jpg" << false;
    }
    void aPhotoShowsInTheDescription() {
        QFETCH(QString, picfile);
        QFETCH(bool, shown);
        auto kills = store::Table::memory({{"name", store::FieldType::Character, 40, 0},
                                           {"descr", store::FieldType::Character, 90, 0},
                                           {"gps", store::FieldType::Character, 30, 0},
                                           {"picfile", store::FieldType::Character, 210, 0}});
        kills->append({"Whitetail Deer", "Kill: 10/01/2026 - Rifle", "-87.1,45.5", picfile});
        const QString path = dir_.file("photo.kml");
        gps::writeKml(*db_, *kills, gps::kmlaction::kills, path);
        // Two encodings apply in turn: the URL form turns the blank and angle brackets into
        // percent codes, then the HTML form turns the remaining ampersand into an entity. The XML
        // escaping of the file comes on top and is undone by readBack.
        const QString url =
            QUrl::fromLocalFile(dir_.path() + "/pictures/" + picfile).toString(QUrl::FullyEncoded);
        const QString expected = shown ? "Kill: 10/01/2026 - Rifle<br/><img src=\"" +
                                             url.toHtmlEscaped() + "\" width=\"400\"/>"
                                       : QString("Kill: 10/01/2026 - Rifle");
        const auto placemarks = readBack(contents(path));
        QCOMPARE(placemarks.size(), 1);
        QCOMPARE(placemarks[0].descr, expected);
    }

    void folderNameByAction_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("folder");
        QTest::newRow("locations") << 1 << "Locations";
        QTest::newRow("kills") << 2 << "Kills";
        QTest::newRow("sightings") << 3 << "Sightings";
        // Numbers on either side of the range 1 to 3 get a name too instead of an error.
        QTest::newRow("zero") << 0 << "Unknown";
        QTest::newRow("four") << 4 << "Unknown";
    }
    void folderNameByAction() {
        QFETCH(int, action);
        QFETCH(QString, folder);
        QCOMPARE(gps::kmlFolderName(action), folder);
        // Without rows the 5 heading lines and 2 closing tags remain, 7 in all, with the folder
        // name as the fourth.
        auto empty = cursorOf({});
        const QStringList lines = gps::kmlLines(*empty, action);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[3], "<name>" + folder + "</name>");
    }

    void markupCharactersAreEscaped() {
        auto rows = cursorOf({{"Rock & Roll <Ridge>", "Bait & Switch", "-87.0,45.0&"}});
        const QString path = dir_.file("escaped.kml");
        gps::writeKml(*db_, *rows, 1, path);
        const QByteArray bytes = contents(path);
        // The raw bytes are checked as well, because a CDATA section would read back as the same
        // text.
        QVERIFY(bytes.contains("<name>Rock &amp; Roll &lt;Ridge&gt;</name>"));
        const auto placemarks = readBack(bytes);
        QCOMPARE(placemarks.size(), 1);
        QCOMPARE(placemarks[0].name, QString("Rock & Roll <Ridge>"));
        QCOMPARE(placemarks[0].descr, QString("Bait & Switch"));
        QCOMPARE(placemarks[0].gps, QString("-87.0,45.0&"));
    }

    // Whatever a name or description holds, the file stays well-formed and reads back as written.
    void everyNameReadsBack_data() {
        QTest::addColumn<QStringList>("names");
        // XML does not allow the sequence ]]> as plain text, and text that already looks escaped
        // has to be escaped once more to read back unchanged.
        QTest::newRow("markup") << QStringList{"A & B",           "<Ridge>", "x > y",
                                               "Bait ]]> Switch", "]]>",     "\"Quoted\" 'ones'",
                                               "&amp; <![CDATA["};
        QByteArray bytes;
        // Starts at the blank, since control characters are changed on export and have their own
        // test. Pieces of 30 characters fit the name column of 40.
        for (int byte = 0x20; byte <= 0xFF; ++byte)
            bytes.append(char(byte));
        const QString all = store::CodePage::windows1252().decode(bytes);
        QStringList chunks;
        for (int at = 0; at < all.size(); at += 30)
            chunks.append(all.mid(at, 30));
        QTest::newRow("every Windows-1252 character") << chunks;
    }
    void everyNameReadsBack() {
        QFETCH(QStringList, names);
        QList<Placemark> rows;
        for (const QString& name : names)
            rows.append({name, name, "1.0,2.0"});
        auto cursor = cursorOf(rows);
        const QString path = dir_.file("names.kml");
        gps::writeKml(*db_, *cursor, 1, path);
        const auto placemarks = readBack(contents(path));
        QCOMPARE(placemarks.size(), names.size());
        int row = 0;
        // The expected text is taken from the cursor and not from names, so the writer is measured
        // against what the table really holds.
        for (cursor->goTop(); !cursor->eof(); cursor->skip(), ++row) {
            QCOMPARE(placemarks[row].name, cursor->text("name"));
            QCOMPARE(placemarks[row].descr, cursor->text("descr"));
        }
    }

    void controlCharactersBecomeBlanks() {
        QString controls;
        // Gives 31 characters, 1 to 31; with A and Z they make 33 and fit the name column.
        for (int c = 1; c < 0x20; ++c)
            controls.append(QChar(c));
        auto cursor = cursorOf({{"A" + controls + "Z", "line\r\nbreak", "1,1"}});
        const QString path = dir_.file("controls.kml");
        gps::writeKml(*db_, *cursor, 1, path);
        const auto placemarks = readBack(contents(path));
        QCOMPARE(placemarks.size(), 1);
        QString blanks(controls.size(), ' ');
        // Character c stands at index c - 1, so index 8 is the tab, code 9, the one control
        // character that is kept.
        blanks[8] = '\t';
        QCOMPARE(placemarks[0].name, "A" + blanks + "Z");
        QCOMPARE(placemarks[0].descr, QString("line  break"));
        // One placemark makes 5 + 7 + 2 = 14 lines; a line break let through from the description
        // would change the count or the width.
        QCOMPARE(fixedLines(contents(path), 254).size(), 14);
    }

    void accentedTextIsUtf8() {
        auto rows = cursorOf({{"Élan Ridge", "Côte", "1.0,2.0"}});
        const QString path = dir_.file("accents.kml");
        gps::writeKml(*db_, *rows, 1, path);
        // The heading declares UTF-8, so accented letters written as single bytes would not read
        // back as they were.
        const auto placemarks = readBack(contents(path));
        QCOMPARE(placemarks.size(), 1);
        QCOMPARE(placemarks[0].name, QString("Élan Ridge"));
    }

    void pathIsWrittenExactlyAsChosen() {
        const QString folder = dir_.mkdir("Maps");
        const QString path = folder + "/Fall Hunt.KML";
        auto rows = cursorOf({{"A", "B", "1.0,2.0"}});
        gps::writeKml(*db_, *rows, 1, path);
        QVERIFY(QFile::exists(path));
        // The lower-case path is a different file just where the file system tells upper and lower
        // case apart.
        QVERIFY(!QFile::exists(path.toLower()));
        // The listing also shows that no second file is left beside the export.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Fall Hunt.KML"});
    }

    void exportReplacesAnExistingFile() {
        const QString path = dir_.file("again.kml");
        gps::writeKml(*db_, *cursorOf({{"One", "", "1,1"}, {"Two", "", "2,2"}}), 1, path);
        gps::writeKml(*db_, *cursorOf({{"Three", "", "3,3"}}), 1, path);
        const auto placemarks = readBack(contents(path));
        QCOMPARE(placemarks.size(), 1);
        QCOMPARE(placemarks[0].name, QString("Three"));
        // The first export had 21 lines; 14 show that nothing of its tail remains.
        QCOMPARE(fixedLines(contents(path), 254).size(), 14);
    }

    void lineTooLongForTheColumnIsRefused() {
        const QString path = dir_.file("long.kml");
        // Each ampersand becomes 5 characters. The first name takes 200 plus 13 for its tags and
        // fits in 254, while the description in the second row needs 300. The failure thus comes
        // after a good row, and still no file may exist.
        auto rows = cursorOf({{QString(40, '&'), "", "1,1"}, {"B", QString(60, '&'), "1,1"}});
        QVERIFY_THROWS_EXCEPTION(store::StoreError, gps::writeKml(*db_, *rows, 1, path));
        QVERIFY(!QFile::exists(path));
        // The work table has to be closed on the error path too, or it would stay open in the
        // database the other tests share.
        QVERIFY(!db_->isOpen("textfile"));
    }

    void unwritableFolderIsAnError() {
        auto rows = cursorOf({{"A", "", "1,1"}});
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 gps::writeKml(*db_, *rows, 1, dir_.file("no such folder/x.kml")));
        QVERIFY(!db_->isOpen("textfile"));
    }

    void coordinatesLongitudeFirst_data() {
        QTest::addColumn<double>("wgps");
        QTest::addColumn<double>("ngps");
        QTest::addColumn<QString>("text");
        QTest::newRow("west and north") << -87.123456 << 45.5 << "-87.123456,45.500000";
        QTest::newRow("zero longitude") << 0.0 << 45.0 << "0.000000,45.000000";
        // Plain formatting would keep the sign and print -0.000000.
        QTest::newRow("negative zero") << -0.0 << 1.25 << "0.000000,1.250000";
        // The text has 24 characters, within the 30 of the gps column used here. The numbers lie
        // beyond real degrees and are still written unchanged.
        QTest::newRow("widest") << -1234.123456 << 9999.999999 << "-1234.123456,9999.999999";
    }
    void coordinatesLongitudeFirst() {
        QFETCH(double, wgps);
        QFETCH(double, ngps);
        QFETCH(QString, text);
        QCOMPARE(gps::kmlCoordinates(wgps, ngps), text);
    }

    void locationsWithCoordinatesOnly() {
        auto& locations = db_->table("locations");
        // Takes latitude before longitude, the reverse of the order in the resulting text.
        const auto add = [&](const QString& name, double ngps, double wgps) {
            locations.append();
            locations.replace("rkey", name.left(10));
            locations.replace("id", "Farm");
            locations.replace("name", name);
            locations.replace("ngps", ngps);
            locations.replace("wgps", wgps);
        };
        add("Equator crossing", 0, -87.5);
        add("North only", 45, 0);
        add("Nowhere", 0, 0);
        // 10 and -10 add up to zero; the expected rows leave this location out, as they do the one
        // at 0, 0. A single zero, as on the equator, does not exclude a row.
        add("Opposite", 10, -10);
        add("Gone", 40, -80);
        // Marks the row just appended, Gone, which is still the current record.
        locations.deleteRecord();
        add("Ridge", 45.5, -87.123456);
        // An order and a record are chosen so that the checks after the call can tell whether
        // kmlLocations put both back.
        locations.setOrder(3);
        const int recno = locations.recNo();

        auto result = gps::kmlLocations(locations);
        QCOMPARE(locations.recNo(), recno);
        QCOMPARE(locations.order(), 3);
        QStringList rows;
        for (result->goTop(); !result->eof(); result->skip())
            rows.append(result->text("descr") + "|" + result->text("name") + "|" +
                        result->text("gps"));
        QCOMPARE(rows, (QStringList{"Farm|Equator crossing|-87.500000,0.000000",
                                    "Farm|North only|0.000000,45.000000",
                                    "Farm|Ridge|-87.123456,45.500000"}));
    }
};

KELVARA_TEST(KmlWriterTest);
#include "kmlwritertest.moc"
