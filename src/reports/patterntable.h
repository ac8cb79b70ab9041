#pragma once

#include "reports/huntpatterns.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kelvara::reports {

// The table beside a chart, shown, printed and exported: one row per bin with its label,
// animals, kills and sightings, hours afield (one decimal), hunts afield and animals per hour
// afield (two decimals; empty without hours afield), as texts.
QStringList patternColumns();
QStringList patternHeadings();
QList<QStringList> patternRows(const PatternSeries& series);

// The table as RFC 4180 CSV in UTF-8, the chart's title heading the bins, lines ended by CR LF.
QByteArray patternCsv(const PatternSeries& series);

} // namespace kelvara::reports
