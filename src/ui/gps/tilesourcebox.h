#pragma once

#include "data/maptiles.h"

#include <QGroupBox>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvara::ui {

// The choice of what the map draws under its pins: nothing but the graticule, an MBTiles file
// (typed or browsed for), or a tile server's address with its attribution. Only the boxes of the
// chosen kind are enabled.
class TileSourceBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TileSourceBox(QWidget* parent = nullptr);

    void setTiles(const data::MapTiles& tiles);
    data::MapTiles tiles() const;
    // Why the choice cannot be kept (no file named, an address that cannot be used), or nothing.
    // The box at fault takes the focus.
    std::optional<QString> fault();

private:
    void browse();
    void enableChosen();

    QRadioButton* optnone;
    QRadioButton* optfile;
    QRadioButton* opturl;
    QLineEdit* txttilefile;
    QPushButton* cmdbrowse;
    QLineEdit* txttileurl;
    QLineEdit* txtattribution;
};

} // namespace kelvara::ui
