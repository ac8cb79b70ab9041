/*
 * Drives a DateBox and its drop-down calendar with key presses, mouse clicks, signals and window
 * changes, and checks the date, the position and where the focus goes. The clock is fixed for the
 * whole class, so today is a known date in every test. A Form supplies an active window with the
 * box and a field after it; keys then go to whatever has the focus, which is the calendar once it
 * is open. Closing is partly left to the event loop, hence the polling checks.
 */
#include "ui/widgets/calendarpopup.h"
#include "common/testregistry.h"
#include "data/clock.h"
#include "ui/widgets/calendarplacement.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/dropdownbutton.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using kelvara::ui::CalendarPopup;
using kelvara::ui::DateBox;

namespace {

const QDate today(2024, 5, 15);

// A top-level form (or the application window) with the date box and a text box after it.
struct Form {
    std::unique_ptr<QWidget> window;
    DateBox* box;
    QLineEdit* next;

    // Takes ownership of top; the box and the text box belong to the page inside it. The window
    // must be active before the box gets the focus, or later key presses would not reach the
    // calendar.
    explicit Form(QWidget* top = new QWidget) : window(top) {
        auto* page = top;
        if (auto* frame = qobject_cast<QMainWindow*>(top)) {
            page = new QWidget;
            frame->setCentralWidget(page);
        }
        // Qt's tab order follows the order of creation, so next comes right after the box. The
        // tests that expect the focus to move on rely on this.
        box = new DateBox(page);
        next = new QLineEdit(page);
        box->setObjectName("dpkmbdate");
        box->setGeometry(20, 20, 130, 24);
        next->setGeometry(20, 60, 130, 24);
        window->setGeometry(60, 60, 420, 320);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        box->setFocus(Qt::TabFocusReason);
    }

    CalendarPopup* open() {
        box->dropdown();
        return box->calendarForm();
    }

