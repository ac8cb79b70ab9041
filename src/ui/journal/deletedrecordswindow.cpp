/*
 * Lists the deleted records of each recallable table on its own tab and brings back those the user
 * selects. load() reads the tables into pages_ and fill() copies each page's records into its
 * grid, so that grid row and record share an index; chosen() depends on that. refresh() sets the
 * total and the Recall button after each load, tab change or selection change. recallChosen()
 * disables the window, asks about name clashes, recalls, reports the outcome and loads everything
 * again.
 */
#include "ui/journal/deletedrecordswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/deletetexts.h"
#include "journal/recallrecords.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/widgets/windowplacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvara::ui {

namespace {

const QString explanation = QStringLiteral(
    "Deleted records stay in the tables until the next Rebuild Index Files removes them for "
    "good.\nChoose records on a page and press Recall to bring them back.");

bool isHunts(const journal::RecallableTable& table) {
    return table.table == QLatin1String("hunts");
}

// The texts must match the header labels set in makeGrid() in number and order: four columns for
// hunts, two for the other tables.
QStringList rowTexts(const journal::RecallableTable& table, const journal::DeletedRecord& record) {
    if (isHunts(table))
        return {journal::shortDate(record.date), record.location,
                journal::huntStatusName(record.status), record.game};
    return {record.group, record.name};
}

QString tabText(const journal::RecallableTable& table, int count) {
    return QStringLiteral("%1 (%2)").arg(table.caption).arg(count);
}

} // namespace

