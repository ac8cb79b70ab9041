/*
 * Runs the config.fpw merge on real files in a temporary home and compares the result byte for
 * byte. Each data row gives the hunter's file, the new version's file and the expected outcome;
 * the test writes the first two, calls convfpw() and reads the third back. A last case checks that
 * a failed merge leaves the new file in place.
 */
#include "common/testregistry.h"
#include "data/configmerge.h"
#include "data/database.h"
#include "homefixture.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

// With CR LF a padded line takes 256 bytes.
constexpr int lineWidth = 254;

// A line as the merge writes it: padded with blanks to the line width, ended by CR LF.
QByteArray padded(const QByteArray& line) {
    // leftJustified() does not cut, so a line longer than the width comes back whole and without
    // blanks.
    return line.leftJustified(lineWidth, ' ') + "\r\n";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray everyUpperByte() {
    QByteArray bytes;
    // The counter is an int because a char could not pass 0xFF and end the loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

// config.fpw is text in Windows-1252: every byte is carried as it is.
class ConfigFileTest : public QObject {
    Q_OBJECT
private slots:
    void mergeCarriesEveryByte_data() {
        QTest::addColumn<QByteArray>("hunters");
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray jose = "PATH=C:\\Users\\Jos\xE9\\Kelvara\\dbf";
        QTest::newRow("accented PATH kept")
            << jose + "\r\n"
            << QByteArray("PATH=dbf\r\nTALK=OFF\r\n") << padded(jose) + padded("TALK=OFF");
        QTest::newRow("every upper byte of the new file")
            << QByteArray("PATH=other\r\n") << "PATH=dbf\r\nX=" + everyUpperByte() + "\r\n"
            << padded("PATH=other") + padded("X=" + everyUpperByte());
        // 5 + 280 + 12 = 297 characters, past the line width, so the expected line has no padding.
        const QByteArray longPath = "PATH=" + QByteArray(280, 'a') + ";last\\folder";
        QTest::newRow("300-character PATH line stays whole")
            << longPath + "\r\n"
            << QByteArray("PATH=dbf\r\nTALK=OFF\r\n") << longPath + "\r\n" + padded("TALK=OFF");
        // The result follows the order of the new file: windunit keeps the hunter's spelling and
        // value in its place, TALK takes the new value, and TEMPUNIT, which the new file lacks,
        // goes to the end.
        QTest::newRow("the hunter's units kept")
            << QByteArray("PATH=mine\r\nwindunit = kmh\r\nTEMPUNIT=C\r\nTALK=ON\r\n")
            << QByteArray("PATH=dbf\r\nWINDUNIT=MPH\r\nTALK=OFF\r\n")
            << padded("PATH=mine") + padded("windunit = kmh") + padded("TALK=OFF") +
                   padded("TEMPUNIT=C");
        // The blanks after "a b" give way to the padding, and TALK is dropped because the new file
        // does not have it.
        QTest::newRow("bare line feeds, no final line end")
            << QByteArray("TALK=ON\nPATH=a b  \n") << QByteArray("PATH=dbf\nRESOURCE=OFF")
            << padded("PATH=a b") + padded("RESOURCE=OFF");
    }
    void mergeCarriesEveryByte() {
        QFETCH(QByteArray, hunters);
        QFETCH(QByteArray, incoming);
        QFETCH(QByteArray, merged);
        HomeFixture home;
        QDir().mkpath(home.convert());
        writeFile(home.home() + "/config.fpw", hunters);
        writeFile(home.convert("config.fpw"), incoming);
        data::Database db(home.folder());
        data::convfpw(db);
        QCOMPARE(readFile(home.home() + "/config.fpw"), merged);
        QVERIFY(!QFile::exists(home.convert("config.fpw")));
    }

    // A configuration file that cannot be read is named in the error, and the new one waits in
    // convert/ for the next start.
    void unreadableConfigurationIsNamed() {
        HomeFixture home;
        QDir().mkpath(home.convert());
        // A folder in the file's place cannot be opened as a file, even by root, whom permissions
        // would not stop.
        QDir().mkpath(home.home() + "/config.fpw");
        writeFile(home.convert("config.fpw"), "PATH=dbf\r\n");
        data::Database db(home.folder());
        try {
            data::convfpw(db);
            QFAIL("the merge did not report the unreadable file");
        } catch (const store::StoreError& error) {
            QVERIFY2(
                error.message().contains(QDir::toNativeSeparators(home.home() + "/config.fpw")),
                qPrintable(error.message()));
        }
        QVERIFY(QFile::exists(home.convert("config.fpw")));
    }
};

KELVARA_TEST(ConfigFileTest);
#include "configfiletest.moc"
