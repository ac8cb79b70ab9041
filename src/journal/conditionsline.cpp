/*
 * Turns Conditions into text in two ways. conditionsLine() joins the recorded parts into a
 * sentence-like line in the chosen units, while conditionsValues() gives one value per name in
 * conditionsColumnNames(), in stored units. For the line, parts may come back empty and are
 * dropped just before joining; for the columns, blanks stay so that positions keep matching the
 * names.
 */
#include "journal/conditionsline.h"

namespace kelvara::journal {

namespace {

QString windPart(const Conditions& c, WindUnit unit) {
    QStringList words;
    if (!c.windfrom.isEmpty())
        words << c.windfrom;
    if (c.windspeed)
        words << windText(*c.windspeed, unit);
    if (c.gusts) {
        // Gusts with neither direction nor speed stand alone, as "gusts 15 mph" without the word
        // "wind".
        if (words.isEmpty())
            return QStringLiteral("gusts ") + windText(*c.gusts, unit);
        // After a speed the unit has already been given, as in "wind NNW 8 mph gusting 15"; after
        // a direction alone the gusts carry it.
        words << QStringLiteral("gusting")
              << (c.windspeed ? windBoxText(*c.gusts, unit) : windText(*c.gusts, unit));
    }
    if (words.isEmpty())
        return {};
    return QStringLiteral("wind ") + words.join(QLatin1Char(' '));
}

QString pressurePart(const Conditions& c, PressureUnit unit) {
    const QString trend = c.ptrend.isEmpty() ? QString() : pressureTrendName(c.ptrend).toLower();
    // A trend without a reading needs a noun, "barometer falling"; with a reading it just follows
    // the value.
    if (!c.pressure)
        return trend.isEmpty() ? QString() : QStringLiteral("barometer ") + trend;
    const QString value = pressureText(*c.pressure, unit);
    return trend.isEmpty() ? value : value + QLatin1Char(' ') + trend;
}

// Line breaks and runs of blanks become single spaces, so a note of several lines stays on one.
QString oneLine(const QString& text) {
    return text.simplified();
}

// Fixed notation with a set number of decimals: 28 with one decimal is "28.0". No value gives an
// empty string, not 0.
QString number(const std::optional<double>& value, int decimals) {
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

QString conditionsLine(const Conditions& c, const ConditionUnits& units) {
    QStringList parts;
    if (c.temp)
        parts << temperatureText(*c.temp, units.temperature);
    parts << windPart(c, units.wind) << pressurePart(c, units.pressure) << c.sky.trimmed()
          << c.precip.trimmed();
    if (c.humidity)
        parts << QStringLiteral("humidity ") + humidityText(*c.humidity);
    if (!c.scent.trimmed().isEmpty())
        parts << QStringLiteral("scent: ") + oneLine(c.scent);
    if (!c.notes.trimmed().isEmpty())
        parts << QStringLiteral("notes: ") + oneLine(c.notes);
    // A null and an empty QString compare equal, so this drops both kinds and leaves no doubled
    // comma.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QStringList conditionsValues(const Conditions& c) {
    QStringList values;
    for (qsizetype i = 0; i < conditionsColumnNames().size(); ++i)
        values.append(conditionsValue(c, int(i)));
    return values;
}

// The case numbers are positions in conditionsColumnNames(), so the two must change together. The
// last column, 10, falls to default, as would an index out of range.
QString conditionsValue(const Conditions& c, int index) {
    switch (index) {
    case 0:
        return number(c.temp, storedTemperatureDecimals);
    case 1:
        return c.windfrom;
    case 2:
        return number(c.windspeed, storedWindDecimals);
    case 3:
        return number(c.gusts, storedWindDecimals);
    case 4:
        return number(c.pressure, storedPressureDecimals);
    case 5:
        return c.ptrend;
    case 6:
        return c.sky;
    case 7:
        return c.precip;
    case 8:
        return c.humidity ? QString::number(*c.humidity) : QString();
    case 9:
        return c.scent;
    default:
        return c.notes;
    }
}

const QStringList& conditionsColumnNames() {
    static const QStringList names{"temp_f",     "windfrom", "wind_mph", "gusts_mph",
                                   "press_inhg", "ptrend",   "sky",      "precip",
                                   "humid_pct",  "scent",    "condnotes"};
    return names;
}

} // namespace kelvara::journal
