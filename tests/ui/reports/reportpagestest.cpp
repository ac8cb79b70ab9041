// Every report layout (hunts, field notes, totals, kill totals, notes and gear list), laid out over
// journals of many records with long, short and blank texts, on Letter and A4: nothing outside the
// margins, no two texts on top of each other, no value the layout names that the report does not
// have. With KELVARA_REPORT_PDFS set to a folder, every report is also written there as a PDF to
// look at; with KELVARA_REPORT_HOME set to a generated journal, the totals, notes and gear reports
// run over that journal as well.
#include "common/testregistry.h"
#include "data/clock.h"
#include "fittables.h"
#include "journal/conditionstable.h"
#include "pagefaults.h"
#include "print/layoutfile.h"
#include "print/pagepainter.h"
#include "print/paginator.h"
#include "reporthome.h"
#include "reports/patternsource.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "totalsjournal.h"
#include "ui/reports/fieldnoteswindow.h"
#include "ui/reports/huntpatternswindow.h"
#include "ui/reports/huntreportwindow.h"
#include "ui/reports/plainlistreportwindow.h"
#include "ui/reports/totalsreportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace kelvara;
using reports::HuntReportKind;

namespace {

// Hunts are dated around this day and init() sets the clock to it, so the pages do not depend on
// when the tests run.
const QDate today(2026, 11, 10);

// Builds the same text for the same count. The step 7 shares no factor with the 18 words of the
// pool, so all 18 come up before one repeats, and the count shifts the start: sentence(3) takes
// words 3, 10 and 17 and gives THE LIGHT COLD.
QString sentence(int words) {
    static const QStringList pool{"ridge",    "wind",   "from", "the",    "northwest", "doe",
                                  "crossed",  "creek",  "at",   "first",  "light",     "buck",
                                  "followed", "scrape", "line", "acorns", "falling",   "cold"};
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << pool[(i * 7 + words) % pool.size()];
    return out.join(' ').toUpper();
}

// Conditions with every value recorded and long texts.
journal::Conditions fullConditions() {
    journal::Conditions c;
    c.temp = -12.5;
    c.windfrom = "NNW";
    c.windspeed = 18.5;
    c.gusts = 32.5;
    c.pressure = 29.9;
    c.ptrend = "F";
    c.sky = "Part cloudy";
    c.precip = "Freezing fog";
    c.humidity = 100;
    c.scent = QString(30, 'W');
    c.notes = sentence(30);
    return c;
}

// A journal of hunts of every status over several locations, weapons and calls, every third
// hunt and every second result with its conditions.
void fill(test::ReportHome& home) {
    // The third location has neither a group nor a fix, so the layouts also meet hunts whose
    // location leaves both blank.
    QStringList locations{home.location};
    locations << home.addReference("locations", "South Ridge", "Oak Flat Ladder Stand", 44.9, -88.1)
              << home.addReference("locations", "", "Grandpa's Farm Back Forty") // no fix
              << home.addReference("locations", "North", "Cedar Swamp Edge", 45.61, -87.3);
    const QStringList weapons{home.weapon,
                              home.addReference("weapons", "Bows", "Compound Bow 70 lb"),
                              home.addReference("weapons", "Rifles", "Muzzleloader .50")};
    const QStringList calls{home.call, home.addReference("calls", "", "Rattle Bag"), "NOCALL"};
    // Each field cycles by its own modulus, so the combinations vary without any randomness. Sixty
    // hunts give twelve of each status from 1 to 5.
    for (int i = 0; i < 60; ++i) {
        test::NewHunt hunt;
        hunt.status = 1 + i % 5;
        // From four days before today to four days after it: hunt 0 falls on 6 November, hunt 8 on
        // 14 November.
        hunt.entrydate = today.addDays(i % 9 - 4);
        // Both parts are padded to two digits, with hours from 05 to 16: hunt 13 starts at 06:13.
        hunt.entrytime = QStringLiteral("%1:%2")
                             .arg(5 + i % 12, 2, 10, QChar('0'))
                             .arg(i % 60, 2, 10, QChar('0'));
        hunt.lastdate = hunt.entrydate.addDays(i % 3);
        hunt.lockey = locations[i % locations.size()];
        hunt.weaponkey = weapons[i % weapons.size()];
        // The two slots start one and two places on in a list of three, so they never hold the
        // same call: hunt 0 gets Rattle Bag and NOCALL, hunt 1 gets NOCALL and Grunt Tube.
        hunt.callkey2 = calls[(i + 1) % calls.size()];
        hunt.callkey3 = calls[(i + 2) % calls.size()];
        hunt.qty = 1 + i % 4;
        // Three hunts in four have blank details; the rest grow from 10 words at hunt 0 to 178 at
        // hunt 56.
        hunt.details = i % 4 == 0 ? sentence(10 + i * 3) : QString();
        if (i % 7 == 0) {
            hunt.ngps = 45.123456;
            hunt.wgps = -87.654321;
        }
        const QString key = home.addHunt(hunt);
        if (i % 3 == 0)
            journal::writeConditions(home.db(), key, fullConditions());
        // Only status 5 hunts get results, two at most: hunt 9 gets none, hunt 4 gets one, and
        // hunt 14 gets two, with statuses 3 and 4.
        if (hunt.status == 5)
            for (int r = 0; r < i % 3; ++r) {
                // A result starts as a copy of its hunt, so it keeps the place and dates, and
                // remakefrom ties it to the hunt by key. The hunt has to be added first, because
                // addHunt is what returns that key.
                test::NewHunt result = hunt;
                result.status = 3 + r % 2;
                result.remakefrom = key;
                result.weaponkey = weapons[(i + r) % weapons.size()];
                result.details = r == 1 ? sentence(25) : QString();
                const QString resultKey = home.addHunt(result);
                if (r == 0)
                    journal::writeConditions(home.db(), resultKey, fullConditions());
            }
    }
    // Almost eight times the longest text in the loop, so that this one hunt needs far more height
    // than the others.
    test::NewHunt longOne;
    longOne.status = 1;
    longOne.entrydate = today;
    longOne.details = sentence(1400);
    home.addHunt(longOne);
}

// Conditions for every third hunt, with skies of the journal's own besides the usual ones.
void fillPatternConditions(data::Database& db) {
    store::Table& hunts = db.table("hunts");
    const QStringList skies{"Clear", "Overcast", "Hazy", "Blowing snow", "Drizzle", "Smoke"};
    int i = 0;
    // The counter moves in the loop header, so a hunt passed over by continue still counts: hunts
    // 0, 3, 6 and so on get conditions, with temperatures of 0, 30 and 60 and then 0 again.
    for (hunts.goTop(); !hunts.eof(); hunts.skip(), ++i) {
        if (i % 3)
            continue;
        journal::Conditions c;
        c.windfrom = QStringList{"N", "SW", "WNW", "E"}[i % 4];
        c.temp = 10.0 * (i % 9);
        c.ptrend = QStringList{"R", "S", "F"}[i % 3];
        c.sky = skies[i % skies.size()];
        journal::writeConditions(db, hunts.text("huntkey"), c);
    }
}

// A missing group or button fails the test and returns before the null pointer is used. QVERIFY
// leaves only this function, so the caller runs on.
void click(QWidget& window, const char* group, int id) {
    auto* box = window.findChild<QWidget*>(group);
    QVERIFY(box);
    auto* button = box->findChild<QRadioButton*>(QString("option%1").arg(id));
    QVERIFY(button);
    button->click();
}

// The one report the window previewed: its layout, at least one page, and no faults on Letter
// or A4; written under the name of the data row when KELVARA_REPORT_PDFS asks.
void checkPages(const test::ScriptedPrompts& prompts, const QString& layout) {
    QCOMPARE(prompts.previews().size(), 1u);
    const auto& shown = prompts.previews().front();
    QCOMPARE(shown.layout, layout);
    QVERIFY(shown.pages.pageCount() >= 1);
    QCOMPARE(test::pageFaults(shown.pages), QStringList());
    QCOMPARE(test::pageFaults(shown.a4), QStringList());
    // The row "field notes wide" becomes field-notes-wide.pdf and field-notes-wide-a4.pdf, so a
    // tag used by two tests would make one report overwrite the other.
    test::writeForLooking(shown, QString(QTest::currentDataTag()).replace(' ', '-'));
}

// The CSV of a group summary: the printed headings, then per group its name and its six counters
// as the page shows them, and the grand total.
void checkGroupTotalsCsv(const test::ScriptedPrompts::Previewed& shown) {
    const QStringList lines = QString::fromUtf8(shown.csv).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, shown.csv.constData());
    QVERIFY2(lines[0].endsWith(" Group,Records,Planned,Active,Kill,Sighting,Completed"),
             qPrintable(lines[0]));
    int records = 0;
    for (const QString& line : lines.mid(1)) {
        // A plain split, so it holds only for names without a comma; one inside a name would give
        // more than seven cells and fail the next check.
        const QStringList cells = line.split(',');
        QCOMPARE(cells.size(), 7);
        for (int c = 2; c < 7; ++c) {
            bool number = false;
            cells[c].toInt(&number);
            QVERIFY2(number, qPrintable(line));
        }
        // The total line passes the same cell checks but stays out of the sum, which is compared
        // with that line's own count afterwards.
        if (!cells[0].startsWith("Grand total"))
            records += cells[1].toInt();
    }
    // "Grand total (13 locations)": as many as the groups hold
    QVERIFY(lines.last().startsWith("Grand total ("));
    // Takes what follows the bracket up to the first space, so "Grand total (13 locations)" gives
    // 13, which must equal the sum of the Records column.
    QCOMPARE(lines.last().section('(', 1).section(' ', 0, 0).toInt(), records);
}

} // namespace

