/*
 * Builds one modal dialog for five kinds of hunt report and turns its choices into a prepared
 * report. The constructor creates the controls that fit the kind, load() gives them their starting
 * values and refresh() enables what the checked options allow. Both buttons set pchoice and then
 * call printview(), which fills a request, has it prepared and passes the result to runLayout() or
 * exportKml(). The choices are also written to the shared context_.vars, from which runLayout()
 * reads them back, so printview() has to store them first. Controls that a kind lacks stay null,
 * and the code tests for that.
 */
#include "ui/reports/huntreportwindow.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "gps/kmlwriter.h"
#include "reports/equipmentlist.h"
#include "reports/huntreportpreparation.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/gps/kmlexport.h"
#include "ui/reports/reportfeedback.h"
#include "ui/reports/reportrunner.h"
#include "ui/reports/rowsetrows.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kelvara::ui {

using reports::HuntReportKind;

namespace {

namespace dateoption {
// These ids are positions in the lists of dateCaptions(), counted from 1: "Other" is third in both
// lists, "Next" is fifth and exists just for planned and active reports. Reordering the captions
// means changing these numbers too.
constexpr int other = 3;
constexpr int next = 5;
} // namespace dateoption

bool isResultReport(HuntReportKind kind) {
    return kind == HuntReportKind::Kill || kind == HuntReportKind::Sighting;
}

// The order of the captions fixes the ids sent in the request. Id 2 is "Tomorrow" for a planned or
// active report but "Last Week" for the others, so an id has a meaning only together with the
// kind.
QStringList dateCaptions(HuntReportKind kind) {
    if (kind == HuntReportKind::Planned || kind == HuntReportKind::Active)
        return {"Today", "Tomorrow", "Other", "All", "Next"};
    return {"Today", "Last Week", "Other", "All"};
}

// The parent owns the button, while the group just tracks it under the id that checkedId() later
// returns. The caller still has to put it into a layout.
QRadioButton* addOption(QButtonGroup* group, QWidget* parent, int id, const QString& caption,
                        const QString& name) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    group->addButton(button, id);
    return button;
}

