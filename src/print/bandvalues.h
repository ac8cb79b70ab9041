#pragma once

#include "print/layout.h"
#include "print/printedtext.h"
#include "print/reportrows.h"

#include <QChar>
#include <QVariant>

namespace kelvara::print {

// Rows an aggregate counts over, first to last inclusive; empty when last < first.
struct Range {
    int first = 0;
    int last = -1;
};

// Where a band is filled: the row its columns read, the rows its aggregates run over, the page it
// prints on (from 1) and the page count (0 while it is not known yet).
struct Scope {
    int row = 0;
    Range range;
    int page = 0;
    int pages = 0;
};

// What "{pages}" fills in while the page count is not known yet: a character no report prints,
// so the paginator finds the texts to fill again once the last page is laid out.
inline constexpr QChar pagesPending{0xFFFC};

// The outermost group whose column differs from the row before; the number of groups when none
// does.
int firstChangedGroup(const Layout& layout, const ReportRows& rows, int row);

// True when a value counts as filled for a condition: not empty, not 0, not false.
bool isFilled(const QVariant& value);

// The values a band's templates and conditions read in one scope: the row's columns, the
// report's values, page and pages, and the aggregates count(), count(column=text), sum(column)
// over the scope's range and days(first,last), the days from one date to another with both
// counted.
class BandValues {
public:
    BandValues(const ReportRows& rows, const ReportValues& values, const Scope& scope)
        : rows_(rows), values_(values), scope_(scope) {}

    QVariant valueOf(const QString& name, bool& found) const;
    bool holds(const Condition& condition) const;
    QString fill(const QString& text) const;

private:
    QVariant aggregate(const QString& name, bool& found) const;
    QVariant daysBetween(const QString& argument, bool& found) const;

    const ReportRows& rows_;
    const ReportValues& values_;
    const Scope& scope_;
};

} // namespace kelvara::print
