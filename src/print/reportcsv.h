#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace kelvara::print {

class ReportRows;
struct Layout;
using ReportValues = QHash<QString, QVariant>;

// The row columns a layout prints, in the order a reader meets them: the group columns, outermost
// first, then every column named in the detail bands, band by band, top to bottom and left to
// right. Names the rows do not have (report values) are left out.
QStringList printedColumns(const Layout& layout, const ReportRows& rows);

// A report as RFC 4180 CSV in UTF-8, holding what its pages show, in the order they show it; dates
// as YYYY-MM-DD throughout. A layout whose page header prints column headings (texts below its
// first rule) gives one row per printed line (group headers, details, group footers with their
// totals, the summary) under those headings. Any other layout gives one row per record, with for
// each printed column the caption above it or the label before it (else the column's name),
// numbers with a dot, true and false as TRUE and FALSE.
QByteArray reportCsv(const Layout& layout, const ReportRows& rows, const ReportValues& values);

} // namespace kelvara::print
