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

// Bands of ten degrees from "Below 10" to "90 and above".
constexpr int lowestBandEdge = 10;
constexpr int bandWidth = 10;
constexpr int temperatureBands = 10;

QStringList temperatureLabels() {
    QStringList labels{QStringLiteral("Below %1 °F").arg(lowestBandEdge)};
    for (int band = 1; band < temperatureBands - 1; ++band) {
        const int low = lowestBandEdge + (band - 1) * bandWidth;
        labels.append(QStringLiteral("%1–%2 °F").arg(low).arg(low + bandWidth - 1));
    }
    labels.append(
        QStringLiteral("%1 °F and above").arg(lowestBandEdge + (temperatureBands - 2) * bandWidth));
    return labels;
}

QStringList hourLabels() {
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour)
        labels.append(QStringLiteral("%1").arg(hour, 2, 10, QChar('0')));
    return labels;
}

} // namespace

QStringList fixedBinLabels(PatternChart chart) {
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
        return temperatureLabels();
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

int temperatureBin(double fahrenheit) {
    if (!std::isfinite(fahrenheit))
        return -1;
    const int band = int(std::floor((fahrenheit - lowestBandEdge) / bandWidth)) + 1;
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
