#pragma once

#include "journal/catchtable.h"
#include "journal/conditions.h"
#include "journal/huntphoto.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace kelvara::data {
class Database;
}

namespace kelvara::journal {

// What a hunt check records: its date and time, the kill and sighting lines, and the details of
// each page.
struct HuntCheckResults {
    QString huntkey; // the active hunt checked
    QDate date;
    QString time;
    QList<CatchRow> kills;
    QList<CatchRow> sightings;
    QString killDetails;     // mdetails
    QString sightingDetails; // mcdetails
    QString huntDetails;     // mpdetails
    // The weather of the check (its Hunt page): kept under each Kill and Sighting record the
    // check makes and, when any is recorded, as the checked hunt's latest conditions.
    Conditions conditions;
    // The photos of the kill and sighting lines, by the line's animal key.
    QHash<QString, PreparedPhoto> killPhotos = {};
    QHash<QString, PreparedPhoto> sightingPhotos = {};
};

// How the checked hunt goes on after the save (the savehunt action).
enum class CheckAction { ContinueHunt = 1, HuntIsOver = 2 };

// Stores a hunt check: one Kill record per kill line and one Sighting record per sighting line,
// in line order, each a copy of the checked hunt with a new key, remakefrom naming the hunt, the
// check's date and time, the line's animal, quantity and fix and the page's details. Then the
// hunt itself: HuntIsOver completes it; ContinueHunt keeps it Active with its next check on the
// check's date and time. Both take the Hunt page's details. The check's conditions go under
// each new record's key and, unless empty, replace the hunt's. A line with a photo gives its
// record the photo, stored in pictures/ under the record's new key and named by its picfile; a
// line without one keeps the hunt's picfile.
//
// The records and the change to the hunt are one unit. A mark in the home names the records and
// the hunt's old values before the first photo or record is written, and goes once the hunt's
// change is on disk. When a write fails, the records already added are deleted again, their
// photos erased, and the hunt keeps its old values before the error is thrown on; when the program
// is killed half-way, the next start does the same from the mark (finishInterruptedHuntCheck). A
// save first finishes a mark left behind, so its records can never be written twice; what finishing
// it had to say is returned (empty when nothing). hunts is left in order 1 on the checked hunt.
QString saveHuntCheck(data::Database& db, const HuntCheckResults& results, CheckAction action);

// Takes back a hunt check save that the program did not live to finish: the records it added
// (Kill and Sighting records made from the marked hunt at the check's date and time; no others)
// are deleted and the photos stored under their keys erased, and the hunt has its values from
// before the save again when the save had changed them. Nothing happens when no save was
// interrupted. A mark that does not read whole or whose values do not fit the fields is moved into
// backup/ untouched; the returned message says so, naming where it went (empty otherwise). Throws
// StoreError when it cannot be done; the mark then stays for the next try.
QString finishInterruptedHuntCheck(data::Database& db);

} // namespace kelvara::journal
