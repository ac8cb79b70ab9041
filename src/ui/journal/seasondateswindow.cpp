/*
 * Lets the user pick one of four date criteria for the hunts shown, and stores the choice in the
 * pref table. The constructor builds the widgets, then load() fills them from the shared variables
 * in context_.vars, and refresh() enables the fields of the checked option. Save runs the other
 * way: writeChoice() puts the fields into a pref record, and readVariables() copies the committed
 * record back into the shared variables. The button ids are the numbers stored in seadate, which
 * ties the option group, the table and the variables together. Every way of closing ends in
 * done(), which gives the main window back.
 */
#include "ui/journal/seasondateswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/seasonmode.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/widgets/boldlabel.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

using journal::SeasonMode;

const QString heading = QStringLiteral("Date Critieria for Kill, Sighting and Completed Hunts");

const QString explanation = QStringLiteral("Select the date criteria to use for displaying hunts\n"
                                           "on the main Hunt screen. These dates only\n"
                                           "affect Kill, Sighting and Completed Hunts.\n"
                                           "If the quantity of hunts becomes difficult to manage\n"
                                           "or cause performance problems, set these dates\n"
                                           "to reduce the number of hunts displayed to a more\n"
                                           "manageable number. Hunts are not deleted, they\n"
                                           "are just not displayed on the Hunt screen.");

// The accessible name repeats the words shown beside the box, because the box has no caption of
// its own for a screen reader to announce.
DateBox* dateBox(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

// options_ has to exist before the body runs, since makeOptions() adds the radio buttons to it.
SeasonDatesWindow::SeasonDatesWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context),
      options_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("seasondates"));
    setWindowTitle(QStringLiteral("Hunting Season Dates"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close box
    // named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* lblheading = boldLabel(heading, this, QStringLiteral("lblheading"));
    auto* lblexplain = new QLabel(explanation, this);
    lblexplain->setObjectName(QStringLiteral("lblexplain"));

    QWidget* opgseadates = makeOptions();
    cmdok = new QPushButton(QStringLiteral("&Save"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    // Push buttons in a dialog are auto-default unless told otherwise. With this off, Enter in one
    // of the fields does not press Save.
    cmdok->setAutoDefault(false);
    connect(cmdok, &QPushButton::clicked, this, &SeasonDatesWindow::save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblheading, 0, Qt::AlignHCenter);
    layout->addWidget(lblexplain);
    layout->addSpacing(6);
    layout->addWidget(opgseadates);
    layout->addSpacing(6);
    layout->addWidget(cmdok, 0, Qt::AlignHCenter);
    // The window takes the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // load() must come first: refresh() goes by the checked option, and none is checked until
    // load() has run.
    load();
    refresh();
    centreOnScreen(this);
}

SeasonDatesWindow::~SeasonDatesWindow() = default;

// exec() blocks until the window closes, so the window can live on the stack. Its result is not
// passed on; a caller finds the outcome in context.vars.
void SeasonDatesWindow::run(AppContext& context, QWidget* parent) {
    SeasonDatesWindow window(context, parent);
    window.exec();
}

// The option group: each option with its fields on one line, the fields lined up in a column.
QWidget* SeasonDatesWindow::makeOptions() {
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("opgseadates"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    // The stored number serves as button id, as part of the object name and, less one, as grid
    // row. The addLine() calls below use the fixed rows 0, 1 and 2, so the fields stand beside
    // their options only while PreviousDays, FromDate and BetweenDates are stored as 1, 2 and 3.
    const auto addOption = [&](SeasonMode mode, const QString& caption) {
        const int id = journal::storedNumber(mode);
        auto* button = new QRadioButton(caption, group);
        button->setObjectName(QStringLiteral("option%1").arg(id));
        options_->addButton(button, id);
        // The last option has no fields; its caption may run across the fields' column.
        grid->addWidget(button, id - 1, 0, 1, mode == SeasonMode::AllHunts ? 2 : 1);
    };
    const auto addLine = [&](int row, std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        // The stretch takes up the spare width, which keeps the fields against the left edge of
        // their column.
        line->addStretch();
        grid->addLayout(line, row, 1);
    };

    txtseadays = new QLineEdit(group);
    txtseadays->setObjectName(QStringLiteral("txtseadays"));
    txtseadays->setAccessibleName(QStringLiteral("Previous days"));
    // Up to four digits and no sign, so the number read on Save lies between 0 and 9999. An empty
    // box is accepted too and counts as 0.
    txtseadays->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), group));
    txtseadays->setMaxLength(4);
    txtseadays->setAlignment(Qt::AlignRight);
    txtseadays->setFixedWidth(txtseadays->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                              12);

    dpkfrom = dateBox(QStringLiteral("dpkfrom"), QStringLiteral("From"), group);
    dpkmbdate = dateBox(QStringLiteral("dpkmbdate"), QStringLiteral("Fixed Date of"), group);
    dpkmedate = dateBox(QStringLiteral("dpkmedate"), QStringLiteral("to"), group);

    addOption(SeasonMode::PreviousDays, QStringLiteral("Previous"));
    addLine(0, {txtseadays, new QLabel(QStringLiteral("days and any set in the future"), group)});
    addOption(SeasonMode::FromDate, QStringLiteral("From"));
    addLine(1, {dpkfrom, new QLabel(QStringLiteral("thru Today"), group)});
    addOption(SeasonMode::BetweenDates, QStringLiteral("Fixed Date of"));
    addLine(2, {dpkmbdate, new QLabel(QStringLiteral("to"), group), dpkmedate});
    addOption(SeasonMode::AllHunts, QStringLiteral("No dates, display All Hunts"));
    grid->setColumnStretch(1, 1);

    // Tab runs through each option followed by its own fields.
    const QList<QWidget*> tabs{options_->button(journal::storedNumber(SeasonMode::PreviousDays)),
                               txtseadays,
                               options_->button(journal::storedNumber(SeasonMode::FromDate)),
                               dpkfrom,
                               options_->button(journal::storedNumber(SeasonMode::BetweenDates)),
                               dpkmbdate,
                               dpkmedate,
                               options_->button(journal::storedNumber(SeasonMode::AllHunts))};
    // Each call links one neighbouring pair, and the pairs must be linked from first to last for
    // the chain to hold. The eight widgets need seven links.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    // Changing the option toggles one button off and another on. Acting on the "on" signal alone
    // runs refresh() once for each change.
    connect(options_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refresh();
    });
    return group;
}

