/*
 * Keeps each page's list, its detail panel and the remembered keys and mode flags in context_.vars
 * in step. Rows reach a page through fill, which queries one page for a span of season dates;
 * refreshinfo then follows the list's current row. Page signals carry their page number into
 * rowMoved, openHunt and deleteHunt. A form or question is bracketed by setControlsEnabled(false)
 * and setControlsEnabled(true), with refreshWindow called afterwards. Page numbers start at 1, tab
 * indexes at 0.
 */
#include "ui/journal/mainwindow.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "journal/deletetexts.h"
#include "journal/huntdetails.h"
#include "journal/huntlookup.h"
#include "journal/pagelist.h"
#include "journal/pagequery.h"
#include "journal/pages.h"
#include "journal/rememberedkeys.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/hunts/huntforms.h"
#include "ui/journal/mainwindowpage.h"
#include "ui/journal/pageframe.h"
#include "ui/journal/pagegrid.h"
#include "ui/journal/seasondateswindow.h"
#include "ui/reports/pagereports.h"

#include <QPushButton>
#include <QTimer>
#include <utility>

namespace kelvara::ui {

namespace {

using journal::HuntStatus;
using journal::pageOf;

// Both lists are read at page number minus 1, so their order must follow the page numbers: page 3
// takes "Kills" and "Delete this Kill?".
const QStringList captions{"Planned", "Active", "Kills", "Sightings", "Completed"};
const QStringList deleteQuestions{"Delete this Planned Hunt?", "Delete this Active Hunt?",
                                  "Delete this Kill?", "Delete this Sighting?",
                                  "Delete this Other Hunt?"};

QPushButton* button(const QString& name, const QString& caption, const QRect& where,
                    QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    made->setGeometry(where);
    return made;
}

std::array<bool, 6> onlyPage(int number) {
    std::array<bool, 6> wanted{};
    wanted[std::size_t(number)] = true;
    return wanted;
}

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : MainWindowBase(parent), context_(context), pagetabs(new PageFrame(this)),
      cmdtrapset(button("cmdtrapset", "Start A &New Hunt", {4, 316, 140, 27}, this)),
      cmdprint(button("cmdprint", "&Print Report", {150, 316, 120, 27}, this)),
      cmddates(button("cmddates", "&Set Season Dates", {276, 316, 140, 27}, this)) {
    setObjectName("frmmain");
    setFixedSize(640, 350);
    pagetabs->setObjectName("pageframe1");
    pagetabs->setGeometry(4, 4, 632, 306);
    for (int p = 1; p <= journal::pageCount; ++p) {
        auto* shown = new MainWindowPage(p);
        shown->grid()->setAccessibleName(captions[p - 1]);
        pages_[std::size_t(p)] = shown;
        pagetabs->addTab(shown, captions[p - 1]);
        connect(shown, &MainWindowPage::rowMoved, this, [this, p] { rowMoved(p); });
        connect(shown, &MainWindowPage::openRequested, this, [this, p] { openHunt(p); });
        connect(shown, &MainWindowPage::deleteRequested, this, [this, p] { deleteHunt(p); });
    }
    // The tab is selected before currentChanged is connected. The other way round, this line would
    // run activated and query the page with the season dates still in vars, before they are
    // emptied below.
    pagetabs->setCurrentIndex(pageOf(HuntStatus::Active) - 1);
    connect(pagetabs, &QTabWidget::currentChanged, this,
            [this](int index) { activated(index + 1); });
    cmdtrapset->setDefault(true);
    connect(cmdtrapset, &QPushButton::clicked, this, &MainWindow::startNewHunt);
    connect(cmdprint, &QPushButton::clicked, this, &MainWindow::printReport);
    connect(cmddates, &QPushButton::clicked, this, &MainWindow::setSeasonDates);

    context_.vars.mbdate = QDate();
    context_.vars.medate = QDate();
    context_.vars.mquit = false;
    // Only the shown page is built for the window to show: every other one is built when it is
    // shown (as activating a page does anyway) or its list is asked for. Letting go of the
    // records it read waits for the first paint.
    keptRecords_ = true;
    fill(shownPage(), journal::SeasonDates::of(context_.vars), true, journal::PassedRecords::Keep);
    refreshCaption();
    refreshWindow();
}

MainWindow::~MainWindow() = default;

MainWindowPage* MainWindow::pageWidget(int number) const {
    return pages_[std::size_t(number)];
}

// built_ is set only after a query has succeeded, so a page whose first build failed is tried
// again at the next call. Details are left out, since activating the page fills them.
journal::PageList& MainWindow::pageList(int number) {
    if (!built_[std::size_t(number)])
        fill(number, journal::SeasonDates::of(context_.vars), false);
    return pageWidget(number)->list();
}

int MainWindow::shownPage() const {
    return pagetabs->currentIndex() + 1;
}

journal::HuntStatus MainWindow::shownStatus() const {
    return *journal::huntStatusOf(shownPage());
}

// The change of tab raises currentChanged, and activated does the rebuilding. For the page already
// shown nothing happens, so a caller that wants fresh rows there must call rebuild.
void MainWindow::showPage(int number) {
    if (journal::isPage(number) && number != shownPage())
        pagetabs->setCurrentIndex(number - 1);
}

void MainWindow::refreshCaption() {
    setWindowTitle(QStringLiteral("Hunter: ") + context_.vars.mhuntername);
}

void MainWindow::rebuild(int number) {
    fill(number, journal::SeasonDates::of(context_.vars));
}

// Painting is held off until list and panel are both filled, so new rows are not drawn beside the
// previous hunt's details. After a store error the list is empty and refreshinfo finds no current
// row.
void MainWindow::fill(int number, const journal::SeasonDates& season, bool withDetails,
                      journal::PassedRecords passed) {
    setUpdatesEnabled(false);
    MainWindowPage* shown = pageWidget(number);
    try {
        journal::PageRows rows = journal::queryPages(context_.db, onlyPage(number), season,
                                                     data::Clock::today(), passed);
        // Recorded after the query, so a failed build keeps the earlier dates. enableit passes
        // this very element by reference as season; clearing it before the query would lose the
        // dates asked for.
        builtSeason_[std::size_t(number)] = season;
        built_[std::size_t(number)] = true;
        shown->assign(std::move(rows[std::size_t(number)]),
                      journal::rememberedKey(context_.vars, number));
    } catch (const store::StoreError& error) {
        shown->assign({}, {});
        reportStoreError(error.message());
    }
    if (withDetails)
        refreshinfo(number);
    setUpdatesEnabled(true);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    MainWindowBase::paintEvent(event);
    // exchange clears the flag as it reads it, so one paint queues one release. The zero timer
    // runs it from the event loop, after this event has returned.
    if (std::exchange(keptRecords_, false))
        QTimer::singleShot(0, this, &MainWindow::releaseKeptRecords);
}

void MainWindow::releaseKeptRecords() {
    if (context_.db.isOpen("hunts"))
        context_.db.table("hunts").records().releaseMapped();
}

void MainWindow::refreshinfo(int number) {
    MainWindowPage* shown = pageWidget(number);
    try {
        shown->showEmptyJournal(!context_.db.table("hunts").hasLiveRecords());
        const journal::PageRow* row = shown->list().currentRow();
        shown->showDetails(row ? journal::huntDetails(context_.db, row->huntkey, row->recno)
                               : journal::huntDetails(context_.db, {}));
    } catch (const store::StoreError& error) {
        shown->showDetails(std::nullopt);
        reportStoreError(error.message());
    }
}

void MainWindow::activated(int number) {
    rebuild(number);
    refreshWindow();
}

void MainWindow::refreshWindow() {
    cmddates->setEnabled(journal::hasSeasonCondition(shownStatus()));
}

// Enabling switches on all three buttons whatever the page, so callers that pass true run
// refreshWindow afterwards to settle cmddates.
void MainWindow::setControlsEnabled(bool on) {
    for (QPushButton* each : {cmdtrapset, cmdprint, cmddates})
        each->setEnabled(on);
    setEnabled(on);
}

void MainWindow::enableit(bool on) {
    setControlsEnabled(on);
    if (on)
        fill(shownPage(), builtSeason_[std::size_t(shownPage())]);
    // With on false this can enable cmddates again, but Qt keeps a child of a disabled widget
    // disabled until its parent is enabled.
    refreshWindow();
}

// The key is stored through the reference rememberedKey returns, and the next build of the page
// selects the row by it.
void MainWindow::rowMoved(int number) {
    journal::rememberedKey(context_.vars, number) = pageList(number).currentKey();
    refreshinfo(number);
}

void MainWindow::openHunt(int number) {
    const QString key = pageList(number).currentKey();
    try {
        // Besides testing that the hunt still exists, the seek puts hunts on the record the form
        // will edit or check. If the key is not found, nothing opens and no flag has changed.
        if (!journal::seekKey(context_.db.table("hunts"), key))
            return;
    } catch (const store::StoreError& error) {
        reportStoreError(error.message());
        return;
    }
    data::AppVars& vars = context_.vars;
    vars.mactivepage = shownPage();
    vars.medit = true;
    vars.mmodal = true;
    setControlsEnabled(false);
    emit menuNeedsRefresh();
    if (huntForms_) {
        if (shownStatus() == HuntStatus::Active)
            huntForms_->openHuntCheck(context_);
        else
            huntForms_->openHuntEntry(context_);
    }
    vars.mmodal = false;
    rebuild(shownPage());
    setControlsEnabled(true);
    if (shownStatus() == HuntStatus::Planned)
        refreshinfo(pageOf(HuntStatus::Planned));
    refreshWindow();
    emit menuNeedsRefresh();
}

void MainWindow::deleteHunt(int number) {
    MainWindowPage* shown = pageWidget(number);
    const QString key = shown->list().currentKey();
    try {
        store::Table& hunts = context_.db.table("hunts");
        // deleteRecord works on the current record, so nothing between this seek and the deletion
        // may move hunts, the time the question is open included.
        if (journal::seekKey(hunts, key)) {
            bool yes = true;
            if (context_.vars.mconfirmdelete) {
                setControlsEnabled(false);
                yes = prompts().ask(this, context_.vars.winmsgname,
                                    journal::withRecallHint(deleteQuestions[number - 1]), true);
                setControlsEnabled(true);
                refreshWindow();
            }
            if (yes) {
                // The record goes first: if the store throws here, the row stays in the list. The
                // row is then taken out without a new query.
                hunts.deleteRecord();
                shown->removeCurrentRow();
            }
        }
    } catch (const store::StoreError& error) {
        reportStoreError(error.message());
    }
    // The page remembers the row it was on, the deleted one included: the next build then comes
    // back on the first row.
    journal::rememberedKey(context_.vars, number) = key;
    refreshinfo(number);
}

void MainWindow::startNewHunt() {
    data::AppVars& vars = context_.vars;
    vars.mactivepage = shownPage();
    vars.medit = false;
    vars.mmodal = true;
    setControlsEnabled(false);
    emit menuNeedsRefresh();
    if (huntForms_)
        huntForms_->openHuntEntry(context_);
    setControlsEnabled(true);
    vars.mmodal = false;
    if (journal::isPage(vars.mactivepage)) {
        int statusPage = 0;
        try {
            const store::Table& hunts = context_.db.table("hunts");
            // The status of the current record serves as a page number, with 0 for no record. It
            // is read before showPage, because rebuilding a page moves hunts to that page's row.
            if (!hunts.eof() && !hunts.bof())
                statusPage = int(hunts.number("status"));
        } catch (const store::StoreError& error) {
            reportStoreError(error.message());
        }
        const bool switching = vars.mactivepage != shownPage();
        showPage(vars.mactivepage);
        // Skips the status page only when showPage has just built it. From page 2, mactivepage 1
        // with status 1 switches and needs no second build. mactivepage 2 with status 2 makes no
        // switch, so page 2 is rebuilt here; with status 1, page 1 is rebuilt while hidden.
        if (journal::isPage(statusPage) && !(switching && statusPage == shownPage()))
            rebuild(statusPage);
    }
    refreshWindow();
    emit menuNeedsRefresh();
}

// Both windows disable and enable the main window themselves; their parent is the application
// window.
void MainWindow::printReport() {
    PageReports(window()).openPageReport(context_, shownPage());
}

void MainWindow::setSeasonDates() {
    SeasonDatesWindow::run(context_, window());
}

void MainWindow::reportStoreError(const QString& message) {
    prompts().notice(this, context_.vars.winmsgname, message);
}

} // namespace kelvara::ui
