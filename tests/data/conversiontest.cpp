/*
 * Runs whole conversions in a temporary home and checks which tables are rebuilt, what the
 * listener hears and what happens to damaged or older tables; the config.fpw merge and the first
 * installation are covered too. The usual path is to build a live installation, put a new hunts
 * table in convert/, open the database and run the conversion with a RecordedConversion, then look
 * at the files and records. closeAll() comes before a test opens or compares files that the
 * database may hold.
 */
#include "data/conversion.h"
#include "common/testregistry.h"
#include "data/configmerge.h"
#include "data/database.h"
#include "data/schema.h"
#include "homefixture.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QFile>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

// Keeps what the conversion reports, as the conversion window shows it.
class RecordedConversion : public data::ConversionListener {
public:
    // Filled in the order of the reports, so finishedCounts can be indexed by row only while the
    // tables finish in row order.
    QList<int> started, finished, finishedCounts;
    // -1 means that huntsStarted() has not been called, which differs from a conversion of 0
    // hunts.
    int huntsMax = -1, huntsLast = 0;
    void tableStarted(int row) override { started.append(row); }
    void carried(int, int) override {}
    void tableFinished(int row, int count) override {
        finished.append(row);
        finishedCounts.append(count);
    }
    void huntsStarted(int max) override { huntsMax = max; }
    void huntsProgress(int count) override { huntsLast = count; }
    void huntsFinished() override {}
};

int rowOf(const QString& table) {
    for (int i = 0; i < data::conversionRows().size(); ++i)
        if (data::conversionRows()[i].table == table)
            return i;
    // The tests use the result as an index, so the table asked for must be among the conversion
    // rows.
    return -1;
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

// A new version's hunts table in convert/, alone.
void placeNewHunts(const HomeFixture& home) {
    QDir().mkpath(home.convert());
    store::Table::create(home.convert("hunts.dbf"), data::schemaOf("hunts").fields);
}

} // namespace

class ConversionTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheWaitingTableIsRebuilt() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(10, 2);
        placeNewHunts(home);
        data::Database db(home.folder());
        db.open();
        QVERIFY(data::conversionPending(db));
        data::Conversion conversion(db);
        const QList<int> before = conversion.recordCounts();
        // The count beforehand takes in the two deleted hunts; only the 8 others are carried.
        QCOMPARE(before[rowOf("hunts")], 10);
        RecordedConversion seen;
        conversion.run(seen);
        // Every row is reported as started, even though only hunts has a table waiting.
        QCOMPARE(seen.started.size(), data::conversionRows().size());
        QCOMPARE(seen.finishedCounts[rowOf("hunts")], 8);
        QCOMPARE(seen.huntsMax, 8);
        QCOMPARE(seen.huntsLast, 8);
        // Tables with nothing waiting report the count they had before.
        for (int row = 0; row < before.size(); ++row)
            if (row != rowOf("hunts"))
                QCOMPARE(seen.finishedCounts[row], before[row]);
        QVERIFY(!QFile::exists(home.convert("hunts.dbf")));
        QVERIFY(!QFile::exists(home.convert("hunts.fpt")));
        // The old index of the rebuilt table is gone, while that of styles, which was not
        // converted, stays.
        QVERIFY(!QFile::exists(home.dbf("hunts.cdx")));
        QVERIFY(!QFile::exists(home.dbf("newfile1.dbf")));
        QVERIFY(QFile::exists(home.dbf("styles.cdx")));
        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        QCOMPARE(hunts->recordCount(), 8);
        hunts->goTop();
        // Hunts are numbered from 0 and the first two were deleted, so the first one left is
        // number 2.
        QCOMPARE(hunts->text("details"), QString("Hunt number 2"));
        QVERIFY(!data::conversionPending(db));
    }

    // A damaged live table is neither converted nor rebuilt: its files stay byte for byte, its
    // tag list among them, and the error names it.
    void damagedTableIsLeftAsItIs() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(3);
        QByteArray bytes = readFile(home.dbf("hunts.dbf"));
        // Bytes 8 and 9 of a DBF header hold its length, low byte first: 0x28 and 0x03 give
        // 0x0328, or 808. The casts keep bytes above 0x7F from turning negative.
        const int headerLength = std::uint8_t(bytes[8]) | std::uint8_t(bytes[9]) << 8;
        // The first byte after the header is the first record's deletion mark, which is a blank or
        // an asterisk in a sound table.
        bytes[headerLength] = 'X';
        writeFile(home.dbf("hunts.dbf"), bytes);
        store::Table::open(home.dbf("hunts.dbf")); // an open does not repair it either
        // Read before the two attempts below, so that a rebuilt or removed index would show.
        const QByteArray tags = readFile(home.dbf("hunts.cdx"));
        QVERIFY(!tags.isEmpty());
        data::Database db(home.folder());
        try {
            data::AppVars vars;
            // The first attempt rebuilds the indexes; the second, further down, converts.
            db.ndxfilesAll(true, vars);
            QFAIL("a damaged table was rebuilt");
        } catch (const store::StoreError& e) {
            QVERIFY2(e.message().contains(home.dbf("hunts.dbf")), qPrintable(e.message()));
        }
        placeNewHunts(home);
        db.open();
        RecordedConversion seen;
        // Opening the database does not throw on the damaged table; the conversion does.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, data::Conversion(db).run(seen));
        db.closeAll();
        QCOMPARE(readFile(home.dbf("hunts.dbf")), bytes);
        QCOMPARE(readFile(home.dbf("hunts.cdx")), tags);
    }

    // An old hunts layout that ends before qty: the carried records get qty 1, and a qty of 0
    // becomes 1 while 5 stays 5.
    void qtyComesOutAsOne() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        store::FieldList oldFields = data::schemaOf("hunts").fields.mid(0, 16);
        // The installed table goes first, with its companion files, so that nothing of it remains
        // beside the older layout.
        store::removeTableFiles(home.dbf("hunts.dbf"));
        {
            auto old = store::Table::create(home.dbf("hunts.dbf"), oldFields);
            old->append();
            old->replace("huntkey", "_OLD000001");
        }
        placeNewHunts(home);
        data::Database db(home.folder());
        db.open();
        RecordedConversion seen;
        data::Conversion(db).run(seen);
        db.closeAll();
        {
            auto hunts = store::Table::open(home.dbf("hunts.dbf"));
            hunts->goTop();
            QCOMPARE(hunts->text("huntkey"), QString("_OLD000001"));
            QCOMPARE(hunts->number("qty"), 1.0);
            hunts->append();
            hunts->replace("qty", 5);
            hunts->append();
            hunts->replace("qty", 0);
        }
        // A second round over the table just converted, now with qty present; the first record
        // goes through both and keeps its 1.
        placeNewHunts(home);
        db.open();
        data::Conversion(db).run(seen);
        db.closeAll();
        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        QList<double> qty;
        for (hunts->goTop(); !hunts->eof(); hunts->skip())
            qty.append(hunts->number("qty"));
        QCOMPARE(qty, (QList<double>{1, 5, 1}));
    }

    void configMerge_data() {
        QTest::addColumn<QByteArray>("hunters");
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<QStringList>("merged");
        // The hunter's PATH takes the place of the new one, and TALK is dropped because the new
        // file lacks it.
        QTest::newRow("hunter's PATH kept") << QByteArray("TALK=OFF\r\nPATH=d:\\hunting\\dbf\r\n")
                                            << QByteArray("PATH=dbf\r\nRESOURCE=OFF\r\n")
                                            << QStringList{"PATH=d:\\hunting\\dbf", "RESOURCE=OFF"};
        QTest::newRow("no PATH in the hunter's file")
            << QByteArray("TALK=OFF\r\n") << QByteArray("PATH=dbf\r\nRESOURCE=OFF\r\n")
            << QStringList{"PATH=dbf", "RESOURCE=OFF"};
        // A PATH that the new file lacks is added at the end, found in lower case and kept as the
        // hunter spelt it.
        QTest::newRow("no PATH in the new file")
            << QByteArray("path = old\r\n") << QByteArray("RESOURCE=OFF\r\n")
            << QStringList{"RESOURCE=OFF", "path = old"};
    }
    void configMerge() {
        QFETCH(QByteArray, hunters);
        QFETCH(QByteArray, incoming);
        QFETCH(QStringList, merged);
        HomeFixture home;
        QDir().mkpath(home.convert());
        writeFile(home.home() + "/config.fpw", hunters);
        writeFile(home.convert("config.fpw"), incoming);
        data::Database db(home.folder());
        data::convfpw(db);
        QVERIFY(!QFile::exists(home.convert("config.fpw")));
        QStringList lines;
        // Trimming removes the CR and the padding, so these rows check content and order;
        // ConfigFileTest checks the exact bytes.
        for (const QByteArray& line : readFile(home.home() + "/config.fpw").split('\n'))
            if (!line.trimmed().isEmpty())
                lines.append(QString::fromUtf8(line).trimmed());
        QCOMPARE(lines, merged);
    }

    // With nothing to merge, the lines are not padded either: the bytes have to be equal.
    void configWithoutHuntersFileIsCopiedUnchanged() {
        HomeFixture home;
        QDir().mkpath(home.convert());
        const QByteArray incoming("PATH=dbf\r\nTALK=OFF\r\n");
        writeFile(home.convert("config.fpw"), incoming);
        data::Database db(home.folder());
        data::convfpw(db);
        QCOMPARE(readFile(home.home() + "/config.fpw"), incoming);
    }

    void firstInstallationEndsWithEveryTableIndexed() {
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        QStringList left = HomeFixture::files(home.convert());
        // The tables have all left convert/; only the configuration file is still there.
        QCOMPARE(left, QStringList{"config.fpw"});
        auto calls = store::Table::open(home.dbf("calls.dbf"));
        // seek() needs an active order, so finding NOCALL shows that the index of calls was built.
        calls->setOrder(1);
        QVERIFY(calls->seek("NOCALL"));
        QCOMPARE(calls->text("name"), QString("NO CALL"));
        QCOMPARE(calls->text("id"), QString("NOCALL"));
    }
};

KELVARA_TEST(ConversionTest);
#include "conversiontest.moc"
