#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace kelvara::print {
class Pagination;
class Report;
} // namespace kelvara::print

namespace kelvara::ui {

class PreviewPages;

// The print preview of a report: the pages as they will print, painted from the page model only
// as they come into view. It lays out the first page, shows it, and lays out the rest in short
// slices between events, so even a report of thousands of pages shows at once and the window
// never stops answering; "Page 1 of …" until the last page is laid out. Zoom, the paper (Letter
// or A4, which lays the report out again), a page box, "Print" (first the printer selection
// dialog, whose printer's paper the preview then shows; Enter), "Save as PDF" for a hunter
// without a printer and "Save as CSV" for a spreadsheet. PgUp and PgDn go a page back and on,
// Home and End (with or without Ctrl) to the first and the last page. Esc closes it.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const print::Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void layOutMore();
    void showReady();
    void zoomBy(qreal factor);
    int currentPage() const;
    void goToPage(int page);
    void goToLastPage();
    bool pageKey(int key);
    void showPageNumber();
    void print();
    void saveAsPdf();
    void saveAsCsv();
    QSizeF paper() const;

    const print::Report& report_;
    print::Pagination* pagination_ = nullptr;
    QComboBox* cbopaper;
    QSpinBox* spnpage;
    QLabel* lblpage;
    QScrollArea* scroll_;
    PreviewPages* pages_;
    QTimer* background_;
    bool followEnd_ = false; // End was pressed before the last page was laid out
};

} // namespace kelvara::ui
