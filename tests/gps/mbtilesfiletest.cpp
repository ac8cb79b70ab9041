/*
 * Checks that gps::MbtilesFile returns stored tiles by zoom, column and row, and that a file it
 * cannot use ends in a StoreError with a readable message. Good files come from test::MbtilesMaker
 * and bad ones are written byte by byte or through Qt's SQLite driver, each in a scratch folder of
 * its own test.
 */
#include "gps/mbtilesfile.h"
#include "common/mbtilesmaker.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"

#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace kelvara;

namespace {

// QVERIFY leaves just this helper when it fails, not the calling test, and needs the helper to
// return void.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An empty result means that the file opened without an error.
QString openError(const QString& path) {
    try {
        gps::MbtilesFile file(path);
    } catch (const store::StoreError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

class MbtilesFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsTilesByTheirSlippyAddress() {
        const test::ScratchDir dir;
        const QString path = dir.path() + "/area.mbtiles";
        {
            // The block destroys the maker before the same file is opened for reading.
            test::MbtilesMaker maker(path);
            maker.add(1, 0, 0, test::paintedTile(Qt::red, "1/0/0"));
            maker.add(1, 1, 0, test::paintedTile(Qt::blue, "1/1/0"));
            maker.add(2, 3, 1, "no picture at all");
        }
        const gps::MbtilesFile file(path);
        const auto north = file.tile(1, 0, 0);
        QVERIFY(north);
        QCOMPARE(QImage::fromData(*north).pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(QImage::fromData(*file.tile(1, 1, 0)).pixelColor(5, 5), QColor(Qt::blue));
        // Nothing was added at this address. Zoom 1 has columns 0 and 1, so column 2 lies outside,
        // and zoom -1 does not exist; each gives an empty result, not an exception.
        QVERIFY(!file.tile(1, 0, 1));
        QVERIFY(!file.tile(1, 2, 0));
        QVERIFY(!file.tile(-1, 0, 0));
        // The bytes are handed over undecoded, so a tile that is no picture shows itself when
        // QImage reads it.
        QVERIFY(QImage::fromData(*file.tile(2, 3, 1)).isNull());
    }

    void badFilesAreMessages_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << QByteArray("a note, not a tile file") << "is no MBTiles file.";
        QTest::newRow("empty") << QByteArray() << "is no MBTiles file.";
        // The length of 16 keeps the closing zero byte of the SQLite header. With the header
        // right, the file gets past the first check and fails later with a different message.
        QTest::newRow("damaged") << QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x7f')
                                 << "is damaged or no MBTiles file";
    }
    void badFilesAreMessages() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const test::ScratchDir dir;
        const QString path = dir.path() + "/bad.mbtiles";
        writeFile(path, bytes);
        const QString error = openError(path);
        QVERIFY2(error.startsWith("The tile file " + path + " " + message), qPrintable(error));
    }

    void otherDatabasesAndMissingFilesAreMessages() {
        const test::ScratchDir dir;
        const QString path = dir.path() + "/other.mbtiles";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(db).exec("CREATE TABLE notes (text TEXT)");
            db.close();
        }
        // Qt wants no QSqlDatabase or query of a connection alive when it is removed, which is why
        // the block above ends first.
        QSqlDatabase::removeDatabase("other");
        const QString foreign = openError(path);
        QVERIFY2(foreign.contains("is damaged or no MBTiles file"), qPrintable(foreign));
        const QString missing = openError(dir.path() + "/none.mbtiles");
        QVERIFY2(missing.contains("cannot be read"), qPrintable(missing));
    }
};

KELVARA_TEST(MbtilesFileTest);

#include "mbtilesfiletest.moc"
