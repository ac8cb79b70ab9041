#pragma once

#include "reports/huntreportkind.h"
#include "reports/killtotals.h"
#include "reports/reportscope.h"
#include "reports/totalsscope.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvara::reports {
struct TotalsMode;
}

namespace kelvara::ui {

struct AppContext;

// The totals report window (locationreport2) of one of the six lists hunts point to (mode 1
// locations ... 6 game): Hunt Totals and Kill Totals at a level of detail, or one of the five hunt
// reports, for all records of the list, the one record it was opened with, or that record's group.
// The list table's current record is the same after every report as before. The window stays
// open for further reports; Esc closes it.
class TotalsReportWindow : public QDialog {
    Q_OBJECT
public:
    // Opens a hunt report window and returns when it has closed.
    using HuntReportOpener =
        std::function<void(reports::HuntReportKind, const reports::ReportScope&)>;

    // rkey, name and group: the list record it is opened on; empty texts from the menu.
    TotalsReportWindow(AppContext& context, int mode, const QString& rkey, const QString& name,
                       const QString& group, QWidget* parent = nullptr);
    ~TotalsReportWindow() override;

    // Opens the window modally and returns when it has closed.
    static void run(AppContext& context, int mode, const QString& rkey, const QString& name,
                    const QString& group, QWidget* parent);

    // Replaces how the hunt reports are opened (by default: their window, over this one).
    void setHuntReportOpener(HuntReportOpener opener) { openHuntReport_ = std::move(opener); }

    void enableit(bool on);
    // Prepares and shows the chosen report ("Print").
    void printview();

private:
    void buildControls();
    void fillScopes();
    void refresh();
    void print();
    reports::TotalsScope chosenScope() const;
    reports::TotalsDetail chosenDetail() const;
    void printHuntTotals(const reports::TotalsScope& scope);
    void printKillTotals(const reports::TotalsScope& scope);
    void openHuntReport(int entry, const reports::TotalsScope& scope);
    void notice(const QString& text);

    AppContext& context_;
    const reports::TotalsMode& mode_;
    QString actionrkey;
    QString actionname;
    QString actiongroup;
    HuntReportOpener openHuntReport_;
    QComboBox* cboreport = nullptr;
    QLabel* lbllocation = nullptr;
    QComboBox* cbolocation = nullptr;
    QLabel* lbldetail = nullptr;
    QComboBox* cbodetail = nullptr;
    QPushButton* cmdprint = nullptr;
};

} // namespace kelvara::ui
