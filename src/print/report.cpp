#include "print/report.h"

namespace kelvara::print {

Report::Report(Layout layout, std::shared_ptr<const ReportRows> rows, ReportValues values,
               QString title)
    : layout_(std::move(layout)), rows_(std::move(rows)), values_(std::move(values)),
      title_(std::move(title)) {}

const PageModel& Report::pages(const QSizeF& paper) const {
    for (const auto& model : laidOut_)
        if (qAbs(model->paper.width() - paper.width()) < 0.5 &&
            qAbs(model->paper.height() - paper.height()) < 0.5)
            return *model;
    options_.paper = paper;
    laidOut_.push_back(std::make_unique<PageModel>(layOut(layout_, *rows_, values_, options_)));
    return *laidOut_.back();
}

} // namespace kelvara::print
