/*
 * Runs one reference list as a modal window in which the grid, the editor, the reports and the
 * exports all work on the same table. The table's record pointer is the selection: choosing a row
 * moves the pointer, and after a reorder or an editor the pointer decides which row is
 * highlighted. A rearrangement therefore keeps one sequence: set the order, go to the record,
 * reload the model, show the row. The arrangement in force is held in sort_, which closing the
 * window writes back for lists that do not own their table.
 */
#include "ui/lists/listwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "gps/kmllocations.h"
#include "gps/kmlwriter.h"
#include "journal/newrecord.h"
#include "reports/csvexport.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/gps/kmlexport.h"
#include "ui/lists/editormembers.h"
#include "ui/lists/listgrid.h"
#include "ui/lists/listmodel.h"
#include "ui/lists/recordeditor.h"
#include "ui/reports/plainlistreportwindow.h"
#include "ui/reports/totalsreportwindow.h"
#include "ui/widgets/windowplacement.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

constexpr int creationOrder = 1;
// Rows visible without scrolling; buildControls() fixes the grid's height from it.
constexpr int gridRows = 16;

// The order the list opens in: the stored choice when it is one of the list's options, else the
// first option; the gear list always opens in creation order.
int openingOrder(const ListMember& member, const data::AppVars& vars) {
    // A slot of 0 means the list has no stored choice, so msort is not consulted.
    if (member.sortSlot == 0)
        return creationOrder;
    // The stored number counts only if an option carries it. With options for orders 2 and 3, a
    // stored 3 is used, while a stored 0 falls through to the first option, order 2.
    const int stored = vars.msort[std::size_t(member.sortSlot)];
    for (const ArrangeOption& option : member.arrange)
        if (option.order == stored)
            return stored;
    // Needs at least one entry in arrange, as does buildArrangeGroup(), which checks the first
    // button when no other fits.
    return member.arrange.first().order;
}

} // namespace

