#include "data/homefolder.h"
#include "common/testregistry.h"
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
    }
    void homeOption() {
        QFETCH(QStringList, args);
        QFETCH(QString, home);
        QFETCH(QStringList, left);
        QCOMPARE(data::HomeFolder::choose(args), home);
        QCOMPARE(args, left);
    }

    void searchPathReadsAccentedFolders() {
        HomeFixture home;
        QFile config(home.home() + "/config.fpw");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("PATH=dbf;Jos\xE9\r\n");
        config.close();
        const QStringList path = data::HomeFolder(home.home()).searchPath();
        QCOMPARE(path.size(), 2);
        QCOMPARE(path.at(1), home.home() + QString::fromUtf8("/Jos\u00e9"));
    }
};

KELVARA_TEST(HomeFolderTest);
#include "homefoldertest.moc"
