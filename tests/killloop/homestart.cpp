/*
 * Brings a home to a ready state by running repairs and set-up in a fixed order: an interrupted
 * restore comes first, then the tables, the conversion, the indexes and the records, and a hunt
 * check cut short comes last. Both table checks go through the same list of names. The caller gets
 * open tables, or an exception.
 */
#include "homestart.h"

#include "data/appvars.h"
#include "data/configmerge.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "data/journalbackup.h"
#include "data/settings.h"
#include "data/startuprecords.h"
#include "journal/huntchecksave.h"
#include "journal/huntsavemark.h"
#include "store/storeerror.h"

namespace kelvara::killloop {

namespace {

const char* const indexedTables[] = {"hunts", "conditions", "locations", "styles", "weapons",
                                     "ammo",  "calls",      "animals",   "notes",  "gearlist"};

bool tableFileMissing(const data::Database& db) {
    for (const char* table : indexedTables)
        if (!db.existsOnPath(QString(table) + ".dbf"))
            return true;
    return false;
}

} // namespace

bool indexMissing(const data::Database& db) {
    for (const char* table : indexedTables)
        if (!db.hasOwnIndex(table))
            return true;
    return false;
}

void startHome(data::Database& db) {
    data::finishInterruptedRestore(db.home());
    if (data::isNewHome(db.home()))
        data::writeInitialTables(db.home());
    data::convfpw(db);
    if (data::conversionPending(db)) {
        db.open();
        data::ConversionListener silent;
        data::Conversion(db).run(silent);
        db.open();
    }
    if (tableFileMissing(db))
        db.open();
    data::AppVars vars;
    // One table without its own index is enough to call for the whole build.
    if (indexMissing(db))
        db.ndxfilesAll(true, vars);
    data::preparePref(db, vars);
    data::ensureHuntersRecord(db, data::Settings(db.home().path()));
    data::readHunters(db, vars);
    db.close("hunters");
    db.open();
    // A notice ends the start as a StoreError, and the save is looked at only when the check has
    // none.
    if (const QString notice = journal::finishInterruptedHuntCheck(db); !notice.isEmpty())
        throw store::StoreError(notice);
    if (const QString notice = journal::finishInterruptedHuntSave(db); !notice.isEmpty())
        throw store::StoreError(notice);
}

} // namespace kelvara::killloop
