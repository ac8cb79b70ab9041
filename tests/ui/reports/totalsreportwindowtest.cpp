// The totals report window: its scope list, the level-of-detail rules, the hunt and kill totals
// it prints, the hunt reports it opens, and the list table's current record, which every report
// leaves where it was.
#include "ui/reports/totalsreportwindow.h"
#include "common/testregistry.h"
#include "reporthome.h"
#include "reports/totalsmode.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/reports/huntreportwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

using namespace kelvara;
using reports::HuntReportKind;

namespace {

QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Single entries can be disabled while the box itself stays enabled, so the tests check both. The
// cast needs the item model a combo box has by default; with another kind of model it would give
// null.
bool entryEnabled(const QComboBox* box, int row) {
    return qobject_cast<QStandardItemModel*>(box->model())->item(row)->isEnabled();
}

// Stops the run with the missing name, so a renamed box shows up as such and not as a crash on a
// null pointer.
QComboBox* combo(QWidget& window, const char* name) {
    auto* box = window.findChild<QComboBox*>(name);
    if (!box)
        qFatal("no combo box %s", name);
    return box;
}

void clickPrint(QWidget& window) {
    window.findChild<QPushButton*>("cmdprint")->click();
}

// A home with the location North Field in the group River, and the list table on it.
struct RiverHome : test::ReportHome {
    // Adding Bank may move the current record, so the table is walked back to North Field
    // afterwards. The loop has no check for the end of the table and relies on the row added above
    // being found.
    RiverHome() {
        field = addReference("locations", "River", "North Field");
        bank = addReference("locations", "River", "Bank");
        store::Table& locations = db().table("locations");
        locations.setOrder(3);
        for (locations.goTop(); locations.text("rkey") != field; locations.skip()) {
        }
    }
    // Opens the window as the list does, with the scope taken from the current record of the
    // mode's table. For mode 1 that is North Field; for other modes it is whichever record is
    // current. The window is returned without a move or copy, which a widget does not allow.
    ui::TotalsReportWindow window(int mode = 1) {
        store::Table& list = db().table(reports::totalsMode(mode).table);
        return ui::TotalsReportWindow(context(), mode, list.text("rkey"), list.text("name"),
                                      list.text("id"));
    }
    QString field, bank;
};

// One call of the hunt report opener, kept so that a test can look at its arguments after the
// click.
struct Opened {
    HuntReportKind kind;
    reports::ReportScope scope;
};

} // namespace

