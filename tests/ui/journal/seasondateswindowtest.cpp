/*
 * Drives the season dates window with clicks and keystrokes and checks what it shows, what Save
 * stores and what leaving without Save keeps. The five season values live in two places, the pref
 * table and the application variables; storeSeason() sets both before a window is constructed, so
 * a test starts from a known state. Tests that edit go through changeEverything() or the smaller
 * helpers, then save or leave, and read both places back as Season values to compare them whole.
 * init() fixes today at 15 January 2027, on which the day-count cases rest.
 */
#include "ui/journal/seasondateswindow.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/clock.h"
#include "journal/seasonfilter.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/dropdownbutton.h"
#include "uihome.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvara;
using test::RecordingMainWindow;

namespace {

// The five season values, as pref holds them and as the variables copy them.
struct Season {
    // The number of the chosen option, 1 to 4; 4 is the option that shows all hunts.
    int mode = 4;
    int days = 0;
    QDate from;
    QDate start;
    QDate end;
    bool operator==(const Season&) const = default;
};

// QCOMPARE finds this overload through the type's namespace and prints both values when they
// differ. The two numbers go in one at a time because the arg() overload that takes several values
// accepts strings only. An unset date prints as empty text.
char* toString(const Season& season) {
    return QTest::toString(QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(season.mode)
                               .arg(season.days)
                               .arg(season.from.toString(Qt::ISODate),
                                    season.start.toString(Qt::ISODate),
                                    season.end.toString(Qt::ISODate)));
}

// Differs from `typed` in all five values, so a value that was saved by mistake, or not saved when
// it should be, shows up in the comparison.
const Season stored{4, 10, QDate(2020, 1, 1), QDate(2020, 9, 1), QDate(2020, 12, 31)};

// Reads pref's first record, the same one storeSeason() writes. The values are copied into the
// result before the table is closed, since the reference belongs to the open table.
Season prefSeason(data::Database& db) {
    auto& pref = db.openByName("pref");
    pref.goTop();
    const Season season{int(pref.number("seadate")), int(pref.number("seadays")),
                        pref.date("seafrom"), pref.date("seastart"), pref.date("seaend")};
    db.close("pref");
    return season;
}

// Relies on the field order of Season: mode, days, from, start, end.
Season variables(const data::AppVars& vars) {
    return {vars.mseadate, vars.mseadays, vars.mseafrom, vars.mseastart, vars.mseaend};
}

// Writes the season values into pref and the variables, as start-up leaves them.
void storeSeason(test::UiHome& home, const Season& season) {
    // Both places get the same values, so a test that later finds them different knows that the
    // window changed one of them.
    auto& pref = home.db().openByName("pref");
    pref.goTop();
    pref.replace("seadate", season.mode);
    pref.replace("seadays", season.days);
    pref.replace("seafrom", season.from);
    pref.replace("seastart", season.start);
    pref.replace("seaend", season.end);
    home.db().close("pref");
    auto& vars = home.vars();
    vars.mseadate = season.mode;
    vars.mseadays = season.days;
    vars.mseafrom = season.from;
    vars.mseastart = season.start;
    vars.mseaend = season.end;
}

// The number is the suffix of the object name and also the stored mode, so 3 finds option3, the
// choice saved as 3.
QRadioButton* option(QWidget& window, int number) {
    return window.findChild<QRadioButton*>(QStringLiteral("option%1").arg(number));
}
QLineEdit* daysBox(QWidget& window) {
    return window.findChild<QLineEdit*>("txtseadays");
}
ui::DateBox* dateBox(QWidget& window, const char* name) {
    return window.findChild<ui::DateBox*>(name);
}

// Shows the window as the active one, so that its access keys and Esc reach it.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Clicks near the left edge, where the indicator is. QTest would otherwise click the widget's
// centre, which can lie beyond a short caption such as "From" and miss the part that reacts.
void choose(QWidget& window, int number) {
    QTest::mouseClick(option(window, number), Qt::LeftButton, {}, QPoint(6, 6));
}

// Option 1 must be chosen first, because the box is disabled under the other options. Typing key
// by key puts the text through the same input limits a user meets, which setText() might not.
void typeDays(QWidget& window, const QString& days) {
    QLineEdit* box = daysBox(window);
    box->setFocus();
    // With the old text selected, the first key replaces it; without this the new digits would be
    // added to the old ones.
    box->selectAll();
    QTest::keyClicks(box, days);
}

// Changes every option's values in the window, leaving option `last` chosen.
void changeEverything(QWidget& window, const Season& typed, int last) {
    // An option is chosen before its own fields are changed, as a user has to do, since they are
    // enabled only under that option. typed.mode plays no part; `last` decides what stays chosen.
    choose(window, 1);
    typeDays(window, QString::number(typed.days));
    choose(window, 2);
    dateBox(window, "dpkfrom")->setValue(typed.from);
    choose(window, 3);
    dateBox(window, "dpkmbdate")->setValue(typed.start);
    dateBox(window, "dpkmedate")->setValue(typed.end);
    choose(window, last);
}

// The mode 0 matches no option and is not read; the tests choose the option themselves.
const Season typed{0, 45, QDate(2026, 8, 15), QDate(2026, 9, 1), QDate(2026, 12, 31)};

} // namespace

class SeasonDatesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        test::ScriptedPrompts::install();
        // Fixes today, so "previous 30 days" means the same dates whenever the tests run.
        data::Clock::set([] { return QDateTime(QDate(2027, 1, 15), QTime(9, 0)); });
    }
    // Takes the fixed date away again, so it does not carry over into other test classes.
    void cleanup() { data::Clock::set({}); }

    void showsTheTextsAndTheStoredValues() {
        test::UiHome home;
        // Five distinct values, so a box that shows another one's date is noticed.
        storeSeason(home, {3, 30, QDate(2026, 8, 1), QDate(2026, 9, 1), QDate(2026, 12, 31)});
        RecordingMainWindow main;
        home.context().frmmain = &main;
        ui::SeasonDatesWindow window(home.context());

        QCOMPARE(window.objectName(), QString("seasondates"));
        QCOMPARE(window.windowTitle(), QString("Hunting Season Dates"));
        QVERIFY(window.isModal());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        // Constructing the window is enough to record false, before it is shown; leaving it
        // through reject() adds the true checked at the end.
        QCOMPARE(main.calls, QList<bool>{false});
        QCOMPARE(window.findChild<QLabel*>("lblheading")->text(),
                 QString("Date Critieria for Kill, Sighting and Completed Hunts"));
        // Comparing line by line also checks where the text breaks.
        QCOMPARE(window.findChild<QLabel*>("lblexplain")->text().split('\n'),
                 (QStringList{"Select the date criteria to use for displaying hunts",
                              "on the main Hunt screen. These dates only",
                              "affect Kill, Sighting and Completed Hunts.",
                              "If the quantity of hunts becomes difficult to manage",
                              "or cause performance problems, set these dates",
                              "to reduce the number of hunts displayed to a more",
                              "manageable number. Hunts are not deleted, they",
                              "are just not displayed on the Hunt screen."}));
        const QStringList captions{"Previous", "From", "Fixed Date of",
                                   "No dates, display All Hunts"};
        // Options count from 1 and the captions from 0.
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(option(window, n)->text(), captions[n - 1]);
        QVERIFY(option(window, 3)->isChecked());
        QCOMPARE(window.chosen(), journal::SeasonMode::BetweenDates);
        QCOMPARE(daysBox(window)->text(), QString("30"));
        QCOMPARE(dateBox(window, "dpkfrom")->value(), QDate(2026, 8, 1));
        QCOMPARE(dateBox(window, "dpkmbdate")->value(), QDate(2026, 9, 1));
        QCOMPARE(dateBox(window, "dpkmedate")->value(), QDate(2026, 12, 31));
        QCOMPARE(window.findChild<QPushButton*>("cmdok")->text(), QString("&Save"));

        window.reject();
        QCOMPARE(main.calls, (QList<bool>{false, true}));
    }

    void onlyTheChosenOptionsFieldsAreEnabled_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<bool>>("enabled"); // days, from, first date, last date
        QTest::newRow("previous days") << 1 << QList<bool>{true, false, false, false};
        QTest::newRow("from") << 2 << QList<bool>{false, true, false, false};
        QTest::newRow("fixed dates") << 3 << QList<bool>{false, false, true, true};
        QTest::newRow("all hunts") << 4 << QList<bool>{false, false, false, false};
    }
    void onlyTheChosenOptionsFieldsAreEnabled() {
        QFETCH(int, chosen);
        QFETCH(QList<bool>, enabled);
        test::UiHome home;
        // Starts on a different option from the one to be clicked: 2 when option 1 is under test,
        // otherwise 1. Clicking an option that is already checked changes nothing and would prove
        // nothing.
        storeSeason(home, {chosen == 1 ? 2 : 1, 5, {}, {}, {}});
        ui::SeasonDatesWindow window(home.context());
        window.show();
        choose(window, chosen);
        QCOMPARE(journal::storedNumber(window.chosen()), chosen);
        const QList<bool> shown{
            daysBox(window)->isEnabled(), dateBox(window, "dpkfrom")->isEnabled(),
            dateBox(window, "dpkmbdate")->isEnabled(), dateBox(window, "dpkmedate")->isEnabled()};
        QCOMPARE(shown, enabled);
        // The date box's drop-down button has to follow the box, so that a disabled date cannot be
        // changed through it.
        QCOMPARE(dateBox(window, "dpkfrom")->button()->isEnabled(), enabled[1]);
    }

    void saveStoresOnlyTheChosenOptionsValues_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("savedDays");
        QTest::addColumn<QDate>("savedFrom");
        QTest::addColumn<QDate>("savedStart");
        QTest::addColumn<QDate>("savedEnd");

        QTest::newRow("previous 30 days")
            << 1 << "30" << 30 << stored.from << stored.start << stored.end;
        // Zero is a value of its own and must be stored as 0, not treated as a missing entry.
        QTest::newRow("previous 0 days")
            << 1 << "0" << 0 << stored.from << stored.start << stored.end;
        QTest::newRow("four digits")
            << 1 << "9999" << 9999 << stored.from << stored.start << stored.end;
        // 45 is typed under option 1, then option 2 is saved. The days stay at the stored 10, the
        // From date becomes 15 August 2026, and the two fixed dates keep their 2020 values.
        QTest::newRow("days changed, then from saved")
            << 2 << "45" << stored.days << typed.from << stored.start << stored.end;
        QTest::newRow("fixed dates")
            << 3 << "45" << stored.days << stored.from << typed.start << typed.end;
        QTest::newRow("all hunts leaves the values")
            << 4 << "45" << stored.days << stored.from << stored.start << stored.end;
    }
    void saveStoresOnlyTheChosenOptionsValues() {
        QFETCH(int, chosen);
        QFETCH(QString, days);
        QFETCH(int, savedDays);
        QFETCH(QDate, savedFrom);
        QFETCH(QDate, savedStart);
        QFETCH(QDate, savedEnd);
        test::UiHome home;
        storeSeason(home, stored);
        RecordingMainWindow main;
        home.context().frmmain = &main;
        ui::SeasonDatesWindow window(home.context());
        showActive(window);

        // Ends on option 1 because typeDays() needs the days box enabled; the option to be saved
        // is chosen after that.
        changeEverything(window, typed, 1);
        typeDays(window, days);
        choose(window, chosen);
        // Alt+S comes from the "&Save" caption and needs the window active, which showActive() saw
        // to.
        QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!window.isVisible()); // an access key clicks its button after a moment

        // The mode is expected to be stored for all four options, even where none of the values
        // change.
        const Season saved{chosen, savedDays, savedFrom, savedStart, savedEnd};
        QCOMPARE(prefSeason(home.db()), saved);
        QCOMPARE(variables(home.vars()), saved);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        QVERIFY(!home.db().isOpen("pref"));
    }

    // Two quick clicks on Save while the From date is half-typed store nothing and leave the
    // focus in the box.
    void aHalfTypedDateKeepsSaveFromActing() {
        test::UiHome home;
        storeSeason(home, stored);
        ui::SeasonDatesWindow window(home.context());
        showActive(window);
        choose(window, 2);
        auto* from = dateBox(window, "dpkfrom");
        from->setFocus(Qt::TabFocusReason);
        // Deletes part of the date, so the box holds text that is not a whole date when Save is
        // clicked.
        QTest::keyClick(from, Qt::Key_Backspace);
        auto* save = window.findChild<QPushButton*>("cmdok");
        QTest::mouseClick(save, Qt::LeftButton);
        // The second click meets the state the first one left behind, so a refusal that works just
        // once would be caught here.
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(window.isVisible());
        QVERIFY(from->hasFocus());
        QCOMPARE(prefSeason(home.db()), stored);
        QCOMPARE(variables(home.vars()), stored);
    }

    void daysBoxTakesFourDigitsAtMost() {
        test::UiHome home;
        storeSeason(home, {1, 0, {}, {}, {}});
        ui::SeasonDatesWindow window(home.context());
        window.show();
        // The minus sign and the letter are refused, 1 to 4 fill the box, and 5, 6 and 7 no longer
        // fit.
        typeDays(window, "-12a34567");
        QCOMPARE(daysBox(window)->text(), QString("1234"));
    }

    void closingWithoutSaveStoresNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Esc in a date box") << "Esc in dpkfrom";
        QTest::newRow("close box") << "close box";
    }
    void closingWithoutSaveStoresNothing() {
        QFETCH(QString, how);
        test::UiHome home;
        storeSeason(home, stored);
        RecordingMainWindow main;
        home.context().frmmain = &main;
        ui::SeasonDatesWindow window(home.context());
        showActive(window);
        // Ends on option 2, which leaves dpkfrom enabled so that it can take the focus for the
        // second Esc case.
        changeEverything(window, typed, 2);
        if (how == "close box") {
            // QDialog turns close() into reject(), so the result and the recorded calls match
            // those of Esc.
            window.close();
        } else {
            if (how.endsWith("dpkfrom"))
                dateBox(window, "dpkfrom")->setFocus();
            // Sent to the focused widget, as a real key press is. Sent to the window, it would
            // bypass the date box, which might keep Esc for itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(prefSeason(home.db()), stored);
        QCOMPARE(variables(home.vars()), stored);
        QCOMPARE(main.calls, (QList<bool>{false, true}));
    }

    // What the main window then lists, through the season condition it builds its pages with.
    void savedCriterionLimitsThePages_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QDate>("entrydate");
        QTest::addColumn<QDate>("lastdate");
        QTest::addColumn<bool>("listed");

        // Has to be the date that init() sets, since the expected results are counted from it.
        const QDate today(2027, 1, 15);
        const QDate none;
        // Thirty days before 15 January 2027 is 16 December 2026, which is still listed; 15
        // December, one day earlier, is not.
        QTest::newRow("30 days: kill 30 days ago")
            << 1 << "30" << false << today.addDays(-30) << none << true;
        QTest::newRow("30 days: kill 31 days ago")
            << 1 << "30" << false << today.addDays(-31) << none << false;
        // "Previous" limits the past only, so hunts dated ahead stay listed.
        QTest::newRow("30 days: kill next week")
            << 1 << "30" << false << today.addDays(7) << none << true;
        QTest::newRow("0 days: kill today") << 1 << "0" << false << today << none << true;
        QTest::newRow("0 days: kill yesterday")
            << 1 << "0" << false << today.addDays(-1) << none << false;
        QTest::newRow("0 days: kill tomorrow")
            << 1 << "0" << false << today.addDays(1) << none << true;
        QTest::newRow("Sep-Dec: kill of 31 December")
            << 3 << "" << false << QDate(2026, 12, 31) << none << true;
        // A completed hunt is judged by its last date: 28 December lies inside September to
        // December, but 2 January does not, so it is left out.
        QTest::newRow("Sep-Dec: completed hunt ending 2 January")
            << 3 << "" << true << QDate(2026, 12, 28) << QDate(2027, 1, 2) << false;
        QTest::newRow("from 15 August: that day")
            << 2 << "" << false << QDate(2026, 8, 15) << none << true;
        QTest::newRow("from 15 August: the day before")
            << 2 << "" << false << QDate(2026, 8, 14) << none << false;
    }
    void savedCriterionLimitsThePages() {
        QFETCH(int, chosen);
        QFETCH(QString, days);
        QFETCH(bool, completed);
        QFETCH(QDate, entrydate);
        QFETCH(QDate, lastdate);
        QFETCH(bool, listed);
        test::UiHome home;
        storeSeason(home, stored);
        ui::SeasonDatesWindow window(home.context());
        window.show();
        // Ends on option 1, so the days can still be typed; rows with no days text leave the 45
        // from `typed` in place.
        changeEverything(window, typed, 1);
        if (!days.isEmpty())
            typeDays(window, days);
        choose(window, chosen);
        window.findChild<QPushButton*>("cmdok")->click();

        // The filter is built from the variables, so the result depends on Save having updated
        // them and not just pref.
        const journal::SeasonFilter filter(journal::SeasonDates::of(home.vars()),
                                           data::Clock::today(), completed);
        QCOMPARE(filter.passes(entrydate, lastdate), listed);
    }

    void aPrefThatCannotBeOpenedIsNamedAndNothingChanges() {
        test::UiHome home;
        storeSeason(home, stored);
        // Comes after storeSeason(), which needs the file and closes the table again.
        QVERIFY(QFile::remove(home.dbf("pref.dbf")));
        auto& prompts = test::ScriptedPrompts::install();
        ui::SeasonDatesWindow window(home.context());
        window.show();
        choose(window, 1);
        window.findChild<QPushButton*>("cmdok")->click();
        QCOMPARE(prompts.shown().size(), std::size_t(1));
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QVERIFY(prompts.last().text.contains("pref.dbf"));
        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QVERIFY(window.findChild<QPushButton*>("cmdok")->isEnabled());
        // The variables must still hold the old values, which rules out changing them before pref
        // is known to open.
        QCOMPARE(variables(home.vars()), stored);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
KELVARA_TEST(SeasonDatesTest);
#include "seasondateswindowtest.moc"
