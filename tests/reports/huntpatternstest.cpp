/*
 * Checks the pattern charts, the best conditions drawn from them and the solunar grid against
 * figures worked out by hand. PatternHome builds a small journal in which results (kills and
 * sightings) give the animals and hunts afield give the hours; patternsOf sorts both into the bins
 * of each chart. Tests that need conditions attach them to the keys PatternHome keeps, and must do
 * so before they ask for the patterns. The solunar tests work without PatternHome: one makes its
 * hunts around a computed period, the other compares the periods themselves.
 */
#include "reports/huntpatterns.h"
#include "common/testregistry.h"
#include "journal/conditionstable.h"
#include "journal/sky/solunar.h"
#include "journal/unitssetting.h"
#include "journalhome.h"
#include "reports/bestconditions.h"
#include "reports/patterncounts.h"
#include "reports/patternsolunar.h"
#include "reports/patternsource.h"

#include <QTest>
#include <algorithm>
#include <limits>

using namespace kelvara;
using reports::PatternChart;
using reports::PatternFilter;
using reports::PatternResult;

namespace {

// Three locations (two in the group "North Farm"), two kinds of game, and hunts whose hours
// afield and results are counted by hand in the tests below.
class PatternHome {
public:
    // Altogether this gives 4 results with 2 + 3 + 3 + 1 = 9 animals, and 7 hunts afield with 5 ×
    // 2.5 + 1.5 + 2 = 16 hours. The expected figures of several tests rest on these sums, so a
    // change here means working them out again.
    PatternHome() {
        ridge = home.location;
        creek = home.addReference("locations", "South Ridge", "Creek Blind");
        oak = home.addReference("locations", "North Farm", "Oak Stand");
        turkey = home.addReference("animals", "", "Turkey");
        // Five equal hunts of 2.5 hours, just the number a best figure needs behind it.
        for (int i = 0; i < 5; ++i)
            dawnHunts.append(
                afield(5, ridge, QDate(2026, 10, 3), "06:00", QDate(2026, 10, 3), "08:30"));
        dawnKill = result(3, ridge, home.animal, 2, QDate(2026, 10, 3), "06:15");
        lateSighting = result(4, ridge, home.animal, 3, QDate(2026, 10, 3), "08:10");
        result(4, creek, turkey, 3, QDate(2026, 11, 2), "17:00");
        afield(2, creek, QDate(2026, 11, 2), "16:30", QDate(2026, 11, 2), "18:00");
        // Two hours across midnight and the end of a month, to be split between hours, days and
        // months.
        afield(5, oak, QDate(2026, 10, 31), "23:00", QDate(2026, 11, 1), "01:00");
        // A kill without a time: it counts in its day and month but in no hour.
        result(3, oak, home.animal, 1, QDate(2026, 10, 31), "");
        // Counted nowhere: a planned hunt, a deleted one, one that ends before it starts.
        afield(1, ridge, QDate(2026, 10, 5), "06:00", QDate(2026, 10, 5), "09:00");
        home.deleteHunt(afield(5, ridge, QDate(2026, 10, 6), "06:00", QDate(2026, 10, 6), "09:00"));
        afield(5, ridge, QDate(2026, 10, 7), "09:00", QDate(2026, 10, 7), "06:00");
    }

    PatternResult patterns(const PatternFilter& filter = {}) {
        return reports::patternsOf(home.db(), filter);
    }

    test::JournalHome home;
    QString ridge, creek, oak, turkey;
    // The keys of the five dawn hunts, and below those of two results, so that tests can give them
    // conditions.
    QStringList dawnHunts;
    QString dawnKill, lateSighting;

