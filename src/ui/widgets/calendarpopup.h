#pragma once

#include <QDateTime>
#include <QFrame>

class QCalendarWidget;

namespace kelvara::ui {

class DateBox;

// The pop-up month calendar of a date box. Moving the selected day sets the box's value at once;
// a click, a double-click or Enter chooses a day and closes; Esc puts back the value the box held
// when the calendar opened and closes. A click outside or another window becoming active closes
// it too. It exists only while it is open.
class CalendarPopup : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* textboxref READ textboxref)
    Q_PROPERTY(QDateTime oldvalue READ oldvalue)

public:
    // desktop: the form that holds the box is a top-level window of its own, so the calendar is
    // kept inside the screen; otherwise inside the application window that holds the form.
    CalendarPopup(DateBox* box, bool desktop);

    QObject* textboxref() const;
    QDateTime oldvalue() const { return oldvalue_; }
    QCalendarWidget* calendar() const { return calendar_; }
    bool isDesktop() const { return desktop_; }

    // Places the window under its box, within the limits, and shows it.
    void popUp();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow(QDate date);
    void chooseAndClose(QDate date);
    void restoreAndClose();
    void followPage(int year, int month);
    QRect limits() const;

    DateBox* box_;
    QDateTime oldvalue_;
    bool desktop_;
    bool heldTime_;
    bool closed_ = false;
    QCalendarWidget* calendar_;
};

} // namespace kelvara::ui
