/*
 * Deletes hunts in bulk by status and date range, after a warning and a question. The check boxes
 * decide which statuses are meant, and refresh() keeps the dates and the button disabled until one
 * is checked. deleteChosen() disables the window, asks, and passes the statuses to
 * deleteWithProgress(), which runs the deletion with a callback that moves the progress window.
 * Success closes the dialog; a refusal or a failure leaves it open with the choices intact.
 */
#include "ui/journal/deletehuntswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/bulkdelete.h"
#include "journal/deletetexts.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/progresswindow.h"
#include "ui/base/prompts.h"
#include "ui/widgets/boldlabel.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvara::ui {

namespace {

// The bulk delete's message boxes carry this title rather than the application's.
const QString noticeTitle = QStringLiteral("Notice");

// The name becomes the check box's object name and the caption is the text shown. The two need not
// agree: chkpulled, for example, is labelled Sighting.
struct StatusBox {
    const char* name;
    const char* caption;
};

// The check boxes by status, Planned first.
constexpr std::array<StatusBox, journal::huntStatusCount> statusBoxes{{
    {"chkplanned", "Planned"},
    {"chkactive", "Active"},
    {"chkcatch", "Kill"},
    {"chkpulled", "Sighting"},
    {"chkmissing", "Completed"},
}};

const QString warning = QStringLiteral("Deleting hunts is a process that will completely and\n"
                                       "permanently remove hunts from your Kelvara files.\n"
                                       "It is highly recommended to backup data files or print\n"
                                       "reports before continuing with this permanent delete.");

DateBox* emptyDateBox(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    // A null date leaves the box empty, so no date range is suggested.
    box->setValue(QDate());
    return box;
}

} // namespace

