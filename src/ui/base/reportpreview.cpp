/*
 * Shows a report's pages in a scroll area, and prints them or saves the report as PDF or CSV. The
 * paper box decides which pagination layOut takes from the report; layOut readies the first page,
 * and a timer then runs layOutMore for the rest. Both end in showReady, which passes the number of
 * ready pages to the page widget, the page box and the label. The page keys, the page box and
 * zooming move the view through goToPage, which lays out missing pages first. The current page is
 * not stored: it is worked out from the scroll position.
 */
#include "ui/base/reportpreview.h"

#include "print/pagepainter.h"
#include "print/paginator.h"
#include "print/report.h"
#include "print/reportcsv.h"
#include "ui/base/previewpages.h"
#include "ui/base/prompts.h"
#include "ui/base/reportpaper.h"
#include "ui/widgets/pushbutton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

// How long the background layout runs before it lets the window answer again.
constexpr std::chrono::milliseconds layoutSlice{12};

} // namespace

// The report is held by reference and the pagination by plain pointer, so the report must outlive
// the dialog.
ReportPreview::ReportPreview(const print::Report& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(report.title());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);

    auto* cmdprint = button({.name = "cmdprint", .caption = "&Print..."}, this);
    auto* cmdsavepdf = button({.name = "cmdsavepdf", .caption = "Save as P&DF..."}, this);
    auto* cmdsavecsv = button({.name = "cmdsavecsv", .caption = "Save as &CSV..."}, this);
    cmdsavecsv->setToolTip(QStringLiteral("Save the report's rows as a spreadsheet file"));
    auto* cmdzoomin = button({.name = "cmdzoomin", .caption = "Zoom &In"}, this);
    auto* cmdzoomout = button({.name = "cmdzoomout", .caption = "Zoom &Out"}, this);
    auto* cmdclose = button({.name = "cmdclose", .caption = "&Close"}, this);
    cmdzoomin->setShortcut(QKeySequence::ZoomIn);
    cmdzoomout->setShortcut(QKeySequence::ZoomOut);
    cbopaper = new QComboBox(this);
    cbopaper->setObjectName(QStringLiteral("cbopaper"));
    cbopaper->setAccessibleName(QStringLiteral("Paper"));
    // The item data is the page size id that paper() and print() read back, and by which print()
    // finds the printer's paper.
    cbopaper->addItem(QStringLiteral("Letter"), int(QPageSize::Letter));
    cbopaper->addItem(QStringLiteral("A4"), int(QPageSize::A4));
    // Chosen before the box is connected to layOut, which could not run yet: the page widget,
    // scroll area and timer do not exist.
    cbopaper->setCurrentIndex(cbopaper->findData(int(reportPaper())));
    cmdprint->setDefault(true);
    spnpage = new QSpinBox(this);
    spnpage->setObjectName(QStringLiteral("spnpage"));
    spnpage->setAccessibleName(QStringLiteral("Go to page"));
    spnpage->setRange(1, 1);
    // The value changes when typing is finished, not at each digit: on the way to page 12 the view
    // would otherwise jump to page 1.
    spnpage->setKeyboardTracking(false);
    auto* lblgoto = new QLabel(QStringLiteral("&Go to page"), this);
    lblgoto->setBuddy(spnpage);
    lblpage = new QLabel(this);
    lblpage->setObjectName(QStringLiteral("lblpage"));

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdprint, cmdsavepdf, cmdsavecsv, cbopaper,
                                                      cmdzoomout, cmdzoomin})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(lblgoto);
    tools->addWidget(spnpage);
    tools->addSpacing(12);
    tools->addWidget(lblpage);
    tools->addSpacing(12);
    tools->addWidget(cmdclose);

    // Made without a parent because setWidget below gives the scroll area ownership of it.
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
    // The two zoom factors cancel out (1.25 x 0.8 = 1), so a step in and a step out lead back to
    // the same size.
    connect(cmdzoomin, &QPushButton::clicked, this, [this] { zoomBy(1.25); });
    connect(cmdzoomout, &QPushButton::clicked, this, [this] { zoomBy(0.8); });
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbopaper, &QComboBox::currentIndexChanged, this, &ReportPreview::layOut);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::showPageNumber);
    // A value equal to the page in view moves nothing; without the check, the view would snap to
    // the top of a page the user has partly scrolled through.
    connect(spnpage, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            goToPage(page);
    });
    scroll_->installEventFilter(this);
    spnpage->installEventFilter(this);
    background_ = new QTimer(this);
    connect(background_, &QTimer::timeout, this, &ReportPreview::layOutMore);

    pages_->setZoom(1.25);
    // Comes after the widgets, the connections and the timer, since layOut uses them through
    // showReady.
    layOut();
    resize(980, 860);
    scroll_->setFocus();
}

