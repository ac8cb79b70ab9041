#include "reports/patternbins.h"

#include "journal/conditionunits.h"

#include <cmath>

namespace kelvara::reports {

namespace {

const QStringList& moonPhases() {
    static const QStringList phases{"New Moon",       "Waxing Crescent", "First Quarter",
                                    "Waxing Gibbous", "Full Moon",       "Waning Gibbous",
                                    "Last Quarter",   "Waning Crescent"};
    return phases;
}

// The temperature chart's bands, in the unit the hunter reads: ten bands of ten degrees from
// "Below 10 °F" to "90 °F and above", or of five degrees from "Below -10 °C" to "30 °C and
// above", each round in its own unit.
struct TemperatureBands {
    int lowestEdge;
    int width;
};
constexpr int temperatureBands = 10;

TemperatureBands bandsOf(journal::TemperatureUnit unit) {
    return unit == journal::TemperatureUnit::Celsius ? TemperatureBands{-10, 5}
                                                     : TemperatureBands{10, 10};
}

QStringList temperatureLabels(journal::TemperatureUnit unit) {
    const TemperatureBands bands = bandsOf(unit);
    const QString suffix = journal::suffixOf(unit);
    // A band of negative degrees reads better with "to" than with a dash between two minus signs.
    const QString range = unit == journal::TemperatureUnit::Celsius ? QStringLiteral("%1 to %2 %3")
                                                                    : QStringLiteral("%1–%2 %3");
    QStringList labels{QStringLiteral("Below %1 %2").arg(bands.lowestEdge).arg(suffix)};
    for (int band = 1; band < temperatureBands - 1; ++band) {
        const int low = bands.lowestEdge + (band - 1) * bands.width;
        labels.append(range.arg(low).arg(low + bands.width - 1).arg(suffix));
    }
    labels.append(QStringLiteral("%1 %2 and above")
                      .arg(bands.lowestEdge + (temperatureBands - 2) * bands.width)
                      .arg(suffix));
    return labels;
}

QStringList hourLabels() {
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour)
        labels.append(QStringLiteral("%1").arg(hour, 2, 10, QChar('0')));
    return labels;
}

} // namespace

QStringList fixedBinLabels(PatternChart chart, journal::TemperatureUnit unit) {
    switch (chart) {
    case PatternChart::Hour:
        return hourLabels();
    case PatternChart::Month:
        return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    case PatternChart::Weekday:
        return {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    case PatternChart::Moon:
        return moonPhases();
    case PatternChart::Solunar:
        return {"Major", "Minor", "Neither"};
    case PatternChart::Wind:
        return journal::windPoints();
    case PatternChart::Temperature:
        return temperatureLabels(unit);
    case PatternChart::Pressure: {
        QStringList names;
        for (const journal::PressureTrend& trend : journal::pressureTrends())
            names.append(trend.name);
        return names;
    }
    case PatternChart::Sky:
        return usualSkies();
    }
    return {};
}

QString chartTitle(PatternChart chart) {
    static const char* const titles[patternChartCount] = {
        "Hour of the Day", "Month",       "Weekday",        "Moon Phase", "Solunar Period",
        "Wind Direction",  "Temperature", "Pressure Trend", "Sky"};
    return QString::fromUtf8(titles[int(chart)]);
}

bool isConditionsChart(PatternChart chart) {
    return int(chart) >= int(PatternChart::Wind);
}

QStringList usualSkies() {
    return journal::skyChoices();
}

int windBin(QStringView windfrom) {
    const QStringList& points = journal::windPoints();
    for (int i = 0; i < points.size(); ++i)
        if (windfrom.compare(points[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int temperatureBin(double fahrenheit, journal::TemperatureUnit unit) {
    if (!std::isfinite(fahrenheit))
        return -1;
    // A Celsius value is binned as it is shown, rounded to its tenths, so that it falls in the
    // band of the value the hunter typed and reads.
    const double degrees = unit == journal::TemperatureUnit::Celsius
                               ? journal::temperatureToShown(fahrenheit, unit)
                               : fahrenheit;
    const TemperatureBands bands = bandsOf(unit);
    const int band = int(std::floor((degrees - bands.lowestEdge) / bands.width)) + 1;
    return std::clamp(band, 0, temperatureBands - 1);
}

int pressureTrendBin(QStringView ptrend) {
    const QList<journal::PressureTrend>& trends = journal::pressureTrends();
    for (int i = 0; i < trends.size(); ++i)
        if (ptrend.compare(trends[i].code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int moonPhaseBin(const QString& phaseName) {
    return int(moonPhases().indexOf(phaseName));
}

} // namespace kelvara::reports
