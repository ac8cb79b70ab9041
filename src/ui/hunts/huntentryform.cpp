/*
 * Runs the dialog that adds or changes one hunt. The constructor builds the controls, load fills
 * them from the current hunts record or with defaults, and refresh shows the fields that suit the
 * chosen status. As boxes are left, the start, end and duration are brought into step by passing a
 * HuntTimes copy through the journal rules and writing the result back. The boxes are the working
 * state: entry and fieldNotes read them afresh, so a save or a printed sheet takes what is on
 * screen. savetraprec checks, asks, writes, and closes the form only when the write succeeded.
 */
#include "ui/hunts/huntentryform.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "journal/conditionstable.h"
#include "journal/deletetexts.h"
#include "journal/huntsunmoon.h"
#include "journal/longdate.h"
#include "journal/westlongitude.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/hunts/conditionsbox.h"
#include "ui/hunts/huntentrylayout.h"
#include "ui/hunts/photobox.h"
#include "ui/hunts/picklistbox.h"
#include "ui/reports/fieldnoteswindow.h"
#include "ui/widgets/capitalsdetailsbox.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/fittingfont.h"
#include "ui/widgets/windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace kelvara::ui {

using namespace huntentry;

namespace {

using journal::HuntStatus;

// Indexed by boxIndex, so the order must stay that of the stored status numbers: a stored 3 gives
// index 2, "a Kill".
const QStringList changeCaptions{"a Planned Hunt", "an Active Hunt", "a Kill", "a Sighting",
                                 "a Completed Hunt"};

// The status box lists the statuses in their order, Planned first.
int boxIndex(HuntStatus status) {
    return journal::storedNumber(status) - 1;
}

// The status a stored number is shown as: a number below 1 as Planned, above 5 as Completed.
HuntStatus shownAs(int storedNumber) {
    return *journal::huntStatusOf(std::clamp(storedNumber,
                                             journal::storedNumber(HuntStatus::Planned),
                                             journal::storedNumber(HuntStatus::Completed)));
}

QString coordinate(double value) {
    return QString::number(value, 'f', 6);
}

// A time as stored: hours, colon, minutes; empty when no digit was typed.
QString timeOf(const QLineEdit* box) {
    const QString typed = box->displayText();
    return journal::isEmptyTime(typed) ? QString() : typed;
}

// Opening a popup or switching to another window also takes the focus away, but the user is still
// in the box then, so the leave rules must not rewrite the times yet.
bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

// medit is copied into editing_ once, so a later change of the shared variable cannot turn an open
// form from adding to changing. The order of the calls matters: load needs the controls, and
// refresh needs the status, dates and location that load has put in them.
HuntEntryForm::HuntEntryForm(AppContext& context, journal::PageLists pages, QWidget* parent)
    : QDialog(parent), context_(context), pages_(std::move(pages)), editing_(context.vars.medit) {
    setObjectName("addhunt");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    load();
    refresh();
    centreOnScreen(this);
}

HuntEntryForm::~HuntEntryForm() = default;

void HuntEntryForm::run(AppContext& context, journal::PageLists pages, QWidget* parent) {
    // Over a modal window (the hunt check) the form is modal too, or that window would block it.
    QWidget* modal = QApplication::activeModalWidget();
    // The form is made inside the try because its constructor reads the tables; a StoreError from
    // there ends in a notice and no form is shown.
    try {
        HuntEntryForm form(context, std::move(pages), modal ? modal : parent);
        if (modal) {
            form.exec();
            return;
        }
        // The form is a local variable, so run has to wait here until it finishes. A loop of its
        // own does that without exec, which would make the form modal and block the main window.
        QEventLoop loop;
        connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
        form.show();
        form.activateWindow();
        loop.exec(QEventLoop::DialogExec);
    } catch (const store::StoreError& error) {
        prompts().notice(modal ? modal : parent, context.vars.winmsgname, error.message());
    }
}

// Fills every box once, at opening. storedNumber_ has to be read before caption and loadStatus use
// it, and the hunts table has to stay on the edited record, because the later steps read its
// fields from the current row.
void HuntEntryForm::load() {
    store::Table& hunts = context_.db.table("hunts");
    if (editing_) {
        recno_ = hunts.recNo();
        // Record number 0 means there is no current hunt. The exception leaves the constructor,
        // and run shows its message.
        if (recno_ == 0)
            throw store::StoreError("The hunt to change is no longer in the journal.");
        storedNumber_ = int(hunts.number("status"));
        dpkmentrydate->setValue(hunts.date("entrydate"));
        txtMentrytime->setText(hunts.text("entrytime"));
        edtdetails->setPlainText(hunts.text("details"));
        // A hunt without a conditions record gets an empty set of conditions instead of an error.
        conditions_->setConditions(journal::readConditions(context_.db, hunts.text("huntkey"))
                                       .value_or(journal::Conditions{}));
        // Arms the redirect in eventFilter: until the status box has had the focus, focus arriving
        // at the start date or time is sent on to it.
        mfirst_ = true;
    } else {
        const QDateTime now = data::Clock::now();
        dpkmentrydate->setValue(now.date());
        txtMentrytime->setText(now.time().toString("HH:mm"));
    }
    setWindowTitle(caption());
    photo_->setRecord(editing_ ? recno_ : 0);
    selectInitialPicks();
    loadStatus();
    loadDatesAndResult();
    txtlongdate->setText(journal::longDateText(dpkmentrydate->value()));
    (editing_ ? static_cast<QWidget*>(cbostatus) : dpkmentrydate)->setFocus();
}

QString HuntEntryForm::caption() const {
    if (!editing_)
        return QStringLiteral("Add a Hunt");
    // Built from the stored status, not the chosen one, so the title keeps naming what the hunt
    // was when it was opened. A stored 2 reads "Change an Active Hunt".
    return QStringLiteral("Change ") + changeCaptions[boxIndex(shownAs(storedNumber_))];
}

void HuntEntryForm::loadStatus() {
    cbostatus->setCurrentIndex(boxIndex(shownAs(storedNumber_)));
    // A completed hunt can only go back to Active.
    if (editing_ && storedStatus() == HuntStatus::Completed) {
        // A combo box's default model is a QStandardItemModel, which lets single rows be disabled;
        // with another kind of model this cast would give null. Active and Completed stay
        // selectable.
        auto* items = qobject_cast<QStandardItemModel*>(cbostatus->model());
        for (HuntStatus shut : {HuntStatus::Planned, HuntStatus::Kill, HuntStatus::Sighting})
            items->item(boxIndex(shut))->setEnabled(false);
    }
}

void HuntEntryForm::loadDatesAndResult() {
    // These defaults stand for a new hunt, and the coordinates also for a stored hunt that is
    // neither a kill nor a sighting.
    txtqty->setText("1");
    txtngps->setText(coordinate(0));
    txtwgps->setText(coordinate(0));
    if (!editing_) {
        dpklastdate->setValue(QDate());
        return;
    }
    // Must come before the last date is read below, so that the box shows the date just filled in.
    // This writes to the journal at opening, before any save.
    journal::fillEmptyLastDate(context_.db, recno_);
    const store::Table& hunts = context_.db.table("hunts");
    dpklastdate->setValue(hunts.date("lastdate"));
    txtlasttime->setText(hunts.text("lasttime"));
    txtqty->setText(QString::number(int(hunts.number("qty"))));
    const double n = hunts.number("ngps");
    const double w = hunts.number("wgps");
    const std::optional<HuntStatus> stored = storedStatus();
    if (stored && journal::isKillOrSighting(*stored) && n + w != 0) {
        txtngps->setText(coordinate(n));
        txtwgps->setText(coordinate(w));
        // Kept so that askWest leaves a W alone that was already on record when the form opened.
        loadedWest_ = w;
    }
}

std::optional<HuntStatus> HuntEntryForm::storedStatus() const {
    return journal::huntStatusOf(storedNumber_);
}

HuntStatus HuntEntryForm::chosenStatus() const {
    // The reverse of boxIndex: row 2 is stored number 3. A row must be selected, since row -1
    // would give 0, which is no status to dereference. loadStatus therefore has to run before the
    // first refresh.
    return *journal::huntStatusOf(cbostatus->currentIndex() + 1);
}

// Shows the fields of the chosen status, the sun and moon of the chosen location and recomputes
// the duration.
void HuntEntryForm::refresh() {
    const HuntStatus chosen = chosenStatus();
    const bool result = journal::isKillOrSighting(chosen);
    // Hiding a box does not clear it. Switching from Active to Kill and back brings the end date
    // and time back as they were, and entry reads the hidden boxes too.
    for (QWidget* each : std::initializer_list<QWidget*>{
             lbllastdate, dpklastdate, lbllasttime, txtlasttime, lblduration, txtduration, lbldays})
        each->setVisible(!result);
    for (QWidget* each : std::initializer_list<QWidget*>{lblqty, txtqty, lblgps, lblngps, txtngps,
                                                         lblwgps, txtwgps, lblgpshint})
        each->setVisible(result);
    lbllastdate->setText(chosen == HuntStatus::Completed ? "Date Hunt Ended"
                                                         : "Date Hunt Will End");
    // The label changes with the status, so the name given to screen readers has to follow it.
    dpklastdate->setAccessibleName(lbllastdate->text());
    lblgps->setText(chosen == HuntStatus::Sighting ? "GPS for Sighting" : "GPS for Kill");
    cmdprint->setVisible(chosen == HuntStatus::Planned || chosen == HuntStatus::Active);
    // Has to be resized before the Qty label is placed, because the label's position is taken from
    // the list's right edge. A list at x 80 and 130 wide ends at 209, which puts the label at 217.
    cboanimal->resize(result ? gameNarrow : gameWide, rowHeight);
    photo_->setVisible(result);
    edtdetails->resize(result ? detailsNarrow : detailsWide, edtdetails->height());
    lblqty->move(cboanimal->geometry().right() + 8, lblqty->y());
    txtduration->setText(QString::number(journal::huntDuration(times())));
    showSunMoon();
}

// The whole line shows from its start, in a smaller face where the form's would cut it.
void HuntEntryForm::showSunMoon() {
    const QString line = journal::locationSunMoonLine(
        context_.db.table("locations"), cbolocation->currentKey(), dpkmentrydate->value());
    const QMargins margins = txtsunmoon->textMargins();
    // Measured from the form's font rather than the box's present one, so a face made smaller for
    // a long line returns to full size when a shorter line follows. The 12 pixels leave some slack
    // beyond the text margins.
    txtsunmoon->setFont(
        fontFitting(font(), line, txtsunmoon->width() - margins.left() - margins.right() - 12));
    txtsunmoon->setText(line);
    // setText leaves the cursor at the end, which would scroll a long line and hide its start.
    txtsunmoon->setCursorPosition(0);
}

// The duration is left out because it is derived from these four values; leftDuration passes a
// typed one separately.
journal::HuntTimes HuntEntryForm::times() const {
    return {dpkmentrydate->value(), timeOf(txtMentrytime), dpklastdate->value(),
            timeOf(txtlasttime)};
}

void HuntEntryForm::showTimes(const journal::HuntTimes& shown) {
    dpklastdate->setValue(shown.last);
    txtlasttime->setText(shown.lastTime);
    txtduration->setText(QString::number(journal::huntDuration(shown)));
}

// The journal rule may move the end to suit the new start. It works on a copy, and showTimes then
// writes back the last date, last time and recomputed duration together.
void HuntEntryForm::leftStartDate() {
    txtlongdate->setText(journal::longDateText(dpkmentrydate->value()));
    journal::HuntTimes changed = times();
    journal::leaveStartDate(changed);
    showTimes(changed);
}

void HuntEntryForm::leftStartTime() {
    journal::HuntTimes changed = times();
    journal::leaveStartTime(changed);
    // Only the last time is written back, so the dates and the duration stay as shown.
    txtlasttime->setText(changed.lastTime);
}

void HuntEntryForm::leftLastDate() {
    // A typed end date is accepted as it stands; just the duration is worked out again from it.
    txtduration->setText(QString::number(journal::huntDuration(times())));
}

void HuntEntryForm::leftDuration() {
    journal::HuntTimes changed = times();
    // The reverse of leftLastDate: the last date is derived from the typed number of days. Text
    // that is no number, or an empty box, counts as 0.
    journal::leaveDuration(changed, txtduration->text().toInt());
    dpklastdate->setValue(changed.last);
}

// Collects all boxes, hidden ones included, whatever the status. An empty quantity or coordinate
// becomes 0. The conditions are not filled in here; savetraprec adds them after they have been
// checked.
journal::HuntEntry HuntEntryForm::entry() const {
    journal::HuntEntry made;
    const journal::HuntTimes shown = times();
    made.entrydate = shown.start;
    made.entrytime = shown.startTime;
    made.lastdate = shown.last;
    made.lasttime = shown.lastTime;
    made.weaponkey = cboweapon->currentKey();
    made.ammokey = cboammo->currentKey();
    made.stylekey = cbostyle->currentKey();
    made.callkey = cboCall->currentKey();
    made.callkey2 = cbocall2->currentKey();
    made.callkey3 = cbocall3->currentKey();
    made.animalkey = cboanimal->currentKey();
    made.lockey = cbolocation->currentKey();
    made.details = edtdetails->toPlainText();
    made.status = chosenStatus();
    made.qty = txtqty->text().toInt();
    made.ngps = txtngps->text().toDouble();
    made.wgps = txtwgps->text().toDouble();
    return made;
}

// An access key saves without moving the focus, so the box that has it has not been left yet.
void HuntEntryForm::applyFocusedLeaveRule() {
    // The last time has no leave rule, so it is not in this chain.
    const QWidget* focused = focusWidget();
    if (focused == dpkmentrydate)
        leftStartDate();
    else if (focused == txtMentrytime)
        leftStartTime();
    else if (focused == dpklastdate)
        leftLastDate();
    else if (focused == txtduration)
        leftDuration();
}

// Runs from the cheap checks to the questions and then to the write, and returns false with the
// form still open at the first one that fails. Nothing is written to the hunt before writeHunt.
bool HuntEntryForm::savetraprec() {
    applyFocusedLeaveRule();
    edtdetails->setPlainText(journal::withoutTrailingLineBreaks(edtdetails->toPlainText()));
    if (const QString missing = journal::missingChoice(entry()); !missing.isEmpty()) {
        showError(journal::missingChoiceMessage(missing));
        return false;
    }
    const ConditionsBox::Checked conditions = conditions_->checked();
    if (conditions.box) {
        showError(conditions.message);
        // Set after the notice, because the form is disabled while the notice is up and a disabled
        // box cannot take the focus.
        conditions.box->setFocus();
        return false;
    }
    // Comes before entry is read for the write, so that a W whose sign is turned here is the one
    // stored.
    askWest();
    if (editing_) {
        const QString question = journal::statusDownQuestion(storedStatus(), chosenStatus());
        if (!question.isEmpty()) {
            enableit(false);
            const bool yes = prompts().ask(this, context_.vars.winmsgname, question);
            enableit(true);
            if (!yes) {
                merr_ = 1;
                // Puts the stored status back and refreshes, so the fields shown match it again.
                // The dereference relies on statusDownQuestion having no question when the stored
                // number is no status.
                cbostatus->setCurrentIndex(boxIndex(*storedStatus()));
                refresh();
                return false;
            }
        }
    }
    try {
        journal::HuntEntry saved = entry();
        saved.conditions = conditions.conditions;
        // recno_ is 0 for a new hunt and the record number of an edited one. The remembered keys
        // and page are updated only after this returns, so a failed write leaves them alone.
        const QString key = journal::writeHunt(context_.db, saved, recno_);
        journal::rememberSavedHunt(context_.vars, pages_, editing_, chosenStatus(), key);
    } catch (const store::StoreError& error) {
        showError(error.message());
        return false;
    }
    merr_ = 0;
    accept();
    return true;
}

// A kill or sighting typed with a positive W where the hunter likely lives west of Greenwich.
void HuntEntryForm::askWest() {
    const double west = txtwgps->text().toDouble();
    // The database is asked last, once the W on screen is known to be positive and changed. A
    // record opened with W 12.5 and left so raises no question; a typed 93.5 may, and Yes turns it
    // into -93.500000.
    if (!journal::isKillOrSighting(chosenStatus()) || west <= 0 || west == loadedWest_ ||
        !journal::hunterLikelyWest(context_.db))
        return;
    enableit(false);
    const bool yes = prompts().ask(this, context_.vars.winmsgname, journal::westQuestion(1, west));
    enableit(true);
    if (yes)
        txtwgps->setText(coordinate(-west));
}

void HuntEntryForm::deleteHunt() {
    // The question can be switched off by the user's setting; deletion then follows at once.
    if (context_.vars.mconfirmdelete) {
        enableit(false);
        const bool yes = prompts().ask(
            this, context_.vars.winmsgname,
            journal::withRecallHint("Are you sure you want to permanently delete this Hunt?"));
        enableit(true);
        if (!yes)
            return;
    }
    try {
        // Passes the status on record, not the one chosen in the box, since an unsaved choice says
        // nothing about the hunt being deleted. A store error leaves the form open.
        journal::deleteHunt(context_.db, context_.vars, pages_, recno_, storedStatus());
    } catch (const store::StoreError& error) {
        showError(error.message());
        return;
    }
    accept();
}

// Takes the texts shown rather than keys, so unsaved edits are printed as well. The second and
// third calls go through callOnSheet, which decides how they appear on the sheet.
journal::FieldNotes HuntEntryForm::fieldNotes() const {
    journal::FieldNotes notes;
    const journal::HuntTimes shown = times();
    notes.rdate1 = shown.start;
    notes.rtime1 = shown.startTime;
    notes.rdate2 = shown.last;
    notes.rtime2 = shown.lastTime;
    notes.rlocation = cbolocation->currentText();
    notes.rstyle = cbostyle->currentText();
    notes.rweapon = cboweapon->currentText();
    notes.rammo = cboammo->currentText();
    notes.rcall1 = cboCall->currentText();
    notes.rcall2 = journal::callOnSheet(cbocall2->currentText());
    notes.rcall3 = journal::callOnSheet(cbocall3->currentText());
    notes.rgame = cboanimal->currentText();
    notes.rdetails = edtdetails->toPlainText();
    notes.rngps = txtngps->text().toDouble();
    notes.rwgps = txtwgps->text().toDouble();
    notes.rsunmoon = txtsunmoon->text();
    return notes;
}

void HuntEntryForm::printFieldNotes() {
    enableit(false);
    FieldNotesWindow sheet(context_, fieldNotes(), this);
    sheet.exec();
    enableit(true);
}

// Keeps no count of nested calls: the last one wins. showError inside createChosen therefore
// enables the form again before createChosen does so itself. The buttons and photo box are set one
// by one, so code that disables them must come back through here to enable them.
void HuntEntryForm::enableit(bool on) {
    for (QPushButton* button : {cmdsave, cmddelete, cmdprint})
        button->setEnabled(on);
    photo_->enableit(on);
    setEnabled(on);
}

void HuntEntryForm::showError(const QString& message) {
    enableit(false);
    prompts().notice(this, context_.vars.winmsgname, message);
    enableit(true);
}

bool HuntEntryForm::eventFilter(QObject* watched, QEvent* event) {
    // A comma in one of the call lists moves on to the next field. Returning true keeps the comma
    // from reaching the list.
    if (event->type() == QEvent::KeyPress &&
        (watched == cboCall || watched == cbocall2 || watched == cbocall3) &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String(",")) {
        focusNextChild();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == cbostatus)
            mfirst_ = false;
        else if (mfirst_ && (watched == dpkmentrydate || watched == txtMentrytime)) {
            // Reaching the status box clears mfirst_ in the branch above, so this redirect ends
            // after the first time and the date and time can then be entered normally.
            cbostatus->setFocus();
            return true;
        }
        // Selecting waits for the next turn of the event loop, because the mouse press that
        // brought the focus would otherwise place the cursor and drop the selection. The start
        // date box is left out.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != dpkmentrydate)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // Applies the rule while the box still holds the typed text; the event then goes on to the box
    // for its own handling.
    if (event->type() == QEvent::FocusOut && isLeaving(static_cast<QFocusEvent*>(event))) {
        if (watched == txtMentrytime)
            leftStartTime();
        else if (watched == txtduration)
            leftDuration();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvara::ui