    // Adds a kill (status 3) or a sighting (4). It has a moment but no end, so it brings animals
    // and no hours. Public because one test adds a sighting of its own.
    QString result(int status, const QString& lockey, const QString& animalkey, int qty,
                   const QDate& date, const QString& time) {
        test::NewHunt hunt;
        hunt.status = status;
        hunt.lockey = lockey;
        hunt.animalkey = animalkey;
        hunt.qty = qty;
        hunt.entrydate = date;
        hunt.entrytime = time;
        return home.addHunt(hunt);
    }

private:
    // Adds a hunt with a start and an end. Statuses 2 and 5 count as afield in the tests below;
    // status 1, a planned hunt, does not.
    QString afield(int status, const QString& lockey, const QDate& start, const QString& at,
                   const QDate& end, const QString& until) {
        test::NewHunt hunt;
        hunt.status = status;
        hunt.lockey = lockey;
        hunt.entrydate = start;
        hunt.entrytime = at;
        hunt.lastdate = end;
        hunt.lasttime = until;
        return home.addHunt(hunt);
    }
};

// Written in braces as animals, hours, hunts: {3, 2.5, 5} is three animals in two and a half hours
// of five hunts.
struct BinFigures {
    double animals, hours;
    int afieldHunts;
};

// Looks the bin up by its label, so the order of the bins does not matter here. A label that is
// not in the chart fails the test rather than passing as empty.
void compareBin(const PatternResult& result, PatternChart chart, const QString& label,
                BinFigures want) {
    for (const reports::PatternBin& bin : result.series(chart).bins)
        if (bin.label == label) {
            QCOMPARE(bin.animals, want.animals);
            QCOMPARE(bin.hours, want.hours);
            QCOMPARE(bin.afieldHunts, want.afieldHunts);
            // Leaves before the QFAIL below, which is reached only when no label matched.
            return;
        }
    QFAIL(qPrintable("no bin " + label));
}

// The figure is passed as a pointer to member, so one function can add up animals or hours over a
// chart.
double sumOf(const PatternResult& result, PatternChart chart, double reports::PatternBin::*field) {
    double sum = 0;
    for (const reports::PatternBin& bin : result.series(chart).bins)
        sum += bin.*field;
    return sum;
}

// The same bins, figures and totals in every chart.
void compareResults(const PatternResult& got, const PatternResult& want) {
    for (int chart = 0; chart < reports::patternChartCount; ++chart) {
        const QList<reports::PatternBin>& bins = got.charts[chart].bins;
        const QList<reports::PatternBin>& wanted = want.charts[chart].bins;
        // Checked before the loop, which uses one index for both lists.
        QCOMPARE(bins.size(), wanted.size());
        for (int i = 0; i < bins.size(); ++i) {
            QCOMPARE(bins[i].label, wanted[i].label);
            QCOMPARE(bins[i].animals, wanted[i].animals);
            QCOMPARE(bins[i].records, wanted[i].records);
            QCOMPARE(bins[i].hours, wanted[i].hours);
            QCOMPARE(bins[i].afieldHunts, wanted[i].afieldHunts);
        }
    }
    QCOMPARE(got.records, want.records);
    QCOMPARE(got.hours, want.hours);
    QCOMPARE(got.afieldHunts, want.afieldHunts);
}

} // namespace

class HuntPatternsTest : public QObject {
    Q_OBJECT
private slots:
    void binsAnimalsAndHoursAfieldByTheMoment() {
        PatternHome home;
        const PatternResult all = home.patterns();
        QCOMPARE(all.records, 4);
        QCOMPARE(all.animals, 9.0);
        QCOMPARE(all.afieldHunts, 7);
        QCOMPARE(all.hours, 16.0);

        // Each of the five hunts from 06:00 to 08:30 gives a full hour to 06 and 07 and half an
        // hour to 08, hence 5, 5 and 2.5 hours. A hunt counts once in each hour it touches, so the
        // hunts of the bins add up to more than 7.
        compareBin(all, PatternChart::Hour, "06", {2, 5, 5});
        compareBin(all, PatternChart::Hour, "07", {0, 5, 5});
        compareBin(all, PatternChart::Hour, "08", {3, 2.5, 5});
        compareBin(all, PatternChart::Hour, "16", {0, 0.5, 1});
        // The sighting at exactly 17:00 belongs to the hour that begins then.
        compareBin(all, PatternChart::Hour, "17", {3, 1, 1});
        compareBin(all, PatternChart::Hour, "23", {0, 1, 1});
        compareBin(all, PatternChart::Hour, "00", {0, 1, 1});
        // The kill without a time is in no hour.
        QCOMPARE(sumOf(all, PatternChart::Hour, &reports::PatternBin::animals), 8.0);
        // A hunt across midnight at the end of October is in both months and both days.
        compareBin(all, PatternChart::Month, "Oct", {6, 13.5, 6});
        // November has the hour after midnight and the 1.5 hours at the creek. October keeps 12.5
        // + 1 = 13.5.
        compareBin(all, PatternChart::Month, "Nov", {3, 2.5, 2});
        compareBin(all, PatternChart::Weekday, "Mon", {3, 1.5, 1});
        // October 3 and 31 are both Saturdays: 2 + 3 + 1 animals, with the kill that has no time
        // among them.
        compareBin(all, PatternChart::Weekday, "Sat", {6, 13.5, 6});
        compareBin(all, PatternChart::Weekday, "Sun", {0, 1, 1});
        // From October 3 to November 2 the moon is in its last quarter.
        compareBin(all, PatternChart::Moon, "Last Quarter", {9, 16, 7});
    }

