#include "ui/hunts/huntentryform.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "journal/huntlookup.h"
#include "journal/initialpick.h"
#include "journal/longdate.h"
#include "journal/newrecord.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/hunts/picklistbox.h"
#include "ui/lists/listkind.h"
#include "ui/lists/recordeditor.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/prompts.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/huntdetailsbox.h"
#include "ui/widgets/windowplacement.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTimer>

namespace kelvara::ui {

namespace {

namespace status = journal::status;
using journal::PickKind;

const QStringList statusNames{"Planned", "Active", "Kill", "Sighting", "Completed"};
const QStringList changeCaptions{"a Planned Hunt", "an Active Hunt", "a Kill", "a Sighting",
                                 "a Completed Hunt"};

constexpr int rowHeight = 24;
constexpr int fieldX = 80;
constexpr int formWidth = 600;
constexpr int gameWide = 210;
constexpr int gameNarrow = 130;

// The masks: "99:99" for times, "999" for counts, "9999.999999" for coordinates.
const QString timeMask = QStringLiteral("99:99");
const QString countPattern = QStringLiteral(R"(\d{0,3})");
const QString coordinatePattern = QStringLiteral(R"(-?\d{0,4}(\.\d{0,6})?)");

ListKind listOf(PickKind kind) {
    switch (kind) {
    case PickKind::Location:
        return ListKind::Locations;
    case PickKind::Style:
        return ListKind::Styles;
    case PickKind::Weapon:
        return ListKind::Weapons;
    case PickKind::Ammo:
        return ListKind::Ammo;
    case PickKind::Call:
        return ListKind::Calls;
    case PickKind::Animal:
        return ListKind::Animals;
    }
    return ListKind::Locations;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent, const QRect& where) {
    auto* made = new QLabel(text, parent);
    made->setGeometry(where);
    if (buddy) {
        made->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return made;
}

QString coordinate(double value) {
    return QString::number(value, 'f', 6);
}

// A time as stored: hours, colon, minutes; empty when no digit was typed.
QString timeOf(const QLineEdit* box) {
    const QString typed = box->displayText();
    return journal::isEmptyTime(typed) ? QString() : typed;
}

bool isLeaving(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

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

void HuntEntryForm::run(AppContext& context, journal::PageLists pages, QWidget* parent,
                        FieldNotesOpener fieldNotes) {
    try {
        HuntEntryForm form(context, std::move(pages), parent);
        form.setFieldNotesOpener(std::move(fieldNotes));
        QEventLoop loop;
        connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
        form.show();
        loop.exec(QEventLoop::DialogExec);
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

QLineEdit* HuntEntryForm::maskedBox(const QString& name, const QString& pattern, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (pattern == timeMask)
        box->setInputMask(timeMask);
    else
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->resize(width, rowHeight);
    box->installEventFilter(this);
    return box;
}

void HuntEntryForm::buildControls() {
    buildDateRows();
    buildPickRows();
    buildResultRows();
    buildButtons();
    setFixedSize(formWidth, 470);
}

void HuntEntryForm::buildDateRows() {
    dpkmentrydate = new DateBox(this);
    dpkmentrydate->setObjectName("dpkmentrydate");
    dpkmentrydate->setGeometry(56, 12, 120, rowHeight);
    dpkmentrydate->installEventFilter(this);
    label("Date", dpkmentrydate, this, {12, 12, 42, rowHeight});
    txtMentrytime = maskedBox("txtMentrytime", timeMask, 56);
    txtMentrytime->move(224, 12);
    label("Time", txtMentrytime, this, {186, 12, 36, rowHeight});
    txtlongdate = new QLineEdit(this);
    txtlongdate->setObjectName("txtlongdate");
    txtlongdate->setReadOnly(true);
    txtlongdate->setFocusPolicy(Qt::NoFocus);
    txtlongdate->setAccessibleName("Long date");
    txtlongdate->setGeometry(292, 12, 296, rowHeight);

    dpklastdate = new DateBox(this);
    dpklastdate->setObjectName("dpklastdate");
    dpklastdate->setGeometry(136, 46, 120, rowHeight);
    lbllastdate = label("Date Hunt Will End", dpklastdate, this, {12, 46, 122, rowHeight});
    lbllastdate->setObjectName("lbllastdate");
    txtlasttime = maskedBox("txtlasttime", timeMask, 56);
    txtlasttime->move(304, 46);
    lbllasttime = label("Time", txtlasttime, this, {266, 46, 36, rowHeight});
    txtduration = maskedBox("txtduration", countPattern, 44);
    txtduration->setAlignment(Qt::AlignRight);
    txtduration->move(450, 46);
    lblduration = label("Duration", txtduration, this, {384, 46, 64, rowHeight});
    lbldays = new QLabel("days", this);
    lbldays->setGeometry(500, 46, 40, rowHeight);

    connect(dpkmentrydate, &DateBox::left, this, &HuntEntryForm::leftStartDate);
    connect(dpklastdate, &DateBox::left, this, &HuntEntryForm::leftLastDate);
}

PickListBox* HuntEntryForm::pickBox(Slot slot, const QString& name) {
    static const PickKind kinds[slotCount] = {PickKind::Location, PickKind::Style, PickKind::Weapon,
                                              PickKind::Ammo,     PickKind::Call,  PickKind::Call,
                                              PickKind::Call,     PickKind::Animal};
    auto* box = new PickListBox(kinds[slot], this);
    box->setObjectName(name);
    picks_[slot] = box;
    connect(box, &PickListBox::rowChosen, this, &HuntEntryForm::refresh);
    connect(box, &PickListBox::createChosen, this, [this, slot] { createChosen(slot); });
    return box;
}

void HuntEntryForm::buildPickRows() {
    cbostatus = new QComboBox(this);
    cbostatus->setObjectName("cbostatus");
    cbostatus->addItems(statusNames);
    cbostatus->setGeometry(fieldX, 84, 140, rowHeight);
    cbostatus->installEventFilter(this);
    label("Status", cbostatus, this, {12, 84, 64, rowHeight});
    connect(cbostatus, &QComboBox::activated, this, &HuntEntryForm::refresh);

    cbolocation = pickBox(Location, "cbolocation");
    cbolocation->setGeometry(fieldX, 118, 508, rowHeight);
    cbolocation->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbolocation, &QWidget::customContextMenuRequested, this, &HuntEntryForm::editLocation);
    label("Location", cbolocation, this, {12, 118, 64, rowHeight});
    cbostyle = pickBox(Style, "cbostyle");
    cbostyle->setGeometry(fieldX, 150, 220, rowHeight);
    label("Style", cbostyle, this, {12, 150, 64, rowHeight});
    cboweapon = pickBox(Weapon, "cboweapon");
    cboweapon->setGeometry(378, 150, gameWide, rowHeight);
    label("Weapon", cboweapon, this, {310, 150, 64, rowHeight});
    cboammo = pickBox(Ammo, "cboammo");
    cboammo->setGeometry(fieldX, 182, 220, rowHeight);
    label("Ammo", cboammo, this, {12, 182, 64, rowHeight});
    cboanimal = pickBox(Game, "cboanimal");
    cboanimal->setGeometry(378, 182, gameWide, rowHeight);
    label("Game", cboanimal, this, {310, 182, 64, rowHeight});
    txtqty = maskedBox("txtqty", countPattern, 44);
    txtqty->setAlignment(Qt::AlignRight);
    txtqty->move(544, 182);
    lblqty = label("Qty", txtqty, this, {514, 182, 28, rowHeight});

    cboCall = pickBox(Call1, "cboCall");
    cboCall->setGeometry(fieldX, 214, 164, rowHeight);
    label("Call", cboCall, this, {12, 214, 64, rowHeight});
    cbocall2 = pickBox(Call2, "cbocall2");
    cbocall2->setGeometry(252, 214, 164, rowHeight);
    cbocall2->setAccessibleName("Call 2");
    cbocall3 = pickBox(Call3, "cbocall3");
    cbocall3->setGeometry(424, 214, 164, rowHeight);
    cbocall3->setAccessibleName("Call 3");
    for (PickListBox* call : {cboCall, cbocall2, cbocall3})
        call->installEventFilter(this);
}

void HuntEntryForm::buildResultRows() {
    lblgps = new QLabel("GPS for Kill", this);
    lblgps->setObjectName("lblgps");
    lblgps->setGeometry(12, 248, 110, rowHeight);
    txtngps = maskedBox("txtngps", coordinatePattern, 110);
    txtngps->setAlignment(Qt::AlignRight);
    txtngps->move(146, 248);
    lblngps = label("N", txtngps, this, {128, 248, 16, rowHeight});
    txtngps->setAccessibleName("GPS N");
    txtwgps = maskedBox("txtwgps", coordinatePattern, 110);
    txtwgps->setAlignment(Qt::AlignRight);
    txtwgps->move(286, 248);
    lblwgps = label("W", txtwgps, this, {268, 248, 16, rowHeight});
    txtwgps->setAccessibleName("GPS W");

    edtdetails = new HuntDetailsBox(this);
    edtdetails->setObjectName("edtdetails");
    edtdetails->setGeometry(12, 300, 576, 120);
    label("Details:", edtdetails, this, {12, 278, 120, 20});
}

void HuntEntryForm::buildButtons() {
    cmdsave = new QPushButton("&Save", this);
    cmdsave->setObjectName("cmdsave");
    cmdsave->setGeometry(12, 432, 100, 28);
    cmddelete = new QPushButton("&Delete", this);
    cmddelete->setObjectName("cmddelete");
    cmddelete->setGeometry(120, 432, 100, 28);
    cmdprint = new QPushButton("&Print Field Notes", this);
    cmdprint->setObjectName("cmdprint");
    cmdprint->setGeometry(448, 432, 140, 28);
    for (QPushButton* button : {cmdsave, cmddelete, cmdprint})
        button->setAutoDefault(false);
    connect(cmdsave, &QPushButton::clicked, this, &HuntEntryForm::savetraprec);
    connect(cmddelete, &QPushButton::clicked, this, &HuntEntryForm::deleteHunt);
    connect(cmdprint, &QPushButton::clicked, this, &HuntEntryForm::printFieldNotes);
}

void HuntEntryForm::load() {
    store::Table& hunts = context_.db.table("hunts");
    if (editing_) {
        recno_ = hunts.recNo();
        if (recno_ == 0)
            throw store::StoreError("The hunt to change is no longer in the journal.");
        storedStatus_ = int(hunts.number("status"));
        dpkmentrydate->setValue(hunts.date("entrydate"));
        txtMentrytime->setText(hunts.text("entrytime"));
        edtdetails->setPlainText(hunts.text("details"));
        mfirst_ = true;
    } else {
        const QDateTime now = data::Clock::now();
        dpkmentrydate->setValue(now.date());
        txtMentrytime->setText(now.time().toString("HH:mm"));
    }
    setWindowTitle(caption());
    selectInitialPicks();
    loadStatus();
    loadDatesAndResult();
    txtlongdate->setText(journal::longDateText(dpkmentrydate->value()));
    (editing_ ? static_cast<QWidget*>(cbostatus) : dpkmentrydate)->setFocus();
}

QString HuntEntryForm::caption() const {
    if (!editing_)
        return QStringLiteral("Add a Hunt");
    const int index = std::clamp(storedStatus_, 1, 5) - 1;
    return QStringLiteral("Change ") + changeCaptions[index];
}

void HuntEntryForm::selectInitialPicks() {
    static const std::pair<Slot, const char*> stored[] = {
        {Weapon, "weaponkey"}, {Ammo, "ammokey"},    {Call1, "callkey"},  {Style, "stylekey"},
        {Game, "animalkey"},   {Location, "lockey"}, {Call2, "callkey2"}, {Call3, "callkey3"}};
    store::Table& hunts = context_.db.table("hunts");
    for (const auto& [slot, field] : stored) {
        PickListBox* box = picks_[slot];
        store::Table& table = context_.db.table(journal::pickTable(box->kind()));
        const auto fallback = slot == Call2 || slot == Call3 ? journal::PickFallback::NoCallRecord
                                                             : journal::PickFallback::DefaultRecord;
        const QString key = journal::initialPick(
            table, editing_ ? hunts.text(QLatin1String(field)) : QString(), fallback);
        box->setList(journal::buildPickList(context_.db, box->kind()), key);
    }
}

void HuntEntryForm::loadStatus() {
    cbostatus->setCurrentIndex(std::clamp(storedStatus_, 1, 5) - 1);
    // A completed hunt can only go back to Active.
    if (editing_ && storedStatus_ == status::completed) {
        auto* items = qobject_cast<QStandardItemModel*>(cbostatus->model());
        for (int shut : {status::planned, status::kill, status::sighting})
            items->item(shut - 1)->setEnabled(false);
    }
}

void HuntEntryForm::loadDatesAndResult() {
    txtqty->setText("1");
    txtngps->setText(coordinate(0));
    txtwgps->setText(coordinate(0));
    if (!editing_) {
        dpklastdate->setValue(QDate());
        return;
    }
    journal::fillEmptyLastDate(context_.db, recno_);
    const store::Table& hunts = context_.db.table("hunts");
    dpklastdate->setValue(hunts.date("lastdate"));
    txtlasttime->setText(hunts.text("lasttime"));
    txtqty->setText(QString::number(int(hunts.number("qty"))));
    const double n = hunts.number("ngps");
    const double w = hunts.number("wgps");
    if (journal::isKillOrSighting(storedStatus_) && n + w != 0) {
        txtngps->setText(coordinate(n));
        txtwgps->setText(coordinate(w));
    }
}

int HuntEntryForm::chosenStatus() const {
    return cbostatus->currentIndex() + 1;
}

// Shows the fields of the chosen status and recomputes the duration.
void HuntEntryForm::refresh() {
    const int chosen = chosenStatus();
    const bool result = journal::isKillOrSighting(chosen);
    for (QWidget* each : std::initializer_list<QWidget*>{
             lbllastdate, dpklastdate, lbllasttime, txtlasttime, lblduration, txtduration, lbldays})
        each->setVisible(!result);
    for (QWidget* each : std::initializer_list<QWidget*>{lblqty, txtqty, lblgps, lblngps, txtngps,
                                                         lblwgps, txtwgps})
        each->setVisible(result);
    lbllastdate->setText(chosen == status::completed ? "Date Hunt Ended" : "Date Hunt Will End");
    dpklastdate->setAccessibleName(lbllastdate->text());
    lblgps->setText(chosen == status::sighting ? "GPS for Sighting" : "GPS for Kill");
    cmdprint->setVisible(chosen == status::planned || chosen == status::active);
    cboanimal->resize(result ? gameNarrow : gameWide, rowHeight);
    lblqty->move(cboanimal->geometry().right() + 8, lblqty->y());
    txtduration->setText(QString::number(journal::huntDuration(times())));
}

journal::HuntTimes HuntEntryForm::times() const {
    return {dpkmentrydate->value(), timeOf(txtMentrytime), dpklastdate->value(),
            timeOf(txtlasttime)};
}

void HuntEntryForm::showTimes(const journal::HuntTimes& shown) {
    dpklastdate->setValue(shown.last);
    txtlasttime->setText(shown.lastTime);
    txtduration->setText(QString::number(journal::huntDuration(shown)));
}

void HuntEntryForm::leftStartDate() {
    txtlongdate->setText(journal::longDateText(dpkmentrydate->value()));
    journal::HuntTimes changed = times();
    journal::leaveStartDate(changed);
    showTimes(changed);
}

void HuntEntryForm::leftStartTime() {
    journal::HuntTimes changed = times();
    journal::leaveStartTime(changed);
    txtlasttime->setText(changed.lastTime);
}

void HuntEntryForm::leftLastDate() {
    txtduration->setText(QString::number(journal::huntDuration(times())));
}

void HuntEntryForm::leftDuration() {
    journal::HuntTimes changed = times();
    journal::leaveDuration(changed, txtduration->text().toInt());
    dpklastdate->setValue(changed.last);
}

void HuntEntryForm::createChosen(Slot slot) {
    enableit(false);
    try {
        if (!addThroughEditor(slot))
            picks_[slot]->restoreOldRow();
    } catch (const store::StoreError& error) {
        picks_[slot]->restoreOldRow();
        showError(error.message());
    }
    enableit(true);
    refresh();
}

// Adds a reference row through its editor; true when the user saved it, and the list (all three
// call lists for a call) then selects it.
bool HuntEntryForm::addThroughEditor(Slot slot) {
    PickListBox* box = picks_[slot];
    const QString table = journal::pickTable(box->kind());
    store::Table& rows = context_.db.table(table);
    journal::appendNewRecord(rows, table);
    const QString key = rows.text("rkey");
    RecordEditor::open(context_, listOf(box->kind()), 1, this);
    if (!journal::seekKey(rows, key))
        return false;
    if (box->kind() == PickKind::Call)
        rebuildCalls(slot, key);
    else
        box->setList(journal::buildPickList(context_.db, box->kind()), key);
    return true;
}

void HuntEntryForm::rebuildCalls(Slot used, const QString& newKey) {
    std::array<QString, slotCount> keep;
    for (Slot call : {Call1, Call2, Call3})
        keep[call] = call == used ? newKey : picks_[call]->currentKey();
    for (Slot call : {Call1, Call2, Call3})
        picks_[call]->setList(journal::buildPickList(context_.db, PickKind::Call), keep[call]);
}

// Right click on the location list: the selected location in its editor. A deleted location
// leaves the list, which then selects the location a new hunt would get.
void HuntEntryForm::editLocation() {
    if (cbolocation->onCreateRow())
        return;
    enableit(false);
    try {
        store::Table& locations = context_.db.table("locations");
        if (journal::seekKey(locations, cbolocation->currentKey())) {
            RecordEditor::open(context_, ListKind::Locations, 0, this);
            if (journal::seekKey(locations, cbolocation->currentKey()))
                cbolocation->setCurrentText(journal::pickText(PickKind::Location, locations));
            else
                cbolocation->removeCurrentRow(journal::initialPick(
                    locations, QString(), journal::PickFallback::DefaultRecord));
        }
    } catch (const store::StoreError& error) {
        showError(error.message());
    }
    enableit(true);
    refresh();
}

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

bool HuntEntryForm::savetraprec() {
    edtdetails->setPlainText(journal::withoutTrailingLineBreaks(edtdetails->toPlainText()));
    if (editing_) {
        const QString question = journal::statusDownQuestion(storedStatus_, chosenStatus());
        if (!question.isEmpty()) {
            enableit(false);
            const bool yes = prompts().ask(this, context_.vars.winmsgname, question);
            enableit(true);
            if (!yes) {
                merr_ = 1;
                cbostatus->setCurrentIndex(storedStatus_ - 1);
                refresh();
                return false;
            }
        }
    }
    try {
        const QString key = journal::writeHunt(context_.db, entry(), recno_);
        journal::rememberSavedHunt(context_.vars, pages_, editing_, chosenStatus(), key);
    } catch (const store::StoreError& error) {
        showError(error.message());
        return false;
    }
    merr_ = 0;
    accept();
    return true;
}

void HuntEntryForm::deleteHunt() {
    if (context_.vars.mconfirmdelete) {
        enableit(false);
        const bool yes = prompts().ask(this, context_.vars.winmsgname,
                                       "Are you sure you want to permanently delete this Hunt?");
        enableit(true);
        if (!yes)
            return;
    }
    try {
        journal::deleteHunt(context_.db, context_.vars, pages_, recno_, storedStatus_);
    } catch (const store::StoreError& error) {
        showError(error.message());
        return;
    }
    accept();
}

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
    return notes;
}

void HuntEntryForm::printFieldNotes() {
    if (!fieldNotesOpener_)
        return;
    enableit(false);
    fieldNotesOpener_(fieldNotes(), this);
    enableit(true);
}

void HuntEntryForm::enableit(bool on) {
    for (QPushButton* button : {cmdsave, cmddelete, cmdprint})
        button->setEnabled(on);
    setEnabled(on);
}

void HuntEntryForm::showError(const QString& message) {
    enableit(false);
    prompts().notice(this, context_.vars.winmsgname, message);
    enableit(true);
}

bool HuntEntryForm::eventFilter(QObject* watched, QEvent* event) {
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
            cbostatus->setFocus();
            return true;
        }
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != dpkmentrydate)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::FocusOut && isLeaving(static_cast<QFocusEvent*>(event))) {
        if (watched == txtMentrytime)
            leftStartTime();
        else if (watched == txtduration)
            leftDuration();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvara::ui
