/*
 * Drives the journal's main window against a scratch home folder and checks its five pages: grids,
 * detail panel, deleting, season limits and the opening of hunt forms. A test builds a Home, adds
 * hunts whose status is the number of the page they belong to, sets the remembered values in the
 * home's vars, and then constructs the window over that context. Keys and clicks go in through the
 * real widgets, and results are read back from the widgets, the page lists, the vars and the
 * tables. The clock and the prompts are shared by the whole program, so they are set again before
 * each test. Pages are built on demand, so what a test asks for first decides what has been built.
 */
#include "ui/journal/mainwindow.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "data/settings.h"
#include "journal/deletetexts.h"
#include "journal/huntlookup.h"
#include "journal/pagelist.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/hunts/huntforms.h"
#include "ui/journal/pagegrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace kelvara;
using test::ScriptedPrompts;
using ui::MainWindow;

namespace {

// The date every test runs on. Season limits count back from it, so the expected rows stay the
// same whatever day the tests are run.
const QDate today(2026, 11, 15);

// The fields of a hunt that the tests vary; addHunt fills in the rest. The defaults describe a
// one-off Active hunt, since status 2 is page 2, the page a new window shows.
struct Hunt {
    int status = 2;
    QDate entrydate = QDate(2026, 11, 1);
    QString entrytime = QStringLiteral("06:00");
    // Null unless a test sets it, which stands for a hunt with no last day; the Days column is
    // then blank.
    QDate lastdate;
    // NOCALL marks an unused call slot. Its label on the page stays empty, while a real key shows
    // the name of the call.
    QString callkey2 = QStringLiteral("NOCALL");
    QString details;
};

// A home with the initial tables open, one row in each reference table the pages join, and the
// window's context.
class Home {
public:
    // The tables have to be open before the reference rows are added. The keys of these rows are
    // kept in members so that addHunt can point every hunt at them.
    Home()
        : db(data::HomeFolder(dir.path())), settings(dir.path()), context{db, vars, settings, {}} {
        data::takeOverInstallation(db.home());
        db.open();
        location = addReference("locations", "North Farm", "East Stand");
        style = addReference("styles", "", "Stand");
        weapon = addReference("weapons", "", "Rifle");
        call = addReference("calls", "", "Grunt Tube");
        animal = addReference("animals", "", "Whitetail");
        vars.mhuntername = "Pat";
        vars.mconfirmdelete = true;
    }

    // Appends one row and returns its new key. The group goes into the id column, which the pages
    // put before the name for locations: "North Farm" and "East Stand" show as "North Farm-East
    // Stand".
    QString addReference(const QString& table, const QString& group, const QString& name) {
        store::Table& rows = db.table(table);
        const QString key = data::newRecordKey();
        rows.append();
        rows.replace("rkey", key);
        rows.replace("id", group);
        rows.replace("name", name);
        return key;
    }

    // Writes straight to the table, so a window that has already built the page does not show the
    // hunt until the page is rebuilt. The first call slot holds the real call, the third holds
    // NOCALL, and only the second is up to the caller.
    QString addHunt(const Hunt& hunt) {
        store::Table& hunts = db.table("hunts");
        const QString key = data::newRecordKey();
        hunts.append();
        hunts.replace("huntkey", key);
        hunts.replace("status", hunt.status);
        hunts.replace("entrydate", hunt.entrydate);
        hunts.replace("entrytime", hunt.entrytime);
        hunts.replace("lastdate", hunt.lastdate);
        hunts.replace("qty", 1);
        hunts.replace("lockey", location);
        hunts.replace("stylekey", style);
        hunts.replace("weaponkey", weapon);
        hunts.replace("animalkey", animal);
        hunts.replace("callkey", call);
        hunts.replace("callkey2", hunt.callkey2);
        hunts.replace("callkey3", "NOCALL");
        hunts.replace("details", hunt.details);
        return key;
    }

    // Adds hunts of one status on consecutive days and returns their keys in page order.
    QStringList addHunts(int status, int count) {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            Hunt hunt;
            hunt.status = status;
            hunt.entrydate = QDate(2026, 11, 1).addDays(i);
            keys.append(addHunt(hunt));
        }
        return keys;
    }

