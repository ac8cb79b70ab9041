/*
 * Joins the map to the journal: all pins are read into all_, narrowed by the filter row and handed
 * to the map. The indexes in the map's signals count the filtered pins in map->pins(), not all_,
 * and lose their meaning when applyFilter runs, so a pin is found again by its key. Opening a
 * record or saving a fix ends in reloadPins, which reads the journal, refills the choices, filters
 * and chooses again. The window owns the tile source and the map only points at it, so the map
 * must let go of a source before it is deleted.
 */
#include "ui/gps/mapwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/maptiles.h"
#include "gps/mapfilter.h"
#include "gps/mappins.h"
#include "gps/mappintext.h"
#include "journal/locationfix.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/gps/mapforms.h"
#include "ui/gps/mapview.h"
#include "ui/gps/tilesource.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

QCheckBox* kindBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // Set before makeFilter connects toggled; applyFilter needs the map, which does not exist yet
    // at that point.
    box->setChecked(true);
    return box;
}

DateBox* seasonBox(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    // Starts with a null date, which applyFilter passes on as it is.
    box->setValue(QDate());
    box->setNulldisplay(QStringLiteral("(any date)"));
    return box;
}

QString noPinText() {
    return QStringLiteral("Click a pin to see its record.");
}

QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    // The buddy takes the focus when the caption's & key is pressed.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The pins are read in the initialiser list, so a StoreError leaves the constructor before a
// window exists and is caught in run.
MapWindow::MapWindow(AppContext& context, MapForms* forms, QWidget* parent)
    : QDialog(parent), context_(context), forms_(forms), mainWindowLock_(context),
      all_(gps::mapPins(context.db)) {
    setObjectName(QStringLiteral("mapwindow"));
    setWindowTitle(QStringLiteral("Map"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeFilter());
    map = new MapView(this);
    layout->addWidget(map, 1);
    layout->addWidget(makeStatus());
    connect(map, &MapView::pinChosen, this, &MapWindow::showPin);
    connect(map, &MapView::pinOpened, this, &MapWindow::openPin);
    connect(map, &MapView::pinDropped, this, &MapWindow::moveLocation);
    connect(map, &MapView::menuRequested, this, &MapWindow::showPinMenu);
    connect(map, &MapView::pointerMoved, this, [this](const gps::GeoPoint& fix, bool onMap) {
        lblpointer->setText(onMap ? gps::fixText(fix) : QString());
    });
    // The choices are filled first because applyFilter reads them. It also builds the pins the map
    // fits on its first showing.
    fillChoices();
    applyFilter();
    openSetTiles();
    centreOnScreen(this);
    // Puts the map's keys to work at once, without a click first.
    map->setFocus();
}

MapWindow::~MapWindow() {
    // Members are destroyed before child widgets, so tiles_ would go while the map still pointed
    // at it.
    map->setTileSource(nullptr);
}

void MapWindow::run(AppContext& context, MapForms* forms, QWidget* parent) {
    // Covers building the window as well as running it, so a journal that cannot be read gives a
    // notice and no window.
    try {
        MapWindow window(context, forms, parent);
        window.exec();
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

QWidget* MapWindow::makeFilter() {
    auto* filter = new QWidget(this);
    auto* row = new QHBoxLayout(filter);
    row->setContentsMargins(0, 0, 0, 0);
    dpkfrom = seasonBox("dpkfrom", QStringLiteral("Season from"), filter);
    dpkto = seasonBox("dpkto", QStringLiteral("Season to"), filter);
    cbogame = new QComboBox(filter);
    cbogame->setObjectName(QStringLiteral("cbogame"));
    cbogroup = new QComboBox(filter);
    cbogroup->setObjectName(QStringLiteral("cbogroup"));
    chklocations = kindBox(QStringLiteral("&Locations"), "chklocations", filter);
    chkkills = kindBox(QStringLiteral("&Kills"), "chkkills", filter);
    chksightings = kindBox(QStringLiteral("&Sightings"), "chksightings", filter);
    row->addWidget(labelFor(QStringLiteral("Season &from"), dpkfrom, filter));
    row->addWidget(dpkfrom);
    row->addWidget(labelFor(QStringLiteral("&to"), dpkto, filter));
    row->addWidget(dpkto);
    row->addWidget(labelFor(QStringLiteral("&Game"), cbogame, filter));
    row->addWidget(cbogame);
    row->addWidget(labelFor(QStringLiteral("Location g&roup"), cbogroup, filter));
    row->addWidget(cbogroup);
    for (QCheckBox* box : {chklocations, chkkills, chksightings}) {
        row->addWidget(box);
        // Each change filters at once; there is no apply button.
        connect(box, &QCheckBox::toggled, this, &MapWindow::applyFilter);
    }
    row->addStretch(1);
    for (DateBox* box : {dpkfrom, dpkto})
        connect(box, &DateBox::valueChanged, this, &MapWindow::applyFilter);
    for (QComboBox* box : {cbogame, cbogroup})
        connect(box, &QComboBox::currentIndexChanged, this, &MapWindow::applyFilter);
    return filter;
}

QWidget* MapWindow::makeStatus() {
    auto* status = new QWidget(this);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    lblrecord = new QLabel(noPinText(), status);
    lblrecord->setObjectName(QStringLiteral("lblrecord"));
    lblrecord->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblpointer = new QLabel(status);
    lblpointer->setObjectName(QStringLiteral("lblpointer"));
    // Room for the longest fix is kept free, so the row does not shift as the pointer moves.
    lblpointer->setMinimumWidth(
        lblpointer->fontMetrics().horizontalAdvance("-00.000000, -000.000000 "));
    lbltiles = new QLabel(status);
    lbltiles->setObjectName(QStringLiteral("lbltiles"));
    lbltiles->setWordWrap(true);
    // Messages of the tile source are shown letter for letter, never read as markup.
    lbltiles->setTextFormat(Qt::PlainText);
    lblcount = new QLabel(status);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, status);
    cmdopen = buttons->addButton(QStringLiteral("&Open Record"), QDialogButtonBox::ActionRole);
    cmdopen->setObjectName(QStringLiteral("cmdopen"));
    cmdopen->setEnabled(false);
    // The chosen pin is looked up at the click, not when the button is made.
    connect(cmdopen, &QPushButton::clicked, this, [this] { openPin(map->chosenPin()); });
    auto* cmdtiles =
        buttons->addButton(QStringLiteral("Tile F&ile..."), QDialogButtonBox::ActionRole);
    cmdtiles->setObjectName(QStringLiteral("cmdtiles"));
    connect(cmdtiles, &QPushButton::clicked, this, &MapWindow::chooseTiles);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdclose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(lblrecord, 1);
    row->addWidget(lbltiles, 1);
    row->addWidget(lblpointer);
    row->addWidget(lblcount);
    row->addWidget(buttons);
    return status;
}

// The games and location groups the pins have, in the order of their names; the choices made
// stay chosen while the pins still have them.
void MapWindow::fillChoices() {
    // Read before the lists are cleared, which would lose them.
    const QString game = cbogame->currentData().toString();
    const QString group = cbogroup->currentData().toString();
    // Clearing and adding items changes the current index, and each change would run applyFilter
    // on a half-filled list. Callers therefore run applyFilter themselves afterwards.
    const QSignalBlocker gameBlocker(cbogame);
    const QSignalBlocker groupBlocker(cbogroup);
    cbogame->clear();
    cbogroup->clear();
    // The map keys do the sorting, without regard to case. A game's key follows its name after a
    // null character, so two games of the same name both stay. Groups have the name alone: "North"
    // and "NORTH" become one entry, in the spelling met last.
    QMap<QString, std::pair<QString, QString>> games;
    QMap<QString, QString> groups;
    for (const gps::MapPin& pin : all_) {
        if (pin.kind != gps::MapPinKind::Location && !pin.gameKey.isEmpty())
            games.insert(pin.game.toUpper() + QChar(0) + pin.gameKey, {pin.game, pin.gameKey});
        if (!pin.group.isEmpty())
            groups.insert(pin.group.toUpper(), pin.group);
    }
    // The first entry of each list carries no data, so its currentData reads as an empty string.
    cbogame->addItem(QStringLiteral("(all game)"));
    for (const auto& [name, key] : games)
        cbogame->addItem(name.isEmpty() ? QStringLiteral("(no name)") : name, key);
    cbogroup->addItem(QStringLiteral("(all groups)"));
    for (const QString& each : groups)
        cbogroup->addItem(each, each);
    // A choice the pins no longer have is not found; findData gives -1, and the list falls back to
    // its first entry.
    cbogame->setCurrentIndex(std::max(0, cbogame->findData(game)));
    cbogroup->setCurrentIndex(std::max(0, cbogroup->findData(group)));
}

void MapWindow::applyFilter() {
    gps::MapFilter filter;
    filter.from = dpkfrom->value();
    filter.to = dpkto->value();
    filter.gameKey = cbogame->currentData().toString();
    filter.group = cbogroup->currentData().toString();
    filter.locations = chklocations->isChecked();
    filter.kills = chkkills->isChecked();
    filter.sightings = chksightings->isChecked();
    map->setPins(gps::filtered(all_, filter));
    const std::size_t shown = map->pins().size();
    lblcount->setText(shown == 1 ? QStringLiteral("1 pin") : QStringLiteral("%L1 pins").arg(shown));
    // setPins clears the choice without a signal, so the record line and the Open button are reset
    // here.
    showPin(-1);
}

void MapWindow::showPin(int index) {
    lblrecord->setText(index < 0 ? noPinText()
                                 : gps::pinRecordText(map->pins()[std::size_t(index)]));
    // Without forms there is nothing to open, so the button stays off even with a pin chosen.
    cmdopen->setEnabled(index >= 0 && forms_);
}

// Points into the map's own list, so it holds only until the next setPins.
const gps::MapPin* MapWindow::chosen() const {
    const int index = map->chosenPin();
    return index < 0 ? nullptr : &map->pins()[std::size_t(index)];
}

// The record's window over the map, then the journal read again: the record may have been
// changed or deleted.
void MapWindow::openPin(int index) {
    if (index < 0 || !forms_)
        return;
    // A copy, because reloadPins replaces the list while its key is still needed to find the pin
    // again.
    const gps::MapPin pin = map->pins()[std::size_t(index)];
    forms_->openPinRecord(context_, pin, this);
    reloadPins(pin.key);
}

// Offers only what fits the chosen pin; with none chosen the menu stays empty. The actions hold
// the index and the place by value, as they were when the menu was asked for.
QMenu* MapWindow::makePinMenu(const gps::GeoPoint& here) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnupin"));
    const gps::MapPin* pin = chosen();
    if (pin && forms_) {
        const int index = map->chosenPin();
        menu->addAction(QStringLiteral("&Open Record"), this, [this, index] { openPin(index); })
            ->setObjectName(QStringLiteral("mnuopenrecord"));
    }
    // Kills and sightings get no such entry: only a location's fix is saved from the map.
    if (pin && pin->kind == gps::MapPinKind::Location) {
        const int index = map->chosenPin();
        menu->addAction(QStringLiteral("Set the &fix here"), this,
                        [this, index, here] { moveLocation(index, here); })
            ->setObjectName(QStringLiteral("mnusetfix"));
    }
    return menu;
}

void MapWindow::showPinMenu(const QPoint& globalPos, const gps::GeoPoint& here) {
    QMenu* menu = makePinMenu(here);
    if (!menu->isEmpty())
        menu->exec(globalPos);
    // The window is the menu's parent and would otherwise keep every menu asked for until it
    // closes.
    menu->deleteLater();
}

// A location's new fix, asked and saved; refused, cancelled or failed, the pin stays where the
// location is.
void MapWindow::moveLocation(int index, const gps::GeoPoint& fix) {
    const gps::MapPin pin = map->pins()[std::size_t(index)];
    // Converted before anything else, so the check, the question and the save all use the same
    // numbers, not the raw ones under the pointer.
    const gps::GeoPoint stored{journal::storedDegrees(fix.latitude),
                               journal::storedDegrees(fix.longitude)};
    const QString& title = context_.vars.winmsgname;
    if (const QString refusal = gps::fixRefusal(stored); !refusal.isEmpty()) {
        prompts().notice(this, title, refusal);
        return;
    }
    // After a drag the pin still stands at the drop while the question is open. On each early
    // return the map puts it back by itself, since the fix in its list has not changed.
    if (!prompts().ask(this, title, gps::moveQuestion(pin, stored)))
        return;
    try {
        journal::saveLocationFix(context_.db.table("locations"), pin.key, stored.latitude,
                                 stored.longitude);
    } catch (const store::StoreError& error) {
        prompts().notice(this, title, error.message());
        return;
    }
    // The map's list still has the old fix. Replacing it here, while pinDropped is being handled,
    // is what makes the pin stay at its new place.
    reloadPins(pin.key);
}

// The journal's pins read again, the filter applied and the pin of the key chosen when shown.
void MapWindow::reloadPins(const QString& chooseKey) {
    try {
        // If reading fails, the assignment does not happen and all_ keeps the earlier pins, which
        // the steps below then show again.
        all_ = gps::mapPins(context_.db);
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
    fillChoices();
    applyFilter();
    const std::vector<gps::MapPin>& shown = map->pins();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].key == chooseKey) {
            // choosePin sends no signal, so showPin is called as well. When the key is not found,
            // because the record is gone or filtered out, no pin is chosen.
            map->choosePin(int(i));
            showPin(int(i));
            return;
        }
}

