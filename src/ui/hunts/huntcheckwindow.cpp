/*
 * Gathers a hunt's results line by line in two work tables, one per result page, and saves them
 * together in one call. The constructor reads the hunt, opens the tables, fills the shared context
 * variables and builds the controls, whose edits write back to those variables. Requests from the
 * pages reach handlers that change a work table or the photo maps and then call calc, which reads
 * the table again and redraws the page. The save collects variables, rows and photos, and closes
 * the window only when it went through. Closing drops the work tables, so nothing may ask for them
 * afterwards.
 */
#include "ui/hunts/huntcheckwindow.h"

#include "data/appvars.h"
#include "data/blanks.h"
#include "data/database.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journal/huntphoto.h"
#include "journal/longdate.h"
#include "journal/newrecord.h"
#include "journal/pages.h"
#include "journal/unitssetting.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/hunts/catchpage.h"
#include "ui/hunts/conditionsbox.h"
#include "ui/hunts/huntforms.h"
#include "ui/hunts/huntgpswindow.h"
#include "ui/hunts/photobox.h"
#include "ui/lists/recordeditor.h"
#include "ui/widgets/boldlabel.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/capitalsdetailsbox.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/pushbutton.h"
#include "ui/widgets/selectonfocus.h"
#include "ui/widgets/windowplacement.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

// By result page, Kills first.
const QString workTables[] = {QStringLiteral("catchtemp1.dbf"), QStringLiteral("catchtemp2.dbf")};
// Indexed by slotOf like workTables, so both arrays must keep the same order. Each caption serves
// as the page's own title and as its tab's text.
const QString resultCaptions[] = {QStringLiteral("Kills"), QStringLiteral("Sightings")};

QLabel* textLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    return made;
}

// The time as typed; a box without a digit holds no time (its text is the bare colon).
QString timeText(const QString& masked) {
    // "06:30" comes back whole and so does a half-filled "6:", while ":" gives an empty string.
    for (QChar c : masked)
        if (c.isDigit())
            return masked;
    return {};
}

} // namespace

// The hunt is read in the initialiser list because everything below takes its opening values from
// it. A StoreError thrown in here leaves the constructor and is reported by run.
HuntCheckWindow::HuntCheckWindow(AppContext& context, HuntForms* forms, QWidget* parent)
    : QDialog(parent), context_(context), forms_(forms),
      hunt_(journal::readCheckedHunt(context.db)) {
    setObjectName(QStringLiteral("huntcheck"));
    setWindowTitle(QStringLiteral("Hunt Results"));
    // CustomizeWindowHint drops the platform's default title bar buttons, so only the title and
    // the close button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    for (ResultsPage which : resultsPages)
        results_[slotOf(which)] = std::make_unique<journal::CatchTable>(
            context_.db.home().file(workTables[slotOf(which)]));

    // The boxes get their opening values before their change signals are connected, so those
    // values never reach the variables by signal. They are set here instead; without this, a save
    // with nothing edited would use whatever the variables held before.
    data::AppVars& vars = context_.vars;
    vars.mmodal = true;
    vars.mentrydate = hunt_.date;
    vars.mentrytime = hunt_.time;
    vars.mdetails.clear();
    vars.mcdetails.clear();
    vars.mpdetails = hunt_.details;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeading());
    layout->addWidget(makeCheckTime());
    layout->addWidget(makePages());
    layout->addLayout(makeButtons());
    // The window takes the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the pages that makePages created. The first calc of each page then draws its list from
    // the work table.
    loadGames();
    for (ResultsPage which : resultsPages)
        calc(which, 0);
    centreOnScreen(this);
}

HuntCheckWindow::~HuntCheckWindow() = default;

