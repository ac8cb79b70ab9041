/*
 * Checks that a table's index counts as its own only when hunts.cdx really is the tag list of
 * hunts. Each case starts from a home that has been taken over, with its indexes built, then swaps
 * hunts.cdx for something else and asks hasOwnIndex(). The table notes is both the donor of a
 * wrong tag list and the control that must stay valid.
 */
#include "common/testregistry.h"
#include "data/database.h"
#include "homefixture.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Puts something else where hunts.cdx belongs.
void replaceTagList(const HomeFixture& home, const QString& kind) {
    const QString cdx = home.dbf("hunts.cdx");
    // The good case keeps the list that takeOver() built.
    if (kind == "own")
        return;
    // The old list goes first because copying, linking and mkfifo refuse a name that exists. For
    // "missing" no branch below applies, so the removal is the whole change.
    QVERIFY(QFile::remove(cdx));
    if (kind == "empty")
        writeFile(cdx, {});
    else if (kind == "random")
        writeFile(cdx, QByteArray::fromHex("8f00d3a1ff0012cc9e"));
    else if (kind == "other table's")
        QVERIFY(QFile::copy(home.dbf("notes.cdx"), cdx));
    else if (kind == "link")
        QVERIFY(QFile::link(home.dbf("notes.cdx"), cdx));
    else if (kind == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(cdx).constData(), 0644), 0);
    else if (kind == "damaged")
        writeFile(cdx, "kelvara-tags 1\nhunts\n");
}

} // namespace

// Start-up rebuilds the indexes when a tag list is not the table's own.
class IndexCheckTest : public QObject {
    Q_OBJECT
private slots:
    void tagListMustBeTheTablesOwn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("own");
        QTest::newRow("own") << "own" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("random bytes") << "random" << false;
        QTest::newRow("another table's tags") << "other table's" << false;
        QTest::newRow("a link to another table's") << "link" << false;
        // Opening a FIFO for reading normally waits for a writer, so a check that simply opened
        // the file could hang here.
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("damaged") << "damaged" << false;
    }
    void tagListMustBeTheTablesOwn() {
        QFETCH(QString, kind);
        QFETCH(bool, own);
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        replaceTagList(home, kind);
        const data::Database db(home.folder());
        QCOMPARE(db.hasOwnIndex("hunts"), own);
        // Copying or linking notes.cdx leaves it as it was, so a bad list for hunts must not count
        // against notes.
        QVERIFY(db.hasOwnIndex("notes"));
    }

    void missingTableHasNoIndex() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // The table file alone is removed, so an index left beside it must not be enough.
        QVERIFY(QFile::remove(home.dbf("calls.dbf")));
        QVERIFY(!data::Database(home.folder()).hasOwnIndex("calls"));
    }
};

KELVARA_TEST(IndexCheckTest);
#include "indexchecktest.moc"
