/*
 * Converts conditions between the units of the boxes and the stored ones, and checks what is
 * typed. Typed text is trimmed, matched against a pattern, compared with the limits of its own
 * unit and only then converted and rounded for storage. Display goes the other way: convert, round
 * to the box's decimals, format, add the suffix. Decimals and limits come from the rangeOf
 * overloads, so the checks, the messages and the display agree on them.
 */
#include "journal/conditionunits.h"

#include <QRegularExpression>

#include <cmath>

namespace kelvara::journal {

namespace {

// One inch of mercury in hectopascals (3386.389 Pa, the conventional value); a millibar is a
// hectopascal. A mile is 1.609344 km exactly.
constexpr double hpaPerInHg = 33.86389;
constexpr double kmPerMile = 1.609344;

// What a box takes in a unit: its decimals and the lowest and highest value a hunt can meet.
struct BoxRange {
    // The limits are in the box's own unit and both belong to the range.
    int decimals;
    double lowest;
    double highest;
    QString suffix;
};

// Each unit has round limits of its own, not converted ones: -50 °C is -58 °F, while the
// Fahrenheit box goes down to -60.
BoxRange rangeOf(TemperatureUnit unit) {
    return unit == TemperatureUnit::Celsius ? BoxRange{1, -50, 55, suffixOf(unit)}
                                            : BoxRange{1, -60, 130, suffixOf(unit)};
}

BoxRange rangeOf(WindUnit unit) {
    return unit == WindUnit::Kmh ? BoxRange{0, 0, 240, suffixOf(unit)}
                                 : BoxRange{1, 0, 150, suffixOf(unit)};
}

// Hectopascals and millibars are the same size, so they share limits and decimals and differ in
// the suffix alone.
BoxRange rangeOf(PressureUnit unit) {
    return unit == PressureUnit::InHg ? BoxRange{2, 17, 32.5, suffixOf(unit)}
                                      : BoxRange{1, 575, 1100, suffixOf(unit)};
}

// Fixed notation keeps trailing zeros: 29.9 with two decimals gives "29.90".
QString numberText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The number without a trailing ".0", for temperatures and winds.
QString withoutZeroTenths(double value, int decimals) {
    QString text = numberText(value, decimals);
    // Text with two decimals cannot end in ".0", so "17.00" stays whole. With one decimal, -0.04
    // becomes "-0.0", then "-0", and the last step turns that into "0".
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString withSuffix(const QString& number, const QString& suffix) {
    return number + QLatin1Char(' ') + suffix;
}

// The suffix follows the upper limit alone: "-50 to 55 °C", or "17.00 to 32.50 inHg".
QString rangeText(const BoxRange& range) {
    return QStringLiteral("%1 to %2")
        .arg(withoutZeroTenths(range.lowest, range.decimals),
             withSuffix(withoutZeroTenths(range.highest, range.decimals), range.suffix));
}

QString exampleOf(const BoxRange& range, double example) {
    return withoutZeroTenths(example, range.decimals);
}

QString notANumber(const QString& caption, const QString& typed, const BoxRange& range,
                   double example) {
    const QString form =
        range.decimals == 0
            ? QStringLiteral("a whole number of %1").arg(range.suffix)
            : QStringLiteral("a number of %1 with at most %2 after the point")
                  .arg(range.suffix, range.decimals == 1
                                         ? QStringLiteral("one digit")
                                         : QStringLiteral("%1 digits").arg(range.decimals));
    // All four texts go into one arg call, so a "%1" typed into the box is shown as it is and not
    // filled in as a placeholder.
    return QStringLiteral("The %1 \"%2\" is not a number the box takes. Type %3, such as %4, "
                          "or leave the box empty when it was not recorded.")
        .arg(caption, typed, form, exampleOf(range, example));
}

QString outOfRange(const QString& caption, double value, const BoxRange& range) {
    return QStringLiteral("A %1 of %2 is beyond what a hunt meets. Type a %1 from %3, or leave "
                          "the box empty when it was not recorded.")
        .arg(caption, withSuffix(withoutZeroTenths(value, range.decimals), range.suffix),
             rangeText(range));
}

// The typed number, when it is one the box takes: digits with at most the range's decimals,
// and a minus sign only where the box takes one.
std::optional<double> typedNumber(const QString& typed, const BoxRange& range, bool signedBox) {
    const QString sign = signedBox ? QStringLiteral("-?") : QString();
    const QString pattern = range.decimals == 0
                                ? QStringLiteral(R"(^%1\d+$)").arg(sign)
                                : QStringLiteral(R"(^%1(\d+(\.\d{0,%2})?|\.\d{1,%2})$)")
                                      .arg(sign, QString::number(range.decimals));
    if (!QRegularExpression(pattern).match(typed).hasMatch())
        return std::nullopt;
    return typed.toDouble();
}

// Checks a box: empty, a number in range, or the message.
template <typename Unit, typename ToStored>
CheckedBox<double> checkNumber(const QString& caption, const QString& text, Unit unit,
                               bool signedBox, double example, ToStored toStored) {
    const QString typed = text.trimmed();
    // Neither a value nor a message: the box is accepted as not recorded.
    if (typed.isEmpty())
        return {};
    const BoxRange range = rangeOf(unit);
    const std::optional<double> number = typedNumber(typed, range, signedBox);
    if (!number)
        return {std::nullopt, notANumber(caption, typed, range, example)};
    // Compared as typed, before conversion, so the stored rounding cannot push a value at the
    // limit out of range: 240 km/h passes. A digit string too long for a double becomes infinity
    // and is refused here.
    if (*number < range.lowest || *number > range.highest)
        return {std::nullopt, outOfRange(caption, *number, range)};
    return {toStored(*number, unit), {}};
}

} // namespace

int decimalsOf(TemperatureUnit unit) {
    return rangeOf(unit).decimals;
}

int decimalsOf(WindUnit unit) {
    return rangeOf(unit).decimals;
}

int decimalsOf(PressureUnit unit) {
    return rangeOf(unit).decimals;
}

QString suffixOf(TemperatureUnit unit) {
    return unit == TemperatureUnit::Celsius ? QStringLiteral("°C") : QStringLiteral("°F");
}

QString suffixOf(WindUnit unit) {
    return unit == WindUnit::Kmh ? QStringLiteral("km/h") : QStringLiteral("mph");
}

QString suffixOf(PressureUnit unit) {
    // Having no default lets a compiler that checks enum switches point out a unit added later;
    // InHg leaves the switch for the return below it.
    switch (unit) {
    case PressureUnit::Hpa:
        return QStringLiteral("hPa");
    case PressureUnit::Mbar:
        return QStringLiteral("mbar");
    case PressureUnit::InHg:
        break;
    }
    return QStringLiteral("inHg");
}

// Takes 1.005 to two decimals like this: times 100 it is 100.49999999999999 in binary, the first
// rounding makes that 100.5, the second 101, and the result is 1.01. Without the first rounding it
// would be 1.
double roundedTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding to a millionth of the last decimal first takes off the noise of the arithmetic.
    const double scaled = std::round(value * scale * 1e6) / 1e6;
    const double rounded = std::round(scaled) / scale;
    // No "-0.0" in a table or a box.
    return rounded == 0 ? 0.0 : rounded;
}

double temperatureToStored(double shown, TemperatureUnit unit) {
    // The order of the factors matters: shown * 9 / 5 stays in doubles, while 9 / 5 on its own
    // would be the integer 1. So 20.3 °C gives 68.54 and is stored as 68.5, which comes back as
    // 20.28 and shows as 20.3.
    const double fahrenheit = unit == TemperatureUnit::Celsius ? shown * 9 / 5 + 32 : shown;
    return roundedTo(fahrenheit, storedTemperatureDecimals);
}

double temperatureToShown(double stored, TemperatureUnit unit) {
    const double shown = unit == TemperatureUnit::Celsius ? (stored - 32) * 5 / 9 : stored;
    return roundedTo(shown, decimalsOf(unit));
}

// Typing 20 km/h stores 12.4 mph; windToShown makes 19.96 of that and rounds it to 20 again.
double windToStored(double shown, WindUnit unit) {
    return roundedTo(unit == WindUnit::Kmh ? shown / kmPerMile : shown, storedWindDecimals);
}

double windToShown(double stored, WindUnit unit) {
    return roundedTo(unit == WindUnit::Kmh ? stored * kmPerMile : stored, decimalsOf(unit));
}

// Typing 1013.0 hPa stores 29.914, which converts back to 1013.004 and shows as 1013.0. Stored in
// hundredths it would be 29.91 and come back as 1012.9.
double pressureToStored(double shown, PressureUnit unit) {
    return roundedTo(unit == PressureUnit::InHg ? shown : shown / hpaPerInHg,
                     storedPressureDecimals);
}

// A box in inches shows fewer decimals than are stored: 29.914 appears as 29.91.
double pressureToShown(double stored, PressureUnit unit) {
    return roundedTo(unit == PressureUnit::InHg ? stored : stored * hpaPerInHg, decimalsOf(unit));
}

QString temperatureBoxText(double stored, TemperatureUnit unit) {
    return withoutZeroTenths(temperatureToShown(stored, unit), decimalsOf(unit));
}

QString windBoxText(double stored, WindUnit unit) {
    return withoutZeroTenths(windToShown(stored, unit), decimalsOf(unit));
}

QString pressureBoxText(double stored, PressureUnit unit) {
    return numberText(pressureToShown(stored, unit), decimalsOf(unit));
}

// Built on the box text, as are the wind and pressure texts below, so a printed value and its box
// show the same number.
QString temperatureText(double stored, TemperatureUnit unit) {
    return withSuffix(temperatureBoxText(stored, unit), suffixOf(unit));
}

QString windText(double stored, WindUnit unit) {
    return withSuffix(windBoxText(stored, unit), suffixOf(unit));
}

QString pressureText(double stored, PressureUnit unit) {
    return withSuffix(pressureBoxText(stored, unit), suffixOf(unit));
}

QString humidityText(int percent) {
    return QString::number(percent) + QLatin1Char('%');
}

// The one box that takes a minus sign. The example in the message is not converted, so it has to
// suit both units.
CheckedBox<double> checkTemperature(const QString& typed, TemperatureUnit unit) {
    return checkNumber(QStringLiteral("Temperature"), typed, unit, true, -3.5, temperatureToStored);
}

// The example is a whole number because the km/h box takes no decimals.
CheckedBox<double> checkWindSpeed(const QString& typed, WindUnit unit) {
    return checkNumber(QStringLiteral("Wind Speed"), typed, unit, false, 12, windToStored);
}

CheckedBox<double> checkGusts(const QString& typed, WindUnit unit,
                              std::optional<double> storedWindSpeed) {
    CheckedBox<double> gusts =
        checkNumber(QStringLiteral("Gust Speed"), typed, unit, false, 20, windToStored);
    // Both sides are stored values in mph, so equal speeds pass: 20 km/h gives 12.4 for wind and
    // gusts alike. With a stored wind of 13 mph those gusts are refused, and the message gives
    // both in the hunter's unit, 20 and 21 km/h. A box already refused has no value and keeps its
    // first message.
    if (gusts.value && storedWindSpeed && *gusts.value < *storedWindSpeed)
        gusts = {std::nullopt,
                 QStringLiteral("Gusts of %1 are below the Wind Speed of %2, and a gust is the "
                                "wind at its strongest. Type gusts of at least the Wind Speed, "
                                "or leave the box empty when they were not recorded.")
                     .arg(windText(*gusts.value, unit), windText(*storedWindSpeed, unit))};
    return gusts;
}

CheckedBox<double> checkPressure(const QString& typed, PressureUnit unit) {
    return checkNumber(QStringLiteral("Pressure"), typed, unit, false,
                       unit == PressureUnit::InHg ? 29.92 : 1013.2, pressureToStored);
}

CheckedBox<int> checkHumidity(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    static const QRegularExpression digits(QStringLiteral(R"(^\d+$)"));
    if (!digits.match(typed).hasMatch())
        return {std::nullopt,
                QStringLiteral("The Humidity \"%1\" is not a number the box takes. Type a whole "
                               "percent, such as 85, or leave the box empty when it was not "
                               "recorded.")
                    .arg(typed)};
    // Read as a double because toInt gives 0 for digits beyond an int's range, and such an entry
    // would then pass as 0%. The pattern allows whole numbers alone, so the cast below loses
    // nothing.
    const double percent = typed.toDouble();
    if (percent > 100)
        return {std::nullopt, QStringLiteral("A Humidity of %1% is beyond what the air holds. "
                                             "Type a percent from 0 to 100, or leave the box "
                                             "empty when it was not recorded.")
                                  .arg(typed)};
    return {int(percent), {}};
}

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// other lists below work the same way.
const QStringList& windPoints() {
    static const QStringList points{"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    return points;
}

const QList<PressureTrend>& pressureTrends() {
    static const QList<PressureTrend> trends{{"R", "Rising"}, {"S", "Steady"}, {"F", "Falling"}};
    return trends;
}

// The comparison minds case: "R" gives "Rising", but "r" comes back as "r".
QString pressureTrendName(const QString& code) {
    for (const PressureTrend& trend : pressureTrends())
        if (trend.code == code)
            return trend.name;
    return code;
}

const QStringList& skyChoices() {
    static const QStringList choices{"Clear", "Part cloudy", "Overcast", "Fog",
                                     "Rain",  "Snow",        "Sleet"};
    return choices;
}

const QStringList& precipitationChoices() {
    static const QStringList choices{"None",       "Drizzle",    "Light rain", "Heavy rain",
                                     "Light snow", "Heavy snow", "Hail"};
    return choices;
}

} // namespace kelvara::journal