// An MBTiles file for the map's ground; one that cannot be opened is a message and the map
// keeps what it had.
void MapWindow::chooseTiles() {
    const QString path = prompts().openFileName(this, QStringLiteral("Choose a Tile File"),
                                                QString(), QStringLiteral("mbtiles"));
    if (path.isEmpty())
        return;
    try {
        // The new source is built before useTiles is entered, so if that throws, the old one is
        // still in place.
        useTiles(std::make_unique<TileSource>(path));
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
}

// The tile source set in Preferences; one that cannot be used is said below the map, which then
// shows the plain graticule.
void MapWindow::openSetTiles() {
    try {
        // Runs while the window is being built, so an error goes to the status text instead of a
        // notice.
        useTiles(TileSource::open(data::mapTiles(context_.settings), context_.db.home().path()));
    } catch (const store::StoreError& error) {
        lbltiles->setText(error.message());
    }
}

void MapWindow::useTiles(std::unique_ptr<TileSource> tiles) {
    // The order matters: the map drops its connection to the old source while that is still alive,
    // and only the move into tiles_ at the end deletes it. A null source is accepted and leaves
    // the map without tiles.
    map->setTileSource(tiles.get());
    lbltiles->clear();
    if (tiles) {
        // A failure takes the source away, while trouble only shows its text beside the map and
        // keeps the source in use.
        connect(tiles.get(), &TileSource::failed, this, &MapWindow::dropTiles);
        connect(tiles.get(), &TileSource::trouble, lbltiles, &QLabel::setText);
    }
    tiles_ = std::move(tiles);
}

void MapWindow::dropTiles(const QString& message) {
    map->setTileSource(nullptr);
    // The source is the sender: it goes once its signal has returned.
    tiles_.release()->deleteLater();
    // Comes last, so the map is already without the source if it repaints behind the message.
    prompts().notice(this, context_.vars.winmsgname, message);
}

} // namespace kelvara::ui
