/*
 * Runs the one ListWindow class through the eight kinds of list it is opened for here, with a new
 * UiHome for each test. Tests put rows straight into the tables, open a window, work its options,
 * grid and buttons, and compare the names shown with the table's order and the stored arrangement.
 * An arrangement is a number: 1 is creation order, 2 by group, 3 by name and 4, for notes, by
 * date. Option n therefore stands for n + 1, so option1 gives 2. Editors and reports are modal, so
 * their handler goes to whenModal() before the click that opens them.
 */
#include "ui/lists/listwindow.h"
#include "common/testregistry.h"
#include "lists/listwindowsupport.h"
#include "scriptedprompts.h"
#include "ui/lists/listgrid.h"
#include "uihome.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

using namespace kelvara;
using ui::ListKind;
using ui::ListWindow;
// Lets QVariant hold the enum, which is how addColumn and QFETCH carry it. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ui::ListKind)

namespace {

ui::ListGrid* gridOf(QWidget* window) {
    return window->findChild<ui::ListGrid*>("grid1");
}

// The names the grid shows, top to bottom.
QStringList shownNames(QWidget* window) {
    // Reads the model and not the painted rows, so names scrolled out of view are included. Column
    // 1 holds the name in all the layouts, even for calls, where its header reads "Description".
    QAbstractItemModel* model = gridOf(window)->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 1).data().toString());
    return names;
}

QString highlightedName(QWidget* window) {
    auto* grid = gridOf(window);
    // A negative row means that nothing is highlighted and gives an empty name.
    const int row = grid->shownRow();
    return row < 0 ? QString() : grid->model()->index(row, 1).data().toString();
}

void highlight(QWidget* window, const QString& name) {
    // Takes the first match, so names used with this helper should be distinct. A name that is not
    // listed gives -1 and fails the check, which leaves this helper but not the calling test.
    const int row = int(shownNames(window).indexOf(name));
    QVERIFY(row >= 0);
    auto* grid = gridOf(window);
    // Moves the current row as well as the selection, so both agree on the record.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
}

bool rowVisible(QWidget* window) {
    auto* grid = gridOf(window);
    // Both rectangles are in viewport coordinates, so a row that is cut off at the top or bottom
    // does not count as visible. Testing column 0 is enough to tell whether the list has scrolled
    // to the row.
    const QRect rect = grid->visualRect(grid->model()->index(grid->shownRow(), 0));
    return grid->viewport()->rect().contains(rect);
}

void clickOption(QWidget* window, const char* option) {
    QTest::mouseClick(window->findChild<QRadioButton*>(option), Qt::LeftButton);
}

// The slot number is used twice: as field sort1, sort2 and so on in pref, and as the index into
// msort. Locations use 2, styles 3, game 7 and notes 11.
int prefSort(data::Database& db, int slot) {
    auto& pref = db.openByName("pref");
    pref.goTop();
    const int value = int(pref.number(QStringLiteral("sort%1").arg(slot)));
    db.close("pref");
    return value;
}

// Writes pref alone. The window opens by msort, so a test that wants a stored arrangement to take
// effect has to set that too.
void setPrefSort(data::Database& db, int slot, int value) {
    auto& pref = db.openByName("pref");
    pref.goTop();
    pref.replace(QStringLiteral("sort%1").arg(slot), value);
    db.close("pref");
}

} // namespace

// The members are rebuilt in init() for each test and each data row, so rows and arrangements from
// one do not reach the next.
class ListWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::UiHome> home_;
    // Borrowed from install() and not deleted here.
    test::ScriptedPrompts* prompts_ = nullptr;
    std::unique_ptr<test::RecordingMainWindow> frmmain_;

    data::Database& db() { return home_->db(); }

