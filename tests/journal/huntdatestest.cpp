/*
 * Pins the rules that keep a hunt's start, last date, last time and length in days in step. The
 * duration test reads a length from a HuntTimes value; the others pass one to a leave function,
 * which changes it in place, and then check its fields. Where a test has a _data slot of the same
 * name, Qt Test runs that first and repeats the test for its rows.
 */
#include "journal/huntdates.h"
#include "common/testregistry.h"

#include <QTest>

using kelvara::journal::HuntTimes;

class HuntDatesTest : public QObject {
    Q_OBJECT
private slots:
    // The count includes both ends, so it is last minus start plus one: June 10 to 12 gives 2 + 1
    // = 3. June 5 gives -5 + 1 = -4, so a negative result is not clamped. A missing last date
    // gives 0, the same as the day before the start.
    void duration_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("days");
        const QDate june10(2026, 6, 10);
        QTest::newRow("same day") << june10 << june10 << 1;
        QTest::newRow("three days") << june10 << QDate(2026, 6, 12) << 3;
        QTest::newRow("no last date") << june10 << QDate() << 0;
        QTest::newRow("last date the day before") << june10 << QDate(2026, 6, 9) << 0;
        QTest::newRow("last date before that") << june10 << QDate(2026, 6, 5) << -4;
        QTest::newRow("across a year") << QDate(2026, 12, 30) << QDate(2027, 1, 2) << 4;
    }
    void duration() {
        QFETCH(QDate, start);
        QFETCH(QDate, last);
        QFETCH(int, days);
        QCOMPARE(kelvara::journal::huntDuration({start, "06:00", last, "18:00"}), days);
    }

    // Date and time move together: when the last date is empty or before the start, both take the
    // start's values. Otherwise the 19:00 already entered stays.
    void leavingTheStartDate_data() {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("lastAfter");
        QTest::addColumn<QString>("lastTimeAfter");
        const QDate june10(2026, 6, 10);
        QTest::newRow("empty last date takes the start") << QDate() << june10 << "06:15";
        QTest::newRow("earlier last date takes the start")
            << QDate(2026, 6, 1) << june10 << "06:15";
        QTest::newRow("same day stays") << june10 << june10 << "19:00";
        QTest::newRow("later last date stays")
            << QDate(2026, 6, 14) << QDate(2026, 6, 14) << "19:00";
    }
    void leavingTheStartDate() {
        QFETCH(QDate, last);
        QFETCH(QDate, lastAfter);
        QFETCH(QString, lastTimeAfter);
        HuntTimes times{QDate(2026, 6, 10), "06:15", last, "19:00"};
        kelvara::journal::leaveStartDate(times);
        QCOMPARE(times.last, lastAfter);
        QCOMPARE(times.lastTime, lastTimeAfter);
        QCOMPARE(times.start, QDate(2026, 6, 10));
    }

    // A time of blanks around the colon counts as empty. Once the first call has filled in 06:15,
    // the later change to 07:00 must not carry over.
    void leavingTheStartTimeFillsOnlyAnEmptyLastTime() {
        HuntTimes times{QDate(2026, 6, 10), "06:15", QDate(), "  :  "};
        kelvara::journal::leaveStartTime(times);
        QCOMPARE(times.lastTime, QString("06:15"));
        times.startTime = "07:00";
        kelvara::journal::leaveStartTime(times);
        QCOMPARE(times.lastTime, QString("06:15"));
    }

    // The last date is the start plus days minus one, so 999 days adds 998. Zero days is held at
    // the start date and does not go back to June 9.
    void leavingTheDuration_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("last");
        QTest::newRow("3 days") << 3 << QDate(2026, 6, 12);
        QTest::newRow("1 day") << 1 << QDate(2026, 6, 10);
        QTest::newRow("0 days: the start date") << 0 << QDate(2026, 6, 10);
        QTest::newRow("999 days") << 999 << QDate(2026, 6, 10).addDays(998);
    }
    void leavingTheDuration() {
        QFETCH(int, days);
        QFETCH(QDate, last);
        HuntTimes times{QDate(2026, 6, 10), "06:15", QDate(2026, 7, 1), "19:00"};
        kelvara::journal::leaveDuration(times, days);
        QCOMPARE(times.last, last);
        QCOMPARE(times.lastTime, QString("19:00"));
    }
};

KELVARA_TEST(HuntDatesTest);
#include "huntdatestest.moc"
