#pragma once

#include "journal/catchtable.h"
#include "journal/gamelist.h"

#include <QWidget>

class QFrame;
class QImage;
class QListWidget;
class QPushButton;

namespace kelvara::store {
class CodePage;
}

namespace kelvara::ui {

class CapitalsDetailsBox;

// The Kills or the Sightings page of the hunt check: the game list, the buttons that move
// animals into and out of the results, the result list, the GPS and photo buttons and the page's
// details.
// The page shows what the window hands it and asks the window to act through its signals.
class CatchPage : public QWidget {
    Q_OBJECT
public:
    // The edge of the thumbnail a result line with a photo shows, in pixels.
    static constexpr int photoMarkSide = 24;

    // resultCaption: "Kills" or "Sightings", the result list's label.
    // codePage: that of the hunts table, which the details are written to.
    CatchPage(const QString& resultCaption, const store::CodePage& codePage,
              QWidget* parent = nullptr);

    // Fills the game list and selects the entry at index (the first one when index is -1).
    void showGames(const QList<journal::GameChoice>& games, int index);
    void selectGame(int index);
    int selectedGame() const;
    // Fills the result list from the work table's lines and selects the line at index.
    void showResults(const QList<journal::CatchRow>& rows, int index);
    int selectedResult() const;
    // The thumbnails of the result lines, by line (a null image for a line without a photo).
    void showPhotos(const QList<QImage>& thumbnails);
    // The enabling rules: an empty list disables itself and the buttons that take from it; a list
    // that is not empty has an entry selected.
    void refresh();
    void setButtonsEnabled(bool on);

    QString details() const;

signals:
    void addRequested();
    void removeRequested();
    void removeAllRequested();
    void gpsRequested();
    void photoRequested();
    void removePhotoRequested();
    // A double-click or Enter on a game list entry.
    void gameActivated();
    void detailsChanged(const QString& text);

protected:
    // Brings the selected entries into view once the lists have their size.
    void showEvent(QShowEvent* event) override;

private:
    void placeControls(const QString& resultCaption);
    void followFocus(QWidget* now);
    void refreshPhotoButtons();

    QListWidget* lstAvailable;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdRemoveAll;
    QListWidget* lstSelected;
    QPushButton* cmdgps;
    QPushButton* cmdphoto;
    QPushButton* cmdremovephoto;
    QList<bool> hasPhoto_;
    bool buttonsOn_ = true;
    CapitalsDetailsBox* edtdetails;
    QFrame* gameFrame;
    QFrame* resultFrame;
};

} // namespace kelvara::ui
