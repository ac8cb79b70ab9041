#pragma once

#include "ui/widgets/datepartedit.h"
#include "ui/widgets/dateparts.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTime>
#include <memory>
#include <optional>

namespace kelvara::ui {

class CalendarPopup;
class DropDownButton;
class EntryHold;

// The date box: a one-line text box that edits a date one part at a time from the keyboard,
// with a drop-down button at its right edge that opens a month calendar. The value is a QDate;
// a null date is the empty value. A box may also carry a time of day, which the keys and the
// calendar keep (the calendar keeps hour and minute).
//
// Forms give it an objectName beginning with dpk, and an accessible name through its label's
// buddy or directly.
class DateBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate Value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(
        QDateTime DateTimeValue READ dateTimeValue WRITE setDateTimeValue NOTIFY valueChanged)
    Q_PROPERTY(QString nulldisplay READ nulldisplay WRITE setNulldisplay)
    Q_PROPERTY(int datetype READ datetype WRITE setDatetype)
    Q_PROPERTY(int datepartinitfocus READ datepartinitfocus WRITE setDatepartinitfocus)
    Q_PROPERTY(Century century READ century WRITE setCentury)
    Q_PROPERTY(int yearsellength READ yearsellength)
    Q_PROPERTY(int daystart READ daystart)
    Q_PROPERTY(int dayend READ dayend)
    Q_PROPERTY(int monthstart READ monthstart)
    Q_PROPERTY(int monthend READ monthend)
    Q_PROPERTY(int yearstart READ yearstart)
    Q_PROPERTY(int yearend READ yearend)
    Q_PROPERTY(bool lallowblankdate READ lallowblankdate WRITE setLallowblankdate)
    Q_PROPERTY(bool lexitontabonly READ lexitontabonly WRITE setLexitontabonly)
    Q_PROPERTY(bool lupdowndisabled READ lupdowndisabled WRITE setLupdowndisabled)
    Q_PROPERTY(QDate currentdate READ currentdate)
    Q_PROPERTY(int blankdatestring READ blankdatestring WRITE setBlankdatestring)
    Q_PROPERTY(QString cbbutton_name READ cbbutton_name)
    Q_PROPERTY(QObject* calendar_form_ref READ calendar_form_ref)

public:
    // Two-digit or four-digit years; Program follows the program-wide setting (four digits).
    enum class Century { Off, On, Program };
    Q_ENUM(Century)

    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    QDate value() const { return value_; }
    void setValue(QDate date);
    // The value with its time of day; a box that holds no time gives midnight.
    QDateTime dateTimeValue() const;
    void setDateTimeValue(const QDateTime& value);
    bool holdsTime() const { return time_.has_value(); }

    QString nulldisplay() const { return placeholderText(); }
    void setNulldisplay(const QString& text) { setPlaceholderText(text); }
    int datetype() const { return parts_.datetype(); }
    void setDatetype(int datetype);
    int datepartinitfocus() const { return datepartinitfocus_; }
    void setDatepartinitfocus(int part);
    Century century() const { return century_; }
    void setCentury(Century century);
    int yearsellength() const { return parts_.yearLength(); }
    int daystart() const { return parts_.start(DatePart::Day); }
    int dayend() const { return parts_.end(DatePart::Day); }
    int monthstart() const { return parts_.start(DatePart::Month); }
    int monthend() const { return parts_.end(DatePart::Month); }
    int yearstart() const { return parts_.start(DatePart::Year); }
    int yearend() const { return parts_.end(DatePart::Year); }
    bool lallowblankdate() const { return lallowblankdate_; }
    void setLallowblankdate(bool allow) { lallowblankdate_ = allow; }
    bool lexitontabonly() const { return lexitontabonly_; }
    void setLexitontabonly(bool only) { lexitontabonly_ = only; }
    bool lupdowndisabled() const { return lupdowndisabled_; }
    void setLupdowndisabled(bool disabled) { lupdowndisabled_ = disabled; }
    QDate currentdate() const { return currentdate_; }
    int blankdatestring() const { return blankdatestring_; }
    void setBlankdatestring(int yyyymmdd);
    QString cbbutton_name() const;
    QObject* calendar_form_ref() const;

    DropDownButton* button() const { return button_; }
    CalendarPopup* calendarForm() const;

    // Recompute the year length from the century setting, and the part positions.
    void setyearsellength();
    void setstartendpositions();
    // Opens the month calendar under the box; nothing on a disabled or read-only box.
    void dropdown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Today's date for every box; tests set it through the program's clock.
    static QDate today();
    // Whether the box has the focus and holds a value it refuses to be left with: a half-typed
    // date, or no date when it may not be empty. Meanwhile nothing else in its window acts.
    bool refusing() const;

signals:
    void valueChanged(QDate value);
    // The user has left the box: the focus moved on (a refused leave does not count), or Tab
    // was sent after the calendar closed.
    void left();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DatePartEdit editor() const;
    void storeValue(QDate date);
    void refreshText();
    void applyBlankDateColour();
    void handleKey(const QKeyEvent* event);
    void typeDigit(QChar digit);
    void backspace();
    void changePart(int delta);
    void replaceValue(QDate date);
    void placeButton();
    void arrow(const PartMove& move);
    void selectPart(DatePart part);
    void selectInitialPart();
    void afterTextEdit();
    int caret() const;
    bool mayLeave() const;
    void leave();
    int century100() const;
    void calendarClosed();

    int datetype_ = 1;
    int yearLength_ = 4;
    DateParts parts_{1, 4};
    QDate value_;
    std::optional<QTime> time_;
    QDate currentdate_;
    int datepartinitfocus_ = 1;
    Century century_ = Century::Program;
    bool lallowblankdate_ = true;
    bool lexitontabonly_ = false;
    bool lupdowndisabled_ = false;
    int blankdatestring_ = 19000101;
    bool focused_ = false;
    // The next click enters the box: no key has been pressed or click made in it since it got
    // the focus.
    bool clickEntering_ = false;
    bool selectOnRelease_ = false;
    std::unique_ptr<EntryHold> hold_;
    bool blankLooking_ = false;
    DropDownButton* button_ = nullptr;
    QPointer<CalendarPopup> calendar_;
};

} // namespace kelvara::ui
