/*
 * Checks the two written forms of a hunt's conditions. The line for people joins what was recorded
 * with commas, in the units the hunter chose, while the spreadsheet values stay in the stored
 * units with one column for each field. In both, a field that was not recorded is told apart from
 * a zero.
 */
#include "journal/conditionsline.h"
#include "common/testregistry.h"

#include <QTest>

using namespace kelvara;
using journal::Conditions;
using journal::ConditionUnits;

Q_DECLARE_METATYPE(journal::Conditions)
Q_DECLARE_METATYPE(journal::ConditionUnits)

namespace {

// Every field is set, in the stored units of °F, mph and inHg. The line break in the notes is
// there because the two forms treat it differently.
Conditions full() {
    Conditions c;
    c.temp = 28;
    c.windfrom = "NNW";
    c.windspeed = 8;
    c.gusts = 15;
    c.pressure = 30.1;
    c.ptrend = "F";
    c.sky = "Overcast";
    c.precip = "Snow";
    c.humidity = 80;
    c.scent = "doe estrus";
    c.notes = "frost on\nthe stand";
    return c;
}

} // namespace

class ConditionsLineTest : public QObject {
    Q_OBJECT
private slots:
    void lineHoldsWhatWasRecordedInTheHuntersUnits_data() {
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<ConditionUnits>("units");
        QTest::addColumn<QString>("line");
        // Default units are the stored ones, so values are shown without conversion.
        const ConditionUnits stored;
        const ConditionUnits metric{journal::TemperatureUnit::Celsius, journal::WindUnit::Kmh,
                                    journal::PressureUnit::Hpa};
        QTest::newRow("everything") << full() << stored
                                    << "28 °F, wind NNW 8 mph gusting 15, 30.10 inHg falling, "
                                       "Overcast, Snow, humidity 80%, scent: doe estrus, "
                                       "notes: frost on the stand";
        // 28 °F is -2.22 °C and shows as -2.2. Winds are rounded to whole km/h, 8 mph being 12.9
        // and so 13, and 30.1 inHg becomes 1019.3 hPa.
        QTest::newRow("metric") << full() << metric
                                << "-2.2 °C, wind NNW 13 km/h gusting 24, 1019.3 hPa falling, "
                                   "Overcast, Snow, humidity 80%, scent: doe estrus, "
                                   "notes: frost on the stand";
        QTest::newRow("nothing") << Conditions{} << stored << "";
        // Without a wind, gusts stand as an item of their own, and a trend without a pressure is
        // worded as the barometer's.
        Conditions gustsOnly;
        gustsOnly.gusts = 20;
        gustsOnly.ptrend = "R";
        QTest::newRow("gusts and a trend alone")
            << gustsOnly << stored << "gusts 20 mph, barometer rising";
        Conditions zero;
        zero.temp = 0;
        // A direction without a speed is still shown.
        zero.windfrom = "E";
        QTest::newRow("zero is a reading") << zero << stored << "0 °F, wind E";
    }
    void lineHoldsWhatWasRecordedInTheHuntersUnits() {
        QFETCH(Conditions, conditions);
        QFETCH(ConditionUnits, units);
        QFETCH(QString, line);
        QCOMPARE(journal::conditionsLine(conditions, units), line);
    }

    void spreadsheetValuesAreStoredUnitsAndBlankWhenNotRecorded() {
        QCOMPARE(journal::conditionsColumnNames().size(), 11);
        // Temperature and winds carry one decimal and pressure three. The trend stays a letter and
        // the notes keep their line break, which the line turns into a blank.
        QCOMPARE(journal::conditionsValues(full()),
                 QStringList({"28.0", "NNW", "8.0", "15.0", "30.100", "F", "Overcast", "Snow",
                              "80", "doe estrus", "frost on\nthe stand"}));
        Conditions some;
        some.humidity = 0;
        // Blank values hold their places, so the humidity stays in the ninth column.
        QCOMPARE(journal::conditionsValues(some),
                 QStringList({"", "", "", "", "", "", "", "", "0", "", ""}));
    }
};

KELVARA_TEST(ConditionsLineTest);
#include "conditionslinetest.moc"
