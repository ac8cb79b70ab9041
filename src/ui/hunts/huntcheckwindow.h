#pragma once

#include "journal/catchtable.h"
#include "journal/checkedhunt.h"
#include "journal/gamelist.h"
#include "journal/huntchecksave.h"
#include "ui/hunts/resultspage.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <array>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kelvara::ui {

struct AppContext;
class CapitalsDetailsBox;
class CatchPage;
class ConditionsBox;
class DateBox;
class HuntForms;

// The hunt check (huntcheck, "Hunt Results"): records what an active hunt produced, the animals
// killed on the Kills page and those seen on the Sightings page, with quantities and fixes, and
// saves them as Kill and Sighting records while completing the hunt or keeping it active. A line
// may be given a photo: it is read and checked when chosen, held by the window, and written only
// by the save, under the key of the record made for the line; a check closed unsaved leaves no
// file behind.
//
// It checks the hunt on which hunts is positioned. The work tables catchtemp1 (kills) and
// catchtemp2 (sightings) exist from the window's creation to its close; Esc and the close box
// write nothing. mmodal is true while it is open. "Save and Continue this Hunt" opens the hunt
// entry form through the hunt forms, when given.
class HuntCheckWindow : public QDialog {
    Q_OBJECT
public:
    HuntCheckWindow(AppContext& context, HuntForms* forms, QWidget* parent = nullptr);
    ~HuntCheckWindow() override;

    // Shows the window and returns when it has closed; a work table that cannot be made is
    // reported and nothing opens. It is not modal, so that the File and Help pads stay usable;
    // the main window, which opens it, is disabled meanwhile and must not be the parent.
    static void run(AppContext& context, HuntForms* forms, QWidget* parent);

    void enableit(bool on);
    // The save: action 2 completes the hunt, action 1 keeps it active and opens the entry form.
    void savehunt(journal::CheckAction action);
    // The work table of a result page.
    journal::CatchTable& results(ResultsPage which);

protected:
    void done(int result) override;

private:
    QWidget* makeHeading();
    QWidget* makeCheckTime();
    QTabWidget* makePages();
    QWidget* makeHuntPage(QWidget* parent);
    QHBoxLayout* makeButtons();
    void connectPage(ResultsPage which);
    void loadGames();
    void add(ResultsPage which);
    void remove(ResultsPage which);
    void removeAll(ResultsPage which);
    void gameActivated(ResultsPage which);
    void createGame(ResultsPage which);
    void openGps(ResultsPage which);
    void choosePhoto(ResultsPage which);
    void dropPhoto(ResultsPage which);
    QString selectedAnimal(ResultsPage which) const;
    void showPhotos(ResultsPage which, const QList<journal::CatchRow>& rows);
    // killcalc and sightcalc: the page's result list drawn again from its work table.
    void calc(ResultsPage which, int selected);
    void focusBackIfStranded(QWidget* focused);
    void tell(const QString& text);
    QWidget* childParent() const;
    CatchPage* page(ResultsPage which) const { return pages_[slotOf(which)]; }

    AppContext& context_;
    HuntForms* forms_;
    journal::CheckedHunt hunt_;
    std::array<std::unique_ptr<journal::CatchTable>, 2> results_;
    std::array<QList<journal::GameChoice>, 2> games_;
    std::array<CatchPage*, 2> pages_{};
    // The photos chosen for the lines, and their thumbnails, by the line's animal key.
    std::array<QHash<QString, journal::PreparedPhoto>, 2> photos_;
    std::array<QHash<QString, QImage>, 2> thumbnails_;

    QLabel* lbllocationid = nullptr;
    QLabel* lblstyle = nullptr;
    QLabel* lblcall = nullptr;
    DateBox* dpkmentrydate = nullptr;
    QLineEdit* txtMentrytime = nullptr;
    QLineEdit* txtlongdate = nullptr;
    // The Hunt, Kills and Sightings pages as tabs (objectName pageframe1).
    QTabWidget* pagetabs = nullptr;
    ConditionsBox* conditions_ = nullptr;
    CapitalsDetailsBox* edtdetails = nullptr;
    QPushButton* cmdsave = nullptr;
    // Save and Continue this Hunt (objectName Command1).
    QPushButton* cmdsavecontinue = nullptr;
};

} // namespace kelvara::ui
