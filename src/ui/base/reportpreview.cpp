#include "ui/base/reportpreview.h"

#include "print/pagepainter.h"
#include "print/report.h"
#include "print/reportcsv.h"
#include "ui/base/previewpages.h"
#include "ui/base/prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportPreview::ReportPreview(const print::Report& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(report.title());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);

    auto* cmdprint = button(QStringLiteral("&Print..."), QStringLiteral("cmdprint"), this);
    auto* cmdsavepdf =
        button(QStringLiteral("Save as P&DF..."), QStringLiteral("cmdsavepdf"), this);
    auto* cmdsavecsv =
        button(QStringLiteral("Save as &CSV..."), QStringLiteral("cmdsavecsv"), this);
    cmdsavecsv->setToolTip(QStringLiteral("Save the report's rows as a spreadsheet file"));
    auto* cmdzoomin = button(QStringLiteral("Zoom &In"), QStringLiteral("cmdzoomin"), this);
    auto* cmdzoomout = button(QStringLiteral("Zoom &Out"), QStringLiteral("cmdzoomout"), this);
    auto* cmdclose = button(QStringLiteral("&Close"), QStringLiteral("cmdclose"), this);
    cmdzoomin->setShortcut(QKeySequence::ZoomIn);
    cmdzoomout->setShortcut(QKeySequence::ZoomOut);
    cbopaper = new QComboBox(this);
    cbopaper->setObjectName(QStringLiteral("cbopaper"));
    cbopaper->setAccessibleName(QStringLiteral("Paper"));
    cbopaper->addItem(QStringLiteral("Letter"), int(QPageSize::Letter));
    cbopaper->addItem(QStringLiteral("A4"), int(QPageSize::A4));
    const bool letter = print::defaultPaper().width() > 600;
    cbopaper->setCurrentIndex(letter ? 0 : 1);
    lblpage = new QLabel(this);
    lblpage->setObjectName(QStringLiteral("lblpage"));

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdprint, cmdsavepdf, cmdsavecsv, cbopaper,
                                                      cmdzoomout, cmdzoomin})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(lblpage);
    tools->addSpacing(12);
    tools->addWidget(cmdclose);

    pages_ = new PreviewPages;
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pages"));
    scroll_->setWidget(pages_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->verticalScrollBar()->setSingleStep(40);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);

    connect(cmdprint, &QPushButton::clicked, this, &ReportPreview::print);
    connect(cmdsavepdf, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(cmdsavecsv, &QPushButton::clicked, this, &ReportPreview::saveAsCsv);
    connect(cmdzoomin, &QPushButton::clicked, this, [this] { zoomBy(1.25); });
    connect(cmdzoomout, &QPushButton::clicked, this, [this] { zoomBy(0.8); });
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbopaper, &QComboBox::currentIndexChanged, this, &ReportPreview::layOut);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::showPageNumber);

    pages_->setZoom(1.25);
    layOut();
    resize(980, 860);
    scroll_->setFocus();
}

ReportPreview::~ReportPreview() = default;

QSizeF ReportPreview::paper() const {
    return QPageSize(QPageSize::PageSizeId(cbopaper->currentData().toInt())).size(QPageSize::Point);
}

void ReportPreview::layOut() {
    pages_->setModel(&report_.pages(paper()));
    showPageNumber();
}

void ReportPreview::zoomBy(qreal factor) {
    pages_->setZoom(pages_->zoom() * factor);
    showPageNumber();
}

void ReportPreview::showPageNumber() {
    const auto& model = report_.pages(paper());
    const int page = pages_->pageAt(scroll_->verticalScrollBar()->value() + 20);
    lblpage->setText(QStringLiteral("Page %1 of %2").arg(page).arg(model.pageCount()));
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(cbopaper->currentData().toInt())));
    printer.setDocName(report_.title());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, report_.pages(paper()).pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSizeF printed = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const auto& model = report_.pages(printed);
    const bool range = printer.printRange() == QPrinter::PageRange;
    print::paintPages(printer, model, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    layOut();
}

void ReportPreview::saveAsPdf() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as PDF"),
                                                report_.title(), QStringLiteral("pdf"));
    if (path.trimmed().isEmpty())
        return;
    if (!print::writePdf(report_.pages(paper()), path, report_.title()))
        prompts().notice(this, report_.title(),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void ReportPreview::saveAsCsv() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as CSV"),
                                                report_.title(), QStringLiteral("csv"));
    if (path.trimmed().isEmpty())
        return;
    const QByteArray bytes = print::reportCsv(report_.layout(), report_.rows());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        prompts().notice(this, QStringLiteral("Save as CSV"),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

} // namespace kelvara::ui
