/*
 * Shows a report in Qt's print preview and adds two ways to save it to the toolbar. Painting and
 * the PDF both take their pages from the report for the printer's current paper, so they follow
 * the page setup. The CSV is made from the report's layout and rows and does not depend on the
 * paper. The report is held by reference and must outlive the window.
 */
#include "ui/shell/reportpreview.h"

#include "print/pagepainter.h"
#include "print/report.h"
#include "print/reportcsv.h"
#include "ui/shell/prompts.h"

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

namespace kelvara::ui {

namespace {

// The size of the whole sheet in points, margins included, to match full-page painting.
QSizeF paperOf(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Point).size();
}

} // namespace

ReportPreview::ReportPreview(const print::Report& report, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(report) {
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(report.title());
    // The report is laid out in points from the paper's corner, so the printer paints full-page.
    printer()->setFullPage(true);
    printer()->setPageSize(QPageSize(print::defaultPaper(), QPageSize::Point));
    printer()->setDocName(report.title());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
    // The buttons go on the preview dialog's own toolbar; if none is found, the preview works
    // without them.
    if (auto* toolbar = findChild<QToolBar*>()) {
        toolbar->addSeparator();
        QAction* save = toolbar->addAction(QStringLiteral("Save as PDF"));
        save->setObjectName(QStringLiteral("cmdsavepdf"));
        save->setToolTip(QStringLiteral("Save the report as a PDF file"));
        connect(save, &QAction::triggered, this, &ReportPreview::saveAsPdf);
        QAction* csv = toolbar->addAction(QStringLiteral("Save as CSV"));
        csv->setObjectName(QStringLiteral("cmdsavecsv"));
        csv->setToolTip(QStringLiteral("Save the report's rows as a spreadsheet file"));
        connect(csv, &QAction::triggered, this, &ReportPreview::saveAsCsv);
    }
    resize(900, 760);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::paint(QPrinter* printer) {
    printer->setFullPage(true);
    const print::PageModel& model = report_.pages(paperOf(*printer));
    // The printer's page numbers count only when a range was chosen: pages 3 to 5 pass 3 and 5,
    // everything else passes 1 and 0.
    const bool range = printer->printRange() == QPrinter::PageRange;
    print::paintPages(*printer, model, range ? printer->fromPage() : 1,
                      range ? printer->toPage() : 0);
}

void ReportPreview::saveAsCsv() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as CSV"),
                                                report_.title(), QStringLiteral("csv"));
    // A blank path ends the save without a message.
    if (path.trimmed().isEmpty())
        return;
    const QByteArray bytes = print::reportCsv(report_.layout(), report_.rows());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open
    // or a short write skips the commit, so an existing file keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        prompts().notice(this, QStringLiteral("Save as CSV"),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void ReportPreview::saveAsPdf() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as PDF"),
                                                report_.title(), QStringLiteral("pdf"));
    if (path.trimmed().isEmpty())
        return;
    // Uses the paper now set in the preview, and passes no page range, so a range chosen for
    // printing does not shorten the PDF.
    const print::PageModel& model = report_.pages(paperOf(*printer()));
    if (!print::writePdf(model, path, report_.title()))
        prompts().notice(this, QStringLiteral("Save as PDF"),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

} // namespace kelvara::ui
