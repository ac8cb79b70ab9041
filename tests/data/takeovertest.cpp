/*
 * Removes a table from a home that was already taken over, leaves stray files of the same name
 * behind, and opens the database. The stray files have to turn up unchanged in a backup folder
 * named after the clock's time. The table itself comes either from the installation's convert
 * files or, if it is found nowhere, is created empty from its schema.
 */
#include "common/testregistry.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/schema.h"
#include "homefixture.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

const QDateTime openedAt(QDate(2026, 4, 2), QTime(17, 5, 9));
// The folder name is openedAt written out: 2 April 2026, 17:05:09 becomes 2026-04-02-170509. The
// two constants have to be changed together.
const QString backupName = "backup/2026-04-02-170509/";

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// open takes over or creates a table that dbf/ lacks without touching what dbf/ holds.
class TakeOverTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // With a running clock the name of the backup folder could not be known beforehand.
        data::Clock::set([] { return openedAt; });
    }
    void cleanup() { data::Clock::set({}); }

    void leftoversAreMovedAside_data() {
        QTest::addColumn<QStringList>("leftovers");
        QTest::newRow("memo file") << QStringList{"calls.fpt"};
        QTest::newRow("tag list") << QStringList{"calls.cdx"};
        QTest::newRow("both") << QStringList{"calls.fpt", "calls.cdx"};
    }
    void leftoversAreMovedAside() {
        QFETCH(QStringList, leftovers);
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // Written a second time so that the convert files are there for open to copy, even if
        // takeOver has used them up.
        home.writeInstallation();
        QMap<QString, QByteArray> kept;
        // calls.dbf is in none of the rows, so it is removed each time. That makes the table count
        // as missing, whatever else of it is left.
        for (const char* file : {"calls.dbf", "calls.fpt", "calls.cdx"})
            if (!leftovers.contains(file))
                QVERIFY(QFile::remove(home.dbf(file)));
        for (const QString& file : leftovers) {
            // The text names its file, for example "the hunter's calls.fpt", so that two leftovers
            // swapped in the backup would be noticed.
            writeFile(home.dbf(file), "the hunter's " + file.toUtf8());
            kept[file] = readFile(home.dbf(file));
        }
        data::Database db(home.folder());
        db.open();
        QVERIFY(db.isOpen("calls"));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QCOMPARE(readFile(home.home() + "/" + backupName + it.key()), it.value());
        // The memo file in dbf/ is now the installation's, not the leftover. A table taken over
        // gets no tag list, so calls.cdx must be gone even where one was left behind.
        QCOMPARE(readFile(home.dbf("calls.fpt")), readFile(home.convert("calls.fpt")));
        QVERIFY(!QFile::exists(home.dbf("calls.cdx")));
    }

    void tableFoundNowhereIsCreatedWithItsTags_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("notes") << "notes";
        QTest::newRow("gearlist") << "gearlist";
        QTest::newRow("hunts") << "hunts";
    }
    void tableFoundNowhereIsCreatedWithItsTags() {
        QFETCH(QString, table);
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // The whole table goes first and then a lone memo file is put back, which a newly created
        // table must not take for its own.
        store::removeTableFiles(home.dbf(table + ".dbf"));
        writeFile(home.dbf(table + ".fpt"), "a memo file left behind");
        data::Database db(home.folder());
        db.open();
        QCOMPARE(readFile(home.home() + "/" + backupName + table + ".fpt"),
                 QByteArray("a memo file left behind"));
        // Unlike a table copied from the installation, a created one has its tag list at once.
        QVERIFY(QFile::exists(home.dbf(table + ".cdx")));
        // Closed first because the Database may hold a table exclusively, and the test opens the
        // file on its own next.
        db.closeAll();
        auto created = store::Table::open(home.dbf(table + ".dbf"));
        QCOMPARE(created->recordCount(), 0);
        QCOMPARE(created->fields().size(), data::schemaOf(table).fields.size());
        QCOMPARE(created->tags().size(), data::schemaOf(table).tags.size());
    }
};

KELVARA_TEST(TakeOverTest);
#include "takeovertest.moc"
