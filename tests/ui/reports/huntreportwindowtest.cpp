/*
 * Exercises the hunt report window in its five kinds: captions, which widgets exist, date choices,
 * printing, the spreadsheet text and the Google Earth export. A test installs scripted prompts,
 * makes the window over a ReportHome, chooses options and presses buttons with mouse clicks, then
 * reads the result from the recorded prompts and previews. Answers and file names are queued
 * before the press that asks for them. The clock is fixed around the tests, so that "today" and
 * the ranges counted from it do not depend on the day of the run.
 */
#include "ui/reports/huntreportwindow.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/clock.h"
#include "journal/conditionstable.h"
#include "journal/sky/sunmoonline.h"
#include "journal/unitssetting.h"
#include "recordingmainwindow.h"
#include "reporthome.h"
#include "scriptedprompts.h"
#include "ui/widgets/datebox.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvara;
using reports::HuntReportKind;
using test::ScriptedPrompts;

namespace {

// The day the clock is set to; hunts and expected ranges are dated from it so that they agree with
// what the window takes as the current day.
const QDate today(2026, 11, 10);

// Looks inside the named group first, because the groups reuse button names such as option1 and
// option2. Gives null when the group or the button is missing.
QRadioButton* option(QWidget& window, const char* group, int id) {
    auto* box = window.findChild<QWidget*>(group);
    return box ? box->findChild<QRadioButton*>(QString("option%1").arg(id)) : nullptr;
}

// Clicks near the top left corner, where the button's indicator is. The default click goes to the
// middle of the widget, which on a wide radio button can lie beyond the part that reacts.
void choose(QWidget& window, const char* group, int id) {
    QRadioButton* button = option(window, group, id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 6));
}

// Sends a mouse click, which a disabled button ignores. As in choose, a failed check leaves only
// this helper, not the test that called it.
void press(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

ui::DateBox* dateBox(QWidget& window, const char* name) {
    return window.findChild<ui::DateBox*>(name);
}

} // namespace

class HuntReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test row and cleanup after it, so no row sees a clock changed
    // by another.
    void init() {
        data::Clock::set([] { return QDateTime(today, QTime(9, 0)); });
    }
    // An empty function takes the fixed time away again, so it does not stay set for tests that
    // run later in the same program.
    void cleanup() { data::Clock::set({}); }

    // The kind column holds the enum's number, 0 for planned to 4 for completed, and is cast back
    // in the test. The scoped caption is the one for a window opened on the group North.
    void captionsAndNamesOfTheFiveWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("scoped");
        QTest::newRow("planned") << 0 << "planreport"
                                 << "Planned Hunts Report"
                                 << "Planned Hunts for North";
        QTest::newRow("active") << 1 << "activereport"
                                << "Active Hunts Report"
                                << "Active Hunts for North";
        QTest::newRow("kill") << 2 << "killreport"
                              << "Kill Report by Date"
                              << "Kill Hunts for North";
        QTest::newRow("sighting") << 3 << "sightreport"
                                  << "Game Sighting Report by Date"
                                  << "Sightings for North";
        QTest::newRow("completed") << 4 << "huntreport"
                                   << "Completed Hunts"
                                   << "Completed Hunts for North";
    }
    void captionsAndNamesOfTheFiveWindows() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, scoped);
        ScriptedPrompts::install();
        test::ReportHome home;
        ui::HuntReportWindow menu(home.context(), HuntReportKind(kind), {});
        QCOMPARE(menu.objectName(), name);
        QCOMPARE(menu.windowTitle(), caption);
        QVERIFY(menu.isModal());
        // The group name is given with trailing blanks, which must not reach the caption: "North
        // " has to end it as "North".
        ui::HuntReportWindow group(home.context(), HuntReportKind(kind),
                                   {21, "", "", "North   ", "Locations"});
        QCOMPARE(group.windowTitle(), scoped);
        // The kinds differ in their widgets: the Google Earth button is for kills and sightings,
        // the detail or summary choice is missing for completed hunts, and the days box is for
        // planned and active hunts.
        QCOMPARE(group.findChild<QPushButton*>("cmdearth") != nullptr, kind == 2 || kind == 3);
        QCOMPARE(group.findChild<QWidget*>("opgRchoice") != nullptr, kind != 4);
        QCOMPARE(group.findChild<QLineEdit*>("txtdays") != nullptr, kind <= 1);
    }

    // From the menu the main window is enabled again on closing; for a scope the totals window
    // that opened the report keeps it disabled.
    void theMainWindowIsEnabledAgainOnlyForScopeZero() {
        ScriptedPrompts::install();
        test::ReportHome home;
        test::RecordingMainWindow main;
        // Must be set before a window is made, since the constructor already disables the main
        // window.
        home.context().frmmain = &main;
        {
            ui::HuntReportWindow window(home.context(), HuntReportKind::Planned, {});
            QCOMPARE(main.calls, QList<bool>{false});
            window.reject();
        }
        // Checked after the window is destroyed, so a second enabling call from its destructor
        // would fail too. The extra parentheses keep the macro from splitting its arguments at the
        // comma.
        QCOMPARE(main.calls, (QList<bool>{false, true}));
        main.calls.clear();
        {
            ui::HuntReportWindow window(home.context(), HuntReportKind::Kill,
                                        {21, "", "", "North", "Locations"});
            window.reject();
        }
        // For a scope, neither closing nor destroying the window may add a call after the first
        // one.
        QCOMPARE(main.calls, QList<bool>{false});
    }

    void printPreviewsTheLayoutWithItsValues() {
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        home.addHunt({.status = 1, .entrydate = today, .details = "SCRAPE LINE ON THE RIDGE"});
        ui::HuntReportWindow window(home.context(), HuntReportKind::Planned,
                                    {21, "", "", "North", "Locations"});
        // Option 4 takes all dates, which the heading must then report as "Date=All".
        choose(window, "opgcheckstatus", 4);
        press(window, "cmdprint");
        QCOMPARE(prompts.previews().size(), 1u);
        const auto& shown = prompts.previews()[0];
        QCOMPARE(shown.layout, QString("planned"));
        QCOMPARE(shown.values.value("rheading2").toString(),
                 QString("Date=All, Location Group=North"));
        QCOMPARE(shown.values.value("mheading").toString(), QString("Planned Hunts Detail"));
        QVERIFY(shown.values.value("mplanequipment").toString().startsWith("EQUIPMENT LIST\r"));
        const QStringList texts = shown.texts();
        QVERIFY(texts.contains("Planned Hunts Detail"));
        QVERIFY(texts.contains("Date=All, Location Group=North"));
        QVERIFY(texts.contains("SCRAPE LINE ON THE RIDGE"));
        QVERIFY(texts.contains("Page 1 of 1"));
        QVERIFY(window.isEnabled());

        // A second print from the same window must give the same texts, so nothing from the first,
        // such as a heading or page count, may carry over.
        press(window, "cmdprint");
        QCOMPARE(prompts.previews().size(), 2u);
        QCOMPARE(prompts.previews()[1].texts(), texts);
    }

    // The home's location has a fix, the other location none.
    void plannedReportsPrintTheSunAndMoonUnderHuntsWithAFix_data() {
        QTest::addColumn<int>("rchoice");
        QTest::newRow("detail") << 1;
        QTest::newRow("summary") << 2;
    }
    void plannedReportsPrintTheSunAndMoonUnderHuntsWithAFix() {
        QFETCH(int, rchoice);
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        const QString bare = home.addReference("locations", "", "No Fix Field");
        home.addHunt({.status = 1, .entrydate = today});
        // Planned for the next day at the location without a fix. It must be printed without a sun
        // and moon line, so the filters below find only the first hunt's.
        home.addHunt({.status = 1, .entrydate = today.addDays(1), .lockey = bare});
        ui::HuntReportWindow window(home.context(), HuntReportKind::Planned, {});
        choose(window, "opgcheckstatus", 4);
        choose(window, "opgRchoice", rchoice);
        press(window, "cmdprint");
        QCOMPARE(prompts.previews().size(), 1u);
        const QStringList texts = prompts.previews()[0].texts();
        // Works out the expected text from the home location's fix and the hunt's date. It is two
        // lines joined by a line feed, which the report prints as separate texts.
        const QStringList line = journal::sunMoonLine(45.5, -87.25, today).split('\n');
        QCOMPARE(texts.filter(QRegularExpression("^Sun")), QStringList{line[0]});
        QCOMPARE(texts.filter(QRegularExpression("^Moonrise")), QStringList{line[1]});
    }

    // Choosing the summary moves the sort to option 1 and disables option 2. Going back to detail
    // enables option 2 again but leaves option 1 checked, so the earlier sort choice is not
    // restored.
    void summaryForcesSortByDate() {
        ScriptedPrompts::install();
        test::ReportHome home;
        ui::HuntReportWindow window(home.context(), HuntReportKind::Planned, {});
        window.show();
        choose(window, "opgsort", 2);
        QVERIFY(option(window, "opgsort", 2)->isChecked());
        choose(window, "opgRchoice", 2);
        QVERIFY(option(window, "opgsort", 1)->isChecked());
        QVERIFY(!option(window, "opgsort", 2)->isEnabled());
        choose(window, "opgRchoice", 1);
        QVERIFY(option(window, "opgsort", 1)->isChecked());
        QVERIFY(option(window, "opgsort", 2)->isEnabled());
    }

    // Option 3 opens the two date boxes and option 5 the days box; options 1 and 4 open neither.
    // The days box shows 7 throughout, enabled or not.
    void onlyTheChosenDateOptionsFieldsAreEnabled_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("range");
        QTest::addColumn<bool>("days");
        QTest::newRow("today") << 1 << false << false;
        QTest::newRow("other") << 3 << true << false;
        QTest::newRow("all") << 4 << false << false;
        QTest::newRow("next") << 5 << false << true;
    }
    void onlyTheChosenDateOptionsFieldsAreEnabled() {
        QFETCH(int, chosen);
        QFETCH(bool, range);
        QFETCH(bool, days);
        ScriptedPrompts::install();
        test::ReportHome home;
        ui::HuntReportWindow window(home.context(), HuntReportKind::Active, {});
        window.show();
        choose(window, "opgcheckstatus", chosen);
        QCOMPARE(dateBox(window, "dpkmbdate")->isEnabled(), range);
        QCOMPARE(dateBox(window, "dpkmedate")->isEnabled(), range);
        QCOMPARE(window.findChild<QLineEdit*>("txtdays")->isEnabled(), days);
        QCOMPARE(window.findChild<QLineEdit*>("txtdays")->text(), QString("7"));
    }

    // Planned and active reports start with a range that ends today, the kill and completed ones
    // with a range that ends seven days later.
    void theOtherRangeStartsAsTheReportSays_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("to");
        QTest::newRow("planned") << 0 << today;
        QTest::newRow("active") << 1 << today;
        QTest::newRow("kill") << 2 << today.addDays(7);
        QTest::newRow("completed") << 4 << today.addDays(7);
    }
    void theOtherRangeStartsAsTheReportSays() {
        QFETCH(int, kind);
        QFETCH(QDate, to);
        ScriptedPrompts::install();
        test::ReportHome home;
        // Puts in values as an earlier report might leave them; making the window has to reset
        // both, to detail and to no page break setting.
        home.vars().rchoice = 2;
        home.vars().mejectgroup = true;
        ui::HuntReportWindow window(home.context(), HuntReportKind(kind), {});
        QCOMPARE(dateBox(window, "dpkmbdate")->value(), today);
        QCOMPARE(dateBox(window, "dpkmedate")->value(), to);
        QCOMPARE(home.vars().rchoice, 1);
        QVERIFY(!home.vars().mejectgroup);
    }

    // Only the planned report speaks of "sets"; the other kinds tried here speak of "Hunts".
    void noMatchSaysSoAndTheWindowStays_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("planned") << 0 << "Cannot find any sets that match the Report Selection.";
        QTest::newRow("active") << 1 << "Cannot find any Hunts that match the Report Selection.";
        QTest::newRow("sighting") << 3 << "Cannot find any Hunts that match the Report Selection.";
        QTest::newRow("completed") << 4 << "Cannot find any Hunts that match the Report Selection.";
    }
    void noMatchSaysSoAndTheWindowStays() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        // The status is the kind plus one, so a sighting, kind 3, gets status 4 and is of the
        // right sort for its report. Its dates, 11 October and 10 December 2026, keep it out of
        // the date choice the window opens with.
        home.addHunt(
            {.status = kind + 1, .entrydate = today.addDays(-30), .nextdate = today.addDays(30)});
        ui::HuntReportWindow window(home.context(), HuntReportKind(kind), {});
        window.show();
        press(window, "cmdprint");
        // One notice and no preview: the window stays open and enabled, so another selection can
        // be tried.
        QCOMPARE(prompts.shown().size(), 1u);
        QCOMPARE(prompts.last().kind, ScriptedPrompts::Kind::Notice);
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts.last().text, message);
        QVERIFY(prompts.previews().empty());
        QVERIFY(window.isVisible() && window.isEnabled());
    }

    // The conditions line prints under the records that have conditions, in the hunter's units,
    // in the detail and summary layouts alike.
    void killReportsPrintTheConditionsOnlyWhereRecorded_data() {
        QTest::addColumn<int>("rchoice");
        QTest::newRow("detail") << 1;
        QTest::newRow("summary") << 2;
    }
    void killReportsPrintTheConditionsOnlyWhereRecorded() {
        QFETCH(int, rchoice);
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        // Only the temperature and the barometer trend are filled in, so the printed line must
        // leave out the other values.
        journal::Conditions conditions;
        conditions.temp = 28;
        conditions.ptrend = "F";
        journal::writeConditions(home.db(), home.addHunt({.status = 3, .entrydate = today}),
                                 conditions);
        // A kill without conditions must not print a bare label, so the filter below may find one
        // line only.
        home.addHunt({.status = 3, .entrydate = today.addDays(-1)});
        // Changes the unit for display, not the stored value: 28 °F is (28 - 32) × 5 / 9, printed
        // as -2.2 °C.
        journal::writeConditionUnits(home.db().home(), {journal::TemperatureUnit::Celsius});
        ui::HuntReportWindow window(home.context(), HuntReportKind::Kill, {});
        choose(window, "opgcheckstatus", 4);
        choose(window, "opgRchoice", rchoice);
        press(window, "cmdprint");
        QCOMPARE(prompts.previews().size(), 1u);
        QCOMPARE(prompts.previews()[0].texts().filter(QRegularExpression("^Conditions")),
                 QStringList{"Conditions: -2.2 °C, barometer falling"});
        // The spreadsheet gets each value in its own column, in the stored units.
        const QStringList csv =
            QString::fromUtf8(prompts.previews()[0].csv).split("\r\n", Qt::SkipEmptyParts);
        // Fixes the names and order of the last eleven columns, which the row check below depends
        // on.
        QVERIFY2(csv[0].endsWith(",temp_f,windfrom,wind_mph,gusts_mph,press_inhg,ptrend,sky,"
                                 "precip,humid_pct,scent,condnotes"),
                 qPrintable(csv[0]));
        // Reads as 28.0, four empty columns from windfrom to press_inhg, F for the trend, then
        // five more empty ones. One match means the kill without conditions has no such values.
        QCOMPARE(csv.filter(",28.0,,,,,F,,,,,").size(), 1);
    }

    void googleEarthAsksThenExportsTheRecordsWithAFix() {
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        test::ScratchDir dir;
        const QString bare = home.addReference("locations", "", "No Fix Field");
        // This kill has no coordinates of its own and its location has none either, so at first
        // there is nothing to export.
        home.addHunt({.status = 3, .entrydate = today, .lockey = bare});
        ui::HuntReportWindow window(home.context(), HuntReportKind::Kill, {});
        window.show();
        choose(window, "opgcheckstatus", 4);

        // Answering no must end the matter: the question stays the only prompt.
        prompts.queueAnswer(false);
        press(window, "cmdearth");
        QCOMPARE(prompts.shown().size(), 1u);
        QCOMPARE(prompts.last().kind, ScriptedPrompts::Kind::Ask);
        QCOMPARE(prompts.last().text,
                 QString("Ready to create a KML file of Kills with GPS coordinates.\n\n"
                         "The KML file can be opened with Google Earth.\nContinue?\n"));

        prompts.queueAnswer(true);
        press(window, "cmdearth");
        QCOMPARE(prompts.last().text, QString("Cannot find any Kills that have GPS coordinates."));

        // Has its own coordinates, which count even though its location has none. It is added
        // after the window was made, so the records must be looked up at the press.
        home.addHunt(
            {.status = 3, .entrydate = today, .lockey = bare, .ngps = 45.5, .wgps = -87.5});
        // Has no coordinates of its own and so takes the fix of the home's location, longitude
        // -87.25.
        home.addHunt({.status = 3, .entrydate = today});
        // Drops the earlier prompts, so the three counted below, with the question first and the
        // file name second, belong to this export alone.
        prompts.clearShown();
        prompts.queueAnswer(true);
        prompts.queueFileName(dir.file("kills.kml"));
        press(window, "cmdearth");
        QCOMPARE(prompts.shown().size(), 3u);
        QCOMPARE(prompts.shown()[1].kind, ScriptedPrompts::Kind::SaveFileName);
        QCOMPARE(prompts.shown()[1].text, QString("Kills"));
        QFile kml(dir.file("kills.kml"));
        QVERIFY(kml.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(kml.readAll());
        // Two of the three kills have a position; the one at the bare location is left out.
        QCOMPARE(text.count("<Placemark>"), 2);
        // KML puts longitude before latitude, the reverse of the order in which the hunt was given
        // them.
        QVERIFY(text.contains("<coordinates>-87.500000,45.500000</coordinates>"));
        QVERIFY(text.contains("<coordinates>-87.250000,45.500000</coordinates>"));
    }

    // Follows the same path as the kill export with answer yes and nothing to export, to check
    // that both the question and the notice name sightings and not kills.
    void sightingEarthSpeaksOfSightings() {
        auto& prompts = ScriptedPrompts::install();
        test::ReportHome home;
        const QString bare = home.addReference("locations", "", "No Fix Field");
        home.addHunt({.status = 4, .entrydate = today, .lockey = bare});
        ui::HuntReportWindow window(home.context(), HuntReportKind::Sighting, {});
        window.show();
        prompts.queueAnswer(true);
        press(window, "cmdearth");
        QVERIFY(prompts.shown()[0].text.startsWith(
            "Ready to create a KML file of Sightings with GPS coordinates."));
        QCOMPARE(prompts.last().text,
                 QString("Cannot find any Sightings that have GPS coordinates."));
    }
};

KELVARA_TEST(HuntReportWindowTest);
#include "huntreportwindowtest.moc"
