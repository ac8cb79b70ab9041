/*
 * Creates the hunt entry form's controls, places them at fixed pixel positions and connects their
 * signals to the form's own methods. Small helpers make the text, time, number and pick boxes, and
 * buildControls runs the sections from top to bottom. Their order matters: the conditions box is
 * measured when it is made, and the shift derived from its height, belowConditions_, is added to
 * the position of everything built after it and to the form's height.
 */
#include "ui/hunts/huntentryform.h"

#include "data/database.h"
#include "journal/unitssetting.h"
#include "journal/westlongitude.h"
#include "ui/base/appcontext.h"
#include "ui/hunts/conditionsbox.h"
#include "ui/hunts/huntentrylayout.h"
#include "ui/hunts/photobox.h"
#include "ui/hunts/picklistbox.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/capitalsdetailsbox.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/datebox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kelvara::ui {

using namespace huntentry;

namespace {

using journal::PickKind;

// The status box's rows follow this order, from 0 for Planned to 4 for Completed, so moving a name
// changes the index that goes with it.
const QStringList statusNames{"Planned", "Active", "Kill", "Sighting", "Completed"};

// The masks "999" for counts and "9999.999999" for coordinates.
const QString countPattern = QStringLiteral(R"(\d{0,3})");
// Every part is optional, so that a half-typed number is accepted. "-93.123456" and ".5" pass and
// "12345" does not, but an empty box, "-" and "-." pass too, so code reading the box must expect
// text that is no number.
const QString coordinatePattern = QStringLiteral(R"(-?\d{0,4}(\.\d{0,6})?)");

// The rectangle, written in braces at the calls, is x, y, width and height within the parent.
QLabel* placedLabel(const QString& text, QWidget* buddy, QWidget* parent, const QRect& where) {
    QLabel* made = label(text, buddy, parent);
    made->setGeometry(where);
    return made;
}

} // namespace

// Sets the size but not the place, so callers move the box afterwards. The event filter lets the
// form see the box's events before the box does; time and number boxes get it from here too.
QLineEdit* HuntEntryForm::textBox(const QString& name, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->resize(width, rowHeight);
    box->installEventFilter(this);
    return box;
}

// A time box: the mask "99:99".
QLineEdit* HuntEntryForm::timeBox(const QString& name) {
    QLineEdit* box = textBox(name, 56);
    // The digits are optional in this mask, so an empty box still holds the colon.
    box->setInputMask(QStringLiteral("99:99"));
    return box;
}

// A number box, right-aligned, taking what the pattern allows.
QLineEdit* HuntEntryForm::numberBox(const QString& name, const QString& pattern, int width) {
    QLineEdit* box = textBox(name, width);
    // The validator is a child of the box and is deleted with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setAlignment(Qt::AlignRight);
    return box;
}

// buildConditions has to run before the result rows, the buttons and the final size, all of which
// use belowConditions_. Qt's default Tab order follows creation, so reordering these calls also
// changes how Tab moves through the form.
void HuntEntryForm::buildControls() {
    buildDateRows();
    buildPickRows();
    buildConditions();
    buildResultRows();
    buildButtons();
    setFixedSize(formWidth, formHeight + belowConditions_);
}

void HuntEntryForm::buildDateRows() {
    dpkmentrydate = new DateBox(this);
    dpkmentrydate->setObjectName("dpkmentrydate");
    dpkmentrydate->setGeometry(56, 12, 120, rowHeight);
    dpkmentrydate->installEventFilter(this);
    placedLabel("Date", dpkmentrydate, this, {12, 12, 42, rowHeight});
    txtMentrytime = timeBox("txtMentrytime");
    txtMentrytime->move(224, 12);
    placedLabel("Time", txtMentrytime, this, {186, 12, 36, rowHeight});
    txtlongdate = new QLineEdit(this);
    txtlongdate->setObjectName("txtlongdate");
    txtlongdate->setReadOnly(true);
    // Display only: Tab and mouse clicks pass it by.
    txtlongdate->setFocusPolicy(Qt::NoFocus);
    txtlongdate->setAccessibleName("Long date");
    txtlongdate->setGeometry(292, 12, 296, rowHeight);
    // Two lines: the sun and the moon's phase, the moon's rise, set and solunar periods.
    txtsunmoon = new QLabel(this);
    txtsunmoon->setObjectName("txtsunmoon");
    // Shown literally, so that no character in the text is taken for markup.
    txtsunmoon->setTextFormat(Qt::PlainText);
    txtsunmoon->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    txtsunmoon->setContentsMargins(4, 0, 4, 0);
    txtsunmoon->setAccessibleName("Sun and moon");
    txtsunmoon->setGeometry(12, 41, 576, 34);

    // The labels of this row are kept in members, unlike those of the first row, so the form can
    // reach them together with their boxes.
    dpklastdate = new DateBox(this);
    dpklastdate->setObjectName("dpklastdate");
    dpklastdate->setGeometry(136, 78, 120, rowHeight);
    lbllastdate = placedLabel("Date Hunt Will End", dpklastdate, this, {12, 78, 122, rowHeight});
    lbllastdate->setObjectName("lbllastdate");
    txtlasttime = timeBox("txtlasttime");
    txtlasttime->move(304, 78);
    lbllasttime = placedLabel("Time", txtlasttime, this, {266, 78, 36, rowHeight});
    txtduration = numberBox("txtduration", countPattern, 44);
    txtduration->move(450, 78);
    lblduration = placedLabel("Duration", txtduration, this, {384, 78, 64, rowHeight});
    lbldays = new QLabel("days", this);
    lbldays->setGeometry(500, 78, 40, rowHeight);

    // The start date uses two signals: showSunMoon follows each change of value, while
    // leftStartDate waits for the box's left signal.
    connect(dpkmentrydate, &DateBox::left, this, &HuntEntryForm::leftStartDate);
    connect(dpkmentrydate, &DateBox::valueChanged, this, &HuntEntryForm::showSunMoon);
    connect(dpklastdate, &DateBox::left, this, &HuntEntryForm::leftLastDate);
}

