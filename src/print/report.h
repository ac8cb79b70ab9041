#pragma once

#include "print/layout.h"
#include "print/pagemodel.h"
#include "print/paginator.h"
#include "print/reportrows.h"

#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

namespace kelvara::print {

// A report ready to be previewed, printed or saved: its layout, the rows and values it runs over,
// and its title (the preview's caption and the PDF's title). It lays itself out for whatever paper
// the printer has and keeps each layout, so a model handed out stays valid while the report lives;
// a preview takes the layout page by page, printing and saving take it whole.
class Report {
public:
    Report(Layout layout, std::shared_ptr<const ReportRows> rows, ReportValues values,
           QString title);

    const QString& title() const { return title_; }
    const Layout& layout() const { return layout_; }
    const ReportValues& values() const { return values_; }
    const ReportRows& rows() const { return *rows_; }
    void setPictureFolder(const QString& folder) { options_.pictureFolder = folder; }
    // A picture the layout names by that src, held by the report.
    void addPicture(const QString& name, const QImage& picture) {
        options_.pictures.insert(name, picture);
    }

    // Every page on that paper.
    const PageModel& pages(const QSizeF& paper) const;
    // The layout on that paper, as far as it has gone.
    Pagination& pagination(const QSizeF& paper) const;

private:
    Layout layout_;
    std::shared_ptr<const ReportRows> rows_;
    ReportValues values_;
    QString title_;
    mutable PrintOptions options_;
    mutable std::vector<std::unique_ptr<Pagination>> laidOut_;
};

} // namespace kelvara::print
