/*
 * Saves a map tile source into a settings file and reads it back, checking both the values and the
 * bytes of the file. The main test starts from a file with a note, other sections and an old tile
 * address, then saves twice, so that replacing lines is tried as well as adding them.
 */
#include "data/maptiles.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/settings.h"

#include <QFile>
#include <QTest>

using namespace kelvara;

class MapTilesTest : public QObject {
    Q_OBJECT
private slots:
    void noneUntilSet() {
        const test::ScratchDir dir;
        // The folder is new and holds no settings file; the answer has to be a MapTiles with its
        // default values.
        QCOMPARE(data::mapTiles(data::Settings(dir.path())), data::MapTiles());
    }

    // Texts with the characters an INI file gives meaning to read back as they were written,
    // and the hunter's other settings stay line for line.
    void aSavedSourceReadsBackAndKeepsTheRest() {
        const test::ScratchDir dir;
        const data::Settings settings(dir.path());
        const QByteArray before = "; my own note\n[support]\nweb=https://mine.example/\n\n"
                                  "[map]\ntileurl=old\nzoom=4\n\n[hunters]\npassword=12\n";
        {
            // The inner block closes the file, so its text is on disk before the settings are
            // read.
            QFile file(settings.file());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        data::MapTiles tiles;
        tiles.kind = data::MapTiles::Kind::Url;
        tiles.url = "https://tiles.example/{z}/{x}/{y}.png?key=a,b;c";
        // Quotes, a comma, a semicolon, an equals sign and a single backslash, each of which could
        // end or change a value that is written as it stands.
        tiles.attribution = QString::fromUtf8("© Kartverk \"Nord\", CC-BY; tiles\\data = free");
        tiles.file = "/maps/Åsen #2.mbtiles";
        data::saveMapTiles(settings, tiles);
        QCOMPARE(data::mapTiles(settings), tiles);
        QCOMPARE(settings.value("support/web"), QString("https://mine.example/"));
        QCOMPARE(settings.value("map/zoom"), QString("4"));
        QCOMPARE(settings.value("hunters/password"), QString("12"));

        // Only the kind changes. The address and the attribution are saved again and have to read
        // back although a file is now the source.
        tiles.kind = data::MapTiles::Kind::File;
        data::saveMapTiles(settings, tiles);
        QCOMPARE(data::mapTiles(settings), tiles);
        QFile file(settings.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        // The old tileurl line is gone from its place above zoom, and the new lines follow zoom at
        // the end of the section.
        QVERIFY(after.startsWith("; my own note\n[support]\nweb=https://mine.example/\n\n[map]\n"
                                 "zoom=4\ntiles=\"file\"\n"));
        // The blank line before the next section stays where it was, after the new lines.
        QVERIFY(after.endsWith("\n\n[hunters]\npassword=12\n"));
        // Neither the old address nor the one from the first save may remain beside the current
        // one.
        QCOMPARE(after.count("tileurl="), 1);
    }
};

KELVARA_TEST(MapTilesTest);
#include "maptilestest.moc"
