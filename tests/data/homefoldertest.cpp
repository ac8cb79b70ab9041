/*
 * Checks how the home is picked from the command line and how PATH in config.fpw becomes a list of
 * folders below that home. The choice of home is tested on plain argument lists, without touching
 * the disk. The search path tests write a config.fpw into a scratch home and compare searchPath()
 * with the folders it names.
 */
#include "data/homefolder.h"
#include "common/testregistry.h"
#include "data/configfile.h"
#include "homefixture.h"

#include <QFile>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

// Which folder is the home, and where its bare table names are looked up.
class HomeFolderTest : public QObject {
    Q_OBJECT
private slots:
    void homeOption_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("folder and argument")
            << QStringList{"--home", "/hunting", "maint"} << "/hunting" << QStringList{"maint"};
        QTest::newRow("empty folder") << QStringList{"--home", ""} << "" << QStringList{};
        QTest::newRow("no folder") << QStringList{"maint", "--home"} << "" << QStringList{"maint"};
        QTest::newRow("blank folder") << QStringList{"--home", " "} << "" << QStringList{};
        // An option after --home is not swallowed as the folder: the home stays empty and
        // --version stays in the arguments.
        QTest::newRow("an option for the folder")
            << QStringList{"--home", "--version"} << "" << QStringList{"--version"};
    }
    void homeOption() {
        QFETCH(QStringList, args);
        QFETCH(QString, home);
        QFETCH(QStringList, left);
        // choose() takes what it has used out of args, so the list is compared after the call.
        QCOMPARE(data::HomeFolder::choose(args), home);
        QCOMPARE(args, left);
    }

    void searchPathReadsAccentedFolders() {
        HomeFixture home;
        QFile config(home.home() + "/config.fpw");
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The byte E9 is é in the Western single-byte code pages but is not valid UTF-8 here, so
        // reading the file as UTF-8 would lose the letter.
        config.write("PATH=dbf;Jos\xE9\r\n");
        config.close();
        const QStringList path = data::HomeFolder(home.home()).searchPath();
        QCOMPARE(path.size(), 2);
        QCOMPARE(path.at(1), home.home() + QString::fromUtf8("/Jos\u00e9"));
    }

    // The search path is kept between look-ups, and follows config.fpw when the program writes it
    // anew (same size or not), when it is removed and when it comes back.
    void searchPathFollowsRewrites() {
        HomeFixture home;
        // One object serves the whole test, so a path kept from an earlier look-up would show up
        // as a wrong answer later.
        const data::HomeFolder folder(home.home());
        const QString config = folder.configFile();
        const auto path = [&](const QString& second) {
            return QStringList{folder.dataDir(), home.home() + "/" + second};
        };
        data::writeConfigLines(config, {"PATH=dbf;aaa"}, 0);
        QCOMPARE(folder.searchPath(), path("aaa"));
        QCOMPARE(folder.searchPath(), path("aaa"));
        // Same length as the line before, so the file's size alone cannot reveal this rewrite.
        data::writeConfigLines(config, {"PATH=dbf;bbb"}, 0);
        QCOMPARE(folder.searchPath(), path("bbb"));
        data::writeConfigLines(config, {"PATH=dbf;longer"}, 0);
        QCOMPARE(folder.searchPath(), path("longer"));
        QVERIFY(QFile::remove(config));
        // Without config.fpw the data folder is still searched.
        QCOMPARE(folder.searchPath(), QStringList{folder.dataDir()});
        data::writeConfigLines(config, {"PATH=dbf;again"}, 0);
        QCOMPARE(folder.searchPath(), path("again"));
    }
};

KELVARA_TEST(HomeFolderTest);
#include "homefoldertest.moc"
