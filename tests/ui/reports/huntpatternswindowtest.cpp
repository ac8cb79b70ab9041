/*
 * Checks the hunt patterns window against a small journal of four records: its totals and bars,
 * the filter and the measure, the saved picture and numbers, a full disk and the printed page.
 * Most tests take a window from PatternsHome and compare its result with the bars of the tab in
 * front. One opens the window through run() instead, and one compares bare charts without a
 * window. File names are queued in the scripted prompts before the button that asks for them is
 * pressed.
 */
#include "ui/reports/huntpatternswindow.h"
#include "common/scratchdir.h"
#include "common/smalldisk.h"
#include "common/testregistry.h"
#include "reporthome.h"
#include "reports/patternsource.h"
#include "scriptedprompts.h"
#include "ui/reports/patternchart.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

using namespace kelvara;

namespace {

// Two locations with a dawn hunt each, a kill at the first and a sighting at the second.
class PatternsHome : public test::ReportHome {
public:
    // Gives each location a hunt from 06:00 to 08:00 and a second record at 07:10. The kill counts
    // 1 animal and the sighting 3, so hour 7 holds 4 animals over both locations and 3 at the
    // creek.
    PatternsHome() {
        creek = addReference("locations", "South", "Creek Blind");
        for (const QString& lockey : {location, creek}) {
            test::NewHunt hunt;
            hunt.status = 5;
            hunt.lockey = lockey;
            hunt.entrytime = "06:00";
            hunt.lastdate = hunt.entrydate;
            hunt.lasttime = "08:00";
            addHunt(hunt);
            // The same struct is reused, so the second record keeps the location, last date and
            // last time of the first; only status, quantity and entry time change.
            hunt.status = lockey == creek ? 4 : 3;
            hunt.qty = lockey == creek ? 3 : 1;
            hunt.entrytime = "07:10";
            addHunt(hunt);
        }
    }

    // Reads the journal at the moment of the call, so hunts must be added before it. Tests declare
    // the home ahead of the window, which is therefore destroyed first.
    std::unique_ptr<ui::HuntPatternsWindow> window() {
        return std::make_unique<ui::HuntPatternsWindow>(context(),
                                                        reports::readPatternSource(db(), nullptr));
    }

    QString creek;
};

// QVERIFY returns from this helper only: a missing button fails the test, but the caller's next
// lines still run.
void press(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY(button);
    button->click();
}

// Gives the first bar set of the tab in front, or null when its first series is not a bar series.
// The tab must hold a chart view, as that is not checked.
QBarSet* shownBars(QWidget& window) {
    auto* tabs = window.findChild<QTabWidget*>("tabcharts");
    auto* view = tabs->currentWidget()->findChild<QChartView*>();
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    return bars ? bars->barSets().value(0) : nullptr;
}

} // namespace

class HuntPatternsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aChangeOfFilterOrMeasureRedrawsTheChart() {
        test::ScriptedPrompts::install();
        PatternsHome home;
        auto window = home.window();
        QCOMPARE(window->result().animals, 4.0);
        QCOMPARE(shownBars(*window)->at(7), 4.0);

        // Picks the location by its key rather than by its place in the list, so the order of the
        // box does not matter.
        auto* locations = window->findChild<QComboBox*>("cbolocation");
        locations->setCurrentIndex(locations->findData(home.creek));
        QCOMPARE(window->result().animals, 3.0);
        // Only the 06:00 to 08:00 hunt adds hours; the 07:10 sighting within it adds animals but
        // no time.
        QCOMPARE(window->result().hours, 2.0);
        QVERIFY(window->findChild<QLabel*>("lbltotals")->text().contains("3 animals"));

