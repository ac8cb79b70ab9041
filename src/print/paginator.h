#pragma once

#include "print/layout.h"
#include "print/pagemodel.h"
#include "print/reportrows.h"

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <memory>

namespace kelvara::print {

struct PrintOptions {
    QSizeF paper{612, 792}; // points; Letter unless the printer says otherwise
    // Where the pictures that rows name by file name are found; names with a folder part are
    // refused and print as the layout's empty picture.
    QString pictureFolder;
    // Pictures the report holds itself (a chart drawn for it), by the name a picture's src gives
    // them; looked up before the picture folder.
    QHash<QString, QImage> pictures;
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

class Paginator;

// The same layout done page by page, so that a preview shows its first page before the rest is
// laid out. While the report is not laid out to its end, "{pages}" prints as an ellipsis on the
// pages ready so far; they get the count once the last page is laid out. The layout, rows and
// values must outlive it.
class Pagination {
public:
    Pagination(const Layout& layout, const ReportRows& rows, const ReportValues& values,
               const PrintOptions& options = {});
    ~Pagination();
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    // Lays out until that page (from 1) is ready, or to the end of a shorter report.
    void layOutTo(int page);
    // Lays out for about that long; true once the whole report is laid out.
    bool layOutFor(std::chrono::milliseconds budget);
    // Lays out what is left and returns every page.
    const PageModel& completed();

    bool complete() const;
    // The pages that change no more: all of them once the report is complete, else every page
    // but the one being filled.
    int readyPages() const;
    // The pages so far; the last one may still be filling while the report is not complete.
    const PageModel& model() const;

private:
    std::unique_ptr<Paginator> paginator_;
};

} // namespace kelvara::print
