/*
 * Shows one row per table with a check box, a record count and a hidden tally of deleted records,
 * then runs the index build on the ticked rows. The constructor opens and counts the tables before
 * it fills the labels. Each tick changes mcheck, the Start button and the warning about deleted
 * records. A finished build accepts the dialog, while a failed one leaves it open for another try.
 * Either way of closing passes through done(), which reopens the tables and gives the main window
 * back.
 */
#include "ui/shell/rebuildindexwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace kelvara::ui {

namespace {

// The number indexes mcheck, mrecs and the build's switches, so it is not the row's position: the
// numbers skip 8 and 9, and the row at index 7 has switch 10.
struct Choice {
    int number;
    const char* name;
    const char* caption;
    const char* countName;
};

// The tables, in the order shown, by their switch of the index build.
constexpr std::array<Choice, 10> choices{{
    {1, "chkhunters", "Hunters", "txthunters"},
    {2, "chklocations", "Locations", "txtlocations"},
    {3, "chkstyles", "Styles", "txtstyles"},
    {4, "chkweapons", "Weapons", "txtweapons"},
    {5, "chkammo", "Ammo", "txtammo"},
    {6, "chkcalls", "Calls", "txtcalls"},
    {7, "chkcustomers", "Animals", "txtcustomers"},
    {10, "chkjournal", "Kelvara", "txtjournal"},
    {11, "chknotes", "Notes", "txtnotes"},
    {12, "chkgear", "Gear List", "txtgear"},
}};

// The one table that is counted by opening it by name and closing it again, whether or not it is
// already open.
constexpr int gearSwitch = 12;

} // namespace

RebuildIndexWindow::RebuildIndexWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context),
      cmdstart(new QPushButton("&Start", this)), lbldeleted(new QLabel(this)) {
    setObjectName("index_");
    setWindowTitle("Rebuild Index Files");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto& vars = context_.vars;
    // Both arrays are reset before the rows are made, since the check boxes take their first state
    // from mcheck and the counts stay 0 if the tables cannot be opened.
    vars.mcheck.fill(true);
    vars.mrecs.fill(0);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(24);
    layout->addWidget(new QLabel("Select Files to Index", this), 0, 0);
    layout->addWidget(new QLabel("Record Count", this), 0, 1);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices[i];
        auto* check = new QCheckBox(choice.caption, this);
        check->setObjectName(choice.name);
        // Set before toggled is connected: the handler walks all of rows_, whose pointers are not
        // filled until the loop has ended.
        check->setChecked(vars.mcheck[choice.number]);
        auto* count = new QLineEdit(this);
        count->setObjectName(choice.countName);
        count->setAccessibleName(QString(choice.caption) + " Record Count");
        count->setReadOnly(true);
        count->setFocusPolicy(Qt::NoFocus);
        count->setAlignment(Qt::AlignRight);
        count->setFixedWidth(count->fontMetrics().horizontalAdvance("0000000000"));
        // The switch number is captured by value because choice ends with each pass of the loop;
        // vars refers to the context's own data, which must outlive the window.
        connect(check, &QCheckBox::toggled, this, [this, &vars, number = choice.number](bool on) {
            vars.mcheck[number] = on;
            updateStart();
            showDeleted();
        });
        rows_[i] = Row{choice.number, check, count, 0};
        layout->addWidget(check, int(i) + 1, 0);
        layout->addWidget(count, int(i) + 1, 1);
    }
    lbldeleted->setObjectName("lbldeleted");
    layout->addWidget(lbldeleted, int(choices.size()) + 1, 0, 1, 2);
    cmdstart->setObjectName("cmdstart");
    // Keeps Enter on a check box from starting a build that removes records for good.
    cmdstart->setAutoDefault(false);
    connect(cmdstart, &QPushButton::clicked, this, &RebuildIndexWindow::start);
    layout->addWidget(cmdstart, int(choices.size()) + 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Counting needs open tables. After a failed reopen the rows keep their zeros, and the window
    // still comes up.
    if (reopen())
        countRecords();
    showCounts();
    showDeleted();
    updateStart();
    centreOnScreen(this);
}

// Enabling ends in updateStart(), so that Start does not come back on when no table is ticked.
void RebuildIndexWindow::enableit(bool on) {
    cmdstart->setEnabled(on);
    setEnabled(on);
    if (on)
        updateStart();
}

