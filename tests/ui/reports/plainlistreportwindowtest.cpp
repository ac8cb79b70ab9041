// The notes and gear list report windows: the options they open with, the layout and order each
// choice runs, the empty-table notice, and the list window's record, which a report from its
// "Print Report" leaves where it was.
#include "ui/reports/plainlistreportwindow.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/lists/listkind.h"
#include "ui/lists/listwindow.h"
#include "uihome.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvara;
using reports::PlainList;

namespace {

// The date goes in with replace, which writes to the table's current record, so it has to follow
// addRow directly, while the new row is still current.
void addNote(data::Database& db, const QString& group, const QString& name, const QDate& date) {
    test::addRow(db, "notes", group, name);
    db.table("notes").replace("date", date);
}

// Notes and gear whose group, name and date orders all differ.
void fill(data::Database& db) {
    // Stored order is Zeta, Alpha, Beta; by name Alpha, Beta, Zeta; by group Alpha, Zeta, Beta; by
    // date Beta, Zeta, Alpha. No two agree, so a report run in the wrong order shows.
    addNote(db, "Trips", "Zeta", QDate(2025, 3, 1));
    addNote(db, "Camp", "Alpha", QDate(2026, 1, 1));
    addNote(db, "Trips", "Beta", QDate(2024, 7, 1));
    store::Table& gear = db.openByName("gearlist");
    test::addRow(db, "gearlist", "Pack", "Rope");
    test::addRow(db, "gearlist", "Cloth", "Vest");
    test::addRow(db, "gearlist", "Pack", "Knife");
    gear.setOrder(1);
    gear.goTop();
}

QRadioButton* option(QWidget& window, const char* group, int id) {
    return window.findChild<QWidget*>(group)->findChild<QRadioButton*>(QString("option%1").arg(id));
}

// The names as printed, in page order.
QStringList printedNames(const test::ScriptedPrompts::Previewed& shown, const QStringList& names) {
    // Only texts that equal a name count, so headings, groups and dates drop out. A name printed
    // twice is kept twice and fails the comparison with the expected list.
    QStringList out;
    for (const QString& text : shown.texts())
        if (names.contains(text))
            out << text;
    return out;
}

} // namespace

// Drives the real report windows against a small journal, with ScriptedPrompts collecting the
// previews and notices they would show. Each test installs the prompts and builds a UiHome of its
// own before it opens a window, so records and saved orders start afresh for every data row.
class PlainListReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void notesOpenOnTheListsArrangement() {
        test::ScriptedPrompts::install();
        test::UiHome home;
        // The saved list order 4 has to come up as option 3: the order numbers of the list and the
        // option numbers of the report are not the same.
        home.vars().msort[11] = 4;
        ui::PlainListReportWindow notes(home.context(), PlainList::Notes);
        QCOMPARE(notes.objectName(), QString("notereport"));
        QCOMPARE(notes.windowTitle(), QString("General Notes Report"));
        QVERIFY(option(notes, "opgsort", 3)->isChecked());
        QVERIFY(option(notes, "opgRchoice", 1)->isChecked());