// Fills the fields of all four options, not just the chosen one, so the values kept for the others
// can be seen. The values come from the shared variables; pref is not opened here. Checking the
// button already calls refresh() through idToggled if it changes the state. button() returns null
// for an unknown id, so the mode must be one that makeOptions() added.
void SeasonDatesWindow::load() {
    const auto& vars = context_.vars;
    options_->button(journal::storedNumber(journal::seasonModeOf(vars.mseadate)))->setChecked(true);
    txtseadays->setText(QString::number(vars.mseadays));
    dpkfrom->setValue(vars.mseafrom);
    dpkmbdate->setValue(vars.mseastart);
    dpkmedate->setValue(vars.mseaend);
}

// Works without a lookup because the button ids are the stored numbers that seasonModeOf() takes.
journal::SeasonMode SeasonDatesWindow::chosen() const {
    return journal::seasonModeOf(options_->checkedId());
}

// Only the chosen option's fields can be changed.
void SeasonDatesWindow::refresh() {
    // A disabled box keeps its contents, so switching to another option and back loses nothing
    // that was typed.
    const SeasonMode mode = chosen();
    txtseadays->setEnabled(mode == SeasonMode::PreviousDays);
    dpkfrom->setEnabled(mode == SeasonMode::FromDate);
    dpkmbdate->setEnabled(mode == SeasonMode::BetweenDates);
    dpkmedate->setEnabled(mode == SeasonMode::BetweenDates);
}

// Children that were disabled one by one stay disabled when the window is enabled again, so the
// state set by refresh() survives a call with false and then true.
void SeasonDatesWindow::enableit(bool on) {
    cmdok->setEnabled(on);
    setEnabled(on);
}

void SeasonDatesWindow::save() {
    try {
        store::Table& pref = context_.db.openByName(QStringLiteral("pref"));
        // The choice lives in the first record of order 0. When goTop() finds no record, eof() is
        // true and a new one is started instead.
        pref.setOrder(0);
        pref.goTop();
        store::RecordEdit edit =
            pref.eof() ? store::RecordEdit::newRecord(pref) : store::RecordEdit::current(pref);
        writeChoice(edit);
        edit.commit();
        pref.flush();
        // Read back after the commit, so the variables take what pref now holds. An error in an
        // earlier step skips this and leaves them as they were.
        readVariables(pref);
    } catch (const store::StoreError& error) {
        // pref is closed on this path as well, before the message appears. The window then stays
        // open with the user's entries, so Save can be tried again.
        context_.db.close(QStringLiteral("pref"));
        enableit(false);
        prompts().notice(this, context_.vars.winmsgname, error.message());
        enableit(true);
        return;
    }
    context_.db.close(QStringLiteral("pref"));
    accept();
}

// The criterion and its own values; the other options' values keep what pref holds.
void SeasonDatesWindow::writeChoice(store::RecordEdit& edit) const {
    // With FromDate chosen, for example, seadate and seafrom are replaced, while seadays, seastart
    // and seaend are left alone. Anything typed under another option before switching is therefore
    // not stored.
    const SeasonMode mode = chosen();
    edit.replace(QStringLiteral("seadate"), journal::storedNumber(mode));
    if (mode == SeasonMode::PreviousDays)
        edit.replace(QStringLiteral("seadays"), txtseadays->text().toInt());
    if (mode == SeasonMode::FromDate)
        edit.replace(QStringLiteral("seafrom"), dpkfrom->value());
    if (mode == SeasonMode::BetweenDates)
        edit.replace(QStringLiteral("seastart"), dpkmbdate->value())
            .replace(QStringLiteral("seaend"), dpkmedate->value());
}

// Takes all five fields, including those writeChoice() did not touch, so the variables agree with
// the record as a whole.
void SeasonDatesWindow::readVariables(const store::Table& pref) {
    auto& vars = context_.vars;
    vars.mseadate = int(pref.number(QStringLiteral("seadate")));
    vars.mseadays = int(pref.number(QStringLiteral("seadays")));
    vars.mseafrom = pref.date(QStringLiteral("seafrom"));
    vars.mseastart = pref.date(QStringLiteral("seastart"));
    vars.mseaend = pref.date(QStringLiteral("seaend"));
}

// Save, Esc and the close box all arrive here, through accept() or reject(). The lock is released
// before the base class hides the dialog, so the main window is already enabled when it can become
// active again.
void SeasonDatesWindow::done(int result) {
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
