/*
 * Tests the window in which coordinates are typed for the kills or sightings of a hunt check. Each
 * test fills a CatchTable, opens the window on it, edits grid cells through their real line
 * editors and then reads the values back from the table. The window works on the caller's table,
 * so what was typed is visible there without any further step. The last test goes through the hunt
 * check itself, which holds the table and opens the window from its GPS button. Keys and focus
 * need an active window, so activate() comes before any typing.
 */
#include "ui/hunts/huntgpswindow.h"
#include "common/testregistry.h"
#include "huntcheckfixture.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "ui/hunts/gpsgrid.h"
#include "ui/hunts/huntcheckwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace kelvara;
using test::HuntCheckFixture;
using ui::GpsGrid;
using ui::HuntGpsWindow;

namespace {

GpsGrid* gridOf(QWidget* window) {
    return window->findChild<GpsGrid*>("Grid1");
}

// Reads the text the grid displays, not the stored number, so the comparisons include the
// formatting: -12.5 appears as "-12.500000".
QString cell(QWidget* window, int row, int column) {
    const QAbstractItemModel* model = gridOf(window)->model();
    return model->index(row, column).data().toString();
}

// Opens the cell's editor and types into it.
QLineEdit* typeInto(QWidget* window, int row, int column, const QString& text) {
    GpsGrid* grid = gridOf(window);
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    // The view returns a widget for the cell only while its editor is open.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    // The helper returns a value, so QVERIFY, which returns nothing, cannot be used here. Stopping
    // at once also keeps callers from typing into a null editor.
    if (!editor)
        qFatal("no editor for the cell");
    // With the old value selected, the first key replaces it; otherwise the text would be mixed
    // with what the cell held.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // The editor is still open and the value not yet confirmed. The caller decides how it ends,
    // and must not use the pointer once the editor has closed.
    return editor;
}

void activate(QWidget* window) {
    window->show();
    // Without an active window, focus and key presses would not reach the grid and its editors as
    // they do for a user.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class HuntGpsWindowTest : public QObject {
    Q_OBJECT

    test::ScriptedPrompts* prompts_ = nullptr;

private slots:
    void init() { prompts_ = &test::ScriptedPrompts::install(); }

    void showsTheLinesOfOneList_data() {
        QTest::addColumn<int>("actioncode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("kills") << 1 << "GPS Coordinates for Kills";
        QTest::newRow("sightings") << 2 << "GPS Coordinates for Sightings";
    }
    void showsTheLinesOfOneList() {
        QFETCH(int, actioncode);
        QFETCH(QString, caption);
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp1.dbf"));
        // Three entries make two lines. The second buck, which has no coordinates, is counted in
        // the first one's line as "BUCK (2)" and leaves its 34.123456 and -85.5 as they are.
        table.add(f.buck, "BUCK", 34.123456, -85.5);
        table.add(f.buck, "BUCK", 0, 0);
        table.add(f.doe, "DOE", 0, 0);
        HuntGpsWindow window(f.home.context(), table,
                             actioncode == 1 ? ui::ResultsPage::Kills : ui::ResultsPage::Sightings);
        QCOMPARE(window.objectName(), QString("huntgps"));
        QCOMPARE(window.windowTitle(), caption);
        // The code 1 or 2 that tells kills from sightings is readable as a property of the window,
        // which is how a test outside can tell which list it was opened on.
        QCOMPARE(window.property("actioncode").toInt(), actioncode);
        const QAbstractItemModel* model = gridOf(&window)->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Game"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("North"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("West"));
        QCOMPARE(cell(&window, 0, 0), QString("BUCK (2)"));
        QCOMPARE(cell(&window, 0, 1), QString("34.123456"));
        QCOMPARE(cell(&window, 0, 2), QString("-85.500000"));
        QCOMPARE(cell(&window, 1, 1), QString("0.000000"));
        // The name of the game is fixed here; only the coordinates beside it can be edited.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    }

    void emptyListShowsAnEmptyGrid() {
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp2.dbf"));
        HuntGpsWindow window(f.home.context(), table, ui::ResultsPage::Sightings);
        activate(&window);
        QCOMPARE(gridOf(&window)->model()->rowCount(), 0);
        // With no line there is no cell to edit, so the key goes to the window itself, which must
        // close on it.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Whether confirmed with Enter or still being typed, a value stays in the line when the
    // window is closed by Esc, the close box or Save.
    void typedValuesStay_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("close");
        QTest::newRow("confirmed, Esc") << true << "escape";
        QTest::newRow("typed, Esc") << false << "escape";
        QTest::newRow("typed, close box") << false << "close";
        QTest::newRow("confirmed, Save") << true << "save";
    }
    void typedValuesStay() {
        QFETCH(bool, confirmed);
        QFETCH(QString, close);
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp1.dbf"));
        table.add(f.buck, "BUCK", 34.123456, -85.5);
        HuntGpsWindow window(f.home.context(), table, ui::ResultsPage::Kills);
        activate(&window);
        QLineEdit* editor = typeInto(&window, 0, 1, "-12.5");
        // Enter closes the editor, and the wait allows for the value reaching the model a little
        // later. The pointer is then dropped, because the view disposes of a closed editor, and
        // the Esc below goes to the grid instead.
        if (confirmed) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(cell(&window, 0, 1), QString("-12.500000"));
            editor = nullptr;
        }
        // Esc in an item view's editor normally throws the typed text away. Here it has to keep
        // the value and close the window as well, so the key is sent to the open editor when there
        // is one.
        if (close == "escape")
            QTest::keyClick(editor ? static_cast<QWidget*>(editor) : gridOf(&window),
                            Qt::Key_Escape);
        else if (close == "close")
            window.close();
        else
            QTest::mouseClick(window.findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // Read from the table, not from the grid: the value must have got there even if it was
        // never confirmed. West was not touched and keeps what it had.
        QCOMPARE(table.row(0).ngps, -12.5);
        QCOMPARE(table.row(0).wgps, -85.5);
    }

    // The location's fix is west, so West typed positive is questioned once for all its rows;
    // a West the window opened with is not.
    void positiveWestsAreQuestionedOnce_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // Yes turns the sign of both typed values, 85.25 into -85.25 and 86 into -86. No leaves
        // them as typed.
        QTest::newRow("Yes") << true << -85.25 << -86.0;
        QTest::newRow("No") << false << 85.25 << 86.0;
    }
    void positiveWestsAreQuestionedOnce() {
        QFETCH(bool, yes);
        QFETCH(double, first);
        QFETCH(double, second);
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp1.dbf"));
        table.add(f.buck, "BUCK", 34.1, -85.5);
        table.add(f.doe, "DOE", 34.1, -85.5);
        // This West is positive from the start. It must be neither counted in the question nor
        // changed by the answer.
        table.add(f.turkey, "TURKEY", 34.1, 12.5);
        HuntGpsWindow window(f.home.context(), table, ui::ResultsPage::Kills);
        activate(&window);
        QVERIFY(window.findChild<QWidget*>("lblgpshint")->isVisible());
        // Enter confirms the first value before the second cell's editor is opened.
        QTest::keyClick(typeInto(&window, 0, 2, "85.25"), Qt::Key_Return);
        QTest::keyClick(typeInto(&window, 1, 2, "86"), Qt::Key_Return);
        // Has to be queued before the click, because the question is asked and answered while the
        // click is being handled.
        prompts_->queueAnswer(yes);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // Two rows are in question, but only one prompt is shown for them.
        QCOMPARE(prompts_->shown().size(), std::size_t(1));
        // The count is 2 and not 3: the turkey's 12.5 was there before.
        QVERIFY(prompts_->last().text.startsWith("2 W longitudes are positive"));
        QCOMPARE(table.row(0).wgps, first);
        QCOMPARE(table.row(1).wgps, second);
        QCOMPARE(table.row(2).wgps, 12.5);
    }

    void refusesWhatDoesNotFitTheField() {
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp1.dbf"));
        table.add(f.buck, "BUCK", 0, 0);
        HuntGpsWindow window(f.home.context(), table, ui::ResultsPage::Kills);
        activate(&window);
        // Characters are refused one by one as they are typed. After -1234 the digits 5 and 6 no
        // longer fit, the point and six decimals do, and the seventh decimal and the x are
        // dropped. That leaves -1234.123456, which is 12 characters with its sign.
        QLineEdit* editor = typeInto(&window, 0, 2, "-123456.1234567x");
        QCOMPARE(editor->text(), QString("-1234.123456"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(table.row(0).wgps, -1234.123456);
        // Without a sign there is room for five digits before the point: 99999.999999 again has 12
        // characters, and only the seventh decimal is refused.
        editor = typeInto(&window, 0, 1, "99999.9999999");
        QCOMPARE(editor->text(), QString("99999.999999"));
    }

    void tabLeavesTheGrid() {
        HuntCheckFixture f;
        journal::CatchTable table(f.home.db().home().file("catchtemp1.dbf"));
        table.add(f.buck, "BUCK", 0, 0);
        table.add(f.doe, "DOE", 0, 0);
        HuntGpsWindow window(f.home.context(), table, ui::ResultsPage::Kills);
        activate(&window);
        auto* cmdsave = window.findChild<QPushButton*>("cmdsave");
        // Item views can use Tab to go from cell to cell. Here both directions must leave the grid
        // and land on the Save button.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            gridOf(&window)->setFocus();
            QTest::keyClick(gridOf(&window), key);
            QCOMPARE(QApplication::focusWidget(), cmdsave);
        }
        // The same from inside an open editor, where Tab also has to confirm the value: 7 must be
        // in the table once the focus has moved.
        QLineEdit* editor = typeInto(&window, 1, 2, "7");
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cmdsave);
        QCOMPARE(table.row(1).wgps, 7.0);
    }

    // The hunt check's GPS button opens the window on its page's lines, and what is typed there
    // is what the check shows and saves.
    void openedFromTheHuntCheck() {
        HuntCheckFixture f;
        ui::HuntCheckWindow check(f.home.context(), nullptr);
        check.show();
        // The page's index is 2, the same number the GPS window is expected to carry as its action
        // code. The buttons are looked up below this page so that those of another page are not
        // hit.
        QWidget* sightings = check.findChild<QTabWidget*>("pageframe1")->widget(2);
        // Gives the page a line, since an empty list would leave the GPS window no cell to type
        // into.
        QTest::mouseClick(sightings->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
        bool seen = false;
        test::whenModal("huntgps", [&](QWidget* window) {
            seen = true;
            // The callback runs while the GPS window is open, so the hunt check must be shut at
            // this point and usable again after the click.
            QVERIFY(!check.isEnabled());
            QCOMPARE(window->property("actioncode").toInt(), 2);
            QTest::keyClick(typeInto(window, 0, 1, "45.25"), Qt::Key_Return);
            QTest::keyClick(gridOf(window), Qt::Key_Escape);
        });
        QTest::mouseClick(sightings->findChild<QPushButton*>("cmdgps"), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(check.isEnabled());
        // Looked up in the hunt check's own results: the window wrote to them directly and nothing
        // had to be copied back.
        QCOMPARE(check.results(ui::ResultsPage::Sightings).row(0).ngps, 45.25);
    }
};

KELVARA_TEST(HuntGpsWindowTest);
#include "huntgpswindowtest.moc"