// Shows the window and waits in a loop of its own, because QDialog::exec would make it modal.
// QDialog::done emits finished for a save, Esc and the close box alike, which ends the loop; the
// window is destroyed on leaving the try block.
void HuntCheckWindow::run(AppContext& context, HuntForms* forms, QWidget* parent) {
    try {
        HuntCheckWindow window(context, forms, parent);
        QEventLoop loop;
        connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
        window.show();
        loop.exec(QEventLoop::DialogExec);
    } catch (const store::StoreError& error) {
        // The window no longer exists here, so the notice hangs off the parent.
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

// Made after the other controls, so Tab reaches the saves last.
QHBoxLayout* HuntCheckWindow::makeButtons() {
    cmdsave = button({.name = "cmdsave", .caption = "&Save, Hunt is Over"}, this);
    cmdsavecontinue = button({.name = "Command1", .caption = "Save and &Continue this Hunt"}, this);
    // Both buttons run the same save; only the action passed on differs.
    connect(cmdsave, &QPushButton::clicked, this,
            [this] { savehunt(journal::CheckAction::HuntIsOver); });
    connect(cmdsavecontinue, &QPushButton::clicked, this,
            [this] { savehunt(journal::CheckAction::ContinueHunt); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdsavecontinue);
    buttons->addStretch();
    return buttons;
}

QWidget* HuntCheckWindow::makeHeading() {
    auto* heading = new QWidget(this);
    auto* lines = new QVBoxLayout(heading);
    lines->setContentsMargins(0, 0, 0, 0);
    lbllocationid = boldLabel(hunt_.location, heading, QStringLiteral("lbllocationid"));
    lblstyle = textLabel(QStringLiteral("lblstyle"), hunt_.equipment, heading);
    lblcall = textLabel(QStringLiteral("lblcall"), hunt_.calls, heading);
    for (QLabel* each : {lbllocationid, lblstyle, lblcall})
        lines->addWidget(each);
    return heading;
}

QWidget* HuntCheckWindow::makeCheckTime() {
    auto* line = new QWidget(this);
    dpkmentrydate = new DateBox(line);
    dpkmentrydate->setObjectName(QStringLiteral("dpkmentrydate"));
    dpkmentrydate->setValue(hunt_.date);

    txtMentrytime = new QLineEdit(line);
    txtMentrytime->setObjectName(QStringLiteral("txtMentrytime"));
    // In a Qt input mask "9" permits a digit but does not require one, so an untouched box reads
    // ":", which timeText turns into no time.
    txtMentrytime->setInputMask(QStringLiteral("99:99"));
    txtMentrytime->setText(hunt_.time);
    txtMentrytime->setStatusTip(QStringLiteral("Enter Time of Trap Check"));
    // Measured in the box's own font with one character more than the mask's five, plus 12 pixels
    // to spare.
    txtMentrytime->setFixedWidth(txtMentrytime->fontMetrics().horizontalAdvance("00:000") + 12);
    selectAllOnFocus(txtMentrytime);

    txtlongdate = new QLineEdit(journal::longDateText(hunt_.date), line);
    txtlongdate->setObjectName(QStringLiteral("txtlongdate"));
    txtlongdate->setAccessibleName(QStringLiteral("Day of the check"));
    txtlongdate->setReadOnly(true);
    // Only mirrors the date box, so it is kept out of the Tab order and takes no clicks.
    txtlongdate->setFocusPolicy(Qt::NoFocus);
    // Sized once for a long sample date, since the text changes with each date chosen while the
    // width stays.
    txtlongdate->setFixedWidth(
        txtlongdate->fontMetrics().horizontalAdvance("Wednesday, September 30, 0000") + 16);

    // One handler updates both the variable the save reads and the long date beside the box, so
    // the two cannot drift apart.
    connect(dpkmentrydate, &DateBox::valueChanged, this, [this](QDate date) {
        context_.vars.mentrydate = date;
        txtlongdate->setText(journal::longDateText(date));
    });
    connect(txtMentrytime, &QLineEdit::textChanged, this,
            [this](const QString& text) { context_.vars.mentrytime = timeText(text); });

    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(QStringLiteral("Date"), dpkmentrydate, line));
    row->addWidget(dpkmentrydate);
    row->addSpacing(8);
    row->addWidget(label(QStringLiteral("Time"), txtMentrytime, line));
    row->addWidget(txtMentrytime);
    row->addSpacing(8);
    row->addWidget(txtlongdate);
    row->addStretch();
    return line;
}

QTabWidget* HuntCheckWindow::makePages() {
    pagetabs = new QTabWidget(this);
    pagetabs->setObjectName(QStringLiteral("pageframe1"));

    // The Hunt page has to be the first tab: savehunt goes to index 0 to show a rejected
    // condition.
    QWidget* huntPage = makeHuntPage(pagetabs);
    pagetabs->addTab(huntPage, QStringLiteral("Hunt"));

    for (ResultsPage which : resultsPages) {
        auto* shown = new CatchPage(resultCaptions[slotOf(which)],
                                    codePageOf(context_.db.table("hunts")), pagetabs);
        // page2 and page3: the Hunt page is page1.
        shown->setObjectName(QStringLiteral("page%1").arg(slotOf(which) + 2));
        // Stored before connectPage, which finds the page through pages_.
        pages_[slotOf(which)] = shown;
        pagetabs->addTab(shown, resultCaptions[slotOf(which)]);
        connectPage(which);
    }
    pagetabs->setCurrentIndex(0);
    return pagetabs;
}

// The conditions at the check, which its Kill and Sighting records take too, and the details.
QWidget* HuntCheckWindow::makeHuntPage(QWidget* parent) {
    auto* huntPage = new QWidget(parent);
    huntPage->setObjectName(QStringLiteral("page1"));
    // A hunt without recorded conditions opens with a default-constructed Conditions.
    conditions_ = new ConditionsBox(journal::readConditionUnits(context_.db.home()),
                                    codePageOf(context_.db.table("conditions")), huntPage);
    // What the hunt has recorded so far, for the hunter to bring up to the check's time.
    conditions_->setConditions(
        journal::readConditions(context_.db, hunt_.huntkey).value_or(journal::Conditions{}));
    edtdetails = new CapitalsDetailsBox(codePageOf(context_.db.table("hunts")), huntPage);
    edtdetails->setObjectName(QStringLiteral("edtdetails"));
    edtdetails->setPlainText(hunt_.details);
    // Low enough that the Hunt page is no taller than the Kills and Sightings pages.
    edtdetails->setFixedHeight(96);
    connect(edtdetails, &QPlainTextEdit::textChanged, this,
            [this] { context_.vars.mpdetails = edtdetails->toPlainText(); });
    auto* huntLayout = new QVBoxLayout(huntPage);
    huntLayout->addWidget(conditions_);
    huntLayout->addWidget(label(QStringLiteral("Details"), edtdetails, huntPage));
    huntLayout->addWidget(edtdetails);
    return huntPage;
}

// The lambdas capture the page by value, so one set of handlers serves both pages and each call
// knows its slot in the arrays.
void HuntCheckWindow::connectPage(ResultsPage which) {
    CatchPage* shown = page(which);
    connect(shown, &CatchPage::addRequested, this, [this, which] { add(which); });
    connect(shown, &CatchPage::removeRequested, this, [this, which] { remove(which); });
    connect(shown, &CatchPage::removeAllRequested, this, [this, which] { removeAll(which); });
    connect(shown, &CatchPage::gameActivated, this, [this, which] { gameActivated(which); });
    connect(shown, &CatchPage::gpsRequested, this, [this, which] { openGps(which); });
    connect(shown, &CatchPage::photoRequested, this, [this, which] { choosePhoto(which); });
    connect(shown, &CatchPage::removePhotoRequested, this, [this, which] { dropPhoto(which); });
    // The conditional picks the variable to assign to: mdetails for Kills, mcdetails for
    // Sightings.
    connect(shown, &CatchPage::detailsChanged, this, [this, which](const QString& text) {
        (which == ResultsPage::Kills ? context_.vars.mdetails : context_.vars.mcdetails) = text;
    });
}

// Valid from the constructor until done resets the pointers; a call after that would dereference
// null.
journal::CatchTable& HuntCheckWindow::results(ResultsPage which) {
    return *results_[slotOf(which)];
}

// Both game lists from the animals, each selecting the hunt's animal (the first entry when it
// is not listed).
void HuntCheckWindow::loadGames() {
    // The list is kept in the order in which it is shown, so an index reported by a page can be
    // used directly in games_. Runs again after an animal was created, replacing both lists.
    const QList<journal::GameChoice> games = journal::gameChoices(context_.db.table("animals"));
    for (ResultsPage which : resultsPages) {
        games_[slotOf(which)] = games;
        page(which)->showGames(games, journal::indexOfGame(games, hunt_.animalkey));
    }
}

// Redraws a page wholly from its work table, so handlers change the table and never the list
// itself. When the read fails, the error is told and the page is drawn without lines. The selected
// index is passed on unchanged: after a removal that took away the last line, it equals the new
// row count.
void HuntCheckWindow::calc(ResultsPage which, int selected) {
    QList<journal::CatchRow> rows;
    try {
        rows = results(which).rows();
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    page(which)->showResults(rows, selected);
    showPhotos(which, rows);
    page(which)->refresh();
}

// The photos of the lines shown; those of lines that went are let go.
void HuntCheckWindow::showPhotos(ResultsPage which, const QList<journal::CatchRow>& rows) {
    QStringList animals;
    QList<QImage> thumbnails;
    // One entry per row, in row order. A line without a photo gets a null image, which keeps later
    // thumbnails beside their own lines.
    for (const journal::CatchRow& row : rows) {
        animals << data::withoutTrailingBlanks(row.rkey);
        thumbnails << thumbnails_[slotOf(which)].value(animals.last());
    }
    // keys() returns a separate list, so entries can be removed during the loop. With lines for
    // animals A and B and photos for A and C, the photo of C goes.
    for (const QString& animal : photos_[slotOf(which)].keys())
        if (!animals.contains(animal)) {
            photos_[slotOf(which)].remove(animal);
            thumbnails_[slotOf(which)].remove(animal);
        }
    page(which)->showPhotos(thumbnails);
}

// Gives the key under which the photo maps file the selected line, or an empty string with no
// selection. Trailing blanks are cut as in showPhotos, otherwise the lookups there would miss.
// Reading the row can throw a StoreError, so callers do it inside their try.
QString HuntCheckWindow::selectedAnimal(ResultsPage which) const {
    const int index = page(which)->selectedResult();
    if (index < 0)
        return {};
    return data::withoutTrailingBlanks(results_[slotOf(which)]->row(index).rkey);
}

// A photo read and checked now, for the save to write.
void HuntCheckWindow::choosePhoto(ResultsPage which) {
    const int index = page(which)->selectedResult();
    if (index < 0)
        return;
    // The window is disabled while the file prompt is open, so the selected line cannot be changed
    // meanwhile.
    enableit(false);
    const QString source = askForPhotoFile(childParent());
    enableit(true);
    if (source.isEmpty())
        return;
    try {
        // Both the key and the prepared photo are obtained before either map is touched, so a
        // failure leaves an earlier photo of this line in place.
        const QString animal = selectedAnimal(which);
        journal::PreparedPhoto photo = journal::preparePhoto(source);
        const QImage image = QImage::fromData(photo.encoded);
        // The image is decoded and scaled before the photo is moved into its map below.
        // Proportions are kept: a picture twice as wide as high becomes photoMarkSide wide and
        // half that high. Choosing again for the same animal replaces the entry.
        thumbnails_[slotOf(which)].insert(
            animal, image.scaled(CatchPage::photoMarkSide, CatchPage::photoMarkSide,
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
        photos_[slotOf(which)].insert(animal, std::move(photo));
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    calc(which, index);
}

void HuntCheckWindow::dropPhoto(ResultsPage which) {
    const int index = page(which)->selectedResult();
    if (index < 0)
        return;
    try {
        // The photo and its thumbnail leave together. For a line without a photo, both removals do
        // nothing.
        const QString animal = selectedAnimal(which);
        photos_[slotOf(which)].remove(animal);
        thumbnails_[slotOf(which)].remove(animal);
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    calc(which, index);
}

void HuntCheckWindow::add(ResultsPage which) {
    const int index = page(which)->selectedGame();
    const auto& games = games_[slotOf(which)];
    // The page can have no game selected, and an empty list has no valid index at all.
    if (index < 0 || index >= games.size())
        return;
    const journal::GameChoice& game = games[index];
    const bool kill = which == ResultsPage::Kills;
    try {
        // A kill is given the hunt's own fix as its coordinates; a sighting is passed 0 and 0,
        // since the animal was not necessarily where the hunt is recorded.
        const journal::CatchAdd added =
            results(which).add(game.rkey, game.col1, kill ? hunt_.ngps : 0, kill ? hunt_.wgps : 0);
        // A full line is a result and not an error, so it is told separately from store errors,
        // naming the game and the limit.
        if (added == journal::CatchAdd::Full)
            tell(QStringLiteral("%1 already counts %2, the most one line can hold.")
                     .arg(data::withoutTrailingBlanks(game.col1))
                     .arg(journal::CatchTable::maxQty));
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    calc(which, page(which)->selectedResult());
}

void HuntCheckWindow::remove(ResultsPage which) {
    // Remembered before calc, since redrawing can disable the very control that was used, and Qt
    // then takes the focus away from it.
    QWidget* focused = focusWidget();
    const int index = page(which)->selectedResult();
    if (index < 0)
        return;
    try {
        results(which).remove(index);
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    calc(which, index);
    focusBackIfStranded(focused);
}

void HuntCheckWindow::removeAll(ResultsPage which) {
    QWidget* focused = focusWidget();
    try {
        // The calc below finds no lines any more and so also lets go of this page's photos.
        results(which).removeAll();
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    calc(which, 0);
    focusBackIfStranded(focused);
}

// A control that the emptied result list disabled gives the focus back, as Shift+Tab would.
void HuntCheckWindow::focusBackIfStranded(QWidget* focused) {
    // Nothing to do when no control had the focus or when it can still hold it.
    if (!focused || focused->isEnabled())
        return;
    // The focus chain is a ring, so the walk ends on returning to its start; if no control
    // qualifies, the focus is left as it is. Controls that take the focus only by mouse are passed
    // over.
    for (QWidget* w = focused->previousInFocusChain(); w != focused; w = w->previousInFocusChain())
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
}

void HuntCheckWindow::gameActivated(ResultsPage which) {
    const int index = page(which)->selectedGame();
    const auto& games = games_[slotOf(which)];
    if (index < 0 || index >= games.size())
        return;
    // The list holds a row for creating an animal among its games; activating any other row counts
    // that game once more.
    if (games[index].isCreateRow())
        createGame(which);
    else
        add(which);
}

// The create row: a new animal through its editor, then in both lists and added once here.
void HuntCheckWindow::createGame(ResultsPage which) {
    // Appends the record first and edits it afterwards, so its key is known before the editor
    // opens. The window stays disabled throughout, including during add.
    enableit(false);
    store::Table& animals = context_.db.table("animals");
    try {
        journal::appendNewRecord(animals, QStringLiteral("animals"));
        // Read while the table still stands on the appended record; the editor may move it.
        const QString key = animals.text("rkey");
        RecordEditor::open(context_, ListKind::Animals, 1, childParent());
        // The key is sought again once the editor has closed. If the record is gone, both lists
        // and the work table stay as they were.
        if (journal::seekKey(animals, key)) {
            const ResultsPage other =
                which == ResultsPage::Kills ? ResultsPage::Sightings : ResultsPage::Kills;
            // A reference into games_, which loadGames overwrites. The other page's choice is
            // therefore copied out as a key first; an index would not do, as the new animal can
            // shift positions.
            const auto& before = games_[slotOf(other)];
            const int otherIndex = page(other)->selectedGame();
            const QString otherKey =
                otherIndex >= 0 && otherIndex < before.size() ? before[otherIndex].rkey : QString();
            loadGames();
            page(other)->selectGame(journal::indexOfGame(games_[slotOf(other)], otherKey));
            // add works on the selected game, so the new animal must be selected before the call.
            page(which)->selectGame(journal::indexOfGame(games_[slotOf(which)], key));
            add(which);
        }
    } catch (const store::StoreError& error) {
        tell(error.message());
    }
    // Reached after success, a vanished record and a store error alike, so the window does not
    // stay disabled.
    enableit(true);
}

void HuntCheckWindow::openGps(ResultsPage which) {
    enableit(false);
    // The GPS window is given this page's work table itself, so the lines are read again when it
    // returns.
    HuntGpsWindow::run(context_, results(which), which, childParent());
    enableit(true);
    calc(which, page(which)->selectedResult());
}

void HuntCheckWindow::savehunt(journal::CheckAction action) {
    // The conditions are checked before anything is written. A box in the result marks the one to
    // correct.
    const ConditionsBox::Checked conditions = conditions_->checked();
    if (conditions.box) {
        // The tab comes forward before the focus is set, as a box on a hidden page cannot take it.
        // It also has to follow tell, which disables the window while its notice is open.
        pagetabs->setCurrentIndex(0);
        tell(conditions.message);
        conditions.box->setFocus();
        return;
    }
    const data::AppVars& vars = context_.vars;
    // Filled by position, so the values must follow the field order of HuntCheckResults. The two
    // empty braces stand for the kill and sighting rows, which are read inside the try because
    // that can throw.
    journal::HuntCheckResults checked{
        hunt_.huntkey,  vars.mentrydate, vars.mentrytime,      {}, {}, vars.mdetails,
        vars.mcdetails, vars.mpdetails,  conditions.conditions};
    QString notice;
    try {
        checked.kills = results(ResultsPage::Kills).rows();
        checked.sightings = results(ResultsPage::Sightings).rows();
        // The photos are copied, not moved: after a failed save the window stays open with its
        // lines and photos, ready for another attempt.
        checked.killPhotos = photos_[slotOf(ResultsPage::Kills)];
        checked.sightingPhotos = photos_[slotOf(ResultsPage::Sightings)];
        notice = journal::saveHuntCheck(context_.db, checked, action);
    } catch (const store::StoreError& error) {
        tell(QStringLiteral("The hunt check was not saved.\n\n") + error.message());
        return;
    }
    // Text returned by a save that succeeded; it is shown, and closing goes on.
    if (!notice.isEmpty())
        tell(notice);
    // The variables are set before the entry form is opened. Without hunt forms the action is
    // still saved, and the window simply closes.
    if (action == journal::CheckAction::ContinueHunt && forms_) {
        enableit(false);
        context_.vars.medit = true;
        context_.vars.mactivepage = journal::pageOf(journal::HuntStatus::Active);
        forms_->openHuntEntry(context_);
        enableit(true);
    }
    // Comes last, since accept leads to done, which drops the work tables.
    accept();
}

// Restores the state it found instead of always enabling: createGame reaches it through add with
// the window already disabled, and enabling it there would open the window to input too early.
void HuntCheckWindow::tell(const QString& text) {
    const bool wasEnabled = isEnabled();
    enableit(false);
    prompts().notice(childParent(), context_.vars.winmsgname, text);
    enableit(wasEnabled);
}

// Windows and boxes opened from here hang off the window's own parent: a disabled window would
// disable them too.
QWidget* HuntCheckWindow::childParent() const {
    return parentWidget();
}

// Qt does not re-enable a child that was disabled by itself when its parent is enabled, so each
// enableit(false) needs a matching enableit(true) for the buttons to come back.
void HuntCheckWindow::enableit(bool on) {
    for (QPushButton* each : {cmdsave, cmdsavecontinue})
        each->setEnabled(on);
    for (ResultsPage which : resultsPages)
        page(which)->setButtonsEnabled(on);
    setEnabled(on);
}

// Every way of closing passes through here. The tables and mmodal are settled before
// QDialog::done, because that emits finished and so lets run return.
void HuntCheckWindow::done(int result) {
    for (auto& table : results_)
        table.reset();
    context_.vars.mmodal = false;
    QDialog::done(result);
}

} // namespace kelvara::ui
