#pragma once

#include <QByteArray>
#include <QStringList>

namespace kelvara::print {

class ReportRows;
struct Layout;

// The row columns a layout prints, in the order a reader meets them: the group columns, outermost
// first, then every column named in the detail bands, band by band, top to bottom and left to
// right. Names the rows do not have (report values) are left out.
QStringList printedColumns(const Layout& layout, const ReportRows& rows);

// The rows of a report as RFC 4180 CSV in UTF-8, in the order they print: a header row with, for
// each printed column, the caption the page header prints above it (else the column's name),
// dates as YYYY-MM-DD, numbers with a dot, true and false as TRUE and FALSE.
QByteArray reportCsv(const Layout& layout, const ReportRows& rows);

} // namespace kelvara::print
