#include "ui/gps/mapwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/maptiles.h"
#include "gps/mapfilter.h"
#include "gps/mappins.h"
#include "gps/mappintext.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

QCheckBox* kindBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}

DateBox* seasonBox(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setValue(QDate());
    box->setNulldisplay(QStringLiteral("(any date)"));
    return box;
}

QString noPinText() {
    return QStringLiteral("Click a pin to see its record.");
}

QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

MapWindow::MapWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context), all_(gps::mapPins(context.db)) {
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
    connect(map, &MapView::pointerMoved, this, [this](const gps::GeoPoint& fix, bool onMap) {
        lblpointer->setText(onMap ? gps::fixText(fix) : QString());
    });
    fillChoices();
    applyFilter();
    openSetTiles();
    centreOnScreen(this);
    map->setFocus();
}

MapWindow::~MapWindow() {
    map->setTileSource(nullptr);
}

void MapWindow::run(AppContext& context, QWidget* parent) {
    try {
        MapWindow window(context, parent);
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
    lblpointer->setMinimumWidth(
        lblpointer->fontMetrics().horizontalAdvance("-00.000000, -000.000000 "));
    lbltiles = new QLabel(status);
    lbltiles->setObjectName(QStringLiteral("lbltiles"));
    lbltiles->setWordWrap(true);
    lbltiles->setTextFormat(Qt::PlainText);
    lblcount = new QLabel(status);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, status);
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

// The games and location groups the pins have, in the order of their names.
void MapWindow::fillChoices() {
    QMap<QString, std::pair<QString, QString>> games;
    QMap<QString, QString> groups;
    for (const gps::MapPin& pin : all_) {
        if (pin.kind != gps::MapPinKind::Location && !pin.gameKey.isEmpty())
            games.insert(pin.game.toUpper() + QChar(0) + pin.gameKey, {pin.game, pin.gameKey});
        if (!pin.group.isEmpty())
            groups.insert(pin.group.toUpper(), pin.group);
    }
    cbogame->addItem(QStringLiteral("(all game)"));
    for (const auto& [name, key] : games)
        cbogame->addItem(name.isEmpty() ? QStringLiteral("(no name)") : name, key);
    cbogroup->addItem(QStringLiteral("(all groups)"));
    for (const QString& group : groups)
        cbogroup->addItem(group, group);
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
    lblrecord->setText(noPinText());
}

void MapWindow::showPin(int index) {
    lblrecord->setText(index < 0 ? noPinText()
                                 : gps::pinRecordText(map->pins()[std::size_t(index)]));
}

// An MBTiles file for the map's ground; one that cannot be opened is a message and the map
// keeps what it had.
void MapWindow::chooseTiles() {
    const QString path = prompts().openFileName(this, QStringLiteral("Choose a Tile File"),
                                                QString(), QStringLiteral("mbtiles"));
    if (path.isEmpty())
        return;
    try {
        useTiles(std::make_unique<TileSource>(path));
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
}

// The tile source set in Preferences; one that cannot be used is said below the map, which then
// shows the plain graticule.
void MapWindow::openSetTiles() {
    try {
        useTiles(TileSource::open(data::mapTiles(context_.settings), context_.db.home().path()));
    } catch (const store::StoreError& error) {
        lbltiles->setText(error.message());
    }
}

void MapWindow::useTiles(std::unique_ptr<TileSource> tiles) {
    map->setTileSource(tiles.get());
    lbltiles->clear();
    if (tiles) {
        connect(tiles.get(), &TileSource::failed, this, &MapWindow::dropTiles);
        connect(tiles.get(), &TileSource::trouble, lbltiles, &QLabel::setText);
    }
    tiles_ = std::move(tiles);
}

void MapWindow::dropTiles(const QString& message) {
    map->setTileSource(nullptr);
    // The source is the sender: it goes once its signal has returned.
    tiles_.release()->deleteLater();
    prompts().notice(this, context_.vars.winmsgname, message);
}

} // namespace kelvara::ui