// The tests drive the real window through its combo boxes and its print button, then read the
// captured previews, the notices or the recorded opener calls. Every test builds its own home, so
// hunts added in one cannot change the counts in another.
class TotalsReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so no window meets prompts left over from an
    // earlier one.
    void init() { test::ScriptedPrompts::install(); }

    void scopeListFromTheMenuAndFromTheList() {
        RiverHome home;
        ui::TotalsReportWindow fromMenu(home.context(), 1, {}, {}, {});
        QCOMPARE(fromMenu.objectName(), QString("locationreport2"));
        QCOMPARE(fromMenu.windowTitle(), QString("Locations Reports"));
        QCOMPARE(fromMenu.findChild<QLabel*>("lbllocation")->text(), QString("Locations"));
        QCOMPARE(entries(combo(fromMenu, "cbolocation")), QStringList({"All Locations"}));
        QCOMPARE(entries(combo(fromMenu, "cboreport")),
                 QStringList({"Hunt Totals", "Kill Totals", "Planned Hunts", "Active Hunts",
                              "Kills", "Sightings", "Completed Hunts"}));

        // With a record given, entry 1 is that record and entry 2 its group. The other tests
        // choose their scope by these positions.
        ui::TotalsReportWindow fromList(home.context(), 1, home.field, "North Field", "River");
        QCOMPARE(entries(combo(fromList, "cbolocation")),
                 QStringList({"All Locations", "North Field", "Group=River"}));
        QCOMPARE(combo(fromList, "cbolocation")->currentIndex(), 0);
    }

    void levelOfDetailFollowsTheReport() {
        RiverHome home;
        auto window = home.window();
        QComboBox* report = combo(window, "cboreport");
        QComboBox* detail = combo(window, "cbodetail");
        // The third level belongs to the kill totals only, and the window starts on the hunt
        // totals.
        QVERIFY(!entryEnabled(detail, 2));

        report->setCurrentIndex(1);
        QVERIFY(entryEnabled(detail, 2));
        detail->setCurrentIndex(2);
        // Going back with the third level chosen must not leave a disabled entry selected, so the
        // window falls back to the group summary.
        report->setCurrentIndex(0);
        QCOMPARE(detail->currentText(), QString("Group Summary"));
        QVERIFY(!entryEnabled(detail, 2));
        QVERIFY(detail->isEnabled());

        // Entry 4 is one of the hunt reports, which have no levels: the box is locked on full
        // detail together with its label.
        report->setCurrentIndex(4);
        QCOMPARE(detail->currentText(), QString("Full Detail"));
        QVERIFY(!detail->isEnabled());
        QVERIFY(!window.findChild<QLabel*>("lbldetail")->isEnabled());
        QVERIFY(!entryEnabled(detail, 1));

        // Returning to the kill totals must undo the lock completely, both for the box and for its
        // entries.
        report->setCurrentIndex(1);
        QVERIFY(detail->isEnabled());
        QVERIFY(entryEnabled(detail, 1) && entryEnabled(detail, 2));
    }

    // Prints the same window twice, first for the group River and then for North Field alone, and
    // checks the counters, the texts and the table position.
    void huntTotalsCountAndPrintTheScope() {
        auto& prompts = test::ScriptedPrompts::install();
        RiverHome home;
        test::NewHunt kill;
        kill.status = 3;
        kill.qty = 3;
        kill.lockey = home.field;
        home.addHunt(kill);
        test::NewHunt active;
        active.status = 2;
        active.lockey = home.field;
        home.addHunt(active);
        home.addHunt({}); // planned, at the home's own location in North
        store::Table& locations = home.db().table("locations");
        const int recno = locations.recNo();

        auto window = home.window();
        combo(window, "cbolocation")->setCurrentIndex(2);
        clickPrint(window);
        // Checked before the counters, because number() reads the current record and this must
        // still be North Field.
        QCOMPARE(locations.recNo(), recno);
        // The kill counter adds up quantities: one hunt with qty 3 gives 3, not 1. The planned
        // hunt lies at another location, so plan stays 0.
        QCOMPARE(locations.number("kill"), 3.0);
        QCOMPARE(locations.number("active"), 1.0);
        QCOMPARE(locations.number("plan"), 0.0);

        QCOMPARE(prompts.previews().size(), 1u);
        const auto& shown = prompts.previews().back();
        QCOMPARE(shown.layout, QString("listgroup"));
        QCOMPARE(shown.values.value("rword").toString(), QString("Location"));
        QCOMPARE(shown.values.value("rrecords").toString(), QString("locations"));
        QCOMPARE(shown.values.value("rheading").toString(), QString("Locations List"));
        QCOMPARE(shown.values.value("rheading2").toString(), QString("Location Group=River"));
        const QStringList texts = shown.texts();
        QVERIFY(texts.contains("North Field") && texts.contains("Bank"));
        QVERIFY(!texts.contains("East Stand"));
        // Bank counts although it has no hunts, since the total gives the locations in the scope
        // and not those with hunts.
        QVERIFY(texts.contains("Grand total (2 locations)"));

        // The level of detail changes the layout and the scope changes the heading; with one
        // record left, the total uses the singular "location".
        combo(window, "cbodetail")->setCurrentIndex(1);
        combo(window, "cbolocation")->setCurrentIndex(1);
        clickPrint(window);
        QCOMPARE(prompts.previews().back().layout, QString("listgroupt"));
        QCOMPARE(prompts.previews().back().values.value("rheading2").toString(),
                 QString("Location=North Field"));
        QVERIFY(prompts.previews().back().texts().contains("Grand total (1 location)"));
        QCOMPARE(locations.recNo(), recno);
    }

    void killTotalsLayoutsAndTitles_data() {
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        // The number is the position in the level of detail box, and each position has its own
        // layout and title.
        QTest::newRow("full") << 0 << "loccatch"
                              << "Kill Totals Detail by Weapon";
        QTest::newRow("group") << 1 << "loccatchtg"
                               << "Group Kill Totals by Weapon";
        QTest::newRow("name") << 2 << "loccatcht"
                              << "Kill Totals by Weapon";
    }
    void killTotalsLayoutsAndTitles() {
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        auto& prompts = test::ScriptedPrompts::install();
        RiverHome home;
        test::NewHunt kill;
        kill.status = 3;
        kill.qty = 2;
        // Without a kill the window would show a notice and no preview, as
        // killTotalsWithoutAKillSayUnderTheLabel checks.
        home.addHunt(kill);
        auto window = home.window(3);
        combo(window, "cboreport")->setCurrentIndex(1);
        combo(window, "cbodetail")->setCurrentIndex(detail);
        clickPrint(window);
        QCOMPARE(prompts.previews().size(), 1u);
        QCOMPARE(prompts.previews().back().layout, layout);
        QCOMPARE(prompts.previews().back().values.value("rheading").toString(), title);
        // The test never sets this name, so finding it shows that the report printed the data of
        // the default hunt and not just its headings.
        QVERIFY(prompts.previews().back().texts().contains("Whitetail"));
    }

    void killTotalsWithoutAKillSayUnderTheLabel() {
        auto& prompts = test::ScriptedPrompts::install();
        RiverHome home;
        // A planned hunt exists, so the notice comes from there being no kill and not from an
        // empty hunts table.
        home.addHunt({});
        auto window = home.window(6);
        combo(window, "cboreport")->setCurrentIndex(1);
        clickPrint(window);
        QVERIFY(prompts.previews().empty());
        QCOMPARE(prompts.last().kind, test::ScriptedPrompts::Kind::Notice);
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts.last().text,
                 QString("Cannot find any Game that match the Report Selection."));
        // The window has to stay usable after the notice, so that another report can be chosen.
        QVERIFY(window.isEnabled());
    }

    // The expected codes fit ten times the scope entry plus the mode: the group (entry 2) in mode
    // 1 gives 21, everything (entry 0) in mode 2 gives 2, one record (entry 1) in mode 1 gives 11.
    void huntReportsOpenWithTheScopeCode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("scopeEntry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("actioncode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("kills for the group River")
            << 1 << 4 << 2 << int(HuntReportKind::Kill) << 21 << "Kill Hunts for River";
        QTest::newRow("planned for all styles")
            << 2 << 2 << 0 << int(HuntReportKind::Planned) << 2 << "Planned Hunts for All Sets";
        QTest::newRow("completed for North Field") << 1 << 6 << 1 << int(HuntReportKind::Completed)
                                                   << 11 << "Completed Hunts for North Field";
    }
    void huntReportsOpenWithTheScopeCode() {
        QFETCH(int, mode);
        QFETCH(int, report);
        QFETCH(int, scopeEntry);
        QFETCH(int, kind);
        QFETCH(int, actioncode);
        QFETCH(QString, caption);
        RiverHome home;
        store::Table& list = home.db().table(reports::totalsMode(mode).table);
        const int recno = list.recNo();
        auto window = home.window(mode);
        QList<Opened> opened;
        // Stands in for opening a real report. It records the call and then changes the order and
        // the position of the list table on purpose, as a report might, so the recNo check below
        // proves that the window puts the record back.
        window.setHuntReportOpener([&](HuntReportKind k, const reports::ReportScope& scope) {
            opened.append({k, scope});
            list.setOrder(1);
            list.goBottom();
        });
        combo(window, "cboreport")->setCurrentIndex(report);
        combo(window, "cbolocation")->setCurrentIndex(scopeEntry);
        clickPrint(window);
        // The opener must have run exactly once, which also makes the access to opened[0] below
        // valid.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(int(opened[0].kind), kind);
        QCOMPARE(opened[0].scope.actioncode, actioncode);
        QCOMPARE(opened[0].scope.actionmsg, reports::totalsMode(mode).reportLabel);
        QCOMPARE(list.recNo(), recno);

        test::ScriptedPrompts::install();
        // Builds the real hunt report from the recorded scope, to show that its code and texts are
        // enough to produce the right caption.
        ui::HuntReportWindow huntReport(home.context(), opened[0].kind, opened[0].scope);
        QCOMPARE(huntReport.windowTitle(), caption);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
KELVARA_TEST(TotalsReportWindowTest);
#include "totalsreportwindowtest.moc"