// Runs open; a table that cannot be read is named in a message, once: the reopen as the window
// closes meets the same fault again after a failed reopen following the build.
bool RebuildIndexWindow::reopen() {
    try {
        context_.db.open();
        // Forgetting the old message after a success lets the same fault be reported again if it
        // returns later.
        reopenFailure_.clear();
        return true;
    } catch (const store::StoreError& error) {
        if (error.message() != reopenFailure_)
            prompts().notice(this, context_.vars.winmsgname, error.message());
        reopenFailure_ = error.message();
        return false;
    }
}

// Record counts go to the shared mrecs by switch number, deleted counts to the row itself. Only
// the constructor calls this; after a build showCounts() reads mrecs as it then stands.
void RebuildIndexWindow::countRecords() {
    for (Row& row : rows_) {
        const Counts counts = recordCount(row.number);
        context_.vars.mrecs[row.number] = counts.records;
        row.deleted = counts.deleted;
    }
}

// Records of the switch's table, those marked as deleted included, and those marked; 0 when the
// table is absent.
RebuildIndexWindow::Counts RebuildIndexWindow::recordCount(int number) {
    auto& db = context_.db;
    const QString table = data::Database::tableOfSwitch(number);
    const auto countsOf = [](const store::Table& file) {
        return Counts{file.recordCount(), file.deletedCount()};
    };
    // These tables are expected to be open already through reopen(); one that is not open counts
    // as absent.
    if (number != gearSwitch)
        return db.isOpen(table) ? countsOf(db.table(table)) : Counts{};
    if (db.locate(table).isEmpty())
        return {};
    try {
        // The numbers are copied into Counts before the table is closed, so nothing refers to it
        // afterwards. A table that cannot be read is reported and counts as 0, and the other rows
        // are still counted.
        const Counts counts = countsOf(db.openByName(table));
        db.close(table);
        return counts;
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
        return {};
    }
}

// How many records marked as deleted the build of the ticked tables removes: after it they can
// no longer be recalled.
void RebuildIndexWindow::showDeleted() {
    // Only ticked rows add up: with 3 and 2 deleted records in ticked tables and 4 in an unticked
    // one, the label says 5. Zero takes the plural wording.
    int removed = 0;
    for (const Row& row : rows_)
        if (row.check->isChecked())
            removed += row.deleted;
    lbldeleted->setText(
        removed == 1 ? QStringLiteral("Start removes 1 deleted record for good.")
                     : QStringLiteral("Start removes %1 deleted records for good.").arg(removed));
}

void RebuildIndexWindow::showCounts() {
    for (const Row& row : rows_)
        row.count->setText(QString::number(context_.vars.mrecs[row.number]));
}

void RebuildIndexWindow::updateStart() {
    const bool any = std::any_of(rows_.begin(), rows_.end(),
                                 [](const Row& row) { return row.check->isChecked(); });
    cmdstart->setEnabled(any);
}

void RebuildIndexWindow::start() {
    // Starts with every switch at 0, so numbers without a row, such as 8 and 9, stay off.
    data::IndexSwitches switches{};
    for (const Row& row : rows_)
        switches[row.number] = row.check->isChecked() ? 1 : 0;
    if (std::none_of(switches.begin(), switches.end(), [](int on) { return on == 1; }))
        return;
    // Blocks the whole window, so that the ticks cannot change and Start cannot be pressed again
    // during the build.
    enableit(false);
    try {
        context_.db.ndxfiles(switches, true, context_.vars);
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
        // The window stays open with its ticks for another try. The tables are not reopened here
        // but when the window closes.
        enableit(true);
        return;
    }
    showCounts();
    // Success is announced only once the tables are open again; otherwise reopen() has already
    // shown its own message.
    if (reopen())
        prompts().notice(this, context_.vars.winmsgname, "Index Files have been updated.");
    enableit(true);
    accept();
}

void RebuildIndexWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape. Swallowing the key leaves the title bar's close button and a
    // finished build as the ways out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting and rejecting both end here. After a build this is the second reopen, and
// reopenFailure_ keeps an unchanged fault from being shown twice. The main window is released
// before the dialog closes.
void RebuildIndexWindow::done(int result) {
    reopen();
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