private slots:
    void init() {
        prompts_ = &test::ScriptedPrompts::install();
        home_ = std::make_unique<test::UiHome>();
        frmmain_ = std::make_unique<test::RecordingMainWindow>();
        // The context keeps a plain pointer, so the main window has to outlive the home. cleanup()
        // resets the home and leaves this object until the next init() replaces it.
        home_->context().frmmain = frmmain_.get();
    }
    void cleanup() {
        // An answer still queued means that the window asked fewer questions than the test
        // expected. Queue only what the tested path will use.
        QCOMPARE(prompts_->pendingAnswers(), 0);
        home_.reset();
    }

    void membersShowTheirWindows_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("create");
        // Shared by the kinds whose grid shows group, name and default.
        const QStringList reference{"Group", "Name", "Default"};
        const QList<int> referenceWidths{105, 280, 40};
        QTest::newRow("locations") << ListKind::Locations << "locations"
                                   << "Locations" << QStringList{"Location Group", "Name"}
                                   << reference << referenceWidths << "Create &New Location";
        QTest::newRow("styles") << ListKind::Styles << "styles"
                                << "Styles" << QStringList{"Style Group", "Name"} << reference
                                << referenceWidths << "Create a &New Style";
        QTest::newRow("weapons") << ListKind::Weapons << "weapons"
                                 << "Weapons" << QStringList{"Weapon Group", "Name"} << reference
                                 << referenceWidths << "Create a &New Weapon";
        QTest::newRow("ammo") << ListKind::Ammo << "ammo"
                              << "Ammo" << QStringList{"Ammo Group", "Name"} << reference
                              << referenceWidths << "Create &New Ammo";
        // The second header is "Description", though the option that sorts by it is still called
        // "Name".
        QTest::newRow("calls") << ListKind::Calls << "calls"
                               << "Calls" << QStringList{"Call Group", "Name"}
                               << QStringList{"Group", "Description", "Default"} << referenceWidths
                               << "Create a &New Call";
        QTest::newRow("game") << ListKind::Animals << "animals"
                              << "Game" << QStringList{"Game Group", "Name"} << reference
                              << referenceWidths << "Create &New Game";
        // There is no Default column, and the name column is 320 wide, the 280 and 40 of the other
        // lists together.
        QTest::newRow("gear") << ListKind::GearList << "gearlist"
                              << "Gear List" << QStringList{"Gear Group", "Name"}
                              << QStringList{"Group", "Name"} << QList<int>{105, 320}
                              << "Create &New Gear";
        // The third option, by date, exists for notes alone and is arrangement 4.
        QTest::newRow("notes") << ListKind::Notes << "notes"
                               << "General Notes" << QStringList{"Note Group", "Name", "Date"}
                               << QStringList{"Group", "Name", "Date"} << QList<int>{105, 250, 70}
                               << "Create a &New Note";
    }
    void membersShowTheirWindows() {
        QFETCH(ListKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, options);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, widths);
        QFETCH(QString, create);
        {
            // The window is destroyed at the end of this block, so the comparison after it also
            // shows that destruction records no further call beyond the true from reject().
            ListWindow window(home_->context(), kind);
            QCOMPARE(window.objectName(), name);
            QCOMPARE(window.windowTitle(), caption);
            QCOMPARE(window.findChild<QGroupBox*>("opgsort")->title(), QString("Arrange List By"));
            QStringList shown;
            // findChildren() returns the options in the order they were added to their parent, so
            // this checks their sequence along with their texts.
            for (auto* option : window.findChildren<QRadioButton*>())
                shown.append(option->text());
            QCOMPARE(shown, options);
            auto* grid = gridOf(&window);
            QCOMPARE(grid->model()->columnCount(), int(headers.size()));
            for (int i = 0; i < headers.size(); ++i) {
                QCOMPARE(grid->model()->headerData(i, Qt::Horizontal).toString(), headers[i]);
                // A date column widens to hold a whole date in the grid's font.
                if (headers[i] == "Date")
                    QVERIFY(grid->columnWidth(i) >= widths[i]);
                else
                    QCOMPARE(grid->columnWidth(i), widths[i]);
            }
            QCOMPARE(window.findChild<QPushButton*>("cmdnew")->text(), create);
            // The KML export needs coordinates and is offered for locations only.
            QCOMPARE(window.findChild<QPushButton*>("cmdgoogle") != nullptr,
                     kind == ListKind::Locations);
            // The gear list is the one kind without this button.
            QCOMPARE(window.findChild<QPushButton*>("cmdclose") != nullptr,
                     kind != ListKind::GearList);
            QCOMPARE(frmmain_->calls, QList<bool>{false});
            window.reject();
        }
        QCOMPARE(frmmain_->calls, (QList<bool>{false, true}));
    }

    void storedArrangementOpensAndIsStoredOnClose() {
        setPrefSort(db(), 2, 3);
        home_->vars().msort[2] = 3;
        // Group and name sort these two rows in opposite ways: Alder Creek comes first by name,
        // while its group B Farm comes after A Ridge. The first row therefore tells which
        // arrangement is in force.
        test::addRow(db(), "locations", "B Farm", "Alder Creek");
        test::addRow(db(), "locations", "A Ridge", "Willow Bend");
        {
            ListWindow window(home_->context(), ListKind::Locations);
            QCOMPARE(window.sort(), 3);
            QVERIFY(window.findChild<QRadioButton*>("option2")->isChecked());
            QCOMPARE(shownNames(&window).first(), QString("Alder Creek"));
            clickOption(&window, "option1");
            QCOMPARE(window.sort(), 2);
            // The arrangement number is also the table's order number, so the grid and the table
            // can be compared directly.
            QCOMPARE(db().table("locations").order(), 2);
            // A row that the new home already contains; by group it comes ahead of A Ridge.
            QCOMPARE(shownNames(&window).first(), QString("NO LOCATION"));
            window.reject();
        }
        QCOMPARE(prefSort(db(), 2), 2);
        QCOMPARE(home_->vars().msort[2], 2);
        QVERIFY(!db().isOpen("pref"));
        // Opens with what the first window stored on closing, with nothing set in between.
        ListWindow again(home_->context(), ListKind::Locations);
        QCOMPARE(again.sort(), 2);
        QVERIFY(again.findChild<QRadioButton*>("option1")->isChecked());
    }

    // A screen reader's "toggle", or any other change of the checked option, arranges the list
    // as a click does, and the arrangement is what pref keeps.
    void aToggledOptionArrangesTheList_data() {
        QTest::addColumn<bool>("byScreenReader");
        QTest::newRow("accessible toggle action") << true;
        QTest::newRow("checked by the program") << false;
    }
    void aToggledOptionArrangesTheList() {
        QFETCH(bool, byScreenReader);
        // Starts by group, so that option2 is unchecked and its toggle really changes something.
        home_->vars().msort[2] = 2;
        test::addRow(db(), "locations", "B Farm", "Alder Creek");
        {
            ListWindow window(home_->context(), ListKind::Locations);
            auto* byName = window.findChild<QRadioButton*>("option2");
            QCOMPARE(byName->text(), QString("Name"));
            if (byScreenReader) {
                // The interface can be null when accessibility offers nothing for the widget,
                // hence the check before the action is used.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(byName);
                QVERIFY(accessible && accessible->actionInterface());
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } else {
                // setChecked() emits toggled but not clicked, so a window that listened for clicks
                // alone would leave the list as it was.
                byName->setChecked(true);
            }
            QVERIFY(byName->isChecked());
            QCOMPARE(window.sort(), 3);
            QCOMPARE(db().table("locations").order(), 3);
            QCOMPARE(shownNames(&window).first(), QString("Alder Creek"));
            window.reject();
        }
        QCOMPARE(prefSort(db(), 2), 3);
        QCOMPARE(home_->vars().msort[2], 3);
    }

    void notesArrangedByDateAndStored() {
        home_->vars().msort[11] = 4;
        auto& notes = db().table("notes");
        // The newer note is created first, so creation order and date order differ. addRow()
        // leaves its row current, which is why the date can be set straight after it.
        test::addRow(db(), "notes", "", "Newer");
        notes.replace("date", QDate(2026, 5, 1));
        test::addRow(db(), "notes", "", "Older");
        notes.replace("date", QDate(2025, 5, 1));
        ListWindow window(home_->context(), ListKind::Notes);
        QVERIFY(window.findChild<QRadioButton*>("option3")->isChecked());
        QCOMPARE(shownNames(&window), (QStringList{"Older", "Newer"}));
        // The date is shown with the month first.
        QCOMPARE(gridOf(&window)->model()->index(0, 2).data().toString(), QString("05/01/2025"));
        clickOption(&window, "option2");
        window.reject();
        QCOMPARE(prefSort(db(), 11), 3);
        QCOMPARE(home_->vars().msort[11], 3);
    }

    void rearrangingKeepsTheHighlightedRecord() {
        // Groups count down while names count up: Style 38 is in Group 01 and Style 00 in Group
        // 39. A row near one end by name lands near the other end by group, so the grid has to
        // scroll to keep it in view.
        for (int i = 0; i < 40; ++i)
            test::addRow(db(), "styles", QStringLiteral("Group %1").arg(39 - i, 2, 10, QChar('0')),
                         QStringLiteral("Style %1").arg(i, 2, 10, QChar('0')));
        home_->vars().msort[3] = 3;
        ListWindow window(home_->context(), ListKind::Styles);
        window.show();
        // rowVisible() needs the real size of the grid, which is settled once the window is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        highlight(&window, "Style 38");
        QVERIFY(rowVisible(&window));
        clickOption(&window, "option1");
        QCOMPARE(highlightedName(&window), QString("Style 38"));
        // The table has to stand on the highlighted record too, not just the grid, since the table
        // was reordered under it.
        QCOMPARE(db().table("styles").text("name"), QString("Style 38"));
        QVERIFY(rowVisible(&window));
        highlight(&window, "Style 00");
        clickOption(&window, "option2");
        QCOMPARE(highlightedName(&window), QString("Style 00"));
        QVERIFY(rowVisible(&window));
    }

    void createThenCancelLeavesNoRecord() {
        auto& weapons = db().table("weapons");
        const int before = test::liveCount(weapons);
        ListWindow window(home_->context(), ListKind::Weapons);
        window.show();
        QString title;
        // Set up before the click, because the click does not return until the editor has closed.
        // For the same reason the handler may safely write to the local `title`.
        test::whenModal("editweapon", [&title](QWidget* editor) {
            title = editor->windowTitle();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QTest::mouseClick(window.findChild<QPushButton*>("cmdnew"), Qt::LeftButton);
        QCOMPARE(title, QString("Add Weapon"));
        // The editor was opened for a new record, and after Esc the table must hold as many live
        // records as before.
        QCOMPARE(test::liveCount(weapons), before);
        QCOMPARE(shownNames(&window).size(), before);
        // Creating a record may use another order; afterwards the table must be back in the one
        // the window shows.
        QCOMPARE(weapons.order(), window.sort());
        QVERIFY(window.isEnabled());
    }

    void createThenSaveStoresAWeaponWithFreq24() {
        auto& weapons = db().table("weapons");
        ListWindow window(home_->context(), ListKind::Weapons);
        window.show();
        test::whenModal("editweapon", [](QWidget* editor) {
            QTest::keyClicks(editor->findChild<QLineEdit*>("txtname"), "Muzzleloader");
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        });
        QTest::mouseClick(window.findChild<QPushButton*>("cmdnew"), Qt::LeftButton);
        // The table still stands on the new record after the save, so its fields are read without
        // a search.
        QCOMPARE(weapons.text("name"), QString("Muzzleloader"));
        QCOMPARE(weapons.number("freq"), 24.0);
        QVERIFY(weapons.text("rkey").startsWith('_'));
        // The new row has to become the highlighted one, wherever its name places it in the list.
        QCOMPARE(highlightedName(&window), QString("Muzzleloader"));
    }

    void enterAndDoubleClickEditTheHighlightedRecord() {
        test::addRow(db(), "ammo", "Shot", "No. 6");
        test::addRow(db(), "ammo", "Shot", "No. 4");
        ListWindow window(home_->context(), ListKind::Ammo);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        highlight(&window, "No. 4");
        QString title, name;
        test::whenModal("editammo", [&](QWidget* editor) {
            title = editor->windowTitle();
            // Read before the box is overwritten, to show that the editor was opened on the
            // highlighted record.
            name = editor->findChild<QLineEdit*>("txtname")->text();
            auto* box = editor->findChild<QLineEdit*>("txtname");
            box->setText("No. 2");
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
        });
        QTest::keyClick(gridOf(&window), Qt::Key_Return);
        QCOMPARE(title, QString("Edit Ammo"));
        QCOMPARE(name, QString("No. 4"));
        // The highlight follows the record and not its old name or row, even if the new name sorts
        // elsewhere.
        QCOMPARE(highlightedName(&window), QString("No. 2"));

        test::whenModal("editammo", [&](QWidget* editor) {
            name = editor->findChild<QLineEdit*>("txtname")->text();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        auto* grid = gridOf(&window);
        // The signal is emitted directly, so no cell position has to be worked out. The editor
        // runs inside this call, which is why `name` is already set on the next line.
        emit grid->doubleClicked(grid->model()->index(grid->shownRow(), 1));
        QCOMPARE(name, QString("No. 2"));
    }

    void emptyListOpensNothing() {
        ListWindow window(home_->context(), ListKind::Notes);
        window.show();
        // The new home has no notes, so this list is truly empty.
        QCOMPARE(gridOf(&window)->model()->rowCount(), 0);
        QTest::keyClick(gridOf(&window), Qt::Key_Return);
        // The window itself is still the topmost modal one, so Enter opened no editor over it.
        QCOMPARE(QApplication::activeModalWidget(), &window);
        // Arranging must also work when there is no record to keep highlighted.
        clickOption(&window, "option2");
        QCOMPARE(window.sort(), 3);
    }

    void tabLeavesTheGrid() {
        test::addRow(db(), "calls", "", "Box call");
        ListWindow window(home_->context(), ListKind::Calls);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* grid = gridOf(&window);
        grid->setFocus();
        // An item view can use Tab to step from cell to cell. Here the focus has to move on to the
        // next control and the highlighted row has to stay where it is.
        const int row = grid->shownRow();
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
        QCOMPARE(grid->shownRow(), row);
    }

    void altCCloses() {
        ListWindow window(home_->context(), ListKind::Animals);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Changes the arrangement first, so that the test also shows that closing by key stores
        // it: option2 is 3, in slot 7.
        clickOption(&window, "option2");
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QVERIFY(!window.isVisible());
        QCOMPARE(home_->vars().msort[7], 3);
    }

    void printReportReappliesTheArrangement() {
        const QString key = test::addRow(db(), "locations", "Farm", "Back Forty");
        ListWindow window(home_->context(), ListKind::Locations);
        highlight(&window, "Back Forty");
        QStringList scopes;
        // The totals window lists the record as a scope of its own, and orders the table its
        // own way.
        test::whenModal("locationreport2", [&](QWidget* report) {
            const auto* box = report->findChild<QComboBox*>("cbolocation");
            for (int i = 0; i < box->count(); ++i)
                scopes << box->itemText(i);
            // Leaves the table in a different order on purpose. Once the report has closed, the
            // window has to bring back its own order and the highlighted record, or the grid and
            // the table would disagree.
            db().table("locations").setOrder(1);
            report->close();
        });
        QTest::mouseClick(window.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
        QVERIFY2(scopes.contains("Back Forty"), qPrintable(scopes.join(", ")));
        QCOMPARE(db().table("locations").order(), window.sort());
        QCOMPARE(highlightedName(&window), QString("Back Forty"));
        QVERIFY(window.isEnabled());
    }

    void gearListOpensInCreationOrder() {
        // Slot 2 belongs to locations; setting it shows that the gear list does not pick up an
        // arrangement from there.
        home_->vars().msort[2] = 3;
        const int prefBefore = prefSort(db(), 1);
        {
            auto& gear = db().openByName("gearlist");
            // The rows are sorted neither by group nor by name, so creation order can be told
            // apart from both.
            for (const auto& [group, name] :
                 {std::pair{"Clothing", "Wool cap"}, std::pair{"Bag", "Rope"},
                  std::pair{"Bag", "Flashlight"}}) {
                gear.append();
                gear.replace("rkey", data::newRecordKey());
                gear.replace("id", group);
                gear.replace("name", name);
            }
            // The table is closed while in name order, yet the window must open in creation order.
            // It is closed here because the window opens it itself.
            gear.setOrder(3);
            db().close("gearlist");
        }
        ListWindow window(home_->context(), ListKind::GearList);
        QVERIFY(db().isOpen("gearlist"));
        // The arrangement is 1 although option1, which stands for 2, is already checked.
        QCOMPARE(window.sort(), 1);
        QCOMPARE(shownNames(&window), (QStringList{"Wool cap", "Rope", "Flashlight"}));
        QVERIFY(window.findChild<QRadioButton*>("option1")->isChecked());
        bool opened = false;
        test::whenModal("gearreport", [&](QWidget* report) {
            opened = true;
            db().table("gearlist").setOrder(3);
            report->close();
        });
        QTest::mouseClick(window.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
        QVERIFY(opened);
        // After the report the list moves to the arrangement of the checked option, 2, and not
        // back to 1 or to the 3 that the handler set. Both Bag rows now come before Clothing and
        // keep their creation order.
        QCOMPARE(window.sort(), 2);
        QCOMPARE(shownNames(&window), (QStringList{"Rope", "Flashlight", "Wool cap"}));
        window.reject();
        // The gear window opened this table, so it also closes it.
        QVERIFY(!db().isOpen("gearlist"));
        // Unlike the other lists, an arrangement of the gear list is not written to pref.
        QCOMPARE(prefSort(db(), 1), prefBefore);
    }

    void saveAsCsvWritesTheListAsArranged() {
        test::addRow(db(), "styles", "Stands", "Ladder");
        // A comma and quotation marks in one field, the two things that CSV has to quote.
        test::addRow(db(), "styles", "Blinds", "Ground, \"pop-up\"");
        ListWindow window(home_->context(), ListKind::Styles);
        window.findChild<QRadioButton*>("option1")->click();
        const QString path = QDir(home_->home()).filePath("styles.csv");
        // Queued before the click, since the file dialog is answered from the queue while the
        // click is still running.
        prompts_->queueFileName(path);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdcsv"), Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // One line for the headers, one for each row, and the empty piece that split() leaves
        // after the final line end.
        QCOMPARE(lines.size(), shownNames(&window).size() + 2);
        // Splitting at the line feed leaves the carriage return in place, which shows that lines
        // end in both.
        QVERIFY(lines[0].endsWith('\r'));
        // The field is put in quotation marks and the ones inside it are doubled.
        QVERIFY(lines.join('\n').contains("\"Ground, \"\"pop-up\"\"\""));
    }

    void googleEarthWritesLocationsWithCoordinates() {
        auto& locations = db().table("locations");
        test::addRow(db(), "locations", "Farm & Field", "North only");
        // One coordinate is enough for a location to be exported; the other is written as
        // 0.000000.
        locations.replace("ngps", 45.0);
        test::addRow(db(), "locations", "", "Nowhere");
        // The angle brackets in the name and the ampersand in the group above would break the XML
        // if they were written unescaped.
        test::addRow(db(), "locations", "Ridge", "Oak <Top>");
        locations.replace("ngps", 45.5);
        locations.replace("wgps", -87.123456);
        ListWindow window(home_->context(), ListKind::Locations);
        // A record that the export skips. Writing the file walks through the table, and afterwards
        // the table must stand here again.
        highlight(&window, "Nowhere");
        const QString path = QDir(home_->home()).filePath("My Maps.KML");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new file, so any of it left behind the new content would make the XML
        // check fail.
        old.write(QByteArray(5000, 'x'));
        old.close();
        // Answers are queued in the order they are asked for: first the question, then the file
        // name.
        prompts_->queueAnswer(true);
        prompts_->queueFileName(path);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdgoogle"), Qt::LeftButton);

        const auto& shown = prompts_->shown();
        // The question, the file name dialog and the closing notice.
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[0].text, QString("Ready to create a KML file of all locations with GPS "
                                        "coordinates.\n\nThe KML file can be opened with Google "
                                        "Earth.\nContinue?"));
        QCOMPARE(shown[1].kind, test::ScriptedPrompts::Kind::SaveFileName);
        QCOMPARE(shown[1].title, QString("KML Filename"));
        QCOMPARE(shown[1].text, QString("Locations"));
        QCOMPARE(shown[2].text, "KML file \"" + path + "\" has been created.");
        QCOMPARE(locations.text("name"), QString("Nowhere"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Seven lines for each of the two exported locations and seven others around them, 21 in
        // all. A third location in the file would raise the count.
        QCOMPARE(bytes.count("\r\n"), 5 + 2 * 7 + 2);
        // KML puts longitude before latitude, so the missing wgps value comes first.
        QVERIFY(bytes.contains("<coordinates>0.000000,45.000000</coordinates>"));
        QVERIFY(bytes.contains("<coordinates>-87.123456,45.500000</coordinates>"));
        QVERIFY(bytes.contains("<description>Farm &amp; Field</description>"));
        QVERIFY(!bytes.contains("Nowhere"));
        QXmlStreamReader xml(bytes);
        // Reading to the end makes the parser check the whole file; an error also ends the loop.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void googleEarthRefusals_data() {
        QTest::addColumn<bool>("coordinates");
        QTest::addColumn<bool>("go");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        // With an empty message the text of the last prompt is not compared, since declining
        // brings up nothing further.
        QTest::newRow("declined") << true << false << ""
                                  << "";
        QTest::newRow("no coordinates") << false << true << ""
                                        << "Cannot find any locations that have GPS coordinates.";
        QTest::newRow("no file name") << true << true << ""
                                      << "A filename must be entered";
    }
    void googleEarthRefusals() {
        QFETCH(bool, coordinates);
        QFETCH(bool, go);
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        test::addRow(db(), "locations", "", "Spot");
        // The row just added is still current. A single coordinate is enough here as well.
        if (coordinates)
            db().table("locations").replace("wgps", -90.0);
        ListWindow window(home_->context(), ListKind::Locations);
        prompts_->queueAnswer(go);
        // The file name is asked for only after a yes and only when some location has coordinates.
        // Queued in the other cases, it would be left over and fail the check in cleanup().
        if (go && coordinates)
            prompts_->queueFileName(fileName);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdgoogle"), Qt::LeftButton);
        QCOMPARE(prompts_->last().text == message || message.isEmpty(), true);
        if (!message.isEmpty())
            QCOMPARE(prompts_->last().kind, test::ScriptedPrompts::Kind::Notice);
        // None of the three refusals may leave a file behind, not even an empty one.
        QVERIFY(QDir(home_->home()).entryList({"*.kml", "*.KML"}).isEmpty());
        QVERIFY(window.isEnabled());
    }
};

KELVARA_TEST(ListWindowTest);
#include "listwindowtest.moc"
