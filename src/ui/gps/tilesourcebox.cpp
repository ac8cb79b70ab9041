/*
 * Lets the user pick between no tiles, a tile file and a tile server, and converts that choice to
 * and from a data::MapTiles. setTiles() fills the text boxes and checks one radio button, and
 * tiles() reads the same widgets back. The radio buttons are the only record of the kind, and
 * enableChosen() derives from them which boxes accept input. fault() is the check to call before
 * the result of tiles() is kept, since tiles() itself refuses nothing.
 */
#include "ui/gps/tilesourcebox.h"

#include "gps/tiletemplate.h"
#include "ui/base/prompts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvara::ui {

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* lineBox(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = named(new QLineEdit(parent), name);
    box->setAccessibleName(accessibleName);
    // Room for about 48 characters in the current font, so the box grows with the font size
    // instead of having a fixed pixel width.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    return box;
}

} // namespace

TileSourceBox::TileSourceBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Map Tiles"), parent),
      optnone(
          named(new QRadioButton(QStringLiteral("N&one: lines of latitude and longitude"), this),
                "optnone")),
      optfile(named(new QRadioButton(QStringLiteral("MBTiles &file"), this), "optfile")),
      opturl(named(new QRadioButton(QStringLiteral("Tile ser&ver"), this), "opturl")),
      txttilefile(lineBox("txttilefile", QStringLiteral("MBTiles file"), this)),
      cmdbrowse(named(new QPushButton(QStringLiteral("&Browse..."), this), "cmdbrowse")),
      txttileurl(lineBox("txttileurl", QStringLiteral("Tile address"), this)),
      txtattribution(lineBox("txtattribution", QStringLiteral("Attribution"), this)) {
    setObjectName(QStringLiteral("grptiles"));
    txttileurl->setPlaceholderText(QStringLiteral("https://tiles.example/{z}/{x}/{y}.png"));
    txtattribution->setPlaceholderText(QStringLiteral("The credit the tiles' owner asks for"));
    // In a dialog a push button is an auto-default button, and Enter typed in a text box could
    // then open the file prompt.
    cmdbrowse->setAutoDefault(false);
    auto* address = new QLabel(QStringLiteral("&Address"), this);
    address->setBuddy(txttileurl);
    auto* attribution = new QLabel(QStringLiteral("A&ttribution"), this);
    attribution->setBuddy(txtattribution);

    auto* grid = new QGridLayout(this);
    grid->addWidget(optnone, 0, 0, 1, 3);
    grid->addWidget(optfile, 1, 0);
    grid->addWidget(txttilefile, 1, 1);
    grid->addWidget(cmdbrowse, 1, 2);
    grid->addWidget(opturl, 2, 0, 1, 3);
    grid->addWidget(address, 3, 0, Qt::AlignRight);
    grid->addWidget(txttileurl, 3, 1, 1, 2);
    grid->addWidget(attribution, 4, 0, Qt::AlignRight);
    grid->addWidget(txtattribution, 4, 1, 1, 2);

    // A change of choice emits toggled twice, once for the button going off and once for the one
    // going on. enableChosen() only reads the present state, so the extra run does no harm.
    for (QRadioButton* option : {optnone, optfile, opturl})
        connect(option, &QRadioButton::toggled, this, &TileSourceBox::enableChosen);
    connect(cmdbrowse, &QPushButton::clicked, this, &TileSourceBox::browse);
    setTiles({});
}

// All three texts are filled whatever the kind is, so a stored address is still there when the
// user switches from a file back to the server.
void TileSourceBox::setTiles(const data::MapTiles& tiles) {
    txttilefile->setText(tiles.file);
    txttileurl->setText(tiles.url);
    txtattribution->setText(tiles.attribution);
    switch (tiles.kind) {
    case data::MapTiles::Kind::None:
        optnone->setChecked(true);
        break;
    case data::MapTiles::Kind::File:
        optfile->setChecked(true);
        break;
    case data::MapTiles::Kind::Url:
        opturl->setChecked(true);
        break;
    }
    // setChecked() emits nothing when the button was already checked, so the enabled state is set
    // here without relying on the signal.
    enableChosen();
}

// The texts of the kinds not chosen are returned too, and a reader has to go by kind. With neither
// the file nor the server option checked the kind is None.
data::MapTiles TileSourceBox::tiles() const {
    data::MapTiles tiles;
    tiles.kind = optfile->isChecked()  ? data::MapTiles::Kind::File
                 : opturl->isChecked() ? data::MapTiles::Kind::Url
                                       : data::MapTiles::Kind::None;
    tiles.file = txttilefile->text().trimmed();
    tiles.url = txttileurl->text().trimmed();
    tiles.attribution = txtattribution->text().trimmed();
    return tiles;
}

// Only the chosen kind is checked, so an empty file name does not matter while the server is
// chosen, and None has no fault. The chosen kind's box is enabled, which it must be to take the
// focus.
std::optional<QString> TileSourceBox::fault() {
    if (optfile->isChecked() && txttilefile->text().trimmed().isEmpty()) {
        txttilefile->setFocus();
        return QStringLiteral("Choose the MBTiles file the map draws its tiles from.");
    }
    if (opturl->isChecked())
        if (auto why = gps::tileTemplateFault(txttileurl->text())) {
            txttileurl->setFocus();
            return why;
        }
    return std::nullopt;
}

// The prompt starts in the folder of the file already named: "/maps/a.mbtiles" opens "/maps". With
// an empty box it gets an empty folder. An empty answer leaves the text and the choice as they
// were.
void TileSourceBox::browse() {
    const QString current = txttilefile->text().trimmed();
    const QString path = prompts().openFileName(
        this, QStringLiteral("Choose a Tile File"),
        current.isEmpty() ? QString() : QFileInfo(current).path(), QStringLiteral("mbtiles"));
    if (path.isEmpty())
        return;
    txttilefile->setText(path);
    optfile->setChecked(true);
}

void TileSourceBox::enableChosen() {
    txttilefile->setEnabled(optfile->isChecked());
    cmdbrowse->setEnabled(optfile->isChecked());
    txttileurl->setEnabled(opturl->isChecked());
    txtattribution->setEnabled(opturl->isChecked());
}

} // namespace kelvara::ui