ReportPreview::~ReportPreview() = default;

// The size in points, the unit in which the report is asked for its pages: Letter gives 612 x 792.
QSizeF ReportPreview::paper() const {
    return QPageSize(QPageSize::PageSizeId(cbopaper->currentData().toInt())).size(QPageSize::Point);
}

// Runs at the start and whenever the paper box changes. The new pagination and its model must be
// in place before the scroll bar is reset, because moving the bar calls showPageNumber, which
// reads both.
void ReportPreview::layOut() {
    pagination_ = &report_.pagination(paper());
    pagination_->layOutTo(1);
    // An End pressed on the former paper must not drag the view to the end of the new layout.
    followEnd_ = false;
    pages_->setModel(&pagination_->model(), pagination_->readyPages());
    scroll_->verticalScrollBar()->setValue(0);
    showReady();
}

// One slice of the background layout.
void ReportPreview::layOutMore() {
    pagination_->layOutFor(layoutSlice);
    showReady();
    // Going to the last page again after each slice keeps the view at the growing end.
    // goToLastPage renews followEnd_ just while pages are still missing, so the following stops by
    // itself with the last slice.
    if (followEnd_)
        goToLastPage();
}

// Brings the window in line with the pagination after a step that may have readied more pages, and
// starts or stops the timer to match. It is harmless to repeat: a running timer is not started
// again.
void ReportPreview::showReady() {
    pages_->setModel(&pagination_->model(), pagination_->readyPages());
    if (pagination_->complete()) {
        background_->stop();
        pages_->update(); // the page count replaces the ellipsis
    } else if (!background_->isActive()) {
        // An interval of zero fires as soon as the pending events are handled, so input and
        // painting get their turn between slices.
        background_->start(0);
    }
    // The page box reaches as far as the pages that are ready, and its limit grows with them. The
    // lower bound of 1 keeps the range valid when there are no pages.
    spnpage->setMaximum(std::max(1, pagination_->readyPages()));
    showPageNumber();
}

void ReportPreview::zoomBy(qreal factor) {
    // Read before the zoom changes, since the same scroll position may lie on another page
    // afterwards.
    const int page = currentPage();
    pages_->setZoom(pages_->zoom() * factor);
    goToPage(page);
}

// Measured 20 pixels below the top edge of the view: at scroll position 1000 the page at 1020
// counts, so a thin strip left of the page above does not.
int ReportPreview::currentPage() const {
    return pages_->pageAt(scroll_->verticalScrollBar()->value() + 20);
}

// Shows that page from its top, laying out up to it first.
void ReportPreview::goToPage(int page) {
    // A jump to a page ends the following of the last page; goToLastPage therefore sets the flag
    // again after calling this.
    followEnd_ = false;
    if (page > pagination_->readyPages() && !pagination_->complete()) {
        pagination_->layOutTo(page);
        showReady();
    }
    // PgUp on page 1 asks for 0 and gets 1; PgDn on page 12 of 12 asks for 13 and gets 12. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    page = std::clamp(page, 1, std::max(1, pagination_->readyPages()));
    scroll_->verticalScrollBar()->setValue(pages_->pageTop(page));
    // The scroll bar signals just real changes, so the number is refreshed here for a jump that
    // does not move it.
    showPageNumber();
}

