/*
 * Checks the boxes in which conditions are typed, and the texts that show them again. A check
 * takes typed text in the hunter's unit and gives a value in the stored unit, a message that
 * refuses it, or neither when the box is empty. Stored units are °F, mph and inHg, rounded to the
 * decimals that are kept, so much of the testing is about values surviving the trip there and
 * back. The choices for wind, sky, precipitation and pressure trend are tested last.
 */
#include "journal/conditionunits.h"
#include "common/testregistry.h"

#include <QSet>
#include <QTest>

using namespace kelvara::journal;

namespace {

// One box of the conditions, in one unit: its check and how it shows a stored value.
struct Box {
    // Takes the text as typed, in the unit of the box, and gives the value in the stored unit.
    std::function<CheckedBox<double>(const QString&)> check;
    // Takes a value in the stored unit and gives the text for the box, so it undoes check.
    std::function<QString(double)> shown;
};

// Lets a data row name its box by the unit, since functions cannot be written as readable test
// data. An unknown name gives a Box with empty functions, and calling one of those throws, so a
// new unit has to be added here first.
Box boxNamed(const QString& name) {
    static const QHash<QString, Box> boxes{
        {"°F",
         {[](const QString& t) { return checkTemperature(t, TemperatureUnit::Fahrenheit); },
          [](double v) { return temperatureBoxText(v, TemperatureUnit::Fahrenheit); }}},
        {"°C",
         {[](const QString& t) { return checkTemperature(t, TemperatureUnit::Celsius); },
          [](double v) { return temperatureBoxText(v, TemperatureUnit::Celsius); }}},
        {"mph",
         {[](const QString& t) { return checkWindSpeed(t, WindUnit::Mph); },
          [](double v) { return windBoxText(v, WindUnit::Mph); }}},
        {"km/h",
         {[](const QString& t) { return checkWindSpeed(t, WindUnit::Kmh); },
          [](double v) { return windBoxText(v, WindUnit::Kmh); }}},
        {"inHg",
         {[](const QString& t) { return checkPressure(t, PressureUnit::InHg); },
          [](double v) { return pressureBoxText(v, PressureUnit::InHg); }}},
        {"hPa",
         {[](const QString& t) { return checkPressure(t, PressureUnit::Hpa); },
          [](double v) { return pressureBoxText(v, PressureUnit::Hpa); }}},
        {"mbar",
         {[](const QString& t) { return checkPressure(t, PressureUnit::Mbar); },
          [](double v) { return pressureBoxText(v, PressureUnit::Mbar); }}},
    };
    return boxes.value(name);
}

// Every value a box takes, as typed: from lowest to highest in steps of its last decimal.
QStringList everyTypedValue(int lowest, int highest, int decimals) {
    QStringList values;
    int scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Counts in whole steps and divides each time, because adding 0.1 over and over would pile up
    // rounding errors. From -50 to 55 with one decimal, the steps run from -500 to 550 and give
    // 1051 values, both ends included.
    for (int step = lowest * scale; step <= highest * scale; ++step)
        values.append(QString::number(double(step) / scale, 'f', decimals));
    return values;
}

} // namespace