    // The first column picks the case in the switch of the test; the others are the expected
    // figures, in the order records, animals, hunts, hours.
    void filtersPickTheResultsAndTheHoursAfield_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("records");
        QTest::addColumn<double>("animals");
        QTest::addColumn<int>("afieldHunts");
        QTest::addColumn<double>("hours");
        QTest::newRow("location") << 0 << 1 << 3.0 << 1 << 1.5;
        // The ridge and the oak stand: 12.5 + 2 hours, and the creek's sighting left out.
        QTest::newRow("location group") << 1 << 3 << 6.0 << 6 << 14.5;
        // Hours afield are not tied to one kind of game, so this filter narrows the results and
        // leaves all 16 hours.
        QTest::newRow("game leaves the hours") << 2 << 3 << 6.0 << 7 << 16.0;
        QTest::newRow("kills only") << 3 << 2 << 3.0 << 7 << 16.0;
        // From October 31 to the end of November: the oak kill and the creek sighting, 1 + 3
        // animals, with 2 + 1.5 hours. The first day of the range is included.
        QTest::newRow("date range") << 4 << 2 << 4.0 << 2 << 3.5;
        // A key that matches nothing must give nothing, not fall back to the whole journal.
        QTest::newRow("unknown location") << 5 << 0 << 0.0 << 0 << 0.0;
        // Unlike the game, the weapon also limits the hunts afield, so the hours drop to 0 as
        // well.
        QTest::newRow("unknown weapon") << 6 << 0 << 0.0 << 0 << 0.0;
    }
    void filtersPickTheResultsAndTheHoursAfield() {
        QFETCH(int, which);
        PatternHome home;
        PatternFilter filter;
        switch (which) {
        case 0:
            filter.lockey = home.creek;
            break;
        case 1:
            filter.locationGroup = "North Farm";
            break;
        case 2:
            filter.animalkey = home.home.animal;
            break;
        case 3:
            filter.records = reports::PatternRecords::Kills;
            break;
        case 4:
            filter.from = QDate(2026, 10, 31), filter.to = QDate(2026, 11, 30);
            break;
        case 5:
            filter.lockey = "NOSUCHKEY";
            break;
        case 6:
            filter.weaponkey = "NOSUCHKEY";
            break;
        }
        const PatternResult result = home.patterns(filter);
        // QTEST compares with the column of that name in the current data row.
        QTEST(result.records, "records");
        QTEST(result.animals, "animals");
        QTEST(result.afieldHunts, "afieldHunts");
        QTEST(result.hours, "hours");
    }

    void bestConditionsNeedFiveHuntsBehindAFigure() {
        PatternHome home;
        const PatternResult all = home.patterns();
        // Hour 17 has the highest rate (3 an hour) but one hunt behind it.
        QCOMPARE(all.best.size(), 2);
        // One figure for the hour and one for the moon; no conditions are written here, so the
        // wind has none to offer.
        QCOMPARE(all.best[0].chart, PatternChart::Hour);
        QCOMPARE(all.best[0].label, QString("08"));
        // Three animals in 2.5 hours. Hour 06 has only 2 in 5, a rate of 0.4.
        QCOMPARE(all.best[0].rate, 1.2);
        QCOMPARE(all.best[0].afieldHunts, 5);
        QCOMPARE(all.best[1].chart, PatternChart::Moon);
        QCOMPARE(all.best[1].label, QString("Last Quarter"));
        // All nine animals over all sixteen hours, since every hunt falls in the same moon phase.
        QCOMPARE(all.best[1].rate, 9.0 / 16);
        QCOMPARE(all.best[1].afieldHunts, 7);
        QVERIFY(reports::bestConditionsLine(all).contains("08:00–08:59 (1.20 an hour, 5 hunts)"));
    }

    // Without a figure the line says why: few hunts, no results of the choice, or results only
    // where few hunts are behind them (a sighting at noon of a full moon, when no hunt was afield).
    void bestConditionsSayWhyThereAreNone_data() {
        QTest::addColumn<bool>("atCreek");
        QTest::addColumn<bool>("gameOfItsOwn");
        QTest::addColumn<QDateTime>("seenAt");
        QTest::addColumn<QString>("line");
        QTest::newRow("one hunt afield")
            << true << false << QDateTime()
            << "Best conditions: none — too few hunts afield to say (1 of them; a figure needs 5 "
               "hunts behind it).";
        // The new game has no results, yet the 7 hunts are still counted, because a game filter
        // does not touch the hours.
        QTest::newRow("game never recorded")
            << false << true << QDateTime()
            << "Best conditions: none — no kills or sightings recorded in this choice (7 hunts "
               "afield).";
        QTest::newRow("seen where few hunts are")
            << false << true << QDateTime(QDate(2026, 10, 26), QTime(12, 0))
            << "Best conditions: none — every wind direction, hour and moon phase with kills or "
               "sightings has fewer than 5 hunts afield behind it.";
    }
    void bestConditionsSayWhyThereAreNone() {
        QFETCH(bool, atCreek);
        QFETCH(bool, gameOfItsOwn);
        QFETCH(QDateTime, seenAt);
        PatternHome home;
        PatternFilter filter;
        if (atCreek)
            filter.lockey = home.creek;
        // Set before the sighting below is added, which uses the same key.
        if (gameOfItsOwn)
            filter.animalkey = home.home.addReference("animals", "", "Elk");
        // The first two rows pass a null time and add no sighting.
        if (seenAt.isValid())
            home.result(4, home.ridge, filter.animalkey, 1, seenAt.date(),
                        seenAt.time().toString("hh:mm"));
        const PatternResult result = home.patterns(filter);
        QVERIFY(result.best.isEmpty());
        QTEST(reports::bestConditionsLine(result), "line");
    }

    void conditionsBinResultsAndHoursUnderTheirOwnRecord() {
        PatternHome home;
        journal::Conditions frosty;
        frosty.windfrom = "N";
        frosty.temp = 35;
        frosty.ptrend = "F";
        frosty.sky = "Clear";
        // Three of the five dawn hunts get the north wind, 3 × 2.5 = 7.5 hours. One of the others
        // gets only a sky and one gets nothing.
        for (int i = 0; i < 3; ++i)
            journal::writeConditions(home.home.db(), home.dawnHunts[i], frosty);
        journal::writeConditions(home.home.db(), home.dawnKill, frosty);
        // No pressure trend is set, so this sighting's three animals belong under "Not recorded"
        // in that chart.
        journal::Conditions hot;
        hot.windfrom = "NNW";
        hot.temp = 95;
        hot.sky = "Drizzle";
        journal::Conditions cloudy;
        cloudy.sky = "part cloudy"; // a usual sky written in another case
        journal::writeConditions(home.home.db(), home.dawnHunts[4], cloudy);
        journal::writeConditions(home.home.db(), home.lateSighting, hot);

        const PatternResult all = home.patterns();
        // The two animals come from the kill's own record and the hours from those of the hunts;
        // neither takes its conditions from the other.
        compareBin(all, PatternChart::Wind, "N", {2, 7.5, 3});
        // Animals without hours: the sighting has this wind, but no hunt afield does.
        compareBin(all, PatternChart::Wind, "NNW", {3, 0, 0});
        // What is left after the two winds: 9 - 2 - 3 = 4 animals, 16 - 7.5 = 8.5 hours and 7 - 3
        // = 4 hunts. The hunt with only a sky is among them, because each field is judged
        // separately.
        compareBin(all, PatternChart::Wind, "Not recorded", {4, 8.5, 4});
        // The cloudy hunt does have a sky, so here its 2.5 hours are gone from the 8.5.
        compareBin(all, PatternChart::Sky, "Not recorded", {4, 6, 3});
        compareBin(all, PatternChart::Temperature, "30–39 °F", {2, 7.5, 3});
        compareBin(all, PatternChart::Temperature, "90 °F and above", {3, 0, 0});
        compareBin(all, PatternChart::Pressure, "Falling", {2, 7.5, 3});
        // The 4 animals without conditions and the 3 of the sighting without a trend.
        compareBin(all, PatternChart::Pressure, "Not recorded", {7, 8.5, 4});
        compareBin(all, PatternChart::Sky, "Clear", {2, 7.5, 3});
        compareBin(all, PatternChart::Sky, "Drizzle", {3, 0, 0});
        // The stored "part cloudy" falls into the usual bin and takes that bin's spelling, instead
        // of making a second one.
        compareBin(all, PatternChart::Sky, "Part cloudy", {0, 2.5, 1});
        QVERIFY(all.series(PatternChart::Wind).bins.last().notRecorded);
        // Three hunts behind the north wind are too few for a best figure.
        for (const reports::BestFigure& figure : all.best)
            QVERIFY(figure.chart != PatternChart::Wind);

        // Read in parts of a record each, on threads of their own, and joined, the journal
        // counts as read whole: keys, days afield and the skies' order carry over the parts.
        data::Database& db = home.home.db();
        // A filter on a location is compared as well, since it works only if the location keys
        // still match after the parts are joined.
        PatternFilter creek;
        creek.lockey = home.creek;
        for (const PatternFilter& filter : {PatternFilter(), creek})
            compareResults(reports::patternsOf(reports::readPatternSource(db, nullptr, 1), filter),
                           reports::patternsOf(reports::readPatternSource(db, nullptr), filter));
    }

    // In Celsius the bands are five degrees, each holding the stored values that read as its
    // degrees to the tenth: 31.9 °F reads -0.1 °C, 40.9 °F reads 4.9 °C.
    void temperatureBandsAreInTheUnitTheHunterReads() {
        PatternHome home;
        // Written before the patterns are read, because the unit decides both the limits and the
        // labels of the bands.
        journal::writeConditionUnits(home.home.db().home(),
                                     {journal::TemperatureUnit::Celsius, journal::WindUnit::Kmh,
                                      journal::PressureUnit::Hpa});
        // Values on both sides of a limit. 13.9 °F is -10.06 °C and reads -10.1, so it falls below
        // the band that 14 °F, exactly -10, begins. In the same way 40.9 °F stays in "0 to 4" and
        // 41 °F, exactly 5, starts the next. 86 °F is exactly 30.
        const std::pair<QString, double> readings[] = {
            {home.dawnHunts[0], 13.9}, {home.dawnHunts[1], 14},   {home.dawnHunts[2], 31.9},
            {home.dawnHunts[3], 32},   {home.dawnHunts[4], 40.9}, {home.dawnKill, 41},
            {home.lateSighting, 86}};
        for (const auto& [huntkey, fahrenheit] : readings) {
            journal::Conditions conditions;
            conditions.temp = fahrenheit;
            journal::writeConditions(home.home.db(), huntkey, conditions);
        }
        const PatternResult all = home.patterns();
        QStringList labels;
        for (const reports::PatternBin& bin : all.series(PatternChart::Temperature).bins)
            labels.append(bin.label);
        // Bands with no hunts are listed too, so the chart keeps its full scale whatever was
        // recorded.
        QCOMPARE(labels, QStringList({"Below -10 °C", "-10 to -6 °C", "-5 to -1 °C", "0 to 4 °C",
                                      "5 to 9 °C", "10 to 14 °C", "15 to 19 °C", "20 to 24 °C",
                                      "25 to 29 °C", "30 °C and above", "Not recorded"}));
        compareBin(all, PatternChart::Temperature, "Below -10 °C", {0, 2.5, 1});
        compareBin(all, PatternChart::Temperature, "-10 to -6 °C", {0, 2.5, 1});
        compareBin(all, PatternChart::Temperature, "-5 to -1 °C", {0, 2.5, 1});
        // The hunts at 32 °F and 40.9 °F, 2.5 hours each.
        compareBin(all, PatternChart::Temperature, "0 to 4 °C", {0, 5, 2});
        compareBin(all, PatternChart::Temperature, "5 to 9 °C", {2, 0, 0});
        compareBin(all, PatternChart::Temperature, "30 °C and above", {3, 0, 0});
    }

    void solunarPeriodsTakeTheMomentAndSplitTheHours() {
        test::JournalHome home;
        const QDate day(2026, 10, 3);
        // Starts empty, with an invalid start, so that the check after the loop can tell whether a
        // period was found.
        journal::SolunarPeriod major{};
        // Takes a major period that lies within the day and starts no earlier than 01:00, so that
        // a hunt beginning half an hour before it is still on the same date. If several fit, the
        // last one is used.
        for (const auto& period : journal::SolunarDay(45, -93, day).periods())
            if (period.kind == journal::SolunarKind::Major && period.start.date() == day &&
                period.start.time().hour() > 0 && period.end.date() == day)
                major = period;
        QVERIFY(major.start.isValid());
        test::NewHunt hunt;
        hunt.ngps = 45;
        hunt.wgps = -93;
        hunt.status = 3;
        hunt.entrydate = day;
        // The text drops the seconds, so the stored time can be up to a minute before the moment
        // meant.
        hunt.entrytime = major.start.addSecs(30 * 60).toString("HH:mm");
        home.addHunt(hunt);
        // Half an hour before the period to half an hour into it.
        hunt.status = 5;
        hunt.entrytime = major.start.addSecs(-30 * 60).toString("HH:mm");
        hunt.lastdate = day;
        hunt.lasttime = major.start.addSecs(30 * 60).toString("HH:mm");
        home.addHunt(hunt);
        // Without a fix the results and hours stay out of the chart.
        hunt.ngps = hunt.wgps = 0;
        // The same hour again with both coordinates 0, which stands for no fix. Were it counted,
        // the hours below would add up to 2.
        home.addHunt(hunt);

        const PatternResult result = reports::patternsOf(home.db(), {});
        const auto& bins = result.series(PatternChart::Solunar).bins;
        QCOMPARE(bins[0].animals, 1.0);
        QCOMPARE(bins[0].afieldHunts, 1);
        // Both ends of the hunt lose the same seconds, so it lasts exactly an hour but may begin
        // up to a minute early. The share inside the period can therefore fall short of half an
        // hour by less than a minute.
        QVERIFY2(qAbs(bins[0].hours - 0.5) < 1.0 / 60, qPrintable(QString::number(bins[0].hours)));
        // However the hour is divided between the bins, nothing is lost or counted twice.
        QCOMPARE(bins[0].hours + bins[1].hours + bins[2].hours, 1.0);
    }

    // The periods are computed at the fix's grid point: over a lunar month, each edge stays
    // within a minute and a half of the fix's own at the latitudes most hunted, north and south,
    // east and west; in the far north, where the moon skims the horizon on some days, its rise
    // and set move by up to a quarter of an hour.
    void solunarGridPointsMoveThePeriodsLittle() {
        // mostSeconds is the largest shift of an edge that the test accepts at that place.
        struct Place {
            double latitude, longitude;
            qint64 mostSeconds;
        };
        const Place places[] = {{45.137, -93.374, 90},
                                {32.2, -110.9, 90},
                                {-41.29, 174.78, 90},
                                {47.06, 8.3, 90},
                                {61.88, -149.62, 20 * 60}};
        for (const Place& place : places) {
            // The largest shift over the 30 days from October 1, about one round of the moon's
            // phases.
            qint64 worst = 0;
            for (int offset = 0; offset < 30; ++offset) {
                const QDate day = QDate(2026, 10, 1).addDays(offset);
                const auto exact = journal::SolunarDay(place.latitude, place.longitude, day);
                const auto grid =
                    journal::SolunarDay(reports::solunarGridPoint(place.latitude),
                                        reports::solunarGridPoint(place.longitude), day);
                for (const journal::SolunarPeriod& period : exact.periods()) {
                    // Begins at the largest number, so a period whose kind is missing at the grid
                    // point keeps it and fails the limit.
                    qint64 nearest = std::numeric_limits<qint64>::max();
                    // Periods are paired by kind and nearness, not by their place in the list. The
                    // distance of a pair is the larger of its two edge shifts: starts 40 s apart
                    // and ends 70 s apart count as 70.
                    for (const journal::SolunarPeriod& other : grid.periods())
                        if (other.kind == period.kind)
                            nearest =
                                std::min(nearest, std::max(qAbs(other.start.secsTo(period.start)),
                                                           qAbs(other.end.secsTo(period.end))));
                    worst = std::max(worst, nearest);
                }
            }
            QVERIFY2(worst <= place.mostSeconds,
                     qPrintable(QStringLiteral("%1: %2 s").arg(place.latitude).arg(worst)));
        }
        // Each is the nearest quarter of a degree: -93.374 moves by 0.124 and 45.137 by 0.113. The
        // negative value shows that the sign does not turn the rounding the wrong way.
        QCOMPARE(reports::solunarGridPoint(-93.374), -93.25);
        QCOMPARE(reports::solunarGridPoint(45.137), 45.25);
    }
};

KELVARA_TEST(HuntPatternsTest);
#include "huntpatternstest.moc"
