/*
 * Shows a month calendar under a date box and writes each selected day straight into the box.
 * Selection changes, by mouse, keyboard or paging, run through follow(), which does the writing.
 * Choosing a day, Esc, an outside click and a change of active window all end in hideEvent(),
 * which announces the close once and schedules deletion. The value held at opening is kept so that
 * Esc can restore it.
 */
#include "ui/widgets/calendarpopup.h"

#include "ui/widgets/calendarplacement.h"
#include "ui/widgets/datebox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace kelvara::ui {

namespace {

// Swallows the mouse presses and releases that land where a closed calendar stood, for one
// double-click interval: the second click of a double-click on a day must not press whatever
// control lies under the calendar.
class StrayClickGuard : public QObject {
public:
    // The filter sits on the application, so it sees mouse events for every widget. The guard has
    // no parent and deletes itself when the interval ends, which also removes the filter.
    explicit StrayClickGuard(const QRect& area) : area_(area) {
        qApp->installEventFilter(this);
        QTimer::singleShot(QApplication::doubleClickInterval(), this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return area_.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        default:
            return false;
        }
    }

private:
    QRect area_;
};

} // namespace

CalendarPopup::CalendarPopup(DateBox* box, bool desktop)
    : QFrame(box, Qt::Popup | Qt::FramelessWindowHint), box_(box), oldvalue_(box->dateTimeValue()),
      desktop_(desktop), heldTime_(box->holdsTime()), calendar_(new QCalendarWidget(this)) {
    setObjectName(desktop ? QStringLiteral("calendar_Form_desktop")
                          : QStringLiteral("calendar_Form"));
    setAccessibleName(tr("Calendar"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setAccessibleName(tr("Calendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An empty box starts the calendar on today. This is done before selectionChanged is
    // connected, so merely opening the calendar doesn't write today into the box.
    calendar_->setSelectedDate(box->value().isValid() ? box->value() : DateBox::today());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->installEventFilter(this);
    // Key presses go to whichever inner widget has the focus, so the calendar's children are
    // watched as well.
    for (QWidget* child : calendar_->findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(calendar_, &QCalendarWidget::selectionChanged, this,
            [this] { follow(calendar_->selectedDate()); });
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &CalendarPopup::followPage);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
        // The guard takes the geometry while the calendar is still open, and is in place before
        // the close exposes what lies underneath.
        new StrayClickGuard(frameGeometry());
        chooseAndClose(date);
    });
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarPopup::chooseAndClose);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    close();
            });
    // Focus on the calendar itself or on the window holding the box doesn't close it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && window != windowHandle() && window != box_->window()->windowHandle())
            close();
    });
}

QObject* CalendarPopup::textboxref() const {
    return box_;
}

void CalendarPopup::popUp() {
    // The placement depends on the final size, so the layout is applied before the position is
    // computed.
    adjustSize();
    const QRect boxOnScreen(box_->mapToGlobal(QPoint(0, 0)), box_->size());
    move(calendarPosition(boxOnScreen, size(), limits()));
    show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

// A form of its own is kept on its screen; a form inside the application window is kept inside
// that window.
QRect CalendarPopup::limits() const {
    if (!desktop_)
        return box_->window()->geometry();
    const QScreen* screen = box_->screen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
}

// Handling Enter and Esc here, and returning true, keeps the calendar's own widgets from acting on
// them too.
bool CalendarPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            restoreAndClose();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseAndClose(calendar_->selectedDate());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// A press on the box's own button closes the calendar without reaching the button, which would
// open the calendar again at once.
void CalendarPopup::mousePressEvent(QMouseEvent* event) {
    const QPoint where = event->globalPosition().toPoint();
    if (!rect().contains(mapFromGlobal(where))) {
        const QRect boxOnScreen(box_->mapToGlobal(QPoint(0, 0)), box_->size());
        // Qt can replay the press that closes a popup to the widget below. The attribute is set or
        // cleared at each outside press, so only presses on the box are held back.
        setAttribute(Qt::WA_NoMouseReplay, boxOnScreen.contains(where));
    }
    QFrame::mousePressEvent(event);
}

void CalendarPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A widget can be hidden more than once; the flag keeps closed() and the deletion to a single
    // time and stops follow() from writing afterwards.
    if (closed_)
        return;
    closed_ = true;
    emit closed();
    deleteLater();
}

void CalendarPopup::follow(QDate date) {
    if (!date.isValid() || closed_)
        return;
    if (heldTime_) {
        const QTime old = box_->dateTimeValue().time();
        // The box keeps its hour and minute, but seconds are dropped: 14:35:20 becomes 14:35:00 on
        // the new day.
        box_->setDateTimeValue(QDateTime(date, QTime(old.hour(), old.minute())));
    } else {
        box_->setValue(date);
    }
}

// Scrolling to another month moves the selection with it, to the same day or the month's last.
void CalendarPopup::followPage(int year, int month) {
    const QDate selected = calendar_->selectedDate();
    // The selection is already in the shown month, as when selecting a day turned the page, so
    // there is nothing to move.
    if (selected.year() == year && selected.month() == month)
        return;
    const QDate first(year, month, 1);
    // From 31 January to February 2023, min(31, 28) - 1 adds 27 days to the first and gives 28
    // February. The new selection then reaches the box through follow().
    calendar_->setSelectedDate(first.addDays(std::min(selected.day(), first.daysInMonth()) - 1));
}

void CalendarPopup::chooseAndClose(QDate date) {
    follow(date);
    close();
}

// Writes to the box directly, since follow() would skip an invalid old date and drop the seconds.
void CalendarPopup::restoreAndClose() {
    if (heldTime_)
        box_->setDateTimeValue(oldvalue_);
    else
        box_->setValue(oldvalue_.date());
    close();
}

} // namespace kelvara::ui
