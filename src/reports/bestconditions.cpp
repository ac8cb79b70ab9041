/*
 * Picks the best bin of the wind, hour and moon series and words the outcome as one line. The
 * choosing and the wording are separate steps: the line is made from the figures already stored in
 * the result, and an empty list there leads to the sentence that explains why.
 */
#include "reports/bestconditions.h"

namespace kelvara::reports {

namespace {

std::optional<BestFigure> bestOf(const PatternSeries& series) {
    std::optional<BestFigure> best;
    for (const PatternBin& bin : series.bins) {
        const auto rate = bin.rate();
        // The test for a missing rate comes before the dereference, so a bin without one is
        // skipped.
        if (bin.notRecorded || !rate || *rate <= 0 || bin.afieldHunts < fewestHuntsForBest)
            continue;
        // Strictly greater keeps the earlier bin: rates 0.40, 0.50, 0.50 give the second, not the
        // third.
        if (!best || *rate > best->rate)
            best = BestFigure{series.chart, bin.label, *rate, bin.afieldHunts};
    }
    return best;
}

QString figureText(const BestFigure& figure) {
    QString what = figure.label;
    if (figure.chart == PatternChart::Wind)
        what = QStringLiteral("wind from %1").arg(figure.label);
    else if (figure.chart == PatternChart::Hour)
        what = QStringLiteral("%1:00–%1:59").arg(figure.label);
    return QStringLiteral("%1 (%2 an hour, %3 hunts)")
        .arg(what, QString::number(figure.rate, 'f', 2))
        .arg(figure.afieldHunts);
}

// Why a choice gives no figure: too few hunts in all, no results to rate, or results only where
// too few hunts are behind the wind, hour or moon phase they fall in.
QString noneLine(const PatternResult& result) {
    // The order of the tests matters: too few hunts is given as the reason even when there are no
    // records either, and the last sentence is right only once both other causes are ruled out.
    if (result.afieldHunts < fewestHuntsForBest)
        return QStringLiteral("Best conditions: none — too few hunts afield to say (%1 of "
                              "them; a figure needs %2 hunts behind it).")
            .arg(result.afieldHunts)
            .arg(fewestHuntsForBest);
    if (result.records == 0)
        return QStringLiteral("Best conditions: none — no kills or sightings recorded in this "
                              "choice (%1 hunts afield).")
            .arg(result.afieldHunts);
    return QStringLiteral("Best conditions: none — every wind direction, hour and moon phase with "
                          "kills or sightings has fewer than %1 hunts afield behind it.")
        .arg(fewestHuntsForBest);
}

} // namespace

QList<BestFigure> bestConditions(const PatternResult& result) {
    QList<BestFigure> figures;
    // This order is also the order of the figures in the printed line.
    for (const PatternChart chart : {PatternChart::Wind, PatternChart::Hour, PatternChart::Moon})
        if (const auto best = bestOf(result.series(chart)))
            figures.append(*best);
    return figures;
}

QString bestConditionsLine(const PatternResult& result) {
    // Reads result.best and does not call bestConditions, so the list must be filled beforehand;
    // otherwise a reason for having no figure is shown.
    if (result.best.isEmpty())
        return noneLine(result);
    QStringList parts;
    for (const BestFigure& figure : result.best)
        parts.append(figureText(figure));
    return QStringLiteral("Best conditions: %1.").arg(parts.join(QStringLiteral("; ")));
}

} // namespace kelvara::reports
