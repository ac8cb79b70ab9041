/*
 * Draws a pattern series as a bar chart or, for the wind, as a polar chart, and can later put new
 * values into a chart it drew. patternChart() and refillPatternChart() take their bins from
 * chartedBins() and their values from measured(), so position i means the same bin in both. A
 * refill finds the series and the value axis again by their Qt types, so changing the types used
 * for drawing means changing the refill too.
 */
#include "ui/reports/patternchart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QPolarChart>
#include <QValueAxis>

#include <algorithm>

namespace kelvara::ui {

namespace {

// 22.5 degrees: point 4 stands at 90 and point 8 at 180.
constexpr double degreesPerPoint = 360.0 / 16;

// A bin without a rate counts as 0, so it keeps its place in the chart instead of shifting the
// bins after it.
double measured(const reports::PatternBin& bin, PatternMeasure measure) {
    return measure == PatternMeasure::Animals ? bin.animals : bin.rate().value_or(0);
}

QList<reports::PatternBin> chartedBins(const reports::PatternSeries& series) {
    QList<reports::PatternBin> bins;
    for (const reports::PatternBin& bin : series.bins)
        if (!bin.notRecorded)
            bins.append(bin);
    return bins;
}

// A value axis from 0 with room above the highest value, whole ticks for counts.
void scaleAxis(QValueAxis* axis, double highest, PatternMeasure measure) {
    // Leaves a tenth of free space: a highest value of 20 gives a range of 0 to 22. If the values
    // are all 0 the range is 0 to 1, because an axis needs some length.
    axis->setRange(0, highest > 0 ? highest * 1.1 : 1);
    axis->setLabelFormat(measure == PatternMeasure::Animals ? "%.0f" : "%.2f");
    // Runs after setRange(), since it rounds the range and the tick count that are set at that
    // time. Rates keep their exact range and show two decimals.
    if (measure == PatternMeasure::Animals)
        axis->applyNiceNumbers();
}

QValueAxis* valueAxis(double highest, PatternMeasure measure) {
    auto* axis = new QValueAxis;
    scaleAxis(axis, highest, measure);
    axis->setTitleText(measureTitle(measure));
    return axis;
}

// The wind's outline: the 16 points around the circle and the first again to close it.
QList<QPointF> windOutline(const QList<reports::PatternBin>& bins, PatternMeasure measure) {
    QList<QPointF> points;
    // The loop runs one step past the last bin. With 16 bins, i = 16 wraps to bin 0 at 360
    // degrees, which closes the outline. It needs at least one bin, as the index is taken modulo
    // their number.
    for (int i = 0; i <= int(bins.size()); ++i)
        points.append({i * degreesPerPoint, measured(bins[i % bins.size()], measure)});
    return points;
}

double highestOf(const QList<reports::PatternBin>& bins, PatternMeasure measure) {
    double highest = 0;
    for (const reports::PatternBin& bin : bins)
        highest = std::max(highest, measured(bin, measure));
    return highest;
}

// The radius axis of the wind chart has no title, so the chart's own title names the measure
// there. A bar chart names it on its value axis.
QString titleOf(const reports::PatternSeries& series, PatternMeasure measure) {
    return series.chart == reports::PatternChart::Wind
               ? series.title + QStringLiteral(": ") + measureTitle(measure)
               : series.title;
}

// The axis of the values: the chart's value axis that is not the wind's compass points.
QValueAxis* valuesOf(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes())
        if (!qobject_cast<QCategoryAxis*>(axis))
            if (auto* values = qobject_cast<QValueAxis*>(axis))
                return values;
    return nullptr;
}

QChart* barChart(const QList<reports::PatternBin>& bins, PatternMeasure measure) {
    auto* chart = new QChart;
    auto* set = new QBarSet(measureTitle(measure));
    QStringList labels;
    double highest = 0;
    for (const reports::PatternBin& bin : bins) {
        const double value = measured(bin, measure);
        set->append(value);
        // Chart labels are drawn as rich text, so a break in place of a space puts each word on
        // its own line and keeps wide labels apart. The label is copied because replace() changes
        // the string it is called on.
        labels.append(QString(bin.label).replace(' ', QStringLiteral("<br>")));
        highest = std::max(highest, value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    categories->setTruncateLabels(false);
    // Series and axis both have to belong to the chart before attachAxis() can join them. The
    // chart then owns them, and the series owns its set.
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    QValueAxis* values = valueAxis(highest, measure);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    return chart;
}

// The 16 points around the circle, north at the top, each value the radius.
QChart* windChart(const QList<reports::PatternBin>& bins, PatternMeasure measure) {
    auto* chart = new QPolarChart;
    auto* outline = new QLineSeries;
    outline->append(windOutline(bins, measure));
    const double highest = highestOf(bins, measure);
    auto* area = new QAreaSeries(outline);
    outline->setParent(area); // an area series does not own the line it fills under
    area->setName(measureTitle(measure));
    chart->addSeries(area);
    // The theme gives the series its colour when it joins the chart.
    QColor fill = area->color();
    // 140 of 255 is a little over half opaque, so the grid stays visible through the area.
    fill.setAlpha(140);
    area->setBrush(fill);
    area->setPen(QPen(area->color().darker(130), 1.5));
    auto* points = new QCategoryAxis;
    points->setRange(0, 360);
    points->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Categories have to be appended at rising values, so the labels start with bin 1 at 22.5
    // degrees and bin 0 comes last at 360, the same spot as 0 at the top.
    for (int i = 1; i <= int(bins.size()); ++i)
        points->append(bins[i % bins.size()].label, i * degreesPerPoint);
    chart->addAxis(points, QPolarChart::PolarOrientationAngular);
    area->attachAxis(points);
    QValueAxis* values = valueAxis(highest, measure);
    values->setTitleText(QString()); // the chart's title says what the radius measures
    chart->addAxis(values, QPolarChart::PolarOrientationRadial);
    area->attachAxis(values);
    return chart;
}

} // namespace

QString measureTitle(PatternMeasure measure) {
    return measure == PatternMeasure::Animals ? QStringLiteral("Animals")
                                              : QStringLiteral("Animals per hour afield");
}

QChart* patternChart(const reports::PatternSeries& series, PatternMeasure measure) {
    const QList<reports::PatternBin> bins = chartedBins(series);
    QChart* chart = series.chart == reports::PatternChart::Wind ? windChart(bins, measure)
                                                                : barChart(bins, measure);
    chart->setTitle(titleOf(series, measure));
    chart->legend()->hide();
    return chart;
}

void refillPatternChart(QChart* chart, const reports::PatternSeries& series,
                        PatternMeasure measure) {
    const QList<reports::PatternBin> bins = chartedBins(series);
    // value(0) gives null for a chart without series. Both casts then fail, and just the axis and
    // the title are updated.
    QAbstractSeries* drawn = chart->series().value(0);
    if (auto* bars = qobject_cast<QBarSeries*>(drawn)) {
        QBarSet* set = bars->barSets().value(0);
        set->setLabel(measureTitle(measure));
        // Stops at the shorter of the two, so no position outside the set is written. The labels
        // on the axis are not touched, which is why the bins have to be the same as when the chart
        // was drawn.
        for (int i = 0; i < int(bins.size()) && i < set->count(); ++i)
            set->replace(i, measured(bins[i], measure));
    } else if (auto* area = qobject_cast<QAreaSeries*>(drawn)) {
        area->setName(measureTitle(measure));
        // Replaces the whole outline in one call, so the chart updates once and not for each of
        // its points.
        area->upperSeries()->replace(windOutline(bins, measure));
    }
    if (QValueAxis* values = valuesOf(chart)) {
        scaleAxis(values, highestOf(bins, measure), measure);
        // An empty title marks the wind chart's radius axis, which has to stay untitled.
        if (!values->titleText().isEmpty())
            values->setTitleText(measureTitle(measure));
    }
    chart->setTitle(titleOf(series, measure));
}

} // namespace kelvara::ui