class ConditionUnitsTest : public QObject {
    Q_OBJECT
private slots:
    // The stored column is in °F, mph or inHg whatever the unit column says, and shown is what the
    // box displays when that value is loaded again.
    void typedValuesAreStoredAndShownBack_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-40 °C is -40 °F") << "°C"
                                          << "-40" << -40.0 << "-40";
        QTest::newRow("0 °C is freezing") << "°C"
                                          << "0" << 32.0 << "0";
        // 20.3 °C is 68.54 °F and is stored as 68.5. That is 20.28 °C, which shows as 20.3 again.
        QTest::newRow("20.3 °C") << "°C"
                                 << "20.3" << 68.5 << "20.3";
        // -17.8 °C is -0.04 °F, which rounds to zero. Going back, 0 °F is -17.78 °C and shows as
        // -17.8.
        QTest::newRow("-17.8 °C stores 0 °F, not -0") << "°C"
                                                      << "-17.8" << 0.0 << "-17.8";
        QTest::newRow("°F as typed") << "°F"
                                     << "68.5" << 68.5 << "68.5";
        // Temperatures drop a zero decimal, unlike the pressures further down.
        QTest::newRow("a point without tenths") << "°F"
                                                << "45." << 45.0 << "45";
        QTest::newRow("tenths without a leading digit") << "°F"
                                                        << "-.5" << -0.5 << "-0.5";
        QTest::newRow("blanks around") << "mph"
                                       << " 12.5 " << 12.5 << "12.5";
        // 30 km/h is 18.64 mph, stored as 18.6; that is 29.93 km/h, and the box shows whole km/h.
        QTest::newRow("30 km/h") << "km/h"
                                 << "30" << 18.6 << "30";
        QTest::newRow("a calm") << "km/h"
                                << "0" << 0.0 << "0";
        // hPa and mbar are the same size, so this row and the next store the same value.
        QTest::newRow("1013.2 hPa") << "hPa"
                                    << "1013.2" << 29.92 << "1013.2";
        QTest::newRow("1013.2 mbar") << "mbar"
                                     << "1013.2" << 29.92 << "1013.2";
        // Pressure is stored to three decimals: 28.053 inHg is 949.98 hPa, which rounds back to
        // 950.0.
        QTest::newRow("whole hPa shown with tenths") << "hPa"
                                                     << "950" << 28.053 << "950.0";
        QTest::newRow("29.92 inHg") << "inHg"
                                    << "29.92" << 29.92 << "29.92";
        // inHg is shown with two decimals even when the last is a zero.
        QTest::newRow("a barometer keeps its zero") << "inHg"
                                                    << "29.9" << 29.9 << "29.90";
    }
    void typedValuesAreStoredAndShownBack() {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        const CheckedBox<double> checked = boxNamed(unit).check(typed);
        // This must pass before the value is dereferenced. The message of the check is printed if
        // it fails.
        QVERIFY2(!checked.refused(), qPrintable(checked.message));
        QCOMPARE(*checked.value, stored);
        QCOMPARE(boxNamed(unit).shown(*checked.value), shown);
    }

    // The rounding to the stored decimals never moves a typed value to a neighbour.
    void everyValueABoxTakesComesBackAsTyped_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("values");
        // A tenth of a °C is 0.18 °F, wider than the stored step of 0.1, so two neighbouring
        // values cannot fall together.
        QTest::newRow("°C tenths") << "°C" << everyTypedValue(-50, 55, 1);
        QTest::newRow("°F tenths") << "°F" << everyTypedValue(-60, 130, 1);
        // Only whole km/h are taken. One is 0.62 mph, but a tenth would be 0.06 mph, finer than
        // the tenths that are stored.
        QTest::newRow("whole km/h") << "km/h" << everyTypedValue(0, 240, 0);
        QTest::newRow("mph tenths") << "mph" << everyTypedValue(0, 150, 1);
        // A tenth of a hPa is about 0.003 inHg, which the three stored decimals can still tell
        // apart.
        QTest::newRow("hPa tenths") << "hPa" << everyTypedValue(575, 1100, 1);
        // The bounds are whole numbers, so this stops at 32, although the box itself goes on to
        // 32.50.
        QTest::newRow("inHg hundredths") << "inHg" << everyTypedValue(17, 32, 2);
    }
    void everyValueABoxTakesComesBackAsTyped() {
        QFETCH(QString, unit);
        QFETCH(QStringList, values);
        const Box box = boxNamed(unit);
        for (const QString& typed : values) {
            const CheckedBox<double> checked = box.check(typed);
            QVERIFY2(checked.value, qPrintable(typed + ": " + checked.message));
            // Compared as numbers, since the box may write "45" for a typed "45.0".
            QCOMPARE(box.shown(*checked.value).toDouble(), typed.toDouble());
        }
    }

    void emptyBoxesAreNotRecorded() {
        for (const char* unit : {"°F", "°C", "mph", "km/h", "inHg", "hPa", "mbar"})
            for (const char* typed : {"", "   "}) {
                const CheckedBox<double> checked = boxNamed(unit).check(typed);
                // No value and no refusal is the third outcome, meaning not recorded. Blanks count
                // as empty.
                QVERIFY(!checked.value && !checked.refused());
            }
        QVERIFY(!checkHumidity(" ").value && !checkHumidity(" ").refused());
        // Empty gusts are accepted even beside a wind speed, so they are not taken as zero and
        // found to be below it.
        QVERIFY(!checkGusts("", WindUnit::Mph, 10).refused());
    }

    // A box refuses for one of two reasons: the text is not in a form it takes, or the number is
    // out of range. Some rows give the whole message and others only the phrase that tells the
    // reasons apart, as the check looks for the text anywhere in the message.
    void boxesRefuseWhatDoesNotFit_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The ending shared by the messages that are written out in full.
        const QString notRecorded = " or leave the box empty when it was not recorded.";
        // The second character is the letter O, not a zero. The message quotes the text as typed.
        QTest::newRow("a letter in a temperature")
            << "°F"
            << "4O"
            << "The Temperature \"4O\" is not a number the box takes. Type a number of °F with "
               "at most one digit after the point, such as -3.5," +
                   notRecorded;
        QTest::newRow("a wind of 400 mph")
            << "mph"
            << "400"
            << "A Wind Speed of 400 mph is beyond what a hunt meets. Type a Wind Speed from 0 "
               "to 150 mph," +
                   notRecorded;
        QTest::newRow("tenths of a km/h")
            << "km/h"
            << "12.5"
            << "The Wind Speed \"12.5\" is not a number the box takes. Type a whole number of "
               "km/h, such as 12," +
                   notRecorded;
        QTest::newRow("a pressure of 1200 hPa")
            << "hPa"
            << "1200"
            << "A Pressure of 1200 hPa is beyond what a hunt meets. Type a Pressure from 575 "
               "to 1100 hPa," +
                   notRecorded;
        // A wind box takes no minus sign at all, so this fails on its form and not on its range.
        QTest::newRow("a wind from the minus") << "mph"
                                               << "-5"
                                               << "is not a number";
        QTest::newRow("a decimal comma") << "°C"
                                         << "4,5"
                                         << "is not a number";
        QTest::newRow("two points") << "°C"
                                    << "4.5.1"
                                    << "is not a number";
        QTest::newRow("a minus alone") << "°C"
                                       << "-"
                                       << "is not a number";
        // Two decimals where the box allows one. Extra digits are refused, not rounded away.
        QTest::newRow("hundredths of a hPa") << "hPa"
                                             << "1013.25"
                                             << "at most one digit";
        QTest::newRow("thousandths of an inch") << "inHg"
                                                << "29.921"
                                                << "at most 2 digits";
        // A well-formed number in the wrong unit is caught by the range, and the message gives the
        // limits in the unit of the box.
        QTest::newRow("a pressure in hPa typed as inHg") << "inHg"
                                                         << "1013"
                                                         << "17.00 to 32.50";
        QTest::newRow("a pressure in inHg typed as hPa") << "mbar"
                                                         << "29.9"
                                                         << "is beyond";
        // One degree past the highest value taken, 130 °F.
        QTest::newRow("too hot in °F") << "°F"
                                       << "131"
                                       << "-60 to 130 °F";
        QTest::newRow("too hot in °C") << "°C"
                                       << "60"
                                       << "-50 to 55 °C";
        QTest::newRow("too cold") << "°F"
                                  << "-70"
                                  << "is beyond";
        QTest::newRow("a gale in km/h") << "km/h"
                                        << "300"
                                        << "0 to 240 km/h";
    }
    void boxesRefuseWhatDoesNotFit() {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const CheckedBox<double> checked = boxNamed(unit).check(typed);
        QVERIFY(!checked.value);
        QVERIFY2(checked.message.contains(message), qPrintable(checked.message));
    }

    void humidityIsAWholePercentUpTo100() {
        QCOMPARE(*checkHumidity("100").value, 100);
        QCOMPARE(*checkHumidity("0").value, 0);
        QCOMPARE(checkHumidity("120").message,
                 QString("A Humidity of 120% is beyond what the air holds. Type a percent from 0 "
                         "to 100, or leave the box empty when it was not recorded."));
        // Too large for a 32-bit integer, yet it must be reported as out of range and not as
        // something other than a number.
        QVERIFY(checkHumidity("99999999999").message.contains("is beyond"));
        // Humidity takes digits only: no decimals, no sign and no percent sign.
        for (const char* typed : {"8.5", "abc", "-5", "85%"})
            QVERIFY2(checkHumidity(typed).message.contains("is not a number"), qPrintable(typed));
    }

    void gustsAreRefusedBelowTheWindSpeed() {
        // The wind speed is passed in mph, the stored unit, while the gusts are typed in km/h. 20
        // km/h is 12.4 mph and lies below 18.6, and the message turns the wind back into 30 km/h.
        const CheckedBox<double> below = checkGusts("20", WindUnit::Kmh, 18.6);
        QVERIFY(!below.value);
        QCOMPARE(below.message,
                 QString("Gusts of 20 km/h are below the Wind Speed of 30 km/h, and a gust is the "
                         "wind at its strongest. Type gusts of at least the Wind Speed, or leave "
                         "the box empty when they were not recorded."));
        // Gusts equal to the wind are allowed. The comparison has to use the rounded 18.6, as 30
        // km/h came to be stored that way too.
        QCOMPARE(*checkGusts("30", WindUnit::Kmh, 18.6).value, 18.6);
        // Without a recorded wind speed there is no lower limit to compare with.
        QCOMPARE(*checkGusts("5", WindUnit::Mph, std::nullopt).value, 5.0);
        // The range still applies without a wind, and the message names the gusts instead of the
        // Wind Speed.
        QVERIFY(checkGusts("400", WindUnit::Mph, std::nullopt).message.contains("Gust Speed"));
    }

    void valuesArePrintedWithTheirUnits() {
        QCOMPARE(temperatureText(68.5, TemperatureUnit::Celsius), QString("20.3 °C"));
        // Rounds to zero and must not print as "-0".
        QCOMPARE(temperatureText(-0.04, TemperatureUnit::Fahrenheit), QString("0 °F"));
        QCOMPARE(windText(18.6, WindUnit::Kmh), QString("30 km/h"));
        QCOMPARE(windText(7, WindUnit::Mph), QString("7 mph"));
        QCOMPARE(pressureText(29.92, PressureUnit::InHg), QString("29.92 inHg"));
        QCOMPARE(pressureText(29.92, PressureUnit::Mbar), QString("1013.2 mbar"));
        QCOMPARE(humidityText(85), QString("85%"));
    }

    void choicesFitTheirFields() {
        QCOMPARE(windPoints().size(), 16);
        // A set drops duplicates, so an equal size proves that the 16 points all differ.
        QCOMPARE(QSet<QString>(windPoints().begin(), windPoints().end()).size(), 16);
        // The points run clockwise from north in steps of 22.5 degrees, so index 4 is 90 degrees,
        // east, and index 15 is the last before north again.
        QCOMPARE(windPoints().at(4), QString("E"));
        QCOMPARE(windPoints().at(15), QString("NNW"));
        for (const QString& point : windPoints())
            QVERIFY(point.size() <= 3);
        // Conditions that do not fit their fields are refused when written, so a choice longer
        // than its field could be picked but not saved.
        for (const QStringList* list : {&skyChoices(), &precipitationChoices()})
            for (const QString& choice : *list)
                QVERIFY2(choice.size() <= 12, qPrintable(choice));
        QCOMPARE(pressureTrendName("F"), QString("Falling"));
        // A code that is not known is shown as it stands.
        QCOMPARE(pressureTrendName("X"), QString("X"));
    }
};

KELVARA_TEST(ConditionUnitsTest);
#include "conditionunitstest.moc"
