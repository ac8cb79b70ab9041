#pragma once

#include "reports/huntreportkind.h"
#include "reports/reportscope.h"
#include "ui/base/mainwindowlock.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kelvara::reports {
struct PreparedReport;
}

namespace kelvara::ui {

struct AppContext;
class DateBox;

// The window of one of the five hunt reports (planreport, activereport, killreport,
// sightreport, huntreport): the level of detail, the date option with its range and days, the
// planned report's sort and page-break choices, "Print" and, for kills and sightings, "Google
// Earth". The window stays open for further reports.
//
// It disables the main window when it opens, whatever the scope; closing it enables the main
// window again only when it was opened for every hunt (scope 0): a totals report that opened it
// for a scope keeps the main window disabled until it closes itself.
class HuntReportWindow : public QDialog {
    Q_OBJECT
public:
    HuntReportWindow(AppContext& context, reports::HuntReportKind kind,
                     const reports::ReportScope& scope, QWidget* parent = nullptr);
    ~HuntReportWindow() override;

    // Opens the window modally and returns when it has closed.
    static void run(AppContext& context, reports::HuntReportKind kind,
                    const reports::ReportScope& scope, QWidget* parent);

    void enableit(bool on);
    // Prepares the report and previews it ("Print") or exports it to KML ("Earth").
    void printview();

protected:
    void done(int result) override;

private:
    QGroupBox* makeDetailOptions();
    QGroupBox* makeDateOptions();
    QGroupBox* makeSortOptions();
    QWidget* makeButtons();
    void load();
    void refresh();
    void print();
    void googleEarth();
    void runLayout(reports::PreparedReport& prepared);
    void exportKml(reports::PreparedReport& prepared);
    bool hasDetailChoice() const;
    bool hasDays() const;

    AppContext& context_;
    reports::HuntReportKind kind_;
    reports::ReportScope scope_;
    std::optional<MainWindowLock> mainWindowLock_;
    QString pchoice;
    QButtonGroup* opgRchoice = nullptr;
    QButtonGroup* opgcheckstatus = nullptr;
    QButtonGroup* opgsort = nullptr;
    DateBox* dpkmbdate = nullptr;
    DateBox* dpkmedate = nullptr;
    QLineEdit* txtdays = nullptr;
    QCheckBox* chkpage = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdearth = nullptr;
};

} // namespace kelvara::ui
