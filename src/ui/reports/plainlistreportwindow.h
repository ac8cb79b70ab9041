#pragma once

#include "reports/listreportchoice.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace kelvara::ui {

struct AppContext;

// The report window of the general notes (notereport, "General Notes Report") or of the gear
// list (gearreport, "Gear List Report"): a level of detail and a sort order, and "Print", which
// runs the layout over the open notes or gearlist table in the order chosen. The table's current
// record is the same afterwards; the calling list arranges the table again itself. The window
// stays open for further reports; Esc closes it.
class PlainListReportWindow : public QDialog {
    Q_OBJECT
public:
    PlainListReportWindow(AppContext& context, reports::PlainList list, QWidget* parent = nullptr);

    // Opens the window modally and returns when it has closed.
    static void run(AppContext& context, reports::PlainList list, QWidget* parent);

    void enableit(bool on);
    // Prepares and shows the report ("Print").
    void printview();

private:
    QGroupBox* optionGroup(const QString& name, const QString& caption, const QStringList& options,
                           QButtonGroup*& buttons);
    void print();

    AppContext& context_;
    reports::PlainList list_;
    QButtonGroup* opgRchoice = nullptr;
    QButtonGroup* opgsort = nullptr;
    QPushButton* cmdprint = nullptr;
};

} // namespace kelvara::ui
