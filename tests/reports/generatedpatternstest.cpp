/*
 * Checks the pattern charts on a generated journal of 3,000 hunts. initTestCase makes the journal
 * once and opens it in db_, and most of the tests then read that one database. Each comparison
 * runs two counts over the same DBF files, patternsOf in the program and a Python script that
 * answers in JSON, and compareCharts holds them against each other bin by bin. Other tests check
 * that the generated conditions show in the rates and that a seed repeats its journal. Qt Test
 * runs the slots in the order they are declared, which the last one depends on because it changes
 * the shared files.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "journalgenerator.h"
#include "reports/huntpatterns.h"
#include "reports/patternbins.h"
#include "store/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <memory>

using namespace kelvara;
using reports::PatternBin;
using reports::PatternChart;
using reports::PatternFilter;
using reports::PatternResult;

namespace {

constexpr int generatedHunts = 3000;

// The counts of count_patterns.py, which reads the tables with dbfread.
QJsonObject countedByDbfread(const QString& dbf, const QString& animalkey = {}) {
    QProcess reader;
    QStringList arguments{QStringLiteral(KELVARA_SOURCE_DIR "/tests/reports/count_patterns.py"),
                          dbf};
    // Without a key the script gets the folder alone and counts every game, as an empty animalkey
    // in PatternFilter does.
    if (!animalkey.isEmpty())
        arguments.append(animalkey);
    reader.start("/usr/bin/python3", arguments);
    // A script that cannot start, runs past 60 seconds or exits with an error gives an empty
    // object, so callers check for that before they compare figures.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("count_patterns.py failed: %s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The allowed difference grows with the expected value: for 16 hours it is about 0.00016, and for
// 0 it is 0.000001.
bool nearly(double value, double want) {
    return std::abs(value - want) <= 1e-6 + 1e-5 * std::abs(want);
}

// One bin against the reader's [animals, records, hours, hunts afield].
bool sameBin(const PatternBin& bin, const QJsonArray& counted) {
    // Counts must agree exactly. Hours are sums of fractions added up by two programs, so they
    // alone get a tolerance.
    return bin.animals == counted[0].toDouble() && bin.records == counted[1].toInt() &&
           nearly(bin.hours, counted[2].toDouble()) && bin.afieldHunts == counted[3].toInt();
}

QString describe(const PatternResult& result, PatternChart chart, const PatternBin& bin,
                 const QJsonArray& counted) {
    return QStringLiteral("%1, bin %2: animals %3 records %4 hours %5 hunts %6; dbfread "
                          "counts %7")
        .arg(result.series(chart).title)
        .arg(bin.label)
        .arg(bin.animals)
        .arg(bin.records)
        .arg(bin.hours)
        .arg(bin.afieldHunts)
        .arg(QString::fromUtf8(QJsonDocument(counted).toJson(QJsonDocument::Compact)));
}

// Every bin of the charts the reader counts, in order; the sky chart by its label.
void compareCharts(const PatternResult& result, const QJsonObject& counted) {
    // A failed check in here returns from this helper, not from the test that called it, so the
    // tests call it as their last step.
    const QJsonObject charts = counted["charts"].toObject();
    const std::pair<PatternChart, const char*> ordered[] = {
        {PatternChart::Hour, "Hour"},
        {PatternChart::Month, "Month"},
        {PatternChart::Weekday, "Weekday"},
        {PatternChart::Wind, "Wind"},
        {PatternChart::Temperature, "Temperature"},
        {PatternChart::Pressure, "Pressure"}};
    for (const auto& [chart, name] : ordered) {
        const QList<PatternBin>& bins = result.series(chart).bins;
        const QJsonArray want = charts[name].toArray();
        // Equal sizes are settled first, so that the index below is in range for both lists.
        QCOMPARE(bins.size(), want.size());
        for (int i = 0; i < bins.size(); ++i)
            QVERIFY2(sameBin(bins[i], want[i].toArray()),
                     qPrintable(describe(result, chart, bins[i], want[i].toArray())));
    }
    // Each sky is taken out of this copy as its bin is compared; what remains at the end was
    // counted by the reader but has no bin.
    QJsonObject skies = charts["Sky"].toObject();
    for (const PatternBin& bin : result.series(PatternChart::Sky).bins) {
        // The reader's skies are keyed in lower case. A bin it does not know is expected to be all
        // zeros, so an empty bar passes and one with figures fails.
        const QJsonArray want = skies.take(bin.label.toLower()).toArray(QJsonArray{0, 0, 0.0, 0});
        QVERIFY2(sameBin(bin, want), qPrintable(describe(result, PatternChart::Sky, bin, want)));
    }
    QVERIFY2(skies.isEmpty(), qPrintable("skies in no bin: " + skies.keys().join(", ")));
    const QJsonArray totals = counted["totals"].toArray();
    QCOMPARE(result.animals, totals[0].toDouble());
    QCOMPARE(result.records, totals[1].toInt());
    QVERIFY(nearly(result.hours, totals[2].toDouble()));
    QCOMPARE(result.afieldHunts, totals[3].toInt());
}

const PatternBin& binOf(const PatternResult& result, PatternChart chart, const QString& label) {
    for (const PatternBin& bin : result.series(chart).bins)
        if (bin.label == label)
            return bin;
    // Static, so that the reference returned for an unknown label stays valid after the call.
    static const PatternBin none;
    return none;
}

// A bin with no rate reads as 0. On the larger side of a comparison that makes the test fail; on
// the smaller side any positive rate passes.
double rateOf(const PatternResult& result, PatternChart chart, const QString& label) {
    return binOf(result, chart, label).rate().value_or(0);
}

// Animals for each hunt afield rather than for each hour, with 0 where no hunt is behind the bin.
double perHunt(const PatternBin& bin) {
    return bin.afieldHunts > 0 ? bin.animals / bin.afieldHunts : 0;
}

// The game of the journal's first kill or sighting.
QString firstResultGame(data::Database& db) {
    // Walks the table in its current order and leaves it on the record found. Without a kill or
    // sighting the result is empty, which initTestCase refuses.
    store::Table& hunts = db.table("hunts");
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (const int status = int(hunts.number("status")); status == 3 || status == 4)
            return hunts.text("animalkey");
    return {};
}

// Every value of every live record but its keys, which the clock makes, so that two journals
// made apart compare.
QList<QVariantList> recordsWithoutKeys(const QString& dbf) {
    // Opened by path, apart from any Database. The lists compare by position, so two journals
    // match only if their records come in the same order.
    const auto table = store::Table::open(dbf);
    QList<QVariantList> records;
    for (table->goTop(); !table->eof(); table->skip()) {
        QVariantList values;
        for (int f = 0; f < int(table->fields().size()); ++f)
            if (!table->fields()[f].name.contains("key"))
                values.append(table->value(f));
        records.append(values);
    }
    return records;
}

} // namespace

// The hunt patterns of a journal made by the bench's generator, counted again by a reader that
// shares no code with the program, and the patterns the generator puts in its conditions.
class GeneratedPatternsTest : public QObject {
    Q_OBJECT
private slots:
    // The journal must be on disk before the database opens it, and game_ is read from it here
    // because the "one game" row needs a key that has results.
    void initTestCase() {
        home_ = scratch_.file("home");
        bench::generateJournal(home_, generatedHunts);
        db_ = std::make_unique<data::Database>(data::HomeFolder(home_));
        db_->open();
        game_ = firstResultGame(*db_);
        QVERIFY(!game_.isEmpty());
    }

    void countsAgreeWithAnIndependentReader_data() {
        QTest::addColumn<bool>("oneGame");
        QTest::newRow("every game") << false;
        QTest::newRow("one game") << true;
    }
    void countsAgreeWithAnIndependentReader() {
        QFETCH(bool, oneGame);
        PatternFilter filter;
        // The same key goes to the script and to patternsOf, so both counts cover the same
        // records.
        if (oneGame)
            filter.animalkey = game_;
        const QJsonObject counted = countedByDbfread(dbf(), filter.animalkey);
        QVERIFY(!counted.isEmpty());
        const PatternResult result = reports::patternsOf(*db_, filter);
        // Two empty counts would agree as well, so there must be something to compare.
        QVERIFY(result.records > 0);
        compareCharts(result, counted);
    }

    void chartsShowThePatternsOfTheGeneratedConditions() {
        const PatternResult all = reports::patternsOf(*db_, {});
        // Game moves at dawn and dusk, in the fall and in a north to northwest wind.
        QVERIFY(rateOf(all, PatternChart::Hour, "06") > 3 * rateOf(all, PatternChart::Hour, "12"));
        QVERIFY(rateOf(all, PatternChart::Hour, "17") > 3 * rateOf(all, PatternChart::Hour, "12"));
        QVERIFY(rateOf(all, PatternChart::Month, "Nov") >
                2 * rateOf(all, PatternChart::Month, "Jul"));
        QVERIFY(rateOf(all, PatternChart::Wind, "N") > 2 * rateOf(all, PatternChart::Wind, "S"));
        QVERIFY(rateOf(all, PatternChart::Wind, "NW") > 2 * rateOf(all, PatternChart::Wind, "SE"));
        // Every sky the generator writes, as the hunt forms offer them, has its own bar.
        QStringList skies;
        for (const PatternBin& bin : all.series(PatternChart::Sky).bins)
            skies.append(bin.label);
        // The order of the bars counts too: the usual skies as listed, then the bar for hunts
        // without a sky.
        QCOMPARE(skies, reports::usualSkies() << "Not recorded");
        // Pressure is judged on sightings alone and for each hunt, where the rates above are for
        // each hour.
        PatternFilter sightings;
        sightings.records = reports::PatternRecords::Sightings;
        const PatternResult seen = reports::patternsOf(*db_, sightings);
        QVERIFY(perHunt(binOf(seen, PatternChart::Pressure, "Falling")) >
                1.5 * perHunt(binOf(seen, PatternChart::Pressure, "Rising")));

        // The script's own summary of the stored values, read without the program. A missing value
        // reads as 0, so the share of records with conditions, checked below, also shows that the
        // reader answered.
        const QJsonObject values = countedByDbfread(dbf())["values"].toObject();
        QCOMPARE(values["gustsBelowWind"].toInt(), 0);
        QCOMPARE(values["pressureOutside"].toInt(), 0);
        QCOMPARE(values["humidityOutside"].toInt(), 0);
        // Entries 0, 3 and 6 must rise and entry 10 must lie below entry 8, so the temperatures
        // follow a year and are not merely random.
        const QJsonArray temps = values["monthMeanTemp"].toArray();
        QVERIFY(temps[0].toDouble() < temps[3].toDouble());
        QVERIFY(temps[3].toDouble() < temps[6].toDouble());
        QVERIFY(temps[10].toDouble() < temps[8].toDouble());
        // Most records have conditions, some none.
        QVERIFY(values["withConditions"].toDouble() > 0.7);
        QVERIFY(values["withConditions"].toDouble() < 0.95);
    }

    void theSameSeedMakesTheSameJournal() {
        const QString first = scratch_.file("first"), again = scratch_.file("again"),
                      other = scratch_.file("other");
        // The first two journals use the default seed and the third uses 7. That one must differ,
        // or equal journals would prove nothing about the seed.
        bench::generateJournal(first, 300);
        bench::generateJournal(again, 300);
        bench::generateJournal(other, 300, 7);
        for (const char* table : {"/dbf/hunts.dbf", "/dbf/conditions.dbf"}) {
            QCOMPARE(recordsWithoutKeys(again + table), recordsWithoutKeys(first + table));
            QVERIFY(recordsWithoutKeys(other + table) != recordsWithoutKeys(first + table));
        }
    }

    // Runs last: it deletes records from the shared journal.
    void deletedHuntsAndConditionsCountNowhere() {
        // The tables must be closed before deleteEvery opens them exclusively, and the database is
        // opened again afterwards to read the changed files.
        db_->closeAll();
        deleteEvery(dbf() + "/hunts.dbf", 7);
        deleteEvery(dbf() + "/conditions.dbf", 5);
        db_->open();
        const QJsonObject counted = countedByDbfread(dbf());
        QVERIFY(!counted.isEmpty());
        compareCharts(reports::patternsOf(*db_, {}), counted);
    }

private:
    QString dbf() const { return home_ + "/dbf"; }

    // Record numbers start at 1, so an nth of 7 in a table of 20 deletes records 7 and 14. The
    // numbers are collected first and deleted in one call. nth must be above 0, or the loop would
    // not end.
    static void deleteEvery(const QString& path, int nth) {
        const auto table = store::Table::open(path, store::OpenMode::Exclusive);
        QList<int> recnos;
        for (int recno = nth; recno <= table->recordCount(); recno += nth)
            recnos.append(recno);
        table->deleteRecords(recnos);
        // The script reads the files themselves, so the deletions have to be on disk before it
        // starts.
        table->flush();
    }

    // Declared before db_ and so destroyed after it: the database goes before the folder its files
    // are in.
    test::ScratchDir scratch_;
    QString home_;
    QString game_;
    std::unique_ptr<data::Database> db_;
};

KELVARA_TEST(GeneratedPatternsTest);

#include "generatedpatternstest.moc"