DateBox* dateBox(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

HuntReportWindow::HuntReportWindow(AppContext& context, HuntReportKind kind,
                                   const reports::ReportScope& scope, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind), scope_(scope) {
    const auto& texts = reports::textsOf(kind);
    setObjectName(texts.formName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Without an action code the window holds a lock that done() releases. With one,
    // mainWindowLock_ stays empty and the main window is disabled directly, so done() finds
    // nothing to release.
    if (scope_.actioncode == 0)
        mainWindowLock_.emplace(context);
    else if (context.frmmain)
        context.frmmain->enableit(false);

    auto* layout = new QVBoxLayout(this);
    if (hasDetailChoice())
        layout->addWidget(makeDetailOptions());
    layout->addWidget(makeDateOptions());
    if (kind_ == HuntReportKind::Planned) {
        layout->addWidget(makeSortOptions());
        chkpage = new QCheckBox(QStringLiteral("Print Each Location Group on a New Page"), this);
        chkpage->setObjectName(QStringLiteral("chkpage"));
        layout->addWidget(chkpage);
    }
    layout->addWidget(makeButtons(), 0, Qt::AlignHCenter);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it and it fits
    // whichever controls this kind has.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Has to follow the creation of the controls: load() writes to them, and the options it checks
    // call refresh(), which reads several of them.
    load();
    setWindowTitle(reports::scopeCaption(scope_, texts.leadIn, texts.caption));
    refresh();
    centreOnScreen(this);
}

HuntReportWindow::~HuntReportWindow() = default;

// The window lives on the stack and exec() blocks, so it is destroyed before this returns, and the
// references it keeps to the context need to last only that long.
void HuntReportWindow::run(AppContext& context, HuntReportKind kind,
                           const reports::ReportScope& scope, QWidget* parent) {
    HuntReportWindow window(context, kind, scope, parent);
    window.exec();
}

// Where this is false opgRchoice stays null, and printview() sends 1, the id of "Detail".
bool HuntReportWindow::hasDetailChoice() const {
    return kind_ != HuntReportKind::Completed;
}

// Decides whether txtdays exists. It has to agree with dateCaptions(), because the days serve the
// "Next" option that the same two kinds offer.
bool HuntReportWindow::hasDays() const {
    return kind_ == HuntReportKind::Planned || kind_ == HuntReportKind::Active;
}

QGroupBox* HuntReportWindow::makeDetailOptions() {
    auto* box = new QGroupBox(QStringLiteral("Level of Detail"), this);
    box->setObjectName(QStringLiteral("opgRchoice"));
    opgRchoice = new QButtonGroup(this);
    auto* line = new QHBoxLayout(box);
    line->addWidget(addOption(opgRchoice, box, 1, QStringLiteral("Detail"), "option1"));
    line->addWidget(addOption(opgRchoice, box, 2, QStringLiteral("Summary"), "option2"));
    line->addStretch();
    // One change toggles two buttons, the old one off and the new one on. Reacting to the "on"
    // signal alone runs refresh() once, when the new choice is in place.
    connect(opgRchoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refresh();
    });
    return box;
}

QGroupBox* HuntReportWindow::makeDateOptions() {
    auto* box = new QGroupBox(reports::textsOf(kind_).dateLabel, this);
    box->setObjectName(QStringLiteral("opgcheckstatus"));
    opgcheckstatus = new QButtonGroup(this);
    auto* grid = new QGridLayout(box);
    auto* options = new QHBoxLayout;
    const QStringList captions = dateCaptions(kind_);
    // Ids start at 1 and the list at 0, so id 3 takes captions[2], "Other", which matches
    // dateoption::other.
    for (int id = 1; id <= captions.size(); ++id)
        options->addWidget(addOption(opgcheckstatus, box, id, captions[id - 1],
                                     QStringLiteral("option%1").arg(id)));
    options->addStretch();
    grid->addLayout(options, 0, 0, 1, 2);

    dpkmbdate = dateBox(QStringLiteral("dpkmbdate"), QStringLiteral("From"), box);
    dpkmedate = dateBox(QStringLiteral("dpkmedate"), QStringLiteral("to"), box);
    auto* range = new QHBoxLayout;
    range->addWidget(dpkmbdate);
    range->addWidget(new QLabel(QStringLiteral("to"), box));
    range->addWidget(dpkmedate);
    range->addStretch();
    grid->addLayout(range, 1, 0);
    if (hasDays()) {
        txtdays = new QLineEdit(QStringLiteral("7"), box);
        txtdays->setObjectName(QStringLiteral("txtdays"));
        txtdays->setAccessibleName(QStringLiteral("days"));
        // Accepts up to three digits, including none, so the text stands for 0 to 999. An empty
        // box is allowed and becomes 0 when printview() converts it.
        txtdays->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,3}")), txtdays));
        txtdays->setMaxLength(3);
        txtdays->setAlignment(Qt::AlignRight);
        txtdays->setFixedWidth(txtdays->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                               12);
        auto* days = new QHBoxLayout;
        days->addWidget(txtdays);
        days->addWidget(new QLabel(QStringLiteral("days"), box));
        grid->addLayout(days, 1, 1);
    }
    connect(opgcheckstatus, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refresh();
    });
    return box;
}

QGroupBox* HuntReportWindow::makeSortOptions() {
    auto* box = new QGroupBox(QStringLiteral("Sort Hunts By"), this);
    box->setObjectName(QStringLiteral("opgsort"));
    opgsort = new QButtonGroup(this);
    auto* line = new QHBoxLayout(box);
    line->addWidget(addOption(opgsort, box, 1, QStringLiteral("Date"), "option1"));
    line->addWidget(addOption(opgsort, box, 2, QStringLiteral("Location Group"), "option2"));
    line->addStretch();
    // Gives the group a checked button from the start. No signal is connected to this group: the
    // sort order is simply read when printview() runs.
    opgsort->button(1)->setChecked(true);
    return box;
}

