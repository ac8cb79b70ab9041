#include "ui/widgets/datebox.h"

#include "data/clock.h"
#include "ui/widgets/calendarpopup.h"
#include "ui/widgets/dropdownbutton.h"
#include "ui/widgets/entryhold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <utility>

namespace kelvara::ui {

namespace {

int eightDigits(QDate date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Keys the box leaves to the usual handling of a text box, even when it is read-only.
bool isPassedOn(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent), button_(new DropDownButton(this)) {
    setPlaceholderText(QStringLiteral("(undefined)"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setyearsellength();
    setstartendpositions();
    value_ = today();
    refreshText();
    placeButton();
}

DateBox::~DateBox() {
    delete calendar_.data();
}

QDate DateBox::today() {
    return data::Clock::today();
}

void DateBox::setValue(QDate date) {
    storeValue(date);
    refreshText();
}

QDateTime DateBox::dateTimeValue() const {
    if (!value_.isValid())
        return {};
    return QDateTime(value_, time_.value_or(QTime(0, 0)));
}

void DateBox::setDateTimeValue(const QDateTime& value) {
    const QDateTime before = dateTimeValue();
    if (value.isValid())
        time_ = value.time();
    const QDate date = value.isValid() ? value.date() : QDate();
    if (date == value_ && dateTimeValue() != before) {
        refreshText();
        emit valueChanged(value_);
        return;
    }
    setValue(date);
}

void DateBox::setDatetype(int datetype) {
    if (datetype < 1 || datetype > 3)
        return;
    datetype_ = datetype;
    setstartendpositions();
    refreshText();
}

void DateBox::setDatepartinitfocus(int part) {
    if (part >= 1 && part <= 3)
        datepartinitfocus_ = part;
}

void DateBox::setCentury(Century century) {
    century_ = century;
    setyearsellength();
    setstartendpositions();
    refreshText();
}

void DateBox::setBlankdatestring(int yyyymmdd) {
    blankdatestring_ = yyyymmdd;
    applyBlankDateColour();
}

QString DateBox::cbbutton_name() const {
    return button_->objectName();
}

QObject* DateBox::calendar_form_ref() const {
    return calendar_.data();
}

CalendarPopup* DateBox::calendarForm() const {
    return calendar_.data();
}

// This program shows four-digit years, so only an explicit Off gives two.
void DateBox::setyearsellength() {
    yearLength_ = century_ == Century::Off ? 2 : 4;
}

void DateBox::setstartendpositions() {
    parts_ = DateParts(datetype_, yearLength_);
}

void DateBox::dropdown() {
    if (!isEnabled() || isReadOnly() || calendar_)
        return;
    // The application window is the one QMainWindow; every other form is a window of its own.
    const bool desktop = qobject_cast<QMainWindow*>(window()) == nullptr;
    clickEntering_ = false;
    calendar_ = new CalendarPopup(this, desktop);
    connect(calendar_, &CalendarPopup::closed, this, &DateBox::calendarClosed);
    calendar_->popUp();
}

QSize DateBox::sizeHint() const {
    const QSize usual = QLineEdit::sizeHint();
    const int text = fontMetrics().horizontalAdvance(parts_.format(QDate(2000, 12, 28)));
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return {text + 2 * frame + 8 + button_->width(), usual.height()};
}

QSize DateBox::minimumSizeHint() const {
    return sizeHint();
}

// While the box refuses to be left, it takes every key itself: no access key, menu shortcut or
// default button of the window acts on a value the user sees half-typed.
bool DateBox::event(QEvent* event) {
    if (event->type() == QEvent::ReadOnlyChange)
        button_->setEnabled(!isReadOnly());
    if (event->type() == QEvent::ShortcutOverride && refusing()) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    clickEntering_ = false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isPassedOn(event->key()) && !(enter && refusing())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!isReadOnly())
        handleKey(event);
}

void DateBox::handleKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool altOrCtrl = modifiers & (Qt::AltModifier | Qt::ControlModifier);
    const int key = event->key();
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && altOrCtrl)) {
        dropdown();
        return;
    }
    if (altOrCtrl)
        return;
    switch (key) {
    case Qt::Key_Space:
        replaceValue(today());
        return;
    case Qt::Key_Home:
        replaceValue(currentdate_);
        return;
    case Qt::Key_Right:
        arrow(parts_.rightFrom(caret()));
        return;
    case Qt::Key_Left:
        arrow(parts_.leftFrom(caret()));
        return;
    case Qt::Key_Up:
        if (!lupdowndisabled_)
            changePart(1);
        return;
    case Qt::Key_Down:
        if (!lupdowndisabled_)
            changePart(-1);
        return;
    case Qt::Key_Delete:
        if (lallowblankdate_)
            replaceValue(QDate());
        return;
    case Qt::Key_Backspace:
        backspace();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed == QLatin1String("+") || typed == QLatin1String("="))
        changePart(1);
    else if (typed == QLatin1String("-"))
        changePart(-1);
    else if (typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'))
        typeDigit(typed[0]);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Back from the calendar, from another window or from a refused leave: the box never lost the
    // focus for the user.
    if (focused_)
        return;
    focused_ = true;
    // A window gives its first box the focus as Tab would, so the user may not know the box has
    // it: the first click in it before a key enters it again.
    clickEntering_ = true;
    hold_ = std::make_unique<EntryHold>(this, [this] { return refusing(); });
    setyearsellength();
    setstartendpositions();
    currentdate_ = value_;
    refreshText();
    selectInitialPart();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // Clicks elsewhere in the window are held before they move the focus; code that moves it
    // anyway gets it taken back.
    if (!mayLeave() && isVisible() && isEnabled()) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isEnabled() && !hasFocus())
                setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    leave();
}

void DateBox::leave() {
    focused_ = false;
    clickEntering_ = false;
    hold_.reset();
    refreshText();
    emit left();
}

// The click that enters the box selects the same part as the focus by keyboard, once the text
// box has placed its caret under the mouse, so that typing a whole date starts at its first part.
void DateBox::mousePressEvent(QMouseEvent* event) {
    selectOnRelease_ = std::exchange(clickEntering_, false);
    QLineEdit::mousePressEvent(event);
}

void DateBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(selectOnRelease_, false))
        selectInitialPart();
}

