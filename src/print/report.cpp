/*
 * Lays the report out once per paper size; pages() completes the same Pagination a preview may
 * have begun.
 */
#include "print/report.h"

namespace kelvara::print {

Report::Report(Layout layout, std::shared_ptr<const ReportRows> rows, ReportValues values,
               QString title)
    : layout_(std::move(layout)), rows_(std::move(rows)), values_(std::move(values)),
      title_(std::move(title)) {}

const PageModel& Report::pages(const QSizeF& paper) const {
    return pagination(paper).completed();
}

Pagination& Report::pagination(const QSizeF& paper) const {
    for (const auto& laidOut : laidOut_) {
        const QSizeF& size = laidOut->model().paper;
        // Widths of 612 and 612.3 points share one layout.
        if (qAbs(size.width() - paper.width()) < 0.5 && qAbs(size.height() - paper.height()) < 0.5)
            return *laidOut;
    }
    options_.paper = paper;
    // The pointer keeps each Pagination in place when the vector grows, so references returned
    // earlier hold.
    laidOut_.push_back(std::make_unique<Pagination>(layout_, *rows_, values_, options_));
    return *laidOut_.back();
}

} // namespace kelvara::print
