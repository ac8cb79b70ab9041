// Every totals, notes and gear list layout, laid out over a journal with many records, long and
// blank names and long texts, on Letter and A4: nothing outside the margins, no two texts on top
// of each other, no value the layout names that the report does not have. With
// KELVARA_REPORT_PDFS set to a folder the reports are also written there as PDFs to look at;
// with KELVARA_REPORT_HOME set to a generated journal they run over that journal as well.
#include "common/testregistry.h"
#include "data/recordkey.h"
#include "lists/listwindowsupport.h"
#include "pagefaults.h"
#include "reporthome.h"
#include "reports/totalsmode.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/reports/plainlistreportwindow.h"
#include "ui/reports/totalsreportwindow.h"
#include "uihome.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace kelvara;

namespace {

QString words(int count, int seed) {
    static const QStringList pool{"ridge", "wind",  "from",  "the",    "northwest", "doe",
                                  "creek", "first", "light", "scrape", "acorns",    "cold"};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pool[(i * 7 + seed) % pool.size()];
    return out.join(' ');
}

// Rows in several groups, one without a group, one with a name as long as the field.
QStringList addReferences(data::Database& db, const QString& table, const QString& what) {
    const QStringList groups{"Big Woods", "", "River Bottom", "North Ridge Farm"};
    QStringList keys;
    for (int i = 0; i < 12; ++i) {
        // Row 5 falls into the blank group (5 % 4 = 1), so the longest name is also printed
        // without a group; left(50) cuts it to the field's width.
        const QString name = i == 5 ? QString(what + " " + words(12, i)).left(50)
                                    : QString("%1 %2").arg(what).arg(i + 1);
        keys << test::addRow(db, table, groups[i % groups.size()], name);
    }
    return keys;
}

// Writes the same rows as fillTotalsJournal in totalsjournal.cpp but from its own code, so a
// change to one does not reach the other.
void fillJournal(data::Database& db) {
    QMap<QString, QStringList> keys;
    for (int mode = 1; mode <= 6; ++mode) {
        const auto& m = reports::totalsMode(mode);
        keys[m.huntKey] = addReferences(db, m.table, m.word);
    }
    store::Table& hunts = db.table("hunts");
    for (int i = 0; i < 400; ++i) {
        QMap<QString, QString> hunt;
        // Twelve keys and a step of 5 share no factor, so any twelve hunts in a row use every
        // reference of a list once.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            hunt[it.key()] = it.value()[(i * 5 + it.key().size()) % it.value().size()];
        test::addHunt(db, 1 + i % 5, hunt);
        // Hunts 300 to 399 start over at January 1, so the first hundred days have two hunts each;
        // lastdate is zero to two days later.
        hunts.replace("entrydate", QDate(2026, 1, 1).addDays(i % 300));
        hunts.replace("lastdate", QDate(2026, 1, 1).addDays(i % 300 + i % 3));
        hunts.replace("entrytime", QString("%1:15").arg(5 + i % 12, 2, 10, QChar('0')));
        hunts.replace("qty", 1 + (i % 5 == 2 ? i % 4 : 0));
    }
    for (int i = 0; i < 40; ++i) {
        test::addRow(db, "notes", i % 3 ? "Scouting" : "", QString("Note %1").arg(i + 1));
        db.table("notes").replace("date", QDate(2025, 6, 1).addDays(i * 7 % 200));
        // Every fourth note has two paragraphs, of 30 and 300 words; the others grow by 9 words
        // per row, up to 371 for the last one.
        db.table("notes").replace("details", i % 4 ? words(20 + i * 9, i)
                                                   : words(30, i) + "\n\n" + words(300, i));
    }
    db.openByName("gearlist");
    for (int i = 0; i < 70; ++i) {
        test::addRow(db, "gearlist", QStringList{"Clothing", "Pack", "", "Optics"}[i % 4],
                     QString("Item %1 %2").arg(i + 1).arg(i % 9 == 0 ? words(6, i) : QString()));
        // Every third item gets no details at all, so blank and filled texts alternate within the
        // list.
        db.table("gearlist").replace("details", i % 3 ? words(8 + i, i) : QString());
    }
}

std::unique_ptr<test::UiHome> makeHome() {
    const QString generated = qEnvironmentVariable("KELVARA_REPORT_HOME");
    auto home = generated.isEmpty() ? std::make_unique<test::UiHome>()
                                    : std::make_unique<test::UiHome>(generated);
    fillJournal(home->db());
    return home;
}

// The checks shared by both page tests. It needs exactly one preview, so the caller must install
// new prompts and print once before calling it.
void checkPages(const test::ScriptedPrompts& prompts, const QString& layout) {
    QCOMPARE(prompts.previews().size(), 1u);
    const auto& shown = prompts.previews().front();
    QCOMPARE(shown.layout, layout);
    QVERIFY(shown.pages.pageCount() >= 1);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure show the
    // first fault that was found.
    QCOMPARE(test::pageFaults(shown.pages), QStringList());
    QCOMPARE(test::pageFaults(shown.a4), QStringList());
    // The data tag becomes part of the name, with its spaces replaced, so the normal and the wide
    // run of a layout stay apart: "notesgroup wide" gives "notesgroup-wide".
    test::writeForLooking(shown, QString(QTest::currentDataTag()).replace(' ', '-'));
}

// The CSV of a group summary: the printed headings, then per group its name and its six counters
// as the page shows them, and the grand total.
void checkGroupTotalsCsv(const test::ScriptedPrompts::Previewed& shown) {
    const QStringList lines = QString::fromUtf8(shown.csv).split("\r\n", Qt::SkipEmptyParts);
    // The smallest valid file has three lines: the headings, one group and the grand total.
    QVERIFY2(lines.size() >= 3, shown.csv.constData());
    // Only the end is compared, because the word before "Group" depends on the list being
    // reported.
    QVERIFY2(lines[0].endsWith(" Group,Records,Planned,Active,Kill,Sighting,Completed"),
             qPrintable(lines[0]));
    int records = 0;
    for (const QString& line : lines.mid(1)) {
        // A plain split is enough while no cell holds a comma; a cell with one would give more
        // than seven parts and fail the count below.
        const QStringList cells = line.split(',');
        QCOMPARE(cells.size(), 7);
        for (int c = 2; c < 7; ++c) {
            bool number = false;
            cells[c].toInt(&number);
            QVERIFY2(number, qPrintable(line));
        }
        // The grand total line is left out of the sum, or every record would be counted twice.
        if (!cells[0].startsWith("Grand total"))
            records += cells[1].toInt();
    }
    // "Grand total (13 locations)": as many as the groups hold
    QVERIFY(lines.last().startsWith("Grand total ("));
    // Takes the number out of the label: "Grand total (13 locations)" is cut after the bracket to
    // "13 locations)", and its first word is 13.
    QCOMPARE(lines.last().section('(', 1).section(' ', 0, 0).toInt(), records);
}

} // namespace