// The page-fit tests follow one path: a data row names the choices and the expected layout, the
// test sets them in a report window, clicks Print and hands the preview to checkPages. Hunt, field
// notes and pattern tests build a fresh home for every row, while totals and lists share the two
// homes below, so a change made to records there would reach later rows.
class ReportPagesTest : public QObject {
    Q_OBJECT
    // One journal for the totals, notes and gear reports: they only read it (and rewrite the
    // counters); and one with every text field filled to its full width.
    std::unique_ptr<test::UiHome> totalsHome_;
    std::unique_ptr<test::UiHome> wideTotalsHome_;

    test::UiHome& totalsHome(bool wide) { return wide ? *wideTotalsHome_ : *totalsHome_; }

private slots:
    void initTestCase() {
        totalsHome_ = test::makeTotalsHome();
        wideTotalsHome_ = std::make_unique<test::UiHome>();
        test::fillTotalsJournal(wideTotalsHome_->db());
        // Widening comes after filling, as it rewrites only records that exist. The hunter's name
        // sits in vars() and not in a table, so it is widened separately.
        test::fillTextsToWidth(wideTotalsHome_->db());
        wideTotalsHome_->vars().mhuntername = QString(20, 'W');
    }
    void cleanupTestCase() {
        totalsHome_.reset();
        wideTotalsHome_.reset();
    }
    // Runs before each data row and pins the time to 9:00 on the journal's day; cleanup() takes
    // the fixed time out again, so that it does not reach other test classes.
    void init() {
        data::Clock::set([] { return QDateTime(today, QTime(9, 0)); });
    }
    void cleanup() { data::Clock::set({}); }

