#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;

namespace kelvara::print {
class Report;
}

namespace kelvara::ui {

class PreviewPages;

// The print preview of a report: the pages as they will print, painted from the page model only
// as they come into view, so even a report of a thousand pages shows at once. Zoom, the paper
// (Letter or A4, which lays the report out again), "Print" (first the printer selection dialog),
// "Save as PDF" for a hunter without a printer and "Save as CSV" for a spreadsheet. Esc closes it.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const print::Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

private:
    void layOut();
    void zoomBy(qreal factor);
    void showPageNumber();
    void print();
    void saveAsPdf();
    void saveAsCsv();
    QSizeF paper() const;

    const print::Report& report_;
    QComboBox* cbopaper;
    QLabel* lblpage;
    QScrollArea* scroll_;
    PreviewPages* pages_;
};

} // namespace kelvara::ui
