#pragma once

#include "journal/conditions.h"
#include "journal/huntstatus.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kelvara::data {
struct AppVars;
class Database;
} // namespace kelvara::data

namespace kelvara::journal {

class PageList;

// The main window's page lists by page number (1 to 5), on the rows the pages show; nullptr when
// there is no main window. The hunt forms move the pages' remembered keys by them.
using PageLists = std::function<const PageList*(int page)>;

// What the hunt entry form saves into a hunt.
struct HuntEntry {
    QDate entrydate;
    QString entrytime;
    QDate lastdate;
    QString lasttime;
    QString weaponkey, ammokey, stylekey, callkey, callkey2, callkey3, animalkey, lockey;
    QString details;
    HuntStatus status = HuntStatus::Planned;
    // Kill and Sighting only: the quantity and the fix typed.
    int qty = 1;
    double ngps = 0;
    double wgps = 0;
    // Stored under the hunt's key; empty conditions leave it none.
    Conditions conditions;
};

// The main window lists a hunt only with its location, style, weapon and (but for Completed
// hunts) game. The caption of the first of these lists that has no choice ("Location", "Style",
// "Weapon", "Game"), which happens when its table is empty; empty when every one has a choice.
QString missingChoice(const HuntEntry& entry);

// The message refusing a save without that choice.
QString missingChoiceMessage(const QString& caption);

// The text without the carriage returns and line feeds at its end.
QString withoutTrailingLineBreaks(QString text);

// The question asked before a hunt's status goes down ("The status of this Hunt has changed from
// KILL to PLANNED. ... Continue with status change?"); empty when the status does not go down
// or the stored number is no status.
QString statusDownQuestion(std::optional<HuntStatus> stored, HuntStatus chosen);

// Writes the hunt: a new one (recno 0) is appended with a new key, an edited one is the hunts
// record recno. The whole record is written as one unit and synced to disk, and hunts is left on
// it (order 1). The hunt's conditions are stored with it as one unit: when they change, a mark
// in the home (HuntSaveMark) names the save until both are on disk, and a failed or cut-off save
// is settled from it (finishInterruptedHuntSave), first by the next save or start.
// Returns the hunt's key.
QString writeHunt(data::Database& db, const HuntEntry& entry, int recno);

// After a save: when an edited hunt has left the page it was opened from (mactivepage), that page
// remembers a neighbour instead (findlastkey); the page of the hunt's status remembers the hunt;
// mactivepage becomes that status.
void rememberSavedHunt(data::AppVars& vars, const PageLists& pages, bool editing, HuntStatus status,
                       const QString& huntkey);

// Moves the page's remembered key off the hunt its list is on (findlastkey).
void findLastKey(data::AppVars& vars, const PageLists& pages, int page);

// Deletes an edited hunt (recno; 0 for a new, never-saved hunt, which writes nothing) after the
// page of its stored status (none when that is no status) has moved its remembered key to a
// neighbour; mactivepage becomes 0.
void deleteHunt(data::Database& db, data::AppVars& vars, const PageLists& pages, int recno,
                std::optional<HuntStatus> storedStatus);

// An edited hunt without a last date gets its start date and time as last date and time, stored
// at once. True when it changed the record.
bool fillEmptyLastDate(data::Database& db, int recno);

} // namespace kelvara::journal