    // Looks the key up in the table itself rather than in a page list, so it tells whether a hunt
    // is really gone and not just no longer shown.
    bool huntExists(const QString& key) { return journal::seekKey(db.table("hunts"), key); }

    // Members are constructed in the order they are declared. The folder has to come before the
    // database and settings that use its path, and the context has to come after everything it is
    // built from. They are destroyed in reverse, so the folder outlives the open database.
    test::ScratchDir dir;
    data::AppVars vars;
    data::Database db;
    data::Settings settings;
    ui::AppContext context;
    QString location, style, weapon, call, animal;
};

QWidget* page(MainWindow& window, int number) {
    return window.findChild<QWidget*>(QStringLiteral("page%1").arg(number));
}
// Finds the grid without asking for the page's list, so a test can see whether the page has been
// built. Use grid() wherever the rows matter.
ui::PageGrid* unbuiltGrid(MainWindow& window, int number) {
    return page(window, number)->findChild<ui::PageGrid*>("grid1");
}
// A page not shown yet is built when its list is asked for.
ui::PageGrid* grid(MainWindow& window, int number) {
    window.pageList(number);
    return unbuiltGrid(window, number);
}
QString label(MainWindow& window, int number, const char* name) {
    return page(window, number)->findChild<QLabel*>(name)->text();
}
QString details(MainWindow& window, int number) {
    return page(window, number)->findChild<QPlainTextEdit*>("edtdetails")->toPlainText();
}
QPushButton* button(MainWindow& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}
QTabWidget* pageframe(MainWindow& window) {
    return window.findChild<QTabWidget*>("pageframe1");
}
// Rows and columns count from 0 while pages count from 1. Going through grid() makes sure the page
// is built before its model is read.
QString cell(MainWindow& window, int number, int row, int column) {
    const QAbstractItemModel* model = grid(window, number)->model();
    return model->data(model->index(row, column)).toString();
}
int currentRow(MainWindow& window, int number) {
    return grid(window, number)->currentIndex().row();
}
void key(MainWindow& window, int number, Qt::Key pressed) {
    QTest::keyClick(grid(window, number), pressed);
}

// Hunt forms that run a test's function in place of the window.
class FakeForms : public ui::HuntForms {
public:
    // Has to be set before anything opens a form, because calling an empty std::function throws.
    // The argument tells which of the two forms was asked for.
    std::function<void(const char*)> opened;
    void openHuntEntry(ui::AppContext&) override { opened("entry"); }
    void openHuntCheck(ui::AppContext&) override { opened("check"); }
};

} // namespace