// The last page laid out so far; until the report is laid out to its end, the preview follows
// the pages as they get ready.
void ReportPreview::goToLastPage() {
    const bool following = !pagination_->complete();
    goToPage(pagination_->readyPages());
    followEnd_ = following;
}

// Returns whether the key was used. On false the event goes on to the scroll area, so the arrow
// keys still scroll.
bool ReportPreview::pageKey(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        goToPage(currentPage() - 1);
        return true;
    case Qt::Key_PageDown:
        goToPage(currentPage() + 1);
        return true;
    case Qt::Key_Home:
        goToPage(1);
        return true;
    case Qt::Key_End:
        goToLastPage();
        return true;
    default:
        return false;
    }
}

// Page keys on the pages move through them; Enter in the page box goes to its page instead of
// printing.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl is masked out before the comparison, so Ctrl+Home works like Home, while Shift+Home is
    // not taken as a page key.
    if (watched == scroll_ && (key->modifiers() & ~Qt::ControlModifier) == Qt::NoModifier)
        return pageKey(key->key());
    if (watched == spnpage && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Turns the typed text into the value first. The explicit jump after it also works when
        // the value stays the same, and then returns to the top of that page.
        spnpage->interpretText();
        goToPage(spnpage->value());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::showPageNumber() {
    const int page = currentPage();
    const QString count = pagination_->complete() ? QString::number(pagination_->readyPages())
                                                  : QStringLiteral("\u2026");
    lblpage->setText(QStringLiteral("Page %1 of %2").arg(page).arg(count));
    // A number being typed is not overwritten while the box has the focus. The blocker keeps plain
    // scrolling from coming back through valueChanged as a jump.
    if (!spnpage->hasFocus()) {
        const QSignalBlocker quiet(spnpage);
        spnpage->setValue(page);
    }
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(cbopaper->currentData().toInt())));
    printer.setDocName(report_.title());
    QPrintDialog dialog(&printer, this);
    // The dialog needs the full page count, so the report's pages are fetched for the preview's
    // paper before it opens.
    dialog.setMinMax(1, report_.pages(paper()).pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The user may have picked another paper in the dialog, so the pages printed are those for the
    // printer's final paper, not the ones in the preview.
    const QSizeF printed = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const auto& model = report_.pages(printed);
    const bool range = printer.printRange() == QPrinter::PageRange;
    print::paintPages(printer, model, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    // The dialog gives the chosen printer's own paper; the preview then shows that paper, so
    // that what Save as PDF writes is what came out of the printer.
    const int printedPaper = cbopaper->findData(int(printer.pageLayout().pageSize().id()));
    // findData gives -1 for a paper that is neither Letter nor A4, such as Legal, and the preview
    // then keeps its own. A changed index runs layOut through the box's signal.
    if (printedPaper >= 0)
        cbopaper->setCurrentIndex(printedPaper);
    showReady();
}

void ReportPreview::saveAsPdf() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as PDF"),
                                                report_.title(), QStringLiteral("pdf"));
    if (path.trimmed().isEmpty())
        return;
    const bool written = print::writePdf(report_.pages(paper()), path, report_.title());
    // Fetching the pages for the file may have advanced the pagination shown here, so the window
    // is updated before a notice can open.
    showReady();
    if (!written)
        prompts().notice(this, report_.title(),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void ReportPreview::saveAsCsv() {
    const QString path = prompts().saveFileName(this, QStringLiteral("Save as CSV"),
                                                report_.title(), QStringLiteral("csv"));
    if (path.trimmed().isEmpty())
        return;
    // Built from the report's rows and values, not from its pages, so neither the paper nor an
    // unfinished layout matters.
    const QByteArray bytes = print::reportCsv(report_.layout(), report_.rows(), report_.values());
    QSaveFile file(path);
    // The checks stop at the first failure, and without a commit QSaveFile leaves a file already
    // at that path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        prompts().notice(this, QStringLiteral("Save as CSV"),
                         QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

} // namespace kelvara::ui