PickListBox* HuntEntryForm::pickBox(Slot slot, const QString& name) {
    // Indexed by Slot, so the order must match that enumeration. The three call slots share one
    // kind and therefore offer the same sort of list.
    static const PickKind kinds[slotCount] = {PickKind::Location, PickKind::Style, PickKind::Weapon,
                                              PickKind::Ammo,     PickKind::Call,  PickKind::Call,
                                              PickKind::Call,     PickKind::Animal};
    auto* box = new PickListBox(kinds[slot], this);
    box->setObjectName(name);
    // Filed by slot as well as in its named member, so code can reach the boxes by index. The form
    // owns the box as its parent.
    picks_[slot] = box;
    connect(box, &PickListBox::rowChosen, this, &HuntEntryForm::refresh);
    // The slot is captured because createChosen needs to know which box asked.
    connect(box, &PickListBox::createChosen, this, [this, slot] { createChosen(slot); });
    return box;
}

void HuntEntryForm::buildPickRows() {
    cbostatus = new QComboBox(this);
    cbostatus->setObjectName("cbostatus");
    cbostatus->addItems(statusNames);
    cbostatus->setGeometry(fieldX, 116, 140, rowHeight);
    cbostatus->installEventFilter(this);
    placedLabel("Status", cbostatus, this, {12, 116, 64, rowHeight});
    // QComboBox::activated fires only when the user picks an entry. Code that sets the status
    // itself has to call refresh.
    connect(cbostatus, &QComboBox::activated, this, &HuntEntryForm::refresh);

    cbolocation = pickBox(Location, "cbolocation");
    cbolocation->setGeometry(fieldX, 150, 508, rowHeight);
    // A right-click on the location is handed to editLocation instead of opening a menu of the
    // box's own.
    cbolocation->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbolocation, &QWidget::customContextMenuRequested, this, &HuntEntryForm::editLocation);
    placedLabel("Location", cbolocation, this, {12, 150, 64, rowHeight});
    cbostyle = pickBox(Style, "cbostyle");
    cbostyle->setGeometry(fieldX, 182, 220, rowHeight);
    placedLabel("Style", cbostyle, this, {12, 182, 64, rowHeight});
    cboweapon = pickBox(Weapon, "cboweapon");
    cboweapon->setGeometry(378, 182, gameWide, rowHeight);
    placedLabel("Weapon", cboweapon, this, {310, 182, 64, rowHeight});
    cboammo = pickBox(Ammo, "cboammo");
    cboammo->setGeometry(fieldX, 214, 220, rowHeight);
    placedLabel("Ammo", cboammo, this, {12, 214, 64, rowHeight});
    cboanimal = pickBox(Game, "cboanimal");
    cboanimal->setGeometry(378, 214, gameWide, rowHeight);
    placedLabel("Game", cboanimal, this, {310, 214, 64, rowHeight});
    txtqty = numberBox("txtqty", countPattern, 44);
    // Starts at 544 and is 44 wide, so it ends at 588, the right edge shared by the widest
    // controls.
    txtqty->move(544, 214);
    lblqty = placedLabel("Qty", txtqty, this, {514, 214, 28, rowHeight});

    cboCall = pickBox(Call1, "cboCall");
    cboCall->setGeometry(fieldX, 246, 164, rowHeight);
    placedLabel("Call", cboCall, this, {12, 246, 64, rowHeight});
    // The second and third call boxes have no label, so the accessible names tell them apart for
    // screen readers. With 164 each and gaps of 8, the third ends at 424 + 164 = 588.
    cbocall2 = pickBox(Call2, "cbocall2");
    cbocall2->setGeometry(252, 246, 164, rowHeight);
    cbocall2->setAccessibleName("Call 2");
    cbocall3 = pickBox(Call3, "cbocall3");
    cbocall3->setGeometry(424, 246, 164, rowHeight);
    cbocall3->setAccessibleName("Call 3");
    // pickBox installs no event filter, so the call boxes get theirs here.
    for (PickListBox* call : {cboCall, cbocall2, cbocall3})
        call->installEventFilter(this);
}

