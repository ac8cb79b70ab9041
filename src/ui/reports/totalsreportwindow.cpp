/*
 * Offers the two totals and the five hunt reports for one list and starts the chosen one. The row
 * chosen in the report box steers the rest: refresh allows only the levels of detail that report
 * has, and printview sends the totals through a prepared cursor to showReport and the other rows
 * to a hunt report window. The scope travels as item data of the second box, while the level of
 * detail is the row number itself. The paths share the list table's current record, which
 * printview settles first and restores last.
 */
#include "ui/reports/totalsreportwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "reports/totalsmode.h"
#include "reports/totalsreport.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/reports/huntreportwindow.h"
#include "ui/reports/reportfeedback.h"
#include "ui/reports/reportrunner.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/windowplacement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace kelvara::ui {

using reports::TotalsDetail;
using reports::TotalsScope;

namespace {

// The entries of "Select Report": the two totals, then the five hunt reports in the order of
// their kinds.
namespace entry {
constexpr int huntTotals = 0;
constexpr int killTotals = 1;
// Rows from here on become a HuntReportKind by subtraction: row 4, "Kills", is kind 2.
constexpr int firstHuntReport = 2;
} // namespace entry

// Rows are used as numbers, so a change of order here must be matched in the entry constants and
// in HuntReportKind.
const QStringList reportEntries{"Hunt Totals", "Kill Totals", "Planned Hunts",  "Active Hunts",
                                "Kills",       "Sightings",   "Completed Hunts"};
// chosenDetail casts the row to TotalsDetail, so this order has to follow the values of that enum.
const QStringList detailEntries{"Full Detail", "Group Summary", "Name Summary"};

// The hunt reports' scope code: the mode plus 0 for all records, 10 for one, 20 for a group.
int scopeCode(int mode, TotalsScope::Kind kind) {
    switch (kind) {
    case TotalsScope::Record:
        return mode + 10;
    case TotalsScope::Group:
        return mode + 20;
    case TotalsScope::All:
        break;
    }
    return mode;
}

QComboBox* dropDownList(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

QLabel* labelFor(const QString& name, const QString& caption, QWidget* buddy, QWidget* parent) {
    QLabel* made = label(caption, buddy, parent);
    made->setObjectName(name);
    return made;
}

// QComboBox has no call of its own to disable one entry, so the flag is set on the item in its
// model. The model a combo box starts with is a QStandardItemModel; with another kind this does
// nothing. The row must exist, since item() returns null otherwise.
void setEntryEnabled(QComboBox* box, int row, bool on) {
    if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
        model->item(row)->setEnabled(on);
}

} // namespace

// The name and the group are trimmed, so that texts of blanks alone count as empty in fillScopes;
// the key is kept as it came.
TotalsReportWindow::TotalsReportWindow(AppContext& context, int mode, const QString& rkey,
                                       const QString& name, const QString& group, QWidget* parent)
    : QDialog(parent), context_(context), mode_(reports::totalsMode(mode)), actionrkey(rkey),
      actionname(name.trimmed()), actiongroup(group.trimmed()) {
    setObjectName(QStringLiteral("locationreport2"));
    setWindowTitle(mode_.label + QStringLiteral(" Reports"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The lambda captures this window, which becomes the parent of the hunt report window.
    openHuntReport_ = [this](reports::HuntReportKind kind, const reports::ReportScope& scope) {
        HuntReportWindow::run(context_, kind, scope, this);
    };
    // The order matters: fillScopes needs the box that buildControls makes. The signals are
    // connected by then, so adding the first scope already runs refresh once; the explicit call
    // settles the starting state without depending on that.
    buildControls();
    fillScopes();
    refresh();
    centreOnScreen(this);
}

TotalsReportWindow::~TotalsReportWindow() = default;

void TotalsReportWindow::run(AppContext& context, int mode, const QString& rkey,
                             const QString& name, const QString& group, QWidget* parent) {
    TotalsReportWindow window(context, mode, rkey, name, group, parent);
    window.exec();
}

void TotalsReportWindow::buildControls() {
    cboreport = dropDownList(QStringLiteral("cboreport"), reportEntries, this);
    cbolocation = new QComboBox(this);
    cbolocation->setObjectName(QStringLiteral("cbolocation"));
    cbodetail = dropDownList(QStringLiteral("cbodetail"), detailEntries, this);
    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdprint->setStatusTip(QStringLiteral("Print the Report"));
    cmdprint->setAutoDefault(false);
    cmdprint->setDefault(true);
    lbllocation = labelFor(QStringLiteral("lbllocation"), mode_.label, cbolocation, this);
    lbldetail =
        labelFor(QStringLiteral("lbldetail"), QStringLiteral("Level of Detail"), cbodetail, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(
        labelFor(QStringLiteral("lblreport"), QStringLiteral("Select Report"), cboreport, this), 0,
        0);
    grid->addWidget(cboreport, 0, 1);
    grid->addWidget(lbllocation, 1, 0);
    grid->addWidget(cbolocation, 1, 1);
    grid->addWidget(lbldetail, 2, 0);
    grid->addWidget(cbodetail, 2, 1);
    grid->addWidget(cmdprint, 3, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnMinimumWidth(1, 240);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The report and detail boxes were filled before this point, so adding their entries does not
    // run refresh while controls are still being made.
    connect(cboreport, &QComboBox::currentIndexChanged, this, &TotalsReportWindow::refresh);
    connect(cbolocation, &QComboBox::currentIndexChanged, this, &TotalsReportWindow::refresh);
    connect(cmdprint, &QPushButton::clicked, this, &TotalsReportWindow::print);
}

// "All " and the label, then the record and its group when the window was opened on one. Each
// entry carries the scope it stands for.
void TotalsReportWindow::fillScopes() {
    // A record "Ridge" in the group "North" gives three rows: all, Ridge and Group=North. With an
    // empty name the group moves up to row 1, which is why chosenScope reads the kind from the
    // item data and not from the row.
    cbolocation->addItem(QStringLiteral("All ") + mode_.label, int(TotalsScope::All));
    if (!actionname.isEmpty())
        cbolocation->addItem(actionname, int(TotalsScope::Record));
    if (!actiongroup.isEmpty())
        cbolocation->addItem(QStringLiteral("Group=") + actiongroup, int(TotalsScope::Group));
    cbolocation->setCurrentIndex(0);
}

// Hunt Totals has no Name Summary; the hunt reports have Full Detail only.
void TotalsReportWindow::refresh() {
    const int report = cboreport->currentIndex();
    const bool huntReport = report >= entry::firstHuntReport;
    setEntryEnabled(cbodetail, 1, !huntReport);
    // Kill Totals is the one report that has all three levels.
    setEntryEnabled(cbodetail, 2, report == entry::killTotals);
    // Disabling an entry does not move the current row, so a level that is no longer offered has
    // to be left here. Going from Kill Totals at Name Summary (2) to Hunt Totals ends at Group
    // Summary (1), and going to a hunt report ends at Full Detail (0). The detail box is not
    // connected to refresh, so this does not call it again.
    if (huntReport)
        cbodetail->setCurrentIndex(0);
    else if (report == entry::huntTotals && cbodetail->currentIndex() == 2)
        cbodetail->setCurrentIndex(1);
    cbodetail->setEnabled(!huntReport);
    lbldetail->setEnabled(!huntReport);
}

// Fills only the text that fits the kind: a record scope carries the key, a group scope the group,
// and the scope for all records neither.
TotalsScope TotalsReportWindow::chosenScope() const {
    const auto kind = TotalsScope::Kind(cbolocation->currentData().toInt());
    return {kind, kind == TotalsScope::Record ? actionrkey : QString(),
            kind == TotalsScope::Group ? actiongroup : QString()};
}

TotalsDetail TotalsReportWindow::chosenDetail() const {
    return TotalsDetail(cbodetail->currentIndex());
}

void TotalsReportWindow::enableit(bool on) {
    cmdprint->setEnabled(on);
    setEnabled(on);
}

// Keeps the choices fixed while a report runs. A StoreError is caught inside printview, so the
// window is enabled again after one.
void TotalsReportWindow::print() {
    enableit(false);
    printview();
    enableit(true);
}

// Every report starts and ends on the list table's current record (its first when it has none).
void TotalsReportWindow::printview() {
    try {
        store::Table& list = context_.db.table(mode_.table);
        // Gives the table a current record where it can, both to return to later and for
        // openHuntReport, which reads its fields.
        if (list.eof() || list.bof())
            list.goTop();
        const int recno = list.recNo();
        const TotalsScope scope = chosenScope();
        const int report = cboreport->currentIndex();
        if (report == entry::huntTotals)
            printHuntTotals(scope);
        else if (report == entry::killTotals)
            printKillTotals(scope);
        else
            openHuntReport(report, scope);
        // On an empty list recno is 0 and there is no record to go back to.
        if (recno > 0)
            context_.db.table(mode_.table).goTo(recno);
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
}

void TotalsReportWindow::printHuntTotals(const TotalsScope& scope) {
    ReportProgressWindow progress(context_.vars.winname, this);
    // The preparation gets the progress window through the ReportProgress interface; nothing
    // appears on the screen until start is called on it.
    const auto prepared =
        reports::prepareHuntTotals(context_.db, mode_, scope, chosenDetail(), &progress);
    // The cursor is reached through prepared, which stays alive until showReport has returned.
    showReport(context_, this, prepared.layout, *prepared.cursor,
               {{"rheading", prepared.rheading},
                {"rheading2", reports::totalsSelection(mode_, scope, actionname)},
                {"rword", mode_.word},
                {"rrecords", mode_.records},
                {"rrecord", mode_.record}},
               prepared.rheading);
}

void TotalsReportWindow::printKillTotals(const TotalsScope& scope) {
    const auto prepared = reports::prepareKillTotals(context_.db, mode_, scope, chosenDetail());
    // This check stands before the cursor is dereferenced: an empty result brings a message in
    // place of a preview.
    if (prepared.empty()) {
        notice(reports::noKillTotalsMessage(mode_));
        return;
    }
    showReport(context_, this, prepared.layout, *prepared.cursor,
               {{"rheading", prepared.rheading},
                {"rheading2", reports::totalsSelection(mode_, scope, actionname)},
                {"rword", mode_.word}},
               prepared.rheading);
}

// The hunt report gets the scope code and the list table's current record.
void TotalsReportWindow::openHuntReport(int report, const TotalsScope& scope) {
    store::Table& list = context_.db.table(mode_.table);
    const bool onRecord = list.recNo() > 0;
    reports::ReportScope huntScope;
    huntScope.actioncode = scopeCode(mode_.mode, scope.kind);
    // On an empty list the key, name and group stay empty, and the hunt report gets only the scope
    // code and the label.
    huntScope.actionkey = onRecord ? list.text(QStringLiteral("rkey")) : QString();
    huntScope.actionname = onRecord ? list.text(QStringLiteral("name")) : QString();
    huntScope.actiongroup = onRecord ? list.text(QStringLiteral("id")) : QString();
    huntScope.actionmsg = mode_.reportLabel;
    openHuntReport_(reports::HuntReportKind(report - entry::firstHuntReport), huntScope);
}

void TotalsReportWindow::notice(const QString& text) {
    prompts().notice(this, context_.vars.winmsgname, text);
}

} // namespace kelvara::ui
