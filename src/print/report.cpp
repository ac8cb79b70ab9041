#include "print/report.h"

#include <QLocale>
#include <QPageSize>

namespace kelvara::print {

Report::Report(Layout layout, std::shared_ptr<const ReportRows> rows, ReportValues values,
               QString title)
    : layout_(std::move(layout)), rows_(std::move(rows)), values_(std::move(values)),
      title_(std::move(title)) {}

const PageModel& Report::pages(const QSizeF& paper) const {
    if (!laidOut_ || laidOut_->paper != paper) {
        options_.paper = paper;
        laidOut_ = std::make_shared<PageModel>(layOut(layout_, *rows_, values_, options_));
    }
    return *laidOut_;
}

QSizeF defaultPaper() {
    const QLocale::Territory territory = QLocale::system().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point);
}

} // namespace kelvara::print