// Below the calls, for every status; what follows moves down by its height.
void HuntEntryForm::buildConditions() {
    conditions_ = new ConditionsBox(journal::readConditionUnits(context_.db.home()),
                                    codePageOf(context_.db.table("conditions")), this);
    // The height is taken from the size hint because the form has no layout to size the box.
    const int height = conditions_->sizeHint().height();
    conditions_->setGeometry(12, conditionsTop, 576, height);
    // 280 is where the GPS row stands without a shift, and 6 is the gap left under the box. If
    // conditionsTop were 280 and the height 100, the shift would be 106 and the row would start at
    // 386, 6 below the box's end at 380.
    belowConditions_ = conditionsTop + height + 6 - 280;
}

void HuntEntryForm::buildResultRows() {
    // From here on, each y is an unshifted position plus belowConditions_; a control added without
    // it would land on the conditions box or the rows above.
    lblgps = new QLabel("GPS for Kill", this);
    lblgps->setObjectName("lblgps");
    lblgps->setGeometry(12, 280 + belowConditions_, 110, rowHeight);
    txtngps = numberBox("txtngps", coordinatePattern, 110);
    txtngps->move(146, 280 + belowConditions_);
    lblngps = placedLabel("N", txtngps, this, {128, 280 + belowConditions_, 16, rowHeight});
    txtngps->setAccessibleName("GPS N");
    txtwgps = numberBox("txtwgps", coordinatePattern, 110);
    txtwgps->move(286, 280 + belowConditions_);
    lblwgps = placedLabel("W", txtwgps, this, {268, 280 + belowConditions_, 16, rowHeight});
    txtwgps->setAccessibleName("GPS W");
    lblgpshint = new QLabel(journal::westSouthHint(), this);
    lblgpshint->setObjectName("lblgpshint");
    lblgpshint->setGeometry(404, 280 + belowConditions_, 184, rowHeight);
    for (QLineEdit* box : {txtngps, txtwgps})
        box->setStatusTip(journal::gpsStatusTip());

    edtdetails = new CapitalsDetailsBox(codePageOf(context_.db.table("hunts")), this);
    edtdetails->setObjectName("edtdetails");
    // Made at the full width of 576. At a width of detailsNarrow it would end 10 pixels before the
    // photo box placed below.
    edtdetails->setGeometry(12, 332 + belowConditions_, 576, 120);
    placedLabel("Details:", edtdetails, this, {12, 310 + belowConditions_, 120, 20});
    // Beside the details of a kill or sighting.
    photo_ = new PhotoBox(context_, this);
    // Leaves a margin of 12 at the form's right edge. Its bottom, 316 + 136 = 452, lines up with
    // that of the details, 332 + 120.
    photo_->setGeometry(detailsNarrow + 22, 316 + belowConditions_, formWidth - detailsNarrow - 34,
                        136);
}

void HuntEntryForm::buildButtons() {
    cmdsave = new QPushButton("&Save", this);
    cmdsave->setObjectName("cmdsave");
    cmdsave->setGeometry(12, 464 + belowConditions_, 100, 28);
    cmddelete = new QPushButton("&Delete", this);
    cmddelete->setObjectName("cmddelete");
    cmddelete->setGeometry(120, 464 + belowConditions_, 100, 28);
    cmdprint = new QPushButton("&Print Field Notes", this);
    cmdprint->setObjectName("cmdprint");
    cmdprint->setGeometry(448, 464 + belowConditions_, 140, 28);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a field could
    // then press one of them, for instance the save.
    for (QPushButton* button : {cmdsave, cmddelete, cmdprint})
        button->setAutoDefault(false);
    connect(cmdsave, &QPushButton::clicked, this, &HuntEntryForm::savetraprec);
    connect(cmddelete, &QPushButton::clicked, this, &HuntEntryForm::deleteHunt);
    connect(cmdprint, &QPushButton::clicked, this, &HuntEntryForm::printFieldNotes);
}

} // namespace kelvara::ui