bool DateBox::focusNextPrevChild(bool next) {
    if (focused_ && !mayLeave())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DateBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeButton();
}

void DateBox::placeButton() {
    button_->setpositionandsize(this);
    setTextMargins(0, 0, button_->width(), 0);
}

DatePartEdit DateBox::editor() const {
    return DatePartEdit(parts_, century100());
}

void DateBox::storeValue(QDate date) {
    if (!date.isValid())
        date = QDate();
    if (date == value_)
        return;
    value_ = date;
    emit valueChanged(value_);
}

void DateBox::refreshText() {
    QString shown;
    if (value_.isValid())
        shown = parts_.format(value_);
    else if (focused_)
        shown = parts_.blankText();
    if (text() != shown)
        setText(shown);
    applyBlankDateColour();
}

// The blank date is drawn in the background colour, so that it looks empty.
void DateBox::applyBlankDateColour() {
    const bool blankLooking = value_.isValid() && eightDigits(value_) == blankdatestring_;
    if (blankLooking == blankLooking_)
        return;
    blankLooking_ = blankLooking;
    if (!blankLooking) {
        setPalette(QPalette());
        return;
    }
    QPalette background;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        background.setColor(group, QPalette::Text, palette().color(group, QPalette::Base));
    setPalette(background);
}

void DateBox::typeDigit(QChar digit) {
    const auto typed =
        editor().typeDigit(text(), selectionStart(), selectionLength(), cursorPosition(), digit);
    if (!typed)
        return;
    setText(typed->text);
    setCursorPosition(typed->caret);
    if (const auto next = parts_.laterPartStartingAt(typed->caret))
        selectPart(*next);
    afterTextEdit();
}

void DateBox::backspace() {
    const DateTextEdit erased =
        editor().backspace(text(), selectionStart(), selectionLength(), cursorPosition());
    setText(erased.text);
    setCursorPosition(erased.caret);
    afterTextEdit();
}

// A complete text is the new value; a blank text empties it when the box may be empty.
void DateBox::afterTextEdit() {
    const DatePartEdit edit = editor();
    const QString typed = text();
    if (edit.isComplete(typed))
        storeValue(edit.dateOf(typed));
    else if (edit.isBlank(typed) && lallowblankdate_)
        storeValue(QDate());
    applyBlankDateColour();
}

// An empty value starts from today: the first change shows today's date.
void DateBox::changePart(int delta) {
    const DatePart part = parts_.changedFrom(caret());
    const QDate changed = value_.isValid() ? stepDate(value_, part, delta) : today();
    if (!changed.isValid())
        return;
    setValue(changed);
    selectPart(part);
}

void DateBox::replaceValue(QDate date) {
    const DatePart part = parts_.changedFrom(caret());
    setValue(date);
    selectPart(part);
}

void DateBox::arrow(const PartMove& move) {
    switch (move.kind) {
    case PartMove::Kind::Select:
        selectPart(move.part);
        break;
    case PartMove::Kind::LeaveForward:
        if (!lexitontabonly_)
            focusNextPrevChild(true);
        break;
    case PartMove::Kind::LeaveBackward:
        if (!lexitontabonly_)
            focusNextPrevChild(false);
        break;
    }
}

void DateBox::selectPart(DatePart part) {
    setSelection(parts_.start(part), parts_.length(part));
}

void DateBox::selectInitialPart() {
    const DatePart initial[] = {DatePart::Month, DatePart::Day, DatePart::Year};
    selectPart(initial[datepartinitfocus_ - 1]);
}

// With a selection the caret counts from its start, the way the part tables read.
int DateBox::caret() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

// Leaving is refused for an empty box that may not be empty and for a half-typed date.
bool DateBox::mayLeave() const {
    const DatePartEdit edit = editor();
    const QString typed = text();
    if (typed.isEmpty() || edit.isBlank(typed))
        return lallowblankdate_;
    return edit.isComplete(typed);
}

bool DateBox::refusing() const {
    return focused_ && !mayLeave();
}

int DateBox::century100() const {
    return (value_.isValid() ? value_ : today()).year() / 100;
}

void DateBox::calendarClosed() {
    calendar_ = nullptr;
    // Tab on from the box, as the user would, so the chosen value is committed. The box may hold
    // its window's focus while the window itself is not active yet.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (window()->focusWidget() != this)
                return;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(this, &tab);
            if (focused_ && window()->focusWidget() != this)
                leave();
        },
        Qt::QueuedConnection);
}

} // namespace kelvara::ui