// The steps depend on each other: the table has to be open before table() is used, and sort_ and
// model_ have to be set before buildControls(), which checks the option for sort_ and hands model_
// to the grid.
ListWindow::ListWindow(AppContext& context, ListKind kind, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context), member_(listMember(kind)) {
    // Lists that do not own their table rely on its being open already. done() closes the table
    // under the same condition, so the two tests must stay alike.
    if (member_.ownsTable)
        context_.db.openByName(member_.table);
    setObjectName(member_.window);
    setWindowTitle(member_.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    sort_ = openingOrder(member_, context_.vars);
    table().setOrder(sort_);
    table().goTop();
    model_ = new ListModel(table(), member_.columns, this);
    buildControls();
    // The rows have to be loaded before showCurrent() can find the one that belongs to the current
    // record.
    model_->reload();
    showCurrent();
    centreOnScreen(this);
}

ListWindow::~ListWindow() = default;

// The constructor runs inside the try as well, so a failed opening is reported here. By then
// unwinding has destroyed the window, so the message hangs off the parent.
void ListWindow::open(AppContext& context, ListKind kind, int, QWidget* parent) {
    try {
        ListWindow window(context, kind, parent);
        window.exec();
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

// Looked up by name on each call. A reference kept as a member would have to be bound before the
// constructor body has opened the gear list's table.
store::Table& ListWindow::table() const {
    return context_.db.table(member_.table);
}

void ListWindow::buildControls() {
    grid1 = new ListGrid(this);
    grid1->setObjectName("grid1");
    grid1->setAccessibleName(member_.caption);
    grid1->setModel(model_);
    QList<int> widths;
    // A date column is at least as wide as a date in the grid's font.
    const int dateWidth = grid1->fontMetrics().horizontalAdvance("00/00/0000") + 10;
    // With a date width of 75, a date column configured as 60 becomes 75 and one configured as 90
    // stays 90; other columns keep their configured width.
    for (const ListColumn& column : member_.columns)
        widths.append(column.shows == ListColumn::Shows::Date ? std::max(column.width, dateWidth)
                                                              : column.width);
    grid1->setColumnWidths(widths);
    grid1->setFixedHeight(grid1->horizontalHeader()->sizeHint().height() +
                          gridRows * ListGrid::lineHeight + 2 * grid1->frameWidth());
    // Connected after setModel(), because setting a model gives the view a new selection model and
    // a connection to an earlier one would no longer fire.
    connect(grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
    connect(grid1, &ListGrid::openRequested, this, &ListWindow::editRecord);

    // Puts the access key before the first capital N: "Create New Style" becomes "Create &New
    // Style" and answers to Alt+N.
    cmdnew = new QPushButton(
        QString(member_.createCaption).insert(member_.createCaption.indexOf(QLatin1Char('N')), '&'),
        this);
    cmdnew->setObjectName("cmdnew");
    cmdprint = new QPushButton("&Print Report", this);
    cmdprint->setObjectName("cmdprint");
    connect(cmdnew, &QPushButton::clicked, this, &ListWindow::createRecord);
    connect(cmdprint, &QPushButton::clicked, this, &ListWindow::printReport);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(buildArrangeGroup());
    buttons->addSpacing(12);
    buttons->addWidget(cmdnew);
    buttons->addWidget(cmdprint);
    if (member_.googleEarth) {
        cmdgoogle = new QPushButton("&Google Earth", this);
        cmdgoogle->setObjectName("cmdgoogle");
        connect(cmdgoogle, &QPushButton::clicked, this, &ListWindow::googleEarth);
        buttons->addWidget(cmdgoogle);
    }
    cmdcsv = new QPushButton("Save as CS&V", this);
    cmdcsv->setObjectName("cmdcsv");
    cmdcsv->setStatusTip("Save the List as a Spreadsheet File");
    connect(cmdcsv, &QPushButton::clicked, this, &ListWindow::saveCsv);
    buttons->addWidget(cmdcsv);
    // A list that owns its table gets no such button, so cmdclose stays null there.
    if (!member_.ownsTable) {
        // The window's cancel button: invisible, reached by its access key.
        cmdclose = new QPushButton("&Close", this);
        cmdclose->setObjectName("cmdclose");
        cmdclose->hide();
        connect(cmdclose, &QPushButton::clicked, this, &ListWindow::reject);
        // Qt does not fire the access key of a hidden button, so a shortcut on the window clicks
        // it instead. click() does nothing on a disabled button, so enableit(false) holds this way
        // out too.
        connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated,
                cmdclose, &QPushButton::click);
    }
    buttons->addStretch();
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them. The
    // loop has to come after the last button is created, or that button would be missed.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each button's id in the group is the table order it stands for, so the group's signals deliver
// an order that changesort() can take directly. The object names count positions instead: option1,
// option2 and so on. The opening option is checked before the signals are connected, so building
// the group does not rearrange the list.
QGroupBox* ListWindow::buildArrangeGroup() {
    opgsort = new QGroupBox("Arrange List By", this);
    opgsort->setObjectName("opgsort");
    options_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(opgsort);
    int number = 1;
    for (const ArrangeOption& option : member_.arrange) {
        auto* button = new QRadioButton(option.caption, opgsort);
        button->setObjectName(QStringLiteral("option%1").arg(number++));
        options_->addButton(button, option.order);
        column->addWidget(button);
    }
    // The gear list opens in creation order, which no option stands for: it marks the first.
    QAbstractButton* shown = options_->button(sort_);
    (shown ? shown : options_->buttons().first())->setChecked(true);
    // The list follows the checked option, whoever checked it (a click, the keyboard, a screen
    // reader's toggle). A click on the option already checked arranges the gear list, which
    // opens in an order no option stands for.
    connect(options_, &QButtonGroup::idToggled, this, [this](int order, bool checked) {
        // A change of option toggles two buttons, the old one off and the new one on; only the one
        // switched on counts.
        if (checked && order != sort_)
            changesort(order);
    });
    // On an ordinary click the toggle comes first and has already set sort_, so this test fails
    // and the list is not arranged twice.
    connect(options_, &QButtonGroup::idClicked, this, [this](int order) {
        if (order != sort_)
            changesort(order);
    });
    return opgsort;
}

// Can differ from sort_: a gear list just opened shows its first option checked while sort_ is
// still the creation order.
int ListWindow::checkedOrder() const {
    return options_->checkedId();
}

// A button that was disabled itself stays disabled when its window is enabled again, so the call
// with true has to visit the buttons as well.
void ListWindow::enableit(bool on) {
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(on);
    setEnabled(on);
}

void ListWindow::changesort(int order) {
    store::Table& list = table();
    // Taken before the order changes. A record in the third row by group may come first by name,
    // and its record number finds it again where its row number would not.
    const int recno = list.recNo();
    list.setOrder(order);
    sort_ = order;
    if (!(recno > 0 && list.goTo(recno)))
        list.goTop();
    // Until the reload the model still holds the rows of the former order, and showCurrent() would
    // highlight the wrong one.
    model_->reload();
    showCurrent();
}

// Highlights the table's current record and scrolls it into view.
void ListWindow::showCurrent() {
    // Without the blocker, highlighting the row would call rowChosen(), which moves the table that
    // is just being shown.
    const QSignalBlocker blocker(grid1->selectionModel());
    grid1->showRow(model_->rowOfRecord(table().recNo()));
}

// With no current row, Qt passes an invalid index whose row is -1; the table moves only for a
// positive record number.
void ListWindow::rowChosen(int row) {
    const int recno = model_->recordOfRow(row);
    if (recno > 0)
        table().goTo(recno);
}

// After an editor or report: the list's order again, the editor's record highlighted when it
// is still live, else the record highlighted before, else the first.
void ListWindow::rearrangeAfterChild(int previousRecno) {
    store::Table& list = table();
    const int recno = list.recNo();
    list.setOrder(sort_);
    // The tests run left to right and stop at the first success. If the list stood on record 5 and
    // the new record 12 was cancelled, going to 12 fails and the list returns to 5.
    if (!(recno > 0 && list.goTo(recno)) && !(previousRecno > 0 && list.goTo(previousRecno)))
        list.goTop();
    model_->reload();
    showCurrent();
}

void ListWindow::editRecord() {
    // Enter can arrive when the list is empty or no record is current; the editor needs a current
    // record to work on.
    if (model_->rowCount() == 0 || table().recNo() == 0)
        return;
    const int recno = table().recNo();
    enableit(false);
    try {
        RecordEditor::open(context_, member_.kind, 0, this);
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
    // Reached after a StoreError too, since the editor may have moved the table before it failed.
    rearrangeAfterChild(recno);
    enableit(true);
}

void ListWindow::createRecord() {
    // Noted before the append, which makes the new record current. It is the record to return to
    // if the editor is cancelled.
    const int previous = table().recNo();
    enableit(false);
    try {
        // The append comes first because the editor works on the table's current record; action 1
        // tells it to delete that record on cancel. If the append throws, the editor does not
        // open.
        journal::appendNewRecord(table(), member_.table);
        RecordEditor::open(context_, member_.kind, 1, this);
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
    rearrangeAfterChild(previous);
    enableit(true);
}

// The report window hangs off the window in front (this list while it is modal), else off the
// list's own parent.
void ListWindow::printReport() {
    enableit(false);
    QWidget* front = QApplication::activeModalWidget();
    QWidget* parent = front ? front : parentWidget();
    store::Table& list = table();
    // Without a current record there are no fields to read, so the report receives empty texts.
    const bool onRecord = list.recNo() > 0;
    switch (member_.report) {
    case ListReport::Totals:
        TotalsReportWindow::run(context_, member_.totalsMode,
                                onRecord ? list.text("rkey") : QString(),
                                onRecord ? list.text("name") : QString(),
                                onRecord ? list.text("id") : QString(), parent);
        break;
    case ListReport::Notes:
        PlainListReportWindow::run(context_, reports::PlainList::Notes, parent);
        break;
    case ListReport::Gear:
        PlainListReportWindow::run(context_, reports::PlainList::Gear, parent);
        break;
    }
    enableit(true);
    // The order comes from the checked option, not from sort_, and the list continues from
    // whatever record the report left current.
    changesort(checkedOrder());
}

void ListWindow::googleEarth() {
    store::Table& locations = table();
    const int recno = locations.recNo();
    enableit(false);
    const bool go = prompts().ask(this, context_.vars.winmsgname,
                                  "Ready to create a KML file of all locations with GPS "
                                  "coordinates.\n\nThe KML file can be opened with Google "
                                  "Earth.\nContinue?");
    if (go) {
        const auto kmlLocations = gps::kmlLocations(locations);
        if (kmlLocations->recordCount() == 0)
            notice("Cannot find any locations that have GPS coordinates.");
        else
            createkml(context_, this, *kmlLocations, gps::kmlaction::locations);
    }
    // Collecting the locations may move the table, so the pointer is put back even after a No. The
    // order is not changed here, so nothing is reloaded.
    if (recno > 0)
        locations.goTo(recno);
    enableit(true);
}

// The list's columns, in the order it is arranged, as a spreadsheet file.
void ListWindow::saveCsv() {
    const QString path =
        prompts().saveFileName(this, QStringLiteral("Save as CSV"),
                               member_.caption + QStringLiteral(".csv"), QStringLiteral("csv"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // A column without a header is titled with its field name, so each column in the file has a
    // heading.
    QList<reports::CsvColumn> columns;
    for (const ListColumn& column : member_.columns)
        columns.append({column.header.isEmpty() ? column.field : column.header, column.field});
    try {
        reports::writeCsv(table(), columns, path);
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
}

void ListWindow::notice(const QString& text) {
    prompts().notice(this, context_.vars.winmsgname, text);
}

// The arrangement is kept for the next opening, in msort and in pref.
void ListWindow::storeSort() {
    const int slot = member_.sortSlot;
    // Set before pref is touched, so the choice holds for this session even if storing it fails.
    // Slot 3, for example, goes to msort[3] and to the field sort3.
    context_.vars.msort[std::size_t(slot)] = sort_;
    try {
        store::Table& pref = context_.db.openByName("pref");
        pref.goTop();
        if (!pref.eof())
            pref.replace(QStringLiteral("sort%1").arg(slot), sort_);
        context_.db.close("pref");
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
}

// Close box, Esc and the close button end here through reject(), so the table or arrangement is
// dealt with once, whichever way the window closes. The lock goes before QDialog::done() hides the
// dialog, so that the main window is enabled when focus returns to it.
void ListWindow::done(int result) {
    if (member_.ownsTable)
        context_.db.close(member_.table);
    else
        storeSort();
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
