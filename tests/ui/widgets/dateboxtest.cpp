/*
 * Drives a DateBox in a shown, active window with simulated keys and clicks, then compares its
 * value, text, selection and focus with fixed results. A typical test builds a Form, sets options,
 * calls enter() and sends keys through press(); options come before enter() because the box picks
 * its first selection on gaining focus. Text and value can differ: a half-typed date changes the
 * text alone, and the value stays at the last whole date. Datetype 1 is month/day/year, 2
 * day/month/year and 3 year/month/day. The current date comes from a clock fixed for the whole
 * class.
 */
#include "ui/widgets/datebox.h"
#include "common/testregistry.h"
#include "data/clock.h"
#include "ui/widgets/dropdownbutton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using kelvara::ui::DateBox;

namespace {

// The clock set in initTestCase() returns this day, so expected dates can be written as constants:
// one month on is 15 June 2024, whenever the tests run.
const QDate today(2024, 5, 15);

// A window with a text box before and after the date box, shown and active.
struct Form {
    // Must stay the first member: the pointers below are initialised in declaration order and take
    // its address as their parent. The window owns the three children and deletes them with
    // itself, so Form needs no destructor.
    QWidget window;
    QLineEdit* prev = new QLineEdit(&window);
    DateBox* box = new DateBox(&window);
    QLineEdit* next = new QLineEdit(&window);

    Form() {
        prev->setObjectName("prev");
        // buttonFollowsTheBox() expects the drop-down button to report this name, although it is
        // set only after the box has been built.
        box->setObjectName("dpkmentrydate");
        next->setObjectName("next");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(prev);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in an active window, so the focus checks in the tests depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Starting outside the box makes a later enter() or first click a real change of focus,
        // which is what triggers the initial selection.
        prev->setFocus(Qt::OtherFocusReason);
    }

    // Gives the box the focus as Tab would.
    void enter() {
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
    }
};

// Sends keys to the widget: plain characters, or {Name} for Up, Down, Left, Right, Home, Del,
// Space, BS, Tab, F4, AltDown and CtrlDown.
void press(QWidget* widget, const QString& keys) {
    static const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named{
        {"Up", {Qt::Key_Up, {}}},
        {"Down", {Qt::Key_Down, {}}},
        {"Left", {Qt::Key_Left, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"Home", {Qt::Key_Home, {}}},
        {"Del", {Qt::Key_Delete, {}}},
        {"Space", {Qt::Key_Space, {}}},
        {"BS", {Qt::Key_Backspace, {}}},
        {"Tab", {Qt::Key_Tab, {}}},
        {"F4", {Qt::Key_F4, {}}},
        {"AltDown", {Qt::Key_Down, Qt::AltModifier}},
        {"CtrlDown", {Qt::Key_Down, Qt::ControlModifier}},
    };
    // The keys go straight to the given widget, even if an earlier key in the same string has
    // moved the focus elsewhere.
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            // For "{BS}2" the brace opens at 0 and closes at 3, so the name is the two characters
            // from 1. Setting i to 3 afterwards lets the loop's own increment land on the "2".
            const int close = keys.indexOf('}', i);
            const auto key = named.value(keys.mid(i + 1, close - i - 1));
            if (key.first == Qt::Key_Space)
                QTest::keyClick(widget, ' ');
            else
                QTest::keyClick(widget, key.first, key.second);
            i = close;
        } else {
            QTest::keyClick(widget, keys[i].toLatin1());
        }
    }
}

// The selection as start and length, or the caret and 0 when nothing is selected.
QPair<int, int> selectionOf(const QLineEdit* box) {
    // Needed because QLineEdit gives -1 as the selection start when nothing is selected. With the
    // day of "05/15/2024" selected the result is 3 and 2; with the caret at the end it is 10 and
    // 0.
    if (box->hasSelectedText())
        return {box->selectionStart(), box->selectionLength()};
    return {box->cursorPosition(), 0};
}