QWidget* HuntReportWindow::makeButtons() {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    cmdprint = new QPushButton(QStringLiteral("&Print"), row);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdprint->setAutoDefault(false);
    cmdprint->setDefault(true);
    connect(cmdprint, &QPushButton::clicked, this, &HuntReportWindow::print);
    line->addWidget(cmdprint);
    if (isResultReport(kind_)) {
        cmdearth = new QPushButton(QStringLiteral("&Google Earth"), row);
        cmdearth->setObjectName(QStringLiteral("cmdearth"));
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take the Enter key. With this off, Enter goes to "Print" even while this button has
        // the focus.
        cmdearth->setAutoDefault(false);
        connect(cmdearth, &QPushButton::clicked, this, &HuntReportWindow::googleEarth);
        line->addWidget(cmdearth);
    }
    return row;
}

// Load and Init: the range starts at today for the planned and active reports, at today through
// today + 7 for the others.
void HuntReportWindow::load() {
    auto& vars = context_.vars;
    const QDate today = data::Clock::today();
    vars.mbdate = today;
    vars.medate = today.addDays(7);
    vars.rchoice = 1;
    vars.mejectgroup = false;
    if (kind_ == HuntReportKind::Active)
        vars.mchkdate = today;
    // Sets mchkdate, which runLayout() passes on to the layout. For kill, sighting and completed
    // reports load() leaves it at the value it already had.
    if (hasDays()) {
        vars.medate = today;
        vars.mchkdate = today;
    }
    dpkmbdate->setValue(vars.mbdate);
    dpkmedate->setValue(vars.medate);
    // Checking a button emits idToggled and so runs refresh() at once, before the level of detail
    // is checked. At that moment opgRchoice has no checked button and its checkedId() is -1, which
    // refresh() treats as not summary.
    opgcheckstatus->button(1)->setChecked(true);
    if (opgRchoice)
        opgRchoice->button(vars.rchoice)->setChecked(true);
}

// Brings the controls in line with the checked options: the two dates can be edited under "Other",
// the days under "Next". Disabled boxes keep their values, and printview() still sends them along
// with the option id.
void HuntReportWindow::refresh() {
    const int option = opgcheckstatus->checkedId();
    dpkmbdate->setEnabled(option == dateoption::other);
    dpkmedate->setEnabled(option == dateoption::other);
    if (txtdays)
        txtdays->setEnabled(option == dateoption::next);
    if (opgsort) {
        // opgRchoice needs no null test here, since opgsort exists just for the planned report,
        // which also has the level of detail.
        const bool summary = opgRchoice->checkedId() == 2;
        // A summary is sorted by date. "Date" is checked before "Location Group" is disabled,
        // because a disabled button keeps its check mark and printview() would still ask for the
        // location sort. Going back to "Detail" enables the button again but does not restore the
        // earlier choice.
        if (summary)
            opgsort->button(1)->setChecked(true);
        opgsort->button(2)->setEnabled(!summary);
    }
}

// Sets the buttons as well as the window, because a button disabled by its own call stays disabled
// when its window is enabled. Calls are not counted: a single enableit(true) undoes any number of
// enableit(false).
void HuntReportWindow::enableit(bool on) {
    cmdprint->setEnabled(on);
    if (cmdearth)
        cmdearth->setEnabled(on);
    setEnabled(on);
}

// The window is disabled while printview() runs, so that a second click cannot start another
// report in the meantime. pchoice has to be set first, since printview() picks its output by it.
void HuntReportWindow::print() {
    enableit(false);
    pchoice = QStringLiteral("Print");
    printview();
    enableit(true);
}

void HuntReportWindow::googleEarth() {
    const QString what =
        kind_ == HuntReportKind::Kill ? QStringLiteral("Kills") : QStringLiteral("Sightings");
    enableit(false);
    const bool yes =
        prompts().ask(this, context_.vars.winmsgname,
                      QStringLiteral("Ready to create a KML file of %1 with GPS coordinates.\n\n"
                                     "The KML file can be opened with Google Earth.\nContinue?\n")
                          .arg(what));
    // Enabled again before the answer is looked at, so that a "No" leaves a usable window.
    enableit(true);
    if (!yes)
        return;
    enableit(false);
    pchoice = QStringLiteral("Earth");
    printview();
    enableit(true);
}