DeletedRecordsWindow::DeletedRecordsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context) {
    setObjectName(QStringLiteral("deletedrecords"));
    setWindowTitle(QStringLiteral("Deleted Records"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* lblexplain = new QLabel(explanation, this);
    lblexplain->setObjectName(QStringLiteral("lblexplain"));
    layout->addWidget(lblexplain);
    pgftables = new QTabWidget(this);
    pgftables->setObjectName(QStringLiteral("pgftables"));
    // Every table's tab and count in sight at once.
    pgftables->setUsesScrollButtons(false);
    for (const journal::RecallableTable& table : journal::recallableTables()) {
        QTreeWidget* grid = makeGrid(table);
        // The page keeps the address of the table's entry, not a copy, so the entry has to outlive
        // the window. Pages and tabs are added in step, which lets a tab index serve as an index
        // into pages_.
        pages_.append(Page{&table, {}, grid});
        pgftables->addTab(grid, table.caption);
    }
    // Connected only after the tabs are added: the first addTab() changes the current tab, and
    // refresh() would then use lblcount and cmdrecall while they are still null.
    connect(pgftables, &QTabWidget::currentChanged, this, &DeletedRecordsWindow::refresh);
    layout->addWidget(pgftables);
    lblcount = new QLabel(this);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    layout->addWidget(lblcount);

    auto* buttons = new QHBoxLayout;
    cmdrecall = new QPushButton(QStringLiteral("&Recall"), this);
    cmdrecall->setObjectName(QStringLiteral("cmdrecall"));
    cmdrecall->setAutoDefault(false);
    connect(cmdrecall, &QPushButton::clicked, this, &DeletedRecordsWindow::recallChosen);
    cmdclose = new QPushButton(QStringLiteral("&Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setAutoDefault(false);
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(cmdrecall);
    buttons->addWidget(cmdclose);
    layout->addLayout(buttons);
    resize(sizeHint().width(), 420);

    // Loading comes last because it ends in refresh(), which needs the count label and the Recall
    // button.
    load();
    centreOnScreen(this);
}

DeletedRecordsWindow::~DeletedRecordsWindow() = default;

void DeletedRecordsWindow::run(AppContext& context, QWidget* parent) {
    DeletedRecordsWindow window(context, parent);
    window.exec();
}

QTreeWidget* DeletedRecordsWindow::makeGrid(const journal::RecallableTable& table) {
    auto* grid = new QTreeWidget(this);
    grid->setObjectName(QStringLiteral("grd") + table.table);
    grid->setAccessibleName(QStringLiteral("Deleted ") + table.caption);
    grid->setRootIsDecorated(false);
    grid->setUniformRowHeights(true);
    // Several rows can be selected with Ctrl or Shift and recalled in one go.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setHeaderLabels(isHunts(table) ? QStringList{"Date", "Location", "Status", "Game"}
                                         : QStringList{"Group", "Name"});
    grid->header()->setStretchLastSection(true);
    grid->setColumnWidth(0, isHunts(table) ? 90 : 140);
    if (isHunts(table)) {
        grid->setColumnWidth(1, 240);
        grid->setColumnWidth(2, 90);
    }
    connect(grid, &QTreeWidget::itemSelectionChanged, this, &DeletedRecordsWindow::refresh);
    return grid;
}

// Reads every table's deleted records; a table that cannot be read is named in a message and
// its page stays empty.
void DeletedRecordsWindow::load() {
    for (Page& page : pages_) {
        try {
            page.records = journal::deletedRecords(context_.db, page.table->table);
        } catch (const store::StoreError& error) {
            // On a reload the page may still hold rows from the time before; they are dropped so
            // that the page does not offer outdated records.
            page.records.clear();
            prompts().notice(this, context_.vars.winmsgname, error.message());
        }
        fill(page);
    }
    refresh();
}

void DeletedRecordsWindow::fill(Page& page) {
    page.grid->clear();
    for (const journal::DeletedRecord& record : page.records)
        page.grid->addTopLevelItem(new QTreeWidgetItem(rowTexts(*page.table, record)));
    // The first row becomes current for the keyboard but is not selected, so Recall stays disabled
    // until the user selects something.
    if (page.grid->topLevelItemCount() > 0)
        page.grid->setCurrentItem(page.grid->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    // The index is worked out from the address, so page must be an element of pages_ itself and
    // not a copy. The third element gives 2, the index of the third tab.
    const int index = int(&page - pages_.data());
    pgftables->setTabText(index, tabText(*page.table, int(page.records.size())));
}

DeletedRecordsWindow::Page& DeletedRecordsWindow::shownPage() {
    return pages_[pgftables->currentIndex()];
}

// Collects copies in row order, whatever order the rows were selected in, so the result does not
// depend on the page's list afterwards.
QList<journal::DeletedRecord> DeletedRecordsWindow::chosen() const {
    const Page& page = pages_[pgftables->currentIndex()];
    QList<journal::DeletedRecord> records;
    for (int row = 0; row < page.grid->topLevelItemCount(); ++row)
        if (page.grid->topLevelItem(row)->isSelected())
            records.append(page.records[row]);
    return records;
}

void DeletedRecordsWindow::refresh() {
    int total = 0;
    for (const Page& page : pages_)
        total += int(page.records.size());
    lblcount->setText(total == 1 ? QStringLiteral("1 deleted record in all.")
                                 : QStringLiteral("%1 deleted records in all.").arg(total));
    // The isEnabled() test keeps Recall off when load() refreshes in the middle of a recall, while
    // enableit(false) is in force.
    cmdrecall->setEnabled(isEnabled() && !chosen().isEmpty());
}

void DeletedRecordsWindow::enableit(bool on) {
    cmdrecall->setEnabled(on);
    cmdclose->setEnabled(on);
    // The window's own state must be set before refresh(), which reads it. refresh() then switches
    // Recall off again if nothing is selected.
    setEnabled(on);
    if (on)
        refresh();
}

// Rows whose name a live row has again are recalled only when the hunter says so.
bool DeletedRecordsWindow::confirmClashes(const Page& page,
                                          const QList<journal::DeletedRecord>& records) {
    // Without a clash there is no question and the recall goes ahead; otherwise the names are
    // listed one to a line.
    const QStringList clashes = journal::nameClashes(context_.db, page.table->table, records);
    if (clashes.isEmpty())
        return true;
    return prompts().ask(this, context_.vars.winmsgname,
                         QStringLiteral("These names are in the list again:\n%1\n\nRecall them "
                                        "all the same? The list then shows each name twice.")
                             .arg(clashes.join('\n')),
                         false);
}

void DeletedRecordsWindow::recallChosen() {
    Page& page = shownPage();
    const QList<journal::DeletedRecord> records = chosen();
    if (records.isEmpty())
        return;
    enableit(false);
    // The message stays empty only when the user declines the clash question. In that case nothing
    // is reported or reloaded, and the selection is still there when the window is enabled again.
    QString message;
    try {
        if (confirmClashes(page, records)) {
            const journal::RecallOutcome outcome =
                journal::recallRecords(context_.db, context_.vars, page.table->table, records);
            message = (outcome.recalled == 1
                           ? QStringLiteral("1 record recalled.")
                           : QStringLiteral("%1 records recalled.").arg(outcome.recalled));
            // Notes follow after a blank line, one to a line, below a count such as "2 records
            // recalled."
            if (!outcome.notes.isEmpty())
                message += QStringLiteral("\n\n") + outcome.notes.join('\n');
        }
    } catch (const store::StoreError& error) {
        message = error.message();
    }
    if (!message.isEmpty()) {
        prompts().notice(this, context_.vars.winmsgname, message);
        // The pages are read again after a failure as well, so they show what the tables hold now
        // and not what was listed before.
        load();
    }
    enableit(true);
}

void DeletedRecordsWindow::done(int result) {
    // Close, Esc and the close box all pass through here. The lock is released before the dialog
    // hides, so that the main window is already usable when the focus returns to it.
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
