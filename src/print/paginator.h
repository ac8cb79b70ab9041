#pragma once

#include "print/layout.h"
#include "print/pagemodel.h"
#include "print/reportrows.h"

#include <QSizeF>
#include <QString>

namespace kelvara::print {

struct PrintOptions {
    QSizeF paper{612, 792}; // points; Letter unless the printer says otherwise
    // Where the pictures that rows name by file name are found; names with a folder part are
    // refused and print as the layout's empty picture.
    QString pictureFolder;
};

// Lays a report out into pages: the page header and footer on every page, the groups' headers
// and footers where their column's value changes (a new page per group when the group asks for
// it), each row's detail bands, then the summary. A band is kept whole on a page when it fits
// one; a band taller than a page continues on the next. A group header stays with the first row
// under it, and a group's footers with its last row, unless that row and the footers would not
// fit on one page together. Besides the rows' columns and the report's values, templates may name
// page and pages
// ("Page {page} of {pages}"), count() or count(column=text) and sum(column) over the group a
// footer closes (the whole report in the title and the summary, the rows so far elsewhere), and
// days(first,last), the days from one date to another with both counted.
PageModel layOut(const Layout& layout, const ReportRows& rows, const ReportValues& values,
                 const PrintOptions& options = {});

} // namespace kelvara::print