    void layoutsFitTheirPages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rchoice");
        QTest::addColumn<bool>("byLocation");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        // Each case runs twice, with ordinary texts and with texts at full width. The suffix keeps
        // the two tags apart.
        for (const test::HuntLayoutCase& c : test::huntLayoutCases())
            for (bool wide : {false, true})
                QTest::newRow(qPrintable(QString(c.name) + (wide ? " wide" : "")))
                    << int(c.kind) << c.rchoice << c.byLocation << QString(c.layout) << wide;
    }
    void layoutsFitTheirPages() {
        QFETCH(int, kind);
        QFETCH(int, rchoice);
        QFETCH(bool, byLocation);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        test::ReportHome home;
        fill(home);
        if (wide) {
            test::fillTextsToWidth(home.db());
            home.vars().mhuntername = QString(20, 'W');
        }
        ui::HuntReportWindow window(home.context(), HuntReportKind(kind), {});
        click(window, "opgcheckstatus", 4);
        // For the completed report rchoice plays no part, and the window keeps the choice it
        // opened with.
        if (kind != int(HuntReportKind::Completed))
            click(window, "opgRchoice", rchoice);
        if (byLocation) {
            click(window, "opgsort", 2);
            window.findChild<QCheckBox*>("chkpage")->setChecked(true);
        }
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, layout);
    }

    // The end date prints whether or not the end time is filled.
    void huntBlocksShowTheEndDateAndTime_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lasttime");
        QTest::addColumn<QString>("line");
        const int planned = int(HuntReportKind::Planned);
        const int active = int(HuntReportKind::Active);
        const int completed = int(HuntReportKind::Completed);
        // The 10th to the 12th counts as three days, both ends included. The completed rows expect
        // no day count.
        QTest::newRow("planned, no end time") << planned << ""
                                              << "11/10/2026  06:00  to  11/12/2026     Days: 3";
        QTest::newRow("planned, end time")
            << planned << "18:30"
            << "11/10/2026  06:00  to  11/12/2026  18:30     Days: 3";
        QTest::newRow("active, no end time") << active << ""
                                             << "11/10/2026  06:00  to  11/12/2026     Days: 3";
        QTest::newRow("active, end time") << active << "18:30"
                                          << "11/10/2026  06:00  to  11/12/2026  18:30     Days: 3";
        QTest::newRow("completed, no end time") << completed << ""
                                                << "11/10/2026  06:00  to  11/12/2026";
        QTest::newRow("completed, end time") << completed << "18:30"
                                             << "11/10/2026  06:00  to  11/12/2026  18:30";
    }
    void huntBlocksShowTheEndDateAndTime() {
        QFETCH(int, kind);
        QFETCH(QString, lasttime);
        QFETCH(QString, line);
        auto& prompts = test::ScriptedPrompts::install();
        test::ReportHome home;
        test::NewHunt hunt;
        hunt.status = kind == int(HuntReportKind::Planned)  ? 1
                      : kind == int(HuntReportKind::Active) ? 2
                                                            : 5;
        // Only the dates and the end time are set, so the 06:00 in the expected lines is the start
        // time a hunt gets here when none is given.
        hunt.entrydate = today;
        hunt.lastdate = today.addDays(2);
        hunt.lasttime = lasttime;
        home.addHunt(hunt);
        ui::HuntReportWindow window(home.context(), HuntReportKind(kind), {});
        click(window, "opgcheckstatus", 4);
        window.findChild<QPushButton*>("cmdprint")->click();
        QCOMPARE(prompts.previews().size(), 1u);
        // contains() on a string list matches whole texts, so a stray space or a leftover time
        // after the end date fails too. On failure the texts of page one are shown, joined by
        // bars.
        QVERIFY2(prompts.previews().front().pages.pages[0].texts().contains(line),
                 qPrintable(prompts.previews().front().pages.pages[0].texts().join(" | ")));
    }

    void fieldNotesFitTheirPages_data() {
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("wide");
        QTest::newRow("field notes") << false << false;
        QTest::newRow("field notes with changes") << true << false;
        QTest::newRow("field notes wide") << false << true;
        QTest::newRow("field notes with changes wide") << true << true;
    }
    void fieldNotesFitTheirPages() {
        QFETCH(bool, changes);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        test::ReportHome home;
        // The notes go to the window as a filled structure, so no hunt is stored in the journal
        // for them. rcall3 stays blank unless the row is wide.
        journal::FieldNotes hunt;
        hunt.rdate1 = today;
        hunt.rtime1 = "05:30";
        hunt.rdate2 = today.addDays(1);
        hunt.rtime2 = "18:00";
        hunt.rlocation = "North-East Stand";
        hunt.rstyle = "Tree Stand";
        hunt.rweapon = "30-06 Rifle";
        hunt.rammo = "150 gr Soft Point";
        hunt.rgame = "Whitetail";
        hunt.rcall1 = "Grunt Tube";
        hunt.rcall2 = "Rattle Bag";
        hunt.rdetails = sentence(40);
        hunt.rngps = 45.5;
        hunt.rwgps = -87.25;
        // A long value, with words where clock times would stand and a line break inside it.
        hunt.rsunmoon = "Sunrise no sunrise  Sunset no sunset  Shooting light no sunrise - "
                        "no sunset  Moon: Waxing Gibbous, 100% lit\nMoonrise no moonrise  "
                        "Moonset 13:58  Major 08:36 - 10:36, 21:02 - 23:02  Minor 04:42 - "
                        "05:42, 13:28 - 14:28";
        if (wide) {
            // A location prints as its group and name; the other names are 40 wide.
            const QString name(40, 'W');
            hunt.rtime1 = hunt.rtime2 = QString(5, 'W');
            // A group of 15, the dash and a name of 50 make 66 characters.
            hunt.rlocation = QString(15, 'W') + "-" + QString(50, 'W');
            hunt.rstyle = hunt.rweapon = hunt.rammo = hunt.rgame = name;
            hunt.rcall1 = hunt.rcall2 = hunt.rcall3 = name;
            home.vars().mhuntername = QString(20, 'W');
        }
        ui::FieldNotesWindow window(home.context(), hunt);
        window.findChild<QLineEdit*>("txtformcount")->setText("9");
        // option1 is the variant with changes and option2 the one without; both are expected to
        // run the same layout.
        window.findChild<QRadioButton*>(changes ? "option1" : "option2")->click();
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, test::fieldNotesLayout);
    }

    void totalsFitTheirPages_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        for (const test::TotalsLayoutCase& c : test::totalsLayoutCases())
            for (bool wide : {false, true})
                QTest::newRow(qPrintable(QString(c.name) + (wide ? " wide" : "")))
                    << c.mode << c.report << c.detail << QString(c.layout) << wide;
    }
    void totalsFitTheirPages() {
        QFETCH(int, mode);
        QFETCH(int, report);
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        ui::TotalsReportWindow window(totalsHome(wide).context(), mode, {}, {}, {});
        window.findChild<QComboBox*>("cboreport")->setCurrentIndex(report);
        window.findChild<QComboBox*>("cbodetail")->setCurrentIndex(detail);
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, layout);
        // Report 0 with detail 1 is the group summary, whose CSV has the seven columns that the
        // check reads.
        if (report == 0 && detail == 1)
            checkGroupTotalsCsv(prompts.previews().front());
    }

    void listsFitTheirPages_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        // Rows are named after the layout here, not after a case name, so a layout listed twice
        // would give two rows the same tag and the same PDF name.
        for (const test::ListLayoutCase& c : test::listLayoutCases())
            for (bool wide : {false, true})
                QTest::newRow(qPrintable(QString(c.layout) + (wide ? " wide" : "")))
                    << int(c.list) << c.sort << c.detail << QString(c.layout) << wide;
    }
    void listsFitTheirPages() {
        QFETCH(int, list);
        QFETCH(int, sort);
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        ui::PlainListReportWindow window(totalsHome(wide).context(), reports::PlainList(list));
        // Inside this test the name click means this lambda, which hides the function of the same
        // name above.
        auto click = [&](const char* group, int id) {
            window.findChild<QWidget*>(group)
                ->findChild<QRadioButton*>(QString("option%1").arg(id))
                ->click();
        };
        click("opgsort", sort);
        click("opgRchoice", detail);
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, layout);
    }

    void patternsFitTheirPages_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        for (const test::PatternsLayoutCase& c : test::patternsLayoutCases())
            for (bool wide : {false, true})
                QTest::newRow(qPrintable(QString(c.name) + (wide ? " wide" : "")))
                    << c.chart << QString(c.layout) << wide;
    }
    void patternsFitTheirPages() {
        QFETCH(int, chart);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        test::ReportHome home;
        // The order matters: hunts first, then their conditions, then the widening, because
        // readPatternSource below reads the journal as it stands at that moment.
        fill(home);
        fillPatternConditions(home.db());
        if (wide) {
            test::fillTextsToWidth(home.db());
            home.vars().mhuntername = QString(20, 'W');
        }
        ui::HuntPatternsWindow window(home.context(),
                                      reports::readPatternSource(home.db(), nullptr));
        // Wide rows also move the three boxes off their first entry, so that a choice of location,
        // weapon and style with names at full width is in force when the chart prints.
        if (wide)
            for (const char* box : {"cbolocation", "cboweapon", "cbostyle"})
                window.findChild<QComboBox*>(box)->setCurrentIndex(1);
        // The chart number is the index of its tab, and the tab in front decides which layout is
        // printed.
        window.findChild<QTabWidget*>("tabcharts")->setCurrentIndex(chart);
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, layout);
    }
};

KELVARA_TEST(ReportPagesTest);
#include "reportpagestest.moc"