        home.db().openByName("gearlist");
        ui::PlainListReportWindow gear(home.context(), PlainList::Gear);
        QCOMPARE(gear.objectName(), QString("gearreport"));
        QCOMPARE(gear.windowTitle(), QString("Gear List Report"));
        QVERIFY(option(gear, "opgsort", 1)->isChecked());
        QVERIFY(option(gear, "opgRchoice", 3));
    }

    void eachChoiceRunsItsLayoutInItsOrder_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("names");
        const QStringList notes{"Alpha", "Beta", "Zeta"};
        const QStringList gear{"Rope", "Vest", "Knife"};
        // The columns are plain int, so the enum is cast here and turned back with PlainList(list)
        // in the test.
        const int n = int(PlainList::Notes);
        const int g = int(PlainList::Gear);
        // Within a group, the group order keeps the order the notes were stored in.
        QTest::newRow("notes by group")
            << n << 1 << 1 << "notesgroup" << QStringList{"Alpha", "Zeta", "Beta"};
        QTest::newRow("notes by name") << n << 2 << 1 << "notesname" << notes;
        QTest::newRow("notes by date")
            << n << 3 << 1 << "notesname" << QStringList{"Beta", "Zeta", "Alpha"};
        QTest::newRow("notes summary by date")
            << n << 3 << 2 << "notesgroups" << QStringList{"Beta", "Zeta", "Alpha"};
        QTest::newRow("notes summary by group")
            << n << 1 << 2 << "notesgroups" << QStringList{"Alpha", "Zeta", "Beta"};
        QTest::newRow("gear by group")
            << g << 1 << 1 << "geargroup" << QStringList{"Vest", "Rope", "Knife"};
        QTest::newRow("gear by name")
            << g << 2 << 1 << "gearname" << QStringList{"Knife", "Rope", "Vest"};
        QTest::newRow("gear summary by name")
            << g << 2 << 2 << "geargroups" << QStringList{"Knife", "Rope", "Vest"};
        // The checklist goes by group, and by name within it, whichever sort is chosen: Cloth
        // gives Vest, then Pack gives Knife and Rope, so both rows expect the same names.
        QTest::newRow("gear checklist by name")
            << g << 2 << 3 << "gearcheck" << QStringList{"Vest", "Knife", "Rope"};
        QTest::newRow("gear checklist by group")
            << g << 1 << 3 << "gearcheck" << QStringList{"Vest", "Knife", "Rope"};
    }
    void eachChoiceRunsItsLayoutInItsOrder() {
        QFETCH(int, list);
        QFETCH(int, sort);
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(QStringList, names);
        auto& prompts = test::ScriptedPrompts::install();
        test::UiHome home;
        fill(home.db());
        store::Table& table = home.db().table(list == int(PlainList::Notes) ? "notes" : "gearlist");
        // One step past the top puts the table on the second of three records, so a report that
        // left it at either end is caught by the recNo check below.
        table.goTop();
        table.skip();
        const int recno = table.recNo();
        ui::PlainListReportWindow window(home.context(), PlainList(list));
        option(window, "opgsort", sort)->click();
        option(window, "opgRchoice", detail)->click();
        // Print is the window's default button: Enter on a choice prints.
        window.show();
        QTest::keyClick(option(window, "opgRchoice", detail), Qt::Key_Enter);
        QCOMPARE(prompts.previews().size(), 1u);
        const auto& shown = prompts.previews().back();
        QCOMPARE(shown.layout, layout);
        // The expected list is also the filter, so a missing, repeated or misplaced name makes the
        // two sides differ.
        QCOMPARE(printedNames(shown, names), names);
        QCOMPARE(table.recNo(), recno);
        // The window has to be usable again once the report has run.
        QVERIFY(window.isEnabled());
    }

    void anEmptyTableIsANotice_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("text");
        QTest::newRow("notes") << int(PlainList::Notes) << "Cannot find any notes in the note file";
        QTest::newRow("gear") << int(PlainList::Gear) << "Cannot find any Gear in the Gear File";
    }
    void anEmptyTableIsANotice() {
        QFETCH(int, list);
        QFETCH(QString, text);
        auto& prompts = test::ScriptedPrompts::install();
        test::UiHome home;
        home.db().openByName("gearlist");
        ui::PlainListReportWindow window(home.context(), PlainList(list));
        // The button can be clicked with no rows in the table; the run must then end in the notice
        // and preview nothing.
        window.findChild<QPushButton*>("cmdprint")->click();
        QVERIFY(prompts.previews().empty());
        QCOMPARE(prompts.last().title, QString("Notice"));
        QCOMPARE(prompts.last().text, text);
    }

    // Through the list windows' "Print Report": the report runs, and the list shows the record
    // it showed before, in its own arrangement.
    void theListKeepsItsRecord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("report");
        QTest::newRow("locations") << int(ui::ListKind::Locations) << "locations"
                                   << "locationreport2";
        QTest::newRow("notes") << int(ui::ListKind::Notes) << "notes"
                               << "notereport";
    }
    void theListKeepsItsRecord() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, report);
        auto& prompts = test::ScriptedPrompts::install();
        test::UiHome home;
        fill(home.db());
        test::addRow(home.db(), "locations", "River", "North Field");
        test::addRow(home.db(), "locations", "Bluff", "Oak Ridge");
        // Both saved orders are set before the list window is built, so whichever list the row
        // opens stands in order 3, and the checks at the end expect the table back in it.
        home.vars().msort[2] = 3;
        home.vars().msort[11] = 3;
        ui::ListWindow list(home.context(), ui::ListKind(kind));
        store::Table& rows = home.db().table(table);
        // Moved only after the list window exists, so that building it cannot change the record
        // noted here.
        rows.goTop();
        rows.skip();
        const int recno = rows.recNo();
        // The list's button opens the report window modally, and its click() does not return until
        // that window closes. The steps inside it are therefore registered beforehand: print once,
        // then close to let the list carry on.
        test::whenModal(report, [](QWidget* window) {
            window->findChild<QPushButton*>("cmdprint")->click();
            window->close();
        });
        list.findChild<QPushButton*>("cmdprint")->click();
        QCOMPARE(prompts.previews().size(), 1u);
        QCOMPARE(rows.recNo(), recno);
        QCOMPARE(rows.order(), 3);
        QVERIFY(list.isEnabled());
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output is included below it, once the
// class is complete.
KELVARA_TEST(PlainListReportWindowTest);
#include "plainlistreportwindowtest.moc"