// Gives the number that setDatepartinitfocus() takes. It names the part and not its place: the day
// is 2 even with datetype 2, where it comes first in the text. Text other than "M" or "D" counts
// as the year.
int initialPart(const QString& part) {
    return part == "M" ? 1 : part == "D" ? 2 : 3;
}

} // namespace

// Qt Test runs the private slots in turn, and a slot with a partner ending in _data once for each
// row of it. Each test builds its own widgets, so the clock is the only changeable state they
// share.
class TestDpk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Runs before the first test, since a DateBox takes today's date as its value when it is
        // built.
        kelvara::data::Clock::set([] { return QDateTime(today, QTime(9, 30)); });
    }
    // Takes the fixed time source out again after the last test, so that it does not stay set for
    // other code in the same process.
    void cleanupTestCase() { kelvara::data::Clock::set({}); }

    void startsWithTodayAndDefaults() {
        DateBox box;
        QCOMPARE(box.value(), today);
        QCOMPARE(box.text(), QString("05/15/2024"));
        QCOMPARE(box.datetype(), 1);
        QCOMPARE(box.yearsellength(), 4);
        QVERIFY(box.lallowblankdate());
        QVERIFY(!box.lexitontabonly());
        QVERIFY(!box.lupdowndisabled());
        // The blank date is a whole number made of year, month and day: 19000101 stands for 1
        // January 1900, as blankDateLooksEmpty() shows.
        QCOMPARE(box.blankdatestring(), 19000101);
        QCOMPARE(box.nulldisplay(), QString("(undefined)"));
        QVERIFY(!box.cbbutton_name().isEmpty());
        // The button is a descendant of the box and can be found by the object name that the box
        // reports for it.
        QCOMPARE(box.findChild<QWidget*>(box.cbbutton_name()), box.button());
        QVERIFY(!box.calendar_form_ref());
    }

    // Keys from the selection the box makes on getting the focus; selection after the keys as
    // start and length (length 0: the caret alone).
    void keys_data() {
        QTest::addColumn<int>("datetype");
        QTest::addColumn<QDate>("value");
        // The part selected on entering the box, as "M", "D" or "Y"; initialPart() turns it into a
        // number.
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        const QDate jan31(2024, 1, 31);
        // A day step runs on into the next month, so 31 January becomes 1 February. The day stays
        // selected, at 0 because datetype 2 puts it first.
        QTest::newRow("2: + on day of 31 Jan")
            << 2 << jan31 << "D"
            << "+" << QDate(2024, 2, 1) << "01/02/2024" << 0 << 2;
        // A month step keeps the day where it can and otherwise takes the last day of the new
        // month: 31 January gives 29 February in 2024 and, in the next row, 28 February in 2023.
        QTest::newRow("2: + on month of 31 Jan, leap")
            << 2 << jan31 << "M"
            << "+" << QDate(2024, 2, 29) << "29/02/2024" << 3 << 2;
        QTest::newRow("2: + on month of 31 Jan")
            << 2 << QDate(2023, 1, 31) << "M"
            << "+" << QDate(2023, 2, 28) << "28/02/2023" << 3 << 2;
        // The = key counts as +, so the date can be stepped without Shift on keyboards where the
        // two share a key.
        QTest::newRow("1: = on day") << 1 << jan31 << "D"
                                     << "=" << QDate(2024, 2, 1) << "02/01/2024" << 3 << 2;
        // Up steps forward like +, and going past December carries into the year.
        QTest::newRow("1: Up on month") << 1 << QDate(2024, 12, 15) << "M"
                                        << "{Up}" << QDate(2025, 1, 15) << "01/15/2025" << 0 << 2;
        QTest::newRow("1: Down on year")
            << 1 << QDate(2024, 2, 29) << "Y"
            << "{Down}" << QDate(2023, 2, 28) << "02/28/2023" << 6 << 4;
        QTest::newRow("3: - on day") << 3 << QDate(2024, 3, 1) << "D"
                                     << "-" << QDate(2024, 2, 29) << "2024/02/29" << 8 << 2;
        QTest::newRow("3: + on year") << 3 << QDate(2024, 2, 29) << "Y"
                                      << "+" << QDate(2025, 2, 28) << "2025/02/28" << 0 << 4;
        QTest::newRow("1: Right then +")
            << 1 << today << "M"
            << "{Right}+" << QDate(2024, 5, 16) << "05/16/2024" << 3 << 2;
        QTest::newRow("1: Right twice selects year")
            << 1 << today << "M"
            << "{Right}{Right}" << today << "05/15/2024" << 6 << 4;
        QTest::newRow("3: Left then -")
            << 3 << today << "D"
            << "{Left}-" << QDate(2024, 4, 15) << "2024/04/15" << 5 << 2;
        QTest::newRow("2: Left from year") << 2 << today << "Y"
                                           << "{Left}" << today << "15/05/2024" << 3 << 2;
        // Filling a part moves on to the next, so eight digits need no separators: 12 fills the
        // month, 25 the day and 2023 the year. The caret then rests after the last character with
        // nothing selected.
        QTest::newRow("1: whole date typed")
            << 1 << today << "M"
            << "12252023" << QDate(2023, 12, 25) << "12/25/2023" << 10 << 0;
        QTest::newRow("2: whole date typed")
            << 2 << today << "D"
            << "25122023" << QDate(2023, 12, 25) << "25/12/2023" << 10 << 0;
        QTest::newRow("3: whole date typed")
            << 3 << today << "Y"
            << "20231225" << QDate(2023, 12, 25) << "2023/12/25" << 10 << 0;
        // The value follows as soon as the text is a whole date again: with 07 in the month and
        // 15/2024 untouched it is already 15 July, before the day or year is typed.
        QTest::newRow("1: month typed selects day")
            << 1 << today << "M"
            << "07" << QDate(2024, 7, 15) << "07/15/2024" << 3 << 2;
        QTest::newRow("3: year typed selects month")
            << 3 << today << "Y"
            << "2023" << QDate(2023, 5, 15) << "2023/05/15" << 5 << 2;
        // The 1 is accepted and clears the rest of the month; the 3 is refused because there is no
        // month 13. The text stays at "1 /15/2024" with the caret after the 1, and the value does
        // not change.
        QTest::newRow("1: month 13 refused") << 1 << today << "M"
                                             << "13" << today << "1 /15/2024" << 1 << 0;
        // Here the month itself is valid, but the day already in the text is 31, so the 4 that
        // would make 31 April is refused and the value stays 31 May.
        QTest::newRow("1: 31 April refused")
            << 1 << QDate(2024, 5, 31) << "M"
            << "04" << QDate(2024, 5, 31) << "0 /31/2024" << 1 << 0;
        QTest::newRow("1: Space sets today") << 1 << QDate(2020, 1, 1) << "D"
                                             << "{Space}" << today << "05/15/2024" << 3 << 2;
        // Del clears the whole date and not just the selected day. The separators stay, the value
        // becomes a null date, and the day keeps its selection.
        QTest::newRow("1: Del empties") << 1 << today << "D"
                                        << "{Del}" << QDate() << "  /  /    " << 3 << 2;
        // With no date to step from, + and Down set today itself and not the day after or the year
        // before.
        QTest::newRow("1: + on empty gives today") << 1 << QDate() << "D"
                                                   << "+" << today << "05/15/2024" << 3 << 2;
        QTest::newRow("1: Down on empty gives today")
            << 1 << QDate() << "Y"
            << "{Down}" << today << "05/15/2024" << 6 << 4;
        // Backspace wipes the selected day to spaces, and the 2 goes into its first place. The day
        // is then half typed, so the value is still the old date.
        QTest::newRow("1: Backspace, then a digit") << 1 << today << "D"
                                                    << "{BS}2" << today << "05/2 /2024" << 4 << 0;
        QTest::newRow("1: other keys ignored") << 1 << today << "D"
                                               << "a/x" << today << "05/15/2024" << 3 << 2;
    }
    void keys() {
        QFETCH(int, datetype);
        QFETCH(QDate, value);
        QFETCH(QString, initial);
        QFETCH(QString, keys);
        QFETCH(QDate, expected);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        Form form;
        // The order matters: the date order and the initial part must be known before enter(),
        // because gaining the focus makes the selection that the first key acts on.
        form.box->setDatetype(datetype);
        form.box->setDatepartinitfocus(initialPart(initial));
        form.box->setValue(value);
        form.enter();
        press(form.box, keys);
        QCOMPARE(form.box->value(), expected);
        // Checked apart from the value, since a refused or unfinished entry shows only in the
        // text.
        QCOMPARE(form.box->text(), text);
        QCOMPARE(selectionOf(form.box), qMakePair(selStart, selLength));
        QVERIFY(form.box->hasFocus());
    }

    void upDownDisabledLeavesChangeKeys() {
        Form form;
        form.box->setLupdowndisabled(true);
        form.enter();
        press(form.box, "{Up}{Down}");
        QCOMPARE(form.box->value(), today);
        // The initial part is the month by default, so + gives 15 June. The option switches off
        // the arrow keys and leaves + working.
        press(form.box, "+");
        QCOMPARE(form.box->value(), QDate(2024, 6, 15));
    }

    void rightFromYear_data() {
        QTest::addColumn<bool>("exitOnTabOnly");
        QTest::newRow("leaves") << false;
        QTest::newRow("stays") << true;
    }
    void rightFromYear() {
        QFETCH(bool, exitOnTabOnly);
        Form form;
        form.box->setLexitontabonly(exitOnTabOnly);
        // The year is the last part in the default date order, so there is nothing further right
        // to select. Right then moves on to the next widget, unless only Tab may leave the box.
        form.box->setDatepartinitfocus(3);
        form.enter();
        press(form.box, "{Right}");
        QCOMPARE(form.next->hasFocus(), !exitOnTabOnly);
        if (exitOnTabOnly)
            QCOMPARE(selectionOf(form.box), qMakePair(6, 4));
        else
            QCOMPARE(form.box->text(), QString("05/15/2024"));
    }

    void leftFromFirstPartLeavesBackwards() {
        Form form;
        form.enter();
        // The month is selected on entry and comes first, so Left has no part to go to and hands
        // the focus to the widget before.
        press(form.box, "{Left}");
        QVERIFY(form.prev->hasFocus());
    }

    void delRefusedWhenBlankNotAllowedThenSpace() {
        Form form;
        form.box->setLallowblankdate(false);
        form.box->setValue(QDate(2023, 8, 9));
        form.enter();
        // With blank dates not allowed, Del leaves both value and text as they were. Space still
        // works afterwards, as it puts in a real date.
        press(form.box, "{Del}");
        QCOMPARE(form.box->value(), QDate(2023, 8, 9));
        QCOMPARE(form.box->text(), QString("08/09/2023"));
        press(form.box, "{Space}");
        QCOMPARE(form.box->value(), today);
    }

    void homeReturnsToValueAtFocus() {
        Form form;
        form.box->setValue(QDate(2022, 3, 4));
        form.enter();
        QCOMPARE(form.box->currentdate(), QDate(2022, 3, 4));
        // From 4 March 2022: two month steps give 4 May, the day step back 3 May, the year step 3
        // May 2023, and Space then sets today. Home must undo all of it at once.
        press(form.box, "++{Right}-{Right}+{Space}");
        QCOMPARE(form.box->value(), today);
        press(form.box, "{Home}");
        QCOMPARE(form.box->value(), QDate(2022, 3, 4));
        // The year is still selected after Home, so + gives 4 March 2023. Leaving and entering
        // again makes that the date Home returns to, in place of the one from 2022.
        press(form.box, "+{Tab}");
        QCOMPARE(form.box->value(), QDate(2023, 3, 4));
        form.enter();
        press(form.box, "+{Home}");
        QCOMPARE(form.box->value(), QDate(2023, 3, 4));
    }

    // Whether Tab leaves the box, and what it shows afterwards.
    void leaving_data() {
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<QDate>("value");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("complete date") << false << today << "" << true << "05/15/2024";
        // An emptied box may be left when blanks are allowed. Its text is then truly empty,
        // without separators, because the box has lost the focus.
        QTest::newRow("emptied, blank allowed") << true << today << "{Del}" << true << "";
        QTest::newRow("empty, blank not allowed")
            << false << QDate() << "" << false << "  /  /    ";
        // Only the month is missing, so the text is neither blank nor a date. Tab is refused even
        // though blank dates are allowed.
        QTest::newRow("half-typed date") << true << today << "{BS}" << false << "  /15/2024";
    }
    void leaving() {
        QFETCH(bool, allowBlank);
        QFETCH(QDate, value);
        QFETCH(QString, keys);
        QFETCH(bool, leaves);
        QFETCH(QString, textAfter);
        Form form;
        form.box->setLallowblankdate(allowBlank);
        form.box->setValue(value);
        form.enter();
        press(form.box, keys + "{Tab}");
        QCOMPARE(form.next->hasFocus(), leaves);
        QCOMPARE(form.box->text(), textAfter);
    }

    void clickElsewhereOnHalfTypedDateKeepsFocus() {
        Form form;
        form.enter();
        press(form.box, "{BS}");
        QTest::mouseClick(form.next, Qt::LeftButton);
        // Polls for a while because the box may get the focus back only after the click has been
        // handled.
        QTRY_VERIFY(form.box->hasFocus());
        QCOMPARE(form.box->text(), QString("  /15/2024"));
        QCOMPARE(form.box->value(), today);
    }

    // While the box holds a half-typed date, neither a click nor a key makes the window's default
    // button act, and the focus stays in the box; with a whole date the same button acts at once.
    void refusedValueHoldsTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on the button") << "click";
        QTest::newRow("click through the window") << "window click";
        QTest::newRow("two quick clicks") << "double click";
        QTest::newRow("access key") << "Alt+S";
        QTest::newRow("Enter") << "Enter";
    }
    void refusedValueHoldsTheWindow() {
        QFETCH(QString, how);
        QDialog dialog;
        auto* box = new DateBox(&dialog);
        auto* save = new QPushButton("&Save", &dialog);
        // Lets Enter in the dialog press this button, which the "Enter" row relies on.
        save->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(save);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QSignalSpy clicked(save, &QPushButton::clicked);
        // Called twice with the same action, first on the half-typed date and then on the whole
        // one, so the second call proves that the action does press the button when nothing holds
        // it back.
        const auto act = [&] {
            if (how == "click")
                QTest::mouseClick(save, Qt::LeftButton);
            // Sent to the native window, so Qt itself finds the widget under the point, as with a
            // real click; the other click rows address the button directly. The point must
            // therefore be in the dialog's coordinates.
            if (how == "window click")
                QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                                  save->mapTo(&dialog, save->rect().center()));
            // The second click comes at once, with no wait for the first to be dealt with.
            if (how == "double click") {
                QTest::mouseClick(save, Qt::LeftButton);
                QTest::mouseClick(save, Qt::LeftButton);
            }
            if (how == "Alt+S")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            if (how == "Enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        box->setFocus(Qt::TabFocusReason);
        press(box, "{BS}");
        act();
        QTest::qWait(200); // an access key clicks its button after 100 ms
        QCOMPARE(clicked.count(), 0);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("  /15/2024"));
        QVERIFY(dialog.isVisible());
        // Fills in the erased month, giving "06/15/2024". The text is a date again and the box
        // stops refusing.
        press(box, "06");
        QVERIFY(!box->refusing());
        act();
        // Two quick clicks press the button twice, so the count may be above one, and the access
        // key presses it only after a delay.
        QTRY_VERIFY(clicked.count() > 0);
    }

    void clickIntoTheBoxSelectsTheInitialPart_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::newRow("month") << 1 << 0 << 2;
        QTest::newRow("day") << 2 << 3 << 2;
        QTest::newRow("year") << 3 << 6 << 4;
    }
    void clickIntoTheBoxSelectsTheInitialPart() {
        QFETCH(int, part);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        Form form;
        form.box->setDatepartinitfocus(part);
        // A point one digit and 4 pixels from the left, over the month. In the day and year rows
        // the selection can then only come from the setting and not from where the click fell.
        const QPoint onTheMonth(form.box->fontMetrics().horizontalAdvance("0") + 4,
                                form.box->height() / 2);
        QTest::mouseClick(form.box, Qt::LeftButton, {}, onTheMonth);
        QVERIFY(form.box->hasFocus());
        QCOMPARE(selectionOf(form.box), qMakePair(selStart, selLength));
        // A later click in the focused box places the caret as in any text box.
        QTest::mouseClick(form.box, Qt::LeftButton, {}, onTheMonth);
        QCOMPARE(form.box->hasSelectedText(), false);
    }

    // A form that opens with the focus in the box (Add a Hunt does; the window gives it as Tab
    // would): the user's first click into it is their entering it, so typing a whole date starts
    // at the first part wherever the click fell. Later clicks place the caret.
    void aWholeDateTypedAfterTheFirstClick_data() {
        // The text to the left of the click; its width in the box's font gives the horizontal
        // position.
        QTest::addColumn<QString>("clickedOn");
        QTest::newRow("month") << "0";
        QTest::newRow("start of the year") << "05/15/";
        QTest::newRow("inside the year") << "05/15/20";
    }
    void aWholeDateTypedAfterTheFirstClick() {
        QFETCH(QString, clickedOn);
        Form form;
        // The box already has the focus when the first click comes, unlike in
        // clickIntoTheBoxSelectsTheInitialPart(), where the click itself brings it.
        form.enter();
        const QPoint at(form.box->fontMetrics().horizontalAdvance(clickedOn) + 3,
                        form.box->height() / 2);
        QTest::mouseClick(form.box, Qt::LeftButton, {}, at);
        // The digits must fill month, day and year from the start, giving 27 December 2026, even
        // when the click fell inside the year.
        press(form.box, "12272026");
        QCOMPARE(form.box->value(), QDate(2026, 12, 27));
        QTest::mouseClick(form.box, Qt::LeftButton, {}, at);
        QCOMPARE(form.box->hasSelectedText(), false);
    }

    void initialSelection_data() {
        QTest::addColumn<int>("datetype");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::newRow("1 month") << 1 << 1 << 0 << 2;
        QTest::newRow("1 day") << 1 << 2 << 3 << 2;
        QTest::newRow("1 year") << 1 << 3 << 6 << 4;
        QTest::newRow("2 day") << 2 << 2 << 0 << 2;
        QTest::newRow("3 month") << 3 << 1 << 5 << 2;
        QTest::newRow("3 year") << 3 << 3 << 0 << 4;
        // Parts run from 1 to 3, so 7 is ignored and the month stays the initial part.
        QTest::newRow("other value ignored") << 1 << 7 << 0 << 2;
    }
    void initialSelection() {
        QFETCH(int, datetype);
        QFETCH(int, part);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        Form form;
        form.box->setDatetype(datetype);
        form.box->setDatepartinitfocus(part);
        form.enter();
        QCOMPARE(selectionOf(form.box), qMakePair(selStart, selLength));
    }

    void readOnlyIgnoresChangesButTabs() {
        Form form;
        form.box->setReadOnly(true);
        form.enter();
        // Del comes after Space so that a change would show: blank dates are allowed here, and an
        // accepted Del would leave a null value.
        press(form.box, "+{Space}{Del}9{F4}");
        QCOMPARE(form.box->value(), today);
        QVERIFY(!form.box->calendar_form_ref());
        press(form.box, "{Tab}");
        QVERIFY(form.next->hasFocus());
    }

    void tabNeverStopsOnTheButton() {
        Form form;
        QCOMPARE(form.box->button()->focusPolicy(), Qt::NoFocus);
        press(form.prev, "{Tab}");
        QVERIFY(form.box->hasFocus());
        press(form.box, "{Tab}");
        QVERIFY(form.next->hasFocus());
    }

    void buttonFollowsTheBox() {
        Form form;
        auto* button = form.box->button();
        QCOMPARE(button->odatetextbox(), QString("dpkmentrydate"));
        // QRect::right() is the last column inside the rectangle, so equality with width() - 1
        // means the button sits flush with the box's right edge.
        QCOMPARE(button->geometry().right(), form.box->width() - 1);
        QCOMPARE(button->height(), form.box->height());
        form.box->resize(form.box->width() + 40, form.box->height() + 6);
        QCOMPARE(button->geometry().right(), form.box->width() - 1);
        QCOMPARE(button->height(), form.box->height());
        QVERIFY(button->isEnabled());
        form.box->setEnabled(false);
        QVERIFY(!button->isEnabled());
        form.box->setEnabled(true);
        QVERIFY(button->isEnabled());
        form.box->setReadOnly(true);
        QVERIFY(!button->isEnabled());
        // The button is enabled only while the box is both enabled and writable. Enabling the
        // read-only box again must therefore leave the button disabled.
        form.box->setEnabled(false);
        form.box->setEnabled(true);
        QVERIFY(!button->isEnabled());
        form.box->setReadOnly(false);
        QVERIFY(button->isEnabled());
        form.box->hide();
        QVERIFY(!button->isVisible());
        form.box->show();
        QVERIFY(button->isVisible());
    }

    void blankDateLooksEmpty() {
        Form form;
        // Reads the palette afresh on each call, because the box changes it along with its value.
        const auto colours = [&] {
            const QPalette palette = form.box->palette();
            return qMakePair(palette.color(QPalette::Text), palette.color(QPalette::Base));
        };
        form.box->setValue(QDate(1900, 1, 1));
        QCOMPARE(form.box->text(), QString("01/01/1900"));
        // The date is hidden by drawing it in the background colour; text() still returns it.
        QCOMPARE(colours().first, colours().second);
        form.box->setValue(QDate(1900, 1, 2));
        QVERIFY(colours().first != colours().second);
        QCOMPARE(colours().first, form.window.palette().color(QPalette::Text));
        // The new blank date must take effect on the value already shown, without another
        // setValue().
        form.box->setBlankdatestring(19000102);
        QCOMPARE(colours().first, colours().second);
    }

    void emptyValueShowsNullDisplayUntilFocused() {
        Form form;
        form.box->setValue(QDate());
        // The text has to be empty without the focus, since QLineEdit shows its placeholder only
        // then. Gaining the focus brings in the separators and spaces to type into.
        QCOMPARE(form.box->text(), QString());
        QCOMPARE(form.box->placeholderText(), QString("(undefined)"));
        form.enter();
        QCOMPARE(form.box->text(), QString("  /  /    "));
        press(form.box, "07041999");
        QCOMPARE(form.box->value(), QDate(1999, 7, 4));
    }

    void twoDigitYears() {
        Form form;
        form.box->setCentury(DateBox::Century::Off);
        QCOMPARE(form.box->yearsellength(), 2);
        // The index of the year's last digit: in "05/15/24" the year takes places 6 and 7.
        QCOMPARE(form.box->yearend(), 7);
        QCOMPARE(form.box->text(), QString("05/15/24"));
        form.box->setDatepartinitfocus(3);
        form.enter();
        QCOMPARE(selectionOf(form.box), qMakePair(6, 2));
        // The two digits are read within the 2000s, so 99 gives 2099 and not 1999.
        press(form.box, "99");
        QCOMPARE(form.box->value(), QDate(2099, 5, 15));
        form.box->setCentury(DateBox::Century::Program);
        QCOMPARE(form.box->yearsellength(), 4);
    }

    void valueChangedOncePerNewValue() {
        Form form;
        QSignalSpy changed(form.box, &DateBox::valueChanged);
        form.enter();
        press(form.box, "1");
        // The text is "1 /15/2024", not yet a date, so no signal is sent. The 2 completes it to 15
        // December and sends one.
        QCOMPARE(changed.count(), 0);
        press(form.box, "2");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toDate(), QDate(2024, 12, 15));
        // Setting the value the box already has sends no second signal.
        form.box->setValue(QDate(2024, 12, 15));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(form.box->property("Value").toDate(), QDate(2024, 12, 15));
    }
};

KELVARA_TEST(TestDpk);
#include "dateboxtest.moc"
