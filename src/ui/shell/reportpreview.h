#pragma once

#include <QPrintPreviewDialog>

class QPrinter;

namespace kelvara::print {
class Report;
}

namespace kelvara::ui {

// The print preview of a report: the pages as they will print, zoom and page setup, "Print"
// (which first offers the printer selection dialog) and "Save as PDF" for a hunter without a
// printer. A change of paper in the page setup lays the report out again for that paper.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const print::Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

private:
    void paint(QPrinter* printer);
    void saveAsPdf();
    void saveAsCsv();

    const print::Report& report_;
};

} // namespace kelvara::ui