void HuntReportWindow::printview() {
    auto& vars = context_.vars;
    vars.mbdate = dpkmbdate->value();
    vars.medate = dpkmedate->value();
    vars.rchoice = opgRchoice ? opgRchoice->checkedId() : 1;
    vars.mejectgroup = chkpage && chkpage->isChecked();
    reports::HuntReportRequest request;
    request.kind = kind_;
    request.scope = scope_;
    // The option id, both dates and the days go along whatever is checked. "Next" with 14 days
    // gives {5, mbdate, medate, 14}; without a days box, or with an empty one, the last number is
    // 0.
    request.dates = {opgcheckstatus->checkedId(), vars.mbdate, vars.medate,
                     txtdays ? txtdays->text().toInt() : 0};
    request.rchoice = vars.rchoice;
    request.sortByLocation = opgsort && opgsort->checkedId() == 2;

    reports::PreparedReport prepared;
    try {
        // Both objects last until the try block ends, so they are still there during the preview
        // or export. When an error is thrown they are destroyed before the handler shows its
        // notice.
        ReportWait wait;
        ReportProgressWindow progress(vars.winname, this);
        prepared = reports::prepareHuntReport(context_.db, request, data::Clock::today(), &wait,
                                              &progress);
        if (prepared.empty()) {
            enableit(false);
            prompts().notice(this, vars.winmsgname, reports::textsOf(kind_).noMatch);
            enableit(true);
            return;
        }
        if (pchoice == QLatin1String("Earth"))
            exportKml(prepared);
        else
            runLayout(prepared);
    } catch (const store::StoreError& error) {
        prompts().notice(this, vars.winmsgname, error.message());
    }
}

void HuntReportWindow::runLayout(reports::PreparedReport& prepared) {
    const auto& vars = context_.vars;
    // Hands values to the layout by name, so the keys have to match the names the layout uses. The
    // last three come from the shared variables, not from prepared.
    print::ReportValues values{{"mheading", prepared.layout.mheading},
                               {"rheading2", prepared.rheading2},
                               {"rchoice", vars.rchoice},
                               {"mejectgroup", vars.mejectgroup},
                               {"mchkdate", vars.mchkdate}};
    // The equipment text is built from the prepared report's cursor, so this step has to stay
    // ahead of the call below that moves the rows out of prepared.
    if (kind_ == HuntReportKind::Planned) {
        ReportWait wait;
        wait.show(QStringLiteral("Building equipment list, please wait..."));
        const auto weaponinv = reports::weaponInventory(*prepared.cursor());
        values.insert(QStringLiteral("mplanequipment"), reports::equipmentText(*weaponinv));
        wait.clear();
    }
    // Just prepared.rows is moved from; prepared.layout stays valid for the other arguments. The
    // rows must not be read from prepared after this.
    showReport(context_, this, prepared.layout.layout,
               std::make_shared<RowSetRows>(std::move(prepared.rows)), values,
               prepared.layout.mheading);
}

void HuntReportWindow::exportKml(reports::PreparedReport& prepared) {
    const bool kills = kind_ == HuntReportKind::Kill;
    const std::unique_ptr<store::Table> cursor = prepared.cursor();
    // Works on the cursor itself, so createkml() below receives the same table after the removal.
    // A result of 0 ends in a notice and no file is written.
    if (reports::removeRowsWithoutFix(*cursor) == 0) {
        enableit(false);
        prompts().notice(
            this, context_.vars.winmsgname,
            kills ? QStringLiteral("Cannot find any Kills that have GPS coordinates.")
                  : QStringLiteral("Cannot find any Sightings that have GPS coordinates."));
        enableit(true);
        return;
    }
    createkml(context_, this, *cursor, kills ? gps::kmlaction::kills : gps::kmlaction::sightings);
}

// QDialog sends accepting, rejecting and closing by the title bar through done(), which makes this
// the one place to release the lock. It is released before the base call hides the dialog, so that
// the main window can already take the activation.
void HuntReportWindow::done(int result) {
    if (mainWindowLock_)
        mainWindowLock_->release();
    QDialog::done(result);
}

} // namespace kelvara::ui