        window->findChild<QRadioButton*>("opgrate")->click();
        QCOMPARE(shownBars(*window)->label(), QString("Animals per hour afield"));
        // The creek's 3 animals fall in the one hour from 07:00 to 08:00, giving 3.0. The hour
        // from 06:00 was hunted without animals, so its rate is 0.
        QCOMPARE(shownBars(*window)->at(7), 3.0);
        QCOMPARE(shownBars(*window)->at(6), 0.0);
    }

    // A chart drawn for no counts and refilled has the value axis of one drawn afresh, as the
    // window's first chart is drawn while the journal is read.
    void aRefilledChartHasTheAxisOfANewOne() {
        reports::PatternSeries uncounted{reports::PatternChart::Hour, "Hour of the Day", {}};
        for (int hour = 0; hour < 24; ++hour)
            uncounted.bins.append({QString::number(hour)});
        // Copies the empty bins, so both series have the same 24 hours and differ only in the two
        // counts set below.
        reports::PatternSeries counted = uncounted;
        counted.bins[6].animals = 1855;
        counted.bins[17].animals = 1946;
        const auto axisOf = [](QChart* chart) {
            return qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        };
        // These charts are never put in a view that would own them, so the test has to delete
        // them.
        const std::unique_ptr<QChart> refilled(
            ui::patternChart(uncounted, ui::PatternMeasure::Animals));
        // The counts go up to 1946, so an axis still scaled for zero counts would differ from the
        // fresh one in its maximum or its ticks.
        ui::refillPatternChart(refilled.get(), counted, ui::PatternMeasure::Animals);
        const std::unique_ptr<QChart> fresh(ui::patternChart(counted, ui::PatternMeasure::Animals));
        QVERIFY(axisOf(refilled.get()) && axisOf(fresh.get()));
        QCOMPARE(axisOf(refilled.get())->max(), axisOf(fresh.get())->max());
        QCOMPARE(axisOf(refilled.get())->tickCount(), axisOf(fresh.get())->tickCount());
    }

    // As the Report menu opens it: made while the journal is read, the window shows the counts
    // in its first chart.
    void opensWithTheJournalCounted() {
        test::ScriptedPrompts::install();
        PatternsHome home;
        // Starting at -1 makes the comparisons fail if the timer finds no visible window.
        double animals = -1, bars = -1;
        // Queued before run(), since the callback has to execute from the event loop inside that
        // call. It reads the numbers while the window is open, then rejects it so that run() can
        // return.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<ui::HuntPatternsWindow*>(widget);
                    window && window->isVisible()) {
                    animals = window->result().animals;
                    bars = shownBars(*window)->at(7);
                    window->reject();
                }
        });
        ui::HuntPatternsWindow::run(home.context(), nullptr);
        QCOMPARE(animals, 4.0);
        QCOMPARE(bars, 4.0);
    }

    void savesThePictureAndTheNumbers() {
        auto& prompts = test::ScriptedPrompts::install();
        PatternsHome home;
        auto window = home.window();
        test::ScratchDir dir;
        prompts.queueFileName(dir.file("hours.csv"));
        press(*window, "cmdcsv");
        QFile csv(dir.file("hours.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on the end of each row, which is
        // why the expected rows end in \r.
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("Hour of the Day,Animals,Kills and sightings,Hours afield,"
                                      "Hunts afield,Animals per hour afield\r"));
        // With no hours afield there is nothing to divide by, so the rate column stays empty
        // instead of showing 0.
        QCOMPARE(lines[1], QByteArray("00,0,0,0.0,0,\r"));
        // The heading is row 0, so hour 7 is row 8. Its 4 animals over 2.0 hours, one from each
        // location, give 2.00.
        QCOMPARE(lines[8], QByteArray("07,4,2,2.0,2,2.00\r"));

        prompts.queueFileName(dir.file("hours.png"));
        press(*window, "cmdpng");
        QVERIFY(!QImage(dir.file("hours.png")).isNull());
        // The two prompts are the file name questions, so a successful save shows no notice.
        QCOMPARE(prompts.shown().size(), 2u);
    }

    void aFullDiskIsAMessageAndNoFile() {
        auto& prompts = test::ScriptedPrompts::install();
        test::SmallDisk disk(64);
        KELVARA_REQUIRE_SMALL_DISK(disk);
        PatternsHome home;
        auto window = home.window();
        // Filled only once the home and window exist, so that the save is the step that runs out
        // of room.
        disk.fill();
        for (const char* button : {"cmdpng", "cmdcsv"}) {
            const QString path = disk.file(QString(button) + ".out");
            prompts.queueFileName(path);
            press(*window, button);
            QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::Notice);
            QVERIFY2(prompts.last().text.contains("could not be written"),
                     qPrintable(prompts.last().text));
            // A failed save must not leave a partly written file behind.
            QVERIFY(!QFile::exists(path));
        }
    }

    void printsTheChartWithItsNumbers() {
        auto& prompts = test::ScriptedPrompts::install();
        PatternsHome home;
        auto window = home.window();
        // Tab 5 is the wind chart, the same index that the page-fit case "patterns by wind" uses.
        window->findChild<QTabWidget*>("tabcharts")->setCurrentIndex(5);
        press(*window, "cmdprint");
        QCOMPARE(prompts.previews().size(), 1u);
        const auto& shown = prompts.previews().front();
        QCOMPARE(shown.title, QString("Hunt Patterns by Wind Direction"));
        QCOMPARE(shown.pages.pageCount(), 1);
        int pictures = 0;
        // Counts only picture items that really hold an image, so an empty picture would not pass
        // for the chart.
        for (const print::PageItem& item : shown.pages.pages[0].items)
            if (item.kind == print::PageItem::Picture && !item.image.isNull())
                ++pictures;
        QCOMPARE(pictures, 1);
        QVERIFY(shown.texts().contains("NNW"));
        QVERIFY(shown.texts().contains("Not recorded"));
    }
};

KELVARA_TEST(HuntPatternsWindowTest);
#include "huntpatternswindowtest.moc"
