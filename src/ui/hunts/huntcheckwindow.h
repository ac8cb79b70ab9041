#pragma once

#include "journal/catchtable.h"
#include "journal/checkedhunt.h"
#include "journal/gamelist.h"
#include "journal/huntchecksave.h"

#include <QDialog>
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
class DateBox;
class HuntForms;

// The hunt check (huntcheck, "Hunt Results"): records what an active hunt produced, the animals
// killed on the Kills page and those seen on the Sightings page, with quantities and fixes, and
// saves them as Kill and Sighting records while completing the hunt or keeping it active.
//
// It checks the hunt on which hunts is positioned. The work tables catchtemp1 (kills) and
// catchtemp2 (sightings) exist from the window's creation to its close; Esc and the close box
// write nothing. mmodal is true while it is open. "Save and Continue this Hunt" opens the hunt
// entry form through the hunt forms, when given.
class HuntCheckWindow : public QDialog {
    Q_OBJECT
public:
    // Kills and Sightings, as the GPS window's argument numbers them.
    static constexpr int killsPage = 1;
    static constexpr int sightingsPage = 2;

    HuntCheckWindow(AppContext& context, HuntForms* forms, QWidget* parent = nullptr);
    ~HuntCheckWindow() override;

    // Shows the window and returns when it has closed; a work table that cannot be made is
    // reported and nothing opens. It is not modal, so that the File and Help pads stay usable;
    // the main window, which opens it, is disabled meanwhile and must not be the parent.
    static void run(AppContext& context, HuntForms* forms, QWidget* parent);

    void enableit(bool on);
    // The save: action 2 completes the hunt, action 1 keeps it active and opens the entry form.
    void savehunt(journal::CheckAction action);
    // The work table of the kills (1) or the sightings (2).
    journal::CatchTable& results(int which);

protected:
    void done(int result) override;

private:
    QWidget* makeHeading();
    QWidget* makeCheckTime();
    QTabWidget* makePages();
    QHBoxLayout* makeButtons();
    void connectPage(int which);
    void loadGames();
    void add(int which);
    void remove(int which);
    void removeAll(int which);
    void gameActivated(int which);
    void createGame(int which);
    void openGps(int which);
    // killcalc and sightcalc: the page's result list drawn again from its work table.
    void calc(int which, int selected);
    void focusBackIfStranded(QWidget* focused);
    void tell(const QString& text);
    QWidget* childParent() const;
    CatchPage* page(int which) const { return pages_[std::size_t(which)]; }

    AppContext& context_;
    HuntForms* forms_;
    journal::CheckedHunt hunt_;
    std::array<std::unique_ptr<journal::CatchTable>, 3> results_;
    std::array<QList<journal::GameChoice>, 3> games_;
    std::array<CatchPage*, 3> pages_{};

    QLabel* lbllocationid = nullptr;
    QLabel* lblstyle = nullptr;
    QLabel* lblcall = nullptr;
    DateBox* dpkmentrydate = nullptr;
    QLineEdit* txtMentrytime = nullptr;
    QLineEdit* txtlongdate = nullptr;
    // The Hunt, Kills and Sightings pages as tabs (objectName pageframe1).
    QTabWidget* pagetabs = nullptr;
    CapitalsDetailsBox* edtdetails = nullptr;
    QPushButton* cmdsave = nullptr;
    // Save and Continue this Hunt (objectName Command1).
    QPushButton* cmdsavecontinue = nullptr;
};

} // namespace kelvara::ui