    QWidget* calendarKeys() const { return QApplication::focusWidget(); }
};

QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

class TestCalendarForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Today is fixed here, so no expected date depends on the day the tests run.
        kelvara::data::Clock::set([] { return QDateTime(today, QTime(9, 30)); });
    }
    void cleanupTestCase() { kelvara::data::Clock::set({}); }

    void placement_data() {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("limits");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("under the box") << QRect(100, 100, 120, 24) << screen << QPoint(100, 124);
        // Touching the limits is still a fit: 550 + 250 = 800 across and 396 + 24 + 180 = 600
        // down.
        QTest::newRow("just fits") << QRect(550, 396, 120, 24) << screen << QPoint(550, 420);
        // 650 + 250 passes 800, so the calendar moves left to end 4 pixels before the edge: 800 -
        // 250 - 4 = 546.
        QTest::newRow("right edge") << QRect(650, 100, 120, 24) << screen << QPoint(546, 124);
        // 500 + 24 + 180 passes 600, so it goes above the box with a gap of 2: 500 - 180 - 2 =
        // 318.
        QTest::newRow("bottom") << QRect(100, 500, 120, 24) << screen << QPoint(100, 318);
        // The limits end at 800 and 500, counted from their own corner, so x is 546 again and y is
        // 450 - 180 - 2 = 268.
        QTest::newRow("both, window limits")
            << QRect(600, 450, 120, 24) << QRect(200, 100, 600, 400) << QPoint(546, 268);
    }
    void placement() {
        QFETCH(QRect, box);
        QFETCH(QRect, limits);
        QFETCH(QPoint, expected);
        QCOMPARE(kelvara::ui::calendarPosition(box, QSize(250, 180), limits), expected);
    }

    void opensUnderTheBoxOnItsValue() {
        Form form;
        form.box->setValue(QDate(2023, 11, 20));
        CalendarPopup* calendar = form.open();
        QVERIFY(calendar);
        QCOMPARE(form.box->calendar_form_ref(), calendar);
        QCOMPARE(calendar->objectName(), QString("calendar_Form_desktop"));
        QCOMPARE(calendar->textboxref(), form.box);
        QCOMPARE(calendar->oldvalue().date(), QDate(2023, 11, 20));
        QCOMPARE(calendar->calendar()->selectedDate(), QDate(2023, 11, 20));
        QVERIFY(calendar->isVisible());
        // QRect puts bottom at y + height - 1, so a box at 100 with height 24 has its bottom at
        // 123. Adding 1 places the calendar directly beneath it.
        QCOMPARE(calendar->pos(), onScreen(form.box).bottomLeft() + QPoint(0, 1));
        QVERIFY(calendar->calendar()->isAncestorOf(QApplication::focusWidget()));
        form.box->dropdown();
        QCOMPARE(form.box->calendarForm(), calendar);
    }

    void emptyBoxShowsTodayAndStaysEmpty() {
        Form form;
        // A new box already holds today, as openKeys shows, so it has to be emptied explicitly.
        form.box->setValue(QDate());
        CalendarPopup* calendar = form.open();
        QCOMPARE(calendar->calendar()->selectedDate(), today);
        QCOMPARE(form.box->value(), QDate());
    }

    // Inside the application window the calendar keeps within that window.
    void keptInsideTheApplicationWindow() {
        Form form(new QMainWindow);
        const QWidget* page = form.box->parentWidget();
        // Leaves 100 pixels to the right and 6 below the box, so the calendar has to be shifted
        // both ways, with the same gaps of 4 and 2 as in placement.
        form.box->move(page->width() - 100, page->height() - 30);
        CalendarPopup* calendar = form.open();
        QCOMPARE(calendar->objectName(), QString("calendar_Form"));
        const QRect window = form.window->geometry();
        const QRect box = onScreen(form.box);
        QCOMPARE(calendar->x() + calendar->width(), window.x() + window.width() - 4);
        QCOMPARE(calendar->y(), box.y() - calendar->height() - 2);
    }

    // A form of its own keeps the calendar on the screen.
    void desktopFormKeptOnScreen() {
        Form form;
        const QRect screen = form.box->screen()->availableGeometry();
        form.window->move(screen.right() - 200, screen.bottom() - 100);
        CalendarPopup* calendar = form.open();
        QCOMPARE(calendar->x() + calendar->width(), screen.x() + screen.width() - 4);
        QCOMPARE(calendar->y(), onScreen(form.box).y() - calendar->height() - 2);
    }

    void openKeys_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("F4") << Qt::Key_F4 << Qt::KeyboardModifiers();
        QTest::newRow("Alt+Down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Ctrl+Down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void openKeys() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Form form;
        QTest::keyClick(form.box, key, modifiers);
        QVERIFY(form.box->calendarForm());
        QCOMPARE(form.box->value(), today);
    }

    void buttonOpensOnlyAnEditableBox() {
        Form form;
        form.next->setFocus();
        QTest::mousePress(form.box->button(), Qt::LeftButton);
        QVERIFY(form.box->calendarForm());
        // The press alone opens the calendar, and the button must not be left looking pressed.
        QVERIFY(!form.box->button()->isDown());
        QTest::keyClick(form.calendarKeys(), Qt::Key_Escape);
        QTRY_VERIFY(!form.box->calendarForm());
        form.box->setReadOnly(true);
        QTest::mousePress(form.box->button(), Qt::LeftButton);
        QVERIFY(!form.box->calendarForm());
        form.box->dropdown();
        QVERIFY(!form.box->calendarForm());
    }

    void movingTheSelectionThenEscRestoresAndMovesOn() {
        Form form;
        CalendarPopup* calendar = form.open();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form.calendarKeys(), Qt::Key_Right);
        // The box follows every step while the calendar stays open: three presses go from 15 to 18
        // May. Esc then brings back the 15th.
        QCOMPARE(form.box->value(), today.addDays(3));
        QCOMPARE(form.box->calendarForm(), calendar);
        QTest::keyClick(form.calendarKeys(), Qt::Key_Escape);
        QCOMPARE(form.box->value(), today);
        QVERIFY(!form.box->calendar_form_ref());
        QTRY_COMPARE(form.window->focusWidget(), form.next);
        QCOMPARE(form.box->text(), QString("05/15/2024"));
    }

    void enterChoosesAndMovesOn() {
        Form form;
        form.open();
        QTest::keyClick(form.calendarKeys(), Qt::Key_Down);
        QTest::keyClick(form.calendarKeys(), Qt::Key_Return);
        // Down moves one week, from 15 to 22 May, and Return keeps that date where Esc would undo
        // it.
        QCOMPARE(form.box->value(), today.addDays(7));
        QVERIFY(!form.box->calendarForm());
        QTRY_COMPARE(form.window->focusWidget(), form.next);
    }

    void clickAndDoubleClickChoose_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click") << false;
        QTest::newRow("double-click") << true;
    }
    void clickAndDoubleClickChoose() {
        QFETCH(bool, doubleClick);
        Form form;
        QCalendarWidget* calendar = form.open()->calendar();
        const QDate day(2024, 5, 2);
        // Emitting the calendar's own signals picks a day without working out where its cell lies
        // on the screen.
        if (doubleClick)
            emit calendar->activated(day);
        else
            emit calendar->clicked(day);
        QCOMPARE(form.box->value(), day);
        QVERIFY(!form.box->calendarForm());
        QTRY_COMPARE(form.window->focusWidget(), form.next);
    }

    // The second click of a double-click on a day must not press what lies under the calendar.
    void clickOnADayDoesNotReachTheFormBeneath() {
        Form form;
        auto* beneath = new QPushButton("Beneath", form.window.get());
        beneath->setGeometry(30, 100, 100, 30);
        beneath->show();
        QSignalSpy pressed(beneath, &QPushButton::clicked);
        emit form.open()->calendar()->clicked(QDate(2024, 5, 2));
        QVERIFY(!form.box->calendarForm());
        // The point lies inside the button, which covers 30 to 130 across and 100 to 130 down. The
        // click is swallowed while it could still belong to a double-click; once that interval has
        // passed, the same click gets through.
        QTest::mouseClick(form.window->windowHandle(), Qt::LeftButton, {}, QPoint(40, 110));
        QCOMPARE(pressed.count(), 0);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(form.window->windowHandle(), Qt::LeftButton, {}, QPoint(40, 110));
        QCOMPARE(pressed.count(), 1);
    }

    void scrollingMonthsMovesTheValue() {
        Form form;
        form.box->setValue(QDate(2024, 1, 31));
        QCalendarWidget* calendar = form.open()->calendar();
        calendar->showNextMonth();
        // Qt turns the page without changing the selected date, so the popup has to carry the
        // value along. The day is cut to the month's length: 31 January becomes 29 February in
        // 2024, then 28 February in 2025.
        QCOMPARE(form.box->value(), QDate(2024, 2, 29));
        calendar->showNextYear();
        QCOMPARE(form.box->value(), QDate(2025, 2, 28));
    }

    void dateAndTimeKeepsHourAndMinute() {
        Form form;
        form.box->setDateTimeValue(QDateTime(today, QTime(14, 37, 22)));
        form.open();
        QTest::keyClick(form.calendarKeys(), Qt::Key_Right);
        // Choosing another day keeps 14:37 but drops the 22 seconds. Esc brings back the complete
        // old value, seconds included.
        QCOMPARE(form.box->dateTimeValue(), QDateTime(today.addDays(1), QTime(14, 37)));
        QTest::keyClick(form.calendarKeys(), Qt::Key_Escape);
        QCOMPARE(form.box->dateTimeValue(), QDateTime(today, QTime(14, 37, 22)));
    }

    void clickOutsideCloses() {
        Form form;
        form.open();
        QTest::keyClick(form.calendarKeys(), Qt::Key_Right);
        // The point is inside the form but above both the box and the calendar. Unlike Esc,
        // closing this way keeps the date moved to.
        QTest::mouseClick(form.window->windowHandle(), Qt::LeftButton, {}, QPoint(400, 10));
        QTRY_VERIFY(!form.box->calendarForm());
        QCOMPARE(form.box->value(), today.addDays(1));
        QTRY_COMPARE(form.window->focusWidget(), form.next);
    }

    void anotherWindowClosesIt() {
        Form form;
        form.open();
        QWidget other;
        other.setGeometry(500, 400, 100, 80);
        other.show();
        other.activateWindow();
        // Losing the active window is reported through the event loop, so the closing is polled
        // for.
        QTRY_VERIFY(!form.box->calendarForm());
    }
};

KELVARA_TEST(TestCalendarForm);
#include "calendarpopuptest.moc"