// Each page test has a slot with the same name plus _data, which Qt Test calls first to get the
// rows. A row names the choices to make in the window, the layout they must lead to and which of
// the two homes to use.
class TotalsPagesTest : public QObject {
    Q_OBJECT
    // One journal for every layout: the reports only read it (and rewrite the counters); and
    // one with every text field filled to its full width.
    std::unique_ptr<test::UiHome> home_;
    std::unique_ptr<test::UiHome> wideHome_;

    // Valid only between initTestCase and cleanupTestCase, as both pointers are empty outside
    // them.
    test::UiHome& home(bool wide) { return wide ? *wideHome_ : *home_; }

private slots:
    // The homes are built once for the whole class, since filling them for each data row would
    // repeat hundreds of inserts.
    void initTestCase() {
        home_ = makeHome();
        wideHome_ = std::make_unique<test::UiHome>();
        fillJournal(wideHome_->db());
        // Has to come after fillJournal, because it can only widen the texts of rows that are
        // already there.
        test::fillTextsToWidth(wideHome_->db());
        // W is among the widest letters of a proportional font, so twenty of them test the space
        // the name gets in print.
        wideHome_->vars().mhuntername = QString(20, 'W');
    }
    void cleanupTestCase() {
        home_.reset();
        wideHome_.reset();
    }

    void totalsFitTheirPages_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        // Adds each case twice, for the normal and the wide home. The layout name also serves as
        // the data tag, which must differ between rows to tell them apart in the results.
        const auto rows = [](const QString& name, int mode, int report, int detail) {
            QTest::newRow(qPrintable(name)) << mode << report << detail << name << false;
            QTest::newRow(qPrintable(name + " wide")) << mode << report << detail << name << true;
        };
        for (int mode = 1; mode <= 6; ++mode) {
            const QString name = reports::totalsMode(mode).table + "group";
            rows(name, mode, 0, 0);
            rows(name + "t", mode, 0, 1);
        }
        // The three kill layouts each run with a different mode, so three of the lists are covered
        // without printing every combination.
        rows("loccatch", 1, 1, 0);
        rows("loccatchtg", 3, 1, 1);
        rows("loccatcht", 6, 1, 2);
    }
    void totalsFitTheirPages() {
        QFETCH(int, mode);
        QFETCH(int, report);
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        // The empty scope arguments open the window as the menu does, so the report covers the
        // whole list.
        ui::TotalsReportWindow window(home(wide).context(), mode, {}, {}, {});
        // The report is chosen before the level of detail, because changing the report can replace
        // the level that is set.
        window.findChild<QComboBox*>("cboreport")->setCurrentIndex(report);
        window.findChild<QComboBox*>("cbodetail")->setCurrentIndex(detail);
        window.findChild<QPushButton*>("cmdprint")->click();
        checkPages(prompts, layout);
        // Only the group summary has the seven columns that checkGroupTotalsCsv expects; the other
        // layouts are checked by their pages alone.
        if (report == 0 && detail == 1)
            checkGroupTotalsCsv(prompts.previews().front());
    }

    void listsFitTheirPages_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wide");
        // The enum travels as an int because the column is declared as one; the test casts it back
        // when it opens the window.
        const auto rows = [](const QString& name, reports::PlainList list, int sort, int detail) {
            QTest::newRow(qPrintable(name)) << int(list) << sort << detail << name << false;
            QTest::newRow(qPrintable(name + " wide"))
                << int(list) << sort << detail << name << true;
        };
        rows("notesgroup", reports::PlainList::Notes, 1, 1);
        rows("notesname", reports::PlainList::Notes, 3, 1);
        rows("notesgroups", reports::PlainList::Notes, 2, 2);
        rows("geargroup", reports::PlainList::Gear, 1, 1);
        rows("gearname", reports::PlainList::Gear, 2, 1);
        rows("geargroups", reports::PlainList::Gear, 1, 2);
        rows("gearcheck", reports::PlainList::Gear, 2, 3);
    }
    void listsFitTheirPages() {
        QFETCH(int, list);
        QFETCH(int, sort);
        QFETCH(int, detail);
        QFETCH(QString, layout);
        QFETCH(bool, wide);
        auto& prompts = test::ScriptedPrompts::install();
        ui::PlainListReportWindow window(home(wide).context(), reports::PlainList(list));
        // Looks for the button inside its own group, because both groups number their options from
        // 1 and a search of the whole window could find the wrong option1. It clicks rather than
        // sets the button, so the window reacts as it would to a user.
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
};

KELVARA_TEST(TotalsPagesTest);
#include "totalspagestest.moc"