// Qt Test runs the private slots in order, with init before and cleanup after each test, and once
// per row where a slot of the same name ending in _data supplies rows. Since the class has
// Q_OBJECT in a .cpp file, the moc output must be included at the end.
class FrmMainTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Noon keeps the fixed time well away from midnight, so no date can slip to a neighbouring
        // day.
        data::Clock::set([] { return QDateTime(today, QTime(12, 0)); });
        ScriptedPrompts::install();
    }
    // Runs after a failed test too, so the fixed time does not stay behind for tests of other
    // classes.
    void cleanup() { data::Clock::set({}); }

    void windowAndPages() {
        Home home;
        // These three are given values first so the checks below prove that constructing the
        // window clears them.
        home.vars.mbdate = today;
        home.vars.medate = today;
        home.vars.mquit = true;
        MainWindow window(home.context);
        QCOMPARE(window.objectName(), QString("frmmain"));
        QCOMPARE(window.windowTitle(), QString("Hunter: Pat"));
        QVERIFY(home.vars.mbdate.isNull() && home.vars.medate.isNull() && !home.vars.mquit);
        // Fits the sub-window area of the smaller application window with its frame.
        QVERIFY(window.width() <= 700 && window.height() <= 370);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QTabWidget* frame = pageframe(window);
        QCOMPARE(frame->count(), 5);
        // Tab indexes start at 0, so index 1 is page 2, Active.
        QCOMPARE(frame->currentIndex(), 1);
        const QStringList captions{"Planned", "Active", "Kills", "Sightings", "Completed"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(frame->tabText(i), captions[i]);
        QCOMPARE(button(window, "cmdtrapset")->text(), QString("Start A &New Hunt"));
        QVERIFY(button(window, "cmdtrapset")->isDefault());
        QCOMPARE(button(window, "cmdprint")->text(), QString("&Print Report"));
        QCOMPARE(button(window, "cmddates")->text(), QString("&Set Season Dates"));
        auto* box = page(window, 2)->findChild<QPlainTextEdit*>("edtdetails");
        QVERIFY(box->isReadOnly());
        // The details box is for reading only, so the Tab key must pass over it.
        QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (const char* name : {"lblcall1", "lblcall2", "lblcall3"})
            QVERIFY(page(window, 2)->findChild<QLabel*>(name));
    }

    // One row per page: the captions, the pixel widths, and the index of the one right-aligned
    // column. A rightColumn of -1 matches no index, so every column of that page must be aligned
    // otherwise. The widths add up to at most 583, for example 95+226+72+160+30 on Planned, which
    // fits the grid's 611.
    void gridColumns_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("rightColumn");
        QTest::newRow("Planned") << 1
                                 << QStringList{"Date", "Location", "Game", "Style/Weapon", "Days"}
                                 << QList<int>{95, 226, 72, 160, 30} << 4;
        QTest::newRow("Active") << 2 << QStringList{"Date", "Location", "Game", "Style/Weapon"}
                                << QList<int>{95, 226, 72, 160} << -1;
        QTest::newRow("Kills") << 3
                               << QStringList{"Date", "Location", "Style/Weapon", "Game", "Qty"}
                               << QList<int>{75, 246, 160, 72, 30} << 4;
        QTest::newRow("Sightings")
            << 4 << QStringList{"Date", "Location", "Style/Weapon", "Game", "Qty"}
            << QList<int>{75, 246, 160, 72, 30} << 4;
        QTest::newRow("Completed") << 5 << QStringList{"Date", "Location", "Style/Weapon"}
                                   << QList<int>{75, 250, 230} << -1;
    }
    void gridColumns() {
        QFETCH(int, number);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widths);
        QFETCH(int, rightColumn);
        Home home;
        Hunt hunt;
        // Puts the hunt on the page under test, so row 0 exists for the height, alignment and flag
        // checks.
        hunt.status = number;
        home.addHunt(hunt);
        MainWindow window(home.context);
        ui::PageGrid* list = grid(window, number);
        QCOMPARE(list->width(), 611);
        QCOMPARE(list->font().pointSize(), 8);
        QCOMPARE(list->verticalHeader()->defaultSectionSize(), 17);
        QCOMPARE(list->rowHeight(0), 17);
        QCOMPARE(list->horizontalHeader()->height(), 17);
        QVERIFY(!list->verticalHeader()->isVisible() || !window.isVisible());
        QVERIFY(!list->showGrid());
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The selected row must look the same when the focus is elsewhere, for example on a
        // button.
        QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Highlight),
                 list->palette().color(QPalette::Active, QPalette::Highlight));
        const QAbstractItemModel* model = list->model();
        QCOMPARE(model->columnCount(), captions.size());
        for (int c = 0; c < captions.size(); ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), captions[c]);
            QCOMPARE(list->columnWidth(c), widths[c]);
            const int align = model->data(model->index(0, c), Qt::TextAlignmentRole).toInt();
            QCOMPARE(bool(align & Qt::AlignRight), c == rightColumn);
        }
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    }

    // A game name the Game column would cut takes room the locations leave; a location that
    // needs its room keeps it.
    void theGameColumnWidensIntoUnusedLocationRoom() {
        Home home;
        store::Table& animals = home.db.table("animals");
        // The seek leaves the table on the found row, and the replace below writes to that row.
        QVERIFY(journal::seekKey(animals, home.animal));
        animals.replace("name", "Eastern Wild Turkey Gobbler");
        Hunt hunt;
        hunt.status = 1;
        home.addHunt(hunt);
        MainWindow window(home.context);
        ui::PageGrid* list = grid(window, 1);
        const QFontMetrics metrics(list->font());
        QVERIFY(list->columnWidth(2) > metrics.horizontalAdvance("Eastern Wild Turkey Gobbler"));
        QVERIFY(list->columnWidth(1) > metrics.horizontalAdvance("North Farm-East Stand"));
        // Room only moves between the two columns: their sum stays 226 + 72 = 298, so the other
        // columns keep their places.
        QCOMPARE(list->columnWidth(1) + list->columnWidth(2), 226 + 72);

        store::Table& locations = home.db.table("locations");
        QVERIFY(journal::seekKey(locations, home.location));
        // Fifty wide letters need more than the location column's 226 pixels, so nothing is left
        // to lend and both columns return to their standard widths.
        locations.replace("name", QString(50, QLatin1Char('W')));
        window.rebuild(1);
        QCOMPARE(list->columnWidth(1), 226);
        QCOMPARE(list->columnWidth(2), 72);
    }

    // Only while the journal holds no hunt does every page say what to do first.
    void anEmptyJournalSaysWhatToDoFirst() {
        Home home;
        {
            // The inner block destroys this window before the hunt is added, so the second window
            // starts fresh on a journal that is no longer empty.
            MainWindow window(home.context);
            window.show();
            for (int number : {1, 2, 5}) {
                // A label counts as visible only when its window is shown and its page is the
                // current tab, so each page is brought to the front before its hint is checked.
                window.findChild<QTabWidget*>()->setCurrentIndex(number - 1);
                auto* hint = page(window, number)->findChild<QLabel*>("lblempty");
                QVERIFY(hint->isVisible());
                QVERIFY(hint->text().contains("Start A New Hunt"));
            }
        }
        // A kill does not appear on page 1, which therefore stays empty. The hint depends on the
        // whole journal and not on the page's own rows.
        Hunt kill;
        kill.status = 3;
        home.addHunt(kill);
        MainWindow window(home.context);
        window.show();
        QVERIFY(!page(window, 1)->findChild<QLabel*>("lblempty")->isVisible());
    }

    void cellTexts() {
        Home home;
        Hunt planned;
        planned.status = 1;
        planned.entrydate = QDate(2026, 11, 20);
        planned.entrytime = "05:30";
        planned.lastdate = QDate(2026, 11, 22);
        home.addHunt(planned);
        Hunt open = planned;
        // The same hunt without a last day. Its date and time equal those of the first one, and
        // the checks expect it on the row after it.
        open.lastdate = QDate();
        home.addHunt(open);
        Hunt kill;
        kill.status = 3;
        kill.entrydate = QDate(2026, 11, 2);
        home.addHunt(kill);
        MainWindow window(home.context);
        QCOMPARE(cell(window, 1, 0, 0), QString("11/20/2026  05:30"));
        QCOMPARE(cell(window, 1, 0, 1), QString("North Farm-East Stand"));
        QCOMPARE(cell(window, 1, 0, 2), QString("Whitetail"));
        QCOMPARE(cell(window, 1, 0, 3), QString("Stand / Rifle"));
        // Days counts both ends: November 20 through 22 is 3. The open hunt in the next row has no
        // last day, so its cell is empty rather than 0 or 1.
        QCOMPARE(cell(window, 1, 0, 4), QString("3"));
        QCOMPARE(cell(window, 1, 1, 4), QString());
        // Kills show the date alone, where Planned adds the time after two spaces.
        QCOMPARE(cell(window, 3, 0, 0), QString("11/02/2026"));
        QCOMPARE(cell(window, 3, 0, 3), QString("Whitetail"));
        QCOMPARE(cell(window, 3, 0, 4), QString("1"));
    }

    void emptyPage() {
        Home home;
        MainWindow window(home.context);
        QCOMPARE(grid(window, 2)->model()->rowCount(), 0);
        QCOMPARE(details(window, 2), QString());
        QCOMPARE(label(window, 2, "lblcall1"), QString());
        // With no current row, these keys must do nothing: no delete question, no form, and no key
        // remembered for the page.
        key(window, 2, Qt::Key_Delete);
        key(window, 2, Qt::Key_Return);
        key(window, 2, Qt::Key_End);
        auto& prompts = static_cast<ScriptedPrompts&>(ui::prompts());
        QVERIFY(prompts.shown().empty());
        QCOMPARE(home.vars.mlastactivekey, QString());
    }

    void detailPanelAndNoCall() {
        Home home;
        Hunt first;
        first.details = "COLD\nNORTH WIND";
        home.addHunt(first);
        Hunt second;
        second.entrydate = first.entrydate.addDays(1);
        second.callkey2 = home.call;
        const QString secondKey = home.addHunt(second);
        MainWindow window(home.context);
        QCOMPARE(details(window, 2), QString("COLD\nNORTH WIND"));
        QCOMPARE(label(window, 2, "lblcall1"), QString("Grunt Tube"));
        QCOMPARE(label(window, 2, "lblcall2"), QString());
        QCOMPARE(label(window, 2, "lblcall3"), QString());
        // Moving to another row does several things at once: it remembers the hunt's key,
        // refreshes the details and call labels, and places the hunts table on that hunt. The
        // checks below cover each of these.
        key(window, 2, Qt::Key_Down);
        QCOMPARE(home.vars.mlastactivekey, secondKey);
        QCOMPARE(details(window, 2), QString());
        QCOMPARE(label(window, 2, "lblcall2"), QString("Grunt Tube"));
        QCOMPARE(home.db.table("hunts").text("huntkey"), secondKey);
    }

    void homeAndEnd() {
        Home home;
        // Rows count from 0, so the last of the 30 hunts is row 29.
        const QStringList keys = home.addHunts(2, 30);
        MainWindow window(home.context);
        window.show();
        QCOMPARE(currentRow(window, 2), 0);
        key(window, 2, Qt::Key_End);
        QCOMPARE(currentRow(window, 2), 29);
        QCOMPARE(home.vars.mlastactivekey, keys.last());
        key(window, 2, Qt::Key_Home);
        QCOMPARE(currentRow(window, 2), 0);
        QCOMPARE(home.vars.mlastactivekey, keys.first());
    }

    void rememberedKeyKeptAcrossRebuilds() {
        Home home;
        const QStringList keys = home.addHunts(3, 40);
        // Set before the window exists, as if left from earlier use. The page must open on row 25
        // instead of the first row.
        home.vars.mlastcatchkey = keys[25];
        MainWindow window(home.context);
        window.show();
        QCOMPARE(currentRow(window, 3), 25);
        key(window, 3, Qt::Key_Down);
        QCOMPARE(home.vars.mlastcatchkey, keys[26]);
        window.rebuild(3);
        QCOMPARE(currentRow(window, 3), 26);
        QCOMPARE(window.pageList(3).currentKey(), keys[26]);
        // A key that no row has puts the page on its first row but is left in the vars as it was,
        // so a rebuild alone does not change what is remembered.
        home.vars.mlastcatchkey = "_NOSUCHKEY";
        window.rebuild(3);
        QCOMPARE(currentRow(window, 3), 0);
        QCOMPARE(home.vars.mlastcatchkey, QString("_NOSUCHKEY"));
    }

    // Page numbers paired with the wording of their question. Completed hunts are called "Other
    // Hunt" there, unlike on their tab.
    void deleteAsksThePagesQuestion_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("question");
        QTest::newRow("Planned") << 1 << "Delete this Planned Hunt?";
        QTest::newRow("Active") << 2 << "Delete this Active Hunt?";
        QTest::newRow("Kills") << 3 << "Delete this Kill?";
        QTest::newRow("Sightings") << 4 << "Delete this Sighting?";
        QTest::newRow("Completed") << 5 << "Delete this Other Hunt?";
    }
    void deleteAsksThePagesQuestion() {
        QFETCH(int, number);
        QFETCH(QString, question);
        Home home;
        const QStringList keys = home.addHunts(number, 3);
        MainWindow window(home.context);
        window.showPage(number);
        auto& prompts = static_cast<ScriptedPrompts&>(ui::prompts());
        // Moves to the middle of three hunts, dated November 1, 2 and 3, so that a delete of the
        // wrong neighbour would show.
        key(window, number, Qt::Key_Down);

        // The answer is queued before the key is pressed, because the question is asked and
        // answered while the key press is being handled. A refusal must leave the row, the table
        // and the enabled window as they were.
        prompts.queueAnswer(false);
        key(window, number, Qt::Key_Delete);
        QCOMPARE(prompts.last().title, QString("Kelvara Alert"));
        QCOMPARE(prompts.last().text, journal::withRecallHint(question));
        QVERIFY(prompts.last().defaultYes);
        QVERIFY(home.huntExists(keys[1]));
        QCOMPARE(grid(window, number)->model()->rowCount(), 3);
        QVERIFY(window.isEnabled());

        prompts.queueAnswer(true);
        key(window, number, Qt::Key_Delete);
        QVERIFY(!home.huntExists(keys[1]));
        QCOMPARE(grid(window, number)->model()->rowCount(), 2);
        // With November 2 gone, row 1 holds the hunt of November 3.
        QCOMPARE(cell(window, number, 1, 0).left(10), QString("11/03/2026"));
        QCOMPARE(details(window, number), QString());
        QVERIFY(window.isEnabled());
        QCOMPARE(prompts.shown().size(), std::size_t(2));
        // The next build of the page comes back on its first row.
        window.rebuild(number);
        QCOMPARE(currentRow(window, number), 0);
    }

    void deleteWithoutConfirmation() {
        Home home;
        const QStringList keys = home.addHunts(2, 2);
        home.vars.mconfirmdelete = false;
        MainWindow window(home.context);
        key(window, 2, Qt::Key_Delete);
        auto& prompts = static_cast<ScriptedPrompts&>(ui::prompts());
        QVERIFY(prompts.shown().empty());
        QVERIFY(!home.huntExists(keys[0]));
        QVERIFY(home.huntExists(keys[1]));
        QCOMPARE(window.pageList(2).size(), 1);
        // The remembered key still names the deleted hunt. A later build cannot find it and falls
        // back to the first row, as it does for any unknown key.
        QCOMPARE(home.vars.mlastactivekey, keys[0]);
    }

    void seasonDatesButtonOnlyOnSeasonPages() {
        Home home;
        MainWindow window(home.context);
        for (int number = 1; number <= 5; ++number) {
            window.showPage(number);
            QCOMPARE(window.shownPage(), number);
            // Season limits concern pages 3 to 5 only, so the button is off on Planned and Active.
            QCOMPARE(button(window, "cmddates")->isEnabled(), number >= 3);
        }
        window.enableit(false);
        QVERIFY(!window.isEnabled());
        QVERIFY(!button(window, "cmdtrapset")->isEnabled());
        // The loop ended on page 5, so enabling the window must bring the season dates button back
        // as well.
        window.enableit(true);
        QVERIFY(button(window, "cmdtrapset")->isEnabled() &&
                button(window, "cmddates")->isEnabled());
    }

    // Days ago are counted from the fixed date, and -7 is a week ahead. In mode 1 with 30 days,
    // October 16 is exactly 30 days back and is shown, while October 15 is left out. Later dates
    // are not cut off. Mode 4 sets no limit, and Active ignores the mode.
    void seasonCondition_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<int>>("shownDaysAgo");
        QTest::newRow("30 days on Kills") << 1 << 3 << QList<int>{30, 0, -7};
        QTest::newRow("30 days on Sightings") << 1 << 4 << QList<int>{30, 0, -7};
        QTest::newRow("no limit") << 4 << 3 << QList<int>{31, 30, 0, -7};
        QTest::newRow("Active is never limited") << 1 << 2 << QList<int>{31, 30, 0, -7};
    }
    void seasonCondition() {
        QFETCH(int, mode);
        QFETCH(int, number);
        QFETCH(QList<int>, shownDaysAgo);
        Home home;
        // Maps each new key back to its distance in days, so the page's rows can be compared as
        // plain numbers, oldest first.
        QMap<QString, int> daysAgo;
        for (int ago : {31, 30, 0, -7}) {
            Hunt hunt;
            hunt.status = number;
            hunt.entrydate = today.addDays(-ago);
            daysAgo[home.addHunt(hunt)] = ago;
        }
        home.vars.mseadate = mode;
        home.vars.mseadays = 30;
        MainWindow window(home.context);
        QList<int> shown;
        const journal::PageList& list = window.pageList(number);
        for (int i = 0; i < list.size(); ++i)
            shown.append(daysAgo[list.row(i).huntkey]);
        QCOMPARE(shown, shownDaysAgo);
    }

    void septemberToDecember() {
        Home home;
        Hunt intoJanuary;
        intoJanuary.status = 5;
        intoJanuary.entrydate = QDate(2026, 12, 28);
        // The hunt starts inside the season but ends two days after December 31, and Completed
        // leaves it out. The kill of December 29 has no last day and falls within the season, so
        // it stays.
        intoJanuary.lastdate = QDate(2027, 1, 2);
        home.addHunt(intoJanuary);
        Hunt kill;
        kill.status = 3;
        kill.entrydate = QDate(2026, 12, 29);
        const QString killKey = home.addHunt(kill);
        home.vars.mseadate = 3;
        home.vars.mseastart = QDate(2026, 9, 1);
        home.vars.mseaend = QDate(2026, 12, 31);
        MainWindow window(home.context);
        QCOMPARE(window.pageList(5).size(), 0);
        QCOMPARE(window.pageList(3).size(), 1);
        QCOMPARE(window.pageList(3).row(0).huntkey, killKey);
    }

    void newSeasonShowsWhenAPageIsActivated() {
        Home home;
        Hunt old;
        old.status = 3;
        // August 7, outside a 30 day limit but shown at first because no such limit is set yet.
        old.entrydate = today.addDays(-100);
        home.addHunt(old);
        MainWindow window(home.context);
        window.showPage(3);
        QCOMPARE(window.pageList(3).size(), 1);
        home.vars.mseadate = 1;
        home.vars.mseadays = 30;
        // Closing a window over the main window rebuilds the page with its season unchanged.
        window.enableit(false);
        home.db.open();
        window.enableit(true);
        QCOMPARE(window.pageList(3).size(), 1);
        // The page has to be left and activated again before it takes up the new limit; then the
        // kill from 100 days ago drops out.
        window.showPage(4);
        window.showPage(3);
        QCOMPARE(window.pageList(3).size(), 0);
    }

    void tabClickRebuildsThePage() {
        Home home;
        MainWindow window(home.context);
        window.show();
        // Asking for the list builds the page while it is still empty. The second request after
        // the hunt is added returns that same empty list, so only the tab change can bring the row
        // in.
        QCOMPARE(window.pageList(1).size(), 0);
        Hunt hunt;
        hunt.status = 1;
        home.addHunt(hunt);
        QCOMPARE(window.pageList(1).size(), 0);
        pageframe(window)->setCurrentIndex(0);
        QCOMPARE(window.pageList(1).size(), 1);
    }

    void onlyTheShownPageIsBuiltBeforeTheWindowShows() {
        Home home;
        Hunt planned;
        planned.status = 1;
        home.addHunt(planned);
        Hunt active;
        active.status = 2;
        home.addHunt(active);
        MainWindow window(home.context);
        // unbuiltGrid is needed here, since grid() would build page 1 and hide what is being
        // checked.
        QCOMPARE(unbuiltGrid(window, 2)->model()->rowCount(), 1);
        QCOMPARE(unbuiltGrid(window, 1)->model()->rowCount(), 0);
        QCOMPARE(window.pageList(1).size(), 1);
        QCOMPARE(unbuiltGrid(window, 1)->model()->rowCount(), 1);
    }

    void openingAHuntFollowsTheContract_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("form");
        QTest::newRow("Planned opens the entry form") << 1 << "entry";
        QTest::newRow("Active opens the hunt check") << 2 << "check";
        QTest::newRow("Kills opens the entry form") << 3 << "entry";
        QTest::newRow("Completed opens the entry form") << 5 << "entry";
    }
    // Checks the state handed to a form while it is open and the state restored afterwards, once
    // for the Return key and once for a double click.
    void openingAHuntFollowsTheContract() {
        QFETCH(int, number);
        QFETCH(QString, form);
        Home home;
        const QStringList keys = home.addHunts(number, 2);
        MainWindow window(home.context);
        window.show();
        window.showPage(number);
        FakeForms forms;
        window.setHuntForms(&forms);
        QSignalSpy menu(&window, &MainWindow::menuNeedsRefresh);
        QString opened;
        // Runs at the moment the real form would be on screen. A failing check returns from this
        // function only and not from the test, though Qt Test still records the failure.
        forms.opened = [&](const char* which) {
            opened = which;
            QCOMPARE(home.vars.mactivepage, number);
            QVERIFY(home.vars.medit);
            QVERIFY(home.vars.mmodal);
            QVERIFY(!window.isEnabled());
            store::Table& hunts = home.db.table("hunts");
            QCOMPARE(hunts.order(), 1);
            // The form finds its hunt through the table's current row, so the row must already be
            // the opened hunt. The replace below relies on that too.
            QCOMPARE(hunts.text("huntkey"), keys[1]);
            // The form changes the hunt's details; the page shows them when it is back.
            hunts.replace("details", "CHANGED");
        };
        key(window, number, Qt::Key_Down);
        key(window, number, Qt::Key_Return);
        QCOMPARE(opened, form);
        QVERIFY(!home.vars.mmodal);
        QVERIFY(window.isEnabled());
        QCOMPARE(window.shownPage(), number);
        QCOMPARE(details(window, number), QString("CHANGED"));
        QVERIFY(menu.count() >= 1);

        // Cleared so the last check proves that the double click opened the form by itself.
        opened.clear();
        QWidget* rows = grid(window, number)->viewport();
        const QPoint second =
            grid(window, number)->visualRect(grid(window, number)->model()->index(1, 0)).center();
        // Item views receive the mouse on their viewport, and they accept a double click only on
        // the item pressed just before it, hence the separate press.
        QTest::mousePress(rows, Qt::LeftButton, {}, second);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, second);
        QCOMPARE(opened, form);
    }

    // No forms are set on this window. Opening or starting a hunt must then leave it enabled, on
    // its page, and without the modal flag.
    void nothingOpensWithoutForms() {
        Home home;
        home.addHunts(2, 1);
        MainWindow window(home.context);
        key(window, 2, Qt::Key_Return);
        QTest::mouseClick(button(window, "cmdtrapset"), Qt::LeftButton);
        QVERIFY(!home.vars.mmodal);
        QVERIFY(window.isEnabled());
        QCOMPARE(window.shownPage(), 2);
    }

    void newHuntSavedAsKillShowsTheKillsPage() {
        Home home;
        home.addHunts(3, 3);
        MainWindow window(home.context);
        window.showPage(1);
        FakeForms forms;
        window.setHuntForms(&forms);
        QSignalSpy menu(&window, &MainWindow::menuNeedsRefresh);
        QString saved;
        // Plays a user who starts a new hunt from page 1 and saves it as a kill. The form reports
        // back through the vars: mactivepage names the page to show, and mlastcatchkey the row to
        // select there.
        forms.opened = [&](const char* which) {
            QCOMPARE(QString(which), QString("entry"));
            QVERIFY(!home.vars.medit);
            QVERIFY(home.vars.mmodal);
            QCOMPARE(home.vars.mactivepage, 1);
            Hunt kill;
            kill.status = 3;
            kill.entrydate = QDate(2026, 11, 2);
            saved = home.addHunt(kill);
            home.vars.mactivepage = 3;
            home.vars.mlastcatchkey = saved;
        };
        QTest::mouseClick(button(window, "cmdtrapset"), Qt::LeftButton);
        QCOMPARE(window.shownPage(), 3);
        QCOMPARE(window.pageList(3).size(), 4);
        QCOMPARE(window.pageList(3).currentKey(), saved);
        // The existing kills are dated November 1, 2 and 3. The new one shares November 2 and its
        // time, and is expected after the older hunt of that day, which makes it row 2 of 4.
        QCOMPARE(currentRow(window, 3), 2);
        QVERIFY(!home.vars.mmodal);
        QVERIFY(window.isEnabled());
        QVERIFY(button(window, "cmddates")->isEnabled());
        QVERIFY(menu.count() >= 1);
    }

    void deleteFromTheEntryFormChangesNoPage() {
        Home home;
        MainWindow window(home.context);
        FakeForms forms;
        window.setHuntForms(&forms);
        // A form leaves 0 in mactivepage when there is no page to go to, and the window must then
        // stay on the page it was showing.
        forms.opened = [&](const char*) { home.vars.mactivepage = 0; };
        QTest::mouseClick(button(window, "cmdtrapset"), Qt::LeftButton);
        QCOMPARE(window.shownPage(), 2);
    }
};

KELVARA_TEST(FrmMainTest);
#include "mainwindowtest.moc"