DeleteHuntsWindow::DeleteHuntsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context) {
    setObjectName(QStringLiteral("deletehunts"));
    setWindowTitle(QStringLiteral("Delete Hunts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeStatusBoxes());
    layout->addSpacing(6);
    layout->addWidget(makeRange());
    layout->addSpacing(6);
    auto* lblwarning = boldLabel(QStringLiteral("! WARNING !"), this, QStringLiteral("lblwarning"));
    layout->addWidget(lblwarning, 0, Qt::AlignHCenter);
    auto* lblwarninglines = new QLabel(warning, this);
    lblwarninglines->setObjectName(QStringLiteral("lblwarninglines"));
    layout->addWidget(lblwarninglines);
    layout->addSpacing(6);

    cmddelete = new QPushButton(QStringLiteral("&Delete Hunts"), this);
    cmddelete->setObjectName(QStringLiteral("cmddelete"));
    cmddelete->setAutoDefault(false);
    connect(cmddelete, &QPushButton::clicked, this, &DeleteHuntsWindow::deleteChosen);
    layout->addWidget(cmddelete, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first refresh has to wait until the check boxes, date boxes and button all exist.
    // Nothing is checked yet, so the dates and the button start disabled.
    refresh();
    centreOnScreen(this);
}

DeleteHuntsWindow::~DeleteHuntsWindow() = default;

void DeleteHuntsWindow::run(AppContext& context, QWidget* parent) {
    DeleteHuntsWindow window(context, parent);
    window.exec();
}

QWidget* DeleteHuntsWindow::makeStatusBoxes() {
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boldLabel(QStringLiteral("Select the Type of Hunts to Delete"), group,
                                QStringLiteral("lblselect")));
    // The position in the array carries the status, so the order of statusBoxes must not change on
    // its own: chosenStatuses() turns position i back into status number i + 1.
    for (std::size_t i = 0; i < statusBoxes.size(); ++i) {
        auto* box = new QCheckBox(statusBoxes[i].caption, group);
        box->setObjectName(statusBoxes[i].name);
        connect(box, &QCheckBox::toggled, this, &DeleteHuntsWindow::refresh);
        column->addWidget(box);
        statusBoxes_[i] = box;
    }
    return group;
}

QWidget* DeleteHuntsWindow::makeRange() {
    auto* range = new QWidget(this);
    auto* line = new QHBoxLayout(range);
    line->setContentsMargins(0, 0, 0, 0);
    dpkmbdate =
        emptyDateBox(QStringLiteral("dpkmbdate"), QStringLiteral("Delete hunts dated from"), range);
    dpkmedate = emptyDateBox(QStringLiteral("dpkmedate"), QStringLiteral("to"), range);
    line->addWidget(new QLabel(QStringLiteral("Delete hunts dated from"), range));
    line->addWidget(dpkmbdate);
    line->addWidget(new QLabel(QStringLiteral("to"), range));
    line->addWidget(dpkmedate);
    line->addStretch();
    return range;
}

QList<journal::HuntStatus> DeleteHuntsWindow::chosenStatuses() const {
    QList<journal::HuntStatus> statuses;
    for (std::size_t i = 0; i < statusBoxes_.size(); ++i)
        if (statusBoxes_[i]->isChecked())
            statuses.append(*journal::huntStatusOf(int(i) + 1));
    return statuses;
}

// The dates and the Delete Hunts button can be used only while a status is checked.
void DeleteHuntsWindow::refresh() {
    const bool any = std::any_of(statusBoxes_.begin(), statusBoxes_.end(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    cmddelete->setEnabled(any);
    dpkmbdate->setEnabled(any);
    dpkmedate->setEnabled(any);
}

void DeleteHuntsWindow::enableit(bool on) {
    // Enabling the button here is provisional, as refresh() disables it again when no status is
    // checked. The date boxes need no line of their own, because disabling the window covers them.
    cmddelete->setEnabled(on);
    setEnabled(on);
    if (on)
        refresh();
}

void DeleteHuntsWindow::deleteChosen() {
    const QList<journal::HuntStatus> statuses = chosenStatuses();
    if (statuses.isEmpty())
        return;
    // The text is built once and used in both the question and the closing notice, so the two
    // describe the same statuses and dates.
    const QString list = journal::deleteListText(statuses, dpkmbdate->value(), dpkmedate->value());
    // The window is disabled before the question, so the check boxes and dates cannot change
    // between the answer and the deletion, which reads the dates again.
    enableit(false);
    const bool yes = prompts().ask(this, noticeTitle, journal::deleteQuestion(list), false);
    // The deletion starts only after a yes. After a no or a failure the window is enabled again
    // for another try; a failure has already been reported by then.
    if (!yes || !deleteWithProgress(statuses)) {
        enableit(true);
        return;
    }
    prompts().notice(this, noticeTitle, journal::deleteClosing(list));
    accept();
}

// Deletes status by status under the progress window; false, after saying why, when the hunts
// could not be changed. What was marked before a failure stays marked.
bool DeleteHuntsWindow::deleteWithProgress(const QList<journal::HuntStatus>& statuses) {
    // The text is kept outside the inner block so that the progress window is gone before the
    // failure notice appears.
    QString failure;
    {
        ProgressWindow progress(context_.vars.winname, this);
        progress.setMessage(QStringLiteral("Deleting Hunts..."));
        // The bar counts statuses, not hunts: with three boxes checked the maximum is 3, however
        // many hunts each status has.
        progress.setMax(int(statuses.size()));
        progress.show();
        try {
            journal::deleteHunts(context_.db.table(QStringLiteral("hunts")), statuses,
                                 dpkmbdate->value(), dpkmedate->value(),
                                 [&progress](int step, journal::HuntStatus status) {
                                     // The callback receives the step and the status concerned, so
                                     // the message names the status while the bar moves to the
                                     // step.
                                     progress.setMessage(journal::deleteProgressMessage(status));
                                     progress.update(step);
                                 });
        } catch (const store::StoreError& error) {
            failure = error.message();
        }
    }
    // An empty text stands for success, so only a StoreError with a message leads to the notice
    // and false.
    if (failure.isEmpty())
        return true;
    prompts().notice(this, noticeTitle, failure);
    return false;
}

void DeleteHuntsWindow::done(int result) {
    // This is reached by accept() after a deletion as well as by Esc and the close box, so the
    // main window is released on each of these ways out, before the dialog hides.
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
