/*
 * Runs the GPX export and import windows on the database of a test home, with scripted answers in
 * place of dialogs. Each test fills the locations table, queues file names or answers, starts the
 * window's action, and then looks at the table, the written file or the prompts shown. Answers are
 * used in the order they were queued, so if a window asks its questions in another order, the same
 * answers mean something else.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "gps/gpxreader.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/gps/gpxexportwindow.h"
#include "ui/gps/gpximportwindow.h"
#include "uihome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kelvara;

namespace {

// append makes the new record the current one, and each replace writes a field of it. The key is
// _L and the name's first eight characters, so names in one test must differ within those. The
// longitude is fixed at 87.5 west, stored as a negative number.
void addLocation(data::Database& db, const QString& group, const QString& name, double ngps) {
    store::Table& locations = db.table("locations");
    locations.append();
    locations.replace("rkey", QString("_L") + name.left(8));
    locations.replace("id", group);
    locations.replace("name", name);
    locations.replace("ngps", ngps);
    locations.replace("wgps", -87.5);
}

QByteArray gpxOf(const QByteArray& waypoints) {
    return "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">" +
           waypoints + "</gpx>";
}

} // namespace

class GpsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void exportWritesTheChosenWaypoints() {
        test::UiHome home;
        addLocation(home.db(), "River", "Bend", 45.5);
        auto& prompts = test::ScriptedPrompts::install();
        const test::ScratchDir dir;
        prompts.queueFileName(dir.path() + "/out.gpx");
        ui::GpxExportWindow window(home.context());
        auto* cmdexport = window.findChild<QPushButton*>("cmdexport");
        for (const char* name : {"chklocations", "chkkills", "chksightings"})
            window.findChild<QCheckBox*>(name)->setChecked(false);
        // With no kind of record chosen there is nothing to export, so the button stays off until
        // a box is checked again.
        QVERIFY(!cmdexport->isEnabled());
        window.findChild<QCheckBox*>("chklocations")->setChecked(true);
        cmdexport->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.last().text,
                 QString("1 waypoints were written to %1.").arg(dir.path() + "/out.gpx"));
        QFile file(dir.path() + "/out.gpx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(gps::readGpx(file.readAll(), false).first().name, QString("Bend"));
    }

    void importAddsNewLocationsAndAsksBeforeMovingOld() {
        test::UiHome home;
        addLocation(home.db(), "River", "Bend", 45.5);
        auto& prompts = test::ScriptedPrompts::install();
        // The first answer is for the question about points east of Greenwich, which longitudes 20
        // and 21 raise; the second allows the move. The closing message makes the third prompt.
        prompts.queueAnswer(false);
        prompts.queueAnswer(true);
        const QByteArray data = gpxOf("<wpt lat=\"10\" lon=\"20\"><name>bend</name></wpt>"
                                      "<wpt lat=\"11\" lon=\"21\"><name>Ford</name></wpt>");
        // The points come from the bytes passed in; the test makes no file at that path.
        ui::GpxImportWindow window(home.context(), "/tmp/points.gpx", data);
        QCOMPARE(window.findChild<QLabel*>("lblcount")->text(), QString("2 points to import"));
        window.findChild<QComboBox*>("cbogroup")->setEditText("River");
        window.findChild<QPushButton*>("cmdimport")->click();
        QCOMPARE(prompts.shown().size(), std::size_t(3));
        QCOMPARE(prompts.shown()[1].kind, test::ScriptedPrompts::Kind::Ask);
        QVERIFY(!prompts.shown()[1].defaultYes);
        QCOMPARE(prompts.shown()[1].text,
                 QString("1 of the points names a location that is already in the group "
                         "River.\nMove that location to the position in the file?"));
        QCOMPARE(prompts.last().text,
                 QString("1 location was added to the group River; 1 was moved."));
        QMap<QString, double> fixes;
        store::Table& locations = home.db().table("locations");
        for (locations.goTop(); !locations.eof(); locations.skip())
            if (locations.text("id") == "River")
                fixes.insert(locations.text("name"), locations.number("ngps"));
        // The name bend in the file matches Bend without regard to case, so that record moves from
        // 45.5 to 10 and keeps its spelling. A new record named bend would show as a third entry.
        QCOMPARE(fixes, (QMap<QString, double>{{"Bend", 10.0}, {"Ford", 11.0}}));
    }

    // The journal's fixes lie west, so points east of Greenwich are questioned once; Yes
    // stores them west, a point already west stays.
    void eastPointsAreQuestionedOnce_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<double>("ford");
        // Ford stands at longitude 21 in the file: Yes turns it to -21, No keeps it as it is.
        QTest::newRow("Yes") << true << -21.0;
        QTest::newRow("No") << false << 21.0;
    }
    void eastPointsAreQuestionedOnce() {
        QFETCH(bool, yes);
        QFETCH(double, ford);
        test::UiHome home;
        addLocation(home.db(), "River", "Bend", 45.5);
        auto& prompts = test::ScriptedPrompts::install();
        prompts.queueAnswer(yes);
        const QByteArray data = gpxOf("<wpt lat=\"10\" lon=\"20\"><name>Bar</name></wpt>"
                                      "<wpt lat=\"11\" lon=\"21\"><name>Ford</name></wpt>"
                                      "<wpt lat=\"12\" lon=\"-22\"><name>Pool</name></wpt>");
        ui::GpxImportWindow window(home.context(), "/tmp/points.gpx", data);
        window.findChild<QComboBox*>("cbogroup")->setEditText("River");
        window.findChild<QPushButton*>("cmdimport")->click();
        QCOMPARE(prompts.shown().size(), std::size_t(2));
        QVERIFY(prompts.shown()[0].text.startsWith("2 points of the file lie east of Greenwich"));
        QVERIFY(!prompts.shown()[0].defaultYes);
        QMap<QString, double> fixes;
        store::Table& locations = home.db().table("locations");
        for (locations.goTop(); !locations.eof(); locations.skip())
            if (locations.text("id") == "River")
                fixes.insert(locations.text("name"), locations.number("wgps"));
        QCOMPARE(fixes.value("Ford"), ford);
        // Pool already has a west longitude and is not among the 2 points counted; its sign must
        // not be turned with the others.
        QCOMPARE(fixes.value("Pool"), -22.0);
    }

    void aFileThatCannotBeImportedIsNamed() {
        test::UiHome home;
        auto& prompts = test::ScriptedPrompts::install();
        const test::ScratchDir dir;
        QFile file(dir.path() + "/bad.gpx");
        file.open(QIODevice::WriteOnly);
        // Latitudes run from -90 to 90, so 95 makes the import fail, and the message has to give
        // both the file's name and the reason.
        file.write(gpxOf("<wpt lat=\"95\" lon=\"0\"/>"));
        // Closing writes out the buffered bytes before the window reads the file.
        file.close();
        prompts.queueFileName(file.fileName());
        ui::GpxImportWindow::run(home.context(), nullptr);
        QVERIFY(prompts.last().text.startsWith(file.fileName() + " cannot be imported."));
        QVERIFY(prompts.last().text.contains("latitude"));
    }
};

KELVARA_TEST(GpsWindowsTest);
#include "gpswindowstest.moc"
