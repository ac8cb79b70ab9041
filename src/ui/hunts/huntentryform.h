#pragma once

#include "journal/fieldnotes.h"
#include "journal/huntdates.h"
#include "journal/huntsave.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::ui {

struct AppContext;
class DateBox;
class CapitalsDetailsBox;
class ConditionsBox;
class PhotoBox;
class PickListBox;

// The hunt entry form (addhunt): plans, starts or changes one hunt, or corrects a kill or
// sighting record. With medit false it adds a hunt; with medit true it changes the hunts record
// that is current when it opens. Save writes the hunt, moves the main window's remembered keys
// and sets mactivepage to the hunt's status; Delete deletes it and sets mactivepage to 0; Esc and
// the close box write nothing (but an edited hunt without a last date has been given one).
class HuntEntryForm : public QDialog {
    Q_OBJECT
public:
    // Throws StoreError when the tables cannot be read.
    HuntEntryForm(AppContext& context, journal::PageLists pages, QWidget* parent = nullptr);
    ~HuntEntryForm() override;

    // Shows the form above its parent and returns when it has closed. The caller has disabled
    // the main window and set mmodal. The form does not block the application window, so its
    // File and Help pads (and F1) stay usable while it is open; opened over a modal window (the
    // hunt check's "Save and Continue this Hunt") it is modal above that window.
    static void run(AppContext& context, journal::PageLists pages, QWidget* parent);

    void enableit(bool on);
    // Checks a status change and writes the hunt; true when it was saved.
    bool savetraprec();
    // 0 after a save, 1 when the user declined a status change.
    int merr() const { return merr_; }
    // What Print Field Notes heads the sheet with.
    journal::FieldNotes fieldNotes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Slot { Location, Style, Weapon, Ammo, Call1, Call2, Call3, Game, slotCount };

    void buildControls();
    void buildDateRows();
    void buildPickRows();
    void buildConditions();
    void buildResultRows();
    void buildButtons();
    QLineEdit* textBox(const QString& name, int width);
    QLineEdit* timeBox(const QString& name);
    QLineEdit* numberBox(const QString& name, const QString& pattern, int width);
    PickListBox* pickBox(Slot slot, const QString& name);
    void load();
    void selectInitialPicks();
    void loadStatus();
    void loadDatesAndResult();
    QString caption() const;
    void refresh();
    // The status as stored; nullopt for a stored number that is none.
    std::optional<journal::HuntStatus> storedStatus() const;
    journal::HuntStatus chosenStatus() const;

    journal::HuntTimes times() const;
    void showTimes(const journal::HuntTimes& times);
    void leftStartDate();
    void leftStartTime();
    void leftLastDate();
    void leftDuration();
    void applyFocusedLeaveRule();
    void showSunMoon();

    void createChosen(Slot slot);
    bool addThroughEditor(Slot slot);
    void rebuildCalls(Slot used, const QString& newKey);
    void editLocation();
    void deleteHunt();
    void printFieldNotes();
    journal::HuntEntry entry() const;
    void showError(const QString& message);
    void askWest();

    AppContext& context_;
    journal::PageLists pages_;
    bool editing_;
    int recno_ = 0;
    // The hunt's status field as read; a new hunt starts as Planned.
    int storedNumber_ = journal::storedNumber(journal::HuntStatus::Planned);
    bool mfirst_ = false;
    int merr_ = 0;
    // The W shown when the form opened: only a changed positive W is questioned.
    double loadedWest_ = 0;

    DateBox* dpkmentrydate;
    QLineEdit* txtMentrytime;
    QLineEdit* txtlongdate;
    QLineEdit* txtsunmoon;
    QLabel* lbllastdate;
    DateBox* dpklastdate;
    QLabel* lbllasttime;
    QLineEdit* txtlasttime;
    QLabel* lblduration;
    QLineEdit* txtduration;
    QLabel* lbldays;
    QComboBox* cbostatus;
    std::array<PickListBox*, slotCount> picks_{};
    PickListBox* cbolocation = nullptr;
    PickListBox* cbostyle = nullptr;
    PickListBox* cboweapon = nullptr;
    PickListBox* cboammo = nullptr;
    PickListBox* cboCall = nullptr;
    PickListBox* cbocall2 = nullptr;
    PickListBox* cbocall3 = nullptr;
    PickListBox* cboanimal = nullptr;
    QLabel* lblqty;
    QLineEdit* txtqty;
    QLabel* lblgps;
    QLabel* lblngps;
    QLineEdit* txtngps;
    QLabel* lblwgps;
    QLineEdit* txtwgps;
    QLabel* lblgpshint;
    ConditionsBox* conditions_;
    // How far the conditions group moves the controls below it down.
    int belowConditions_ = 0;
    CapitalsDetailsBox* edtdetails;
    PhotoBox* photo_;
    QPushButton* cmdsave;
    QPushButton* cmddelete;
    QPushButton* cmdprint;
};

} // namespace kelvara::ui
