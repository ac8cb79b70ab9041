/*
 * Carries out one numbered change on a journal's home, the kind of change coming from stepOf(seq).
 * What a hunt change writes is taken from the journal model, so the table can later be compared
 * with what that model expects. Record changes work on the open hunts table; the index build,
 * conversion, backup and restore close the database first and bring it back afterwards.
 */
#include "changestream.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/journalbackup.h"
#include "data/schema.h"
#include "homecheck.h"
#include "homestart.h"
#include "journalmodel.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "windowsteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace kelvara::killloop {

namespace {

// Walks the records in order 0, needing no index, and leaves the table on the match, which the
// caller then edits or deletes.
bool goToKey(store::Table& hunts, const QString& key) {
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.text("huntkey") == key)
            return true;
    return false;
}

// Applies the model's change to a map holding just this key with an empty hunt, and takes what the
// change makes of it.
Hunt madeBy(int seq, const QString& key) {
    Hunts one{{key, {}}};
    apply(seq, one);
    return one.value(key);
}

void append(store::Table& hunts, int seq) {
    const Hunt made = madeBy(seq, huntKey(seq));
    store::RecordEdit::newRecord(hunts)
        .replace("huntkey", huntKey(seq))
        .replace("lockey", fixedLocation)
        .replace("status", made.status)
        .replace("details", made.details)
        .replace("detailstr", made.detailstr)
        .commit();
}

// Change 10 rewrites the hunt with the key of change 7; if that hunt is gone, the step does
// nothing.
void edit(store::Table& hunts, int seq) {
    if (!goToKey(hunts, huntKey(seq - 3)))
        return;
    const Hunt made = madeBy(seq, huntKey(seq - 3));
    store::RecordEdit::current(hunts)
        .replace("status", made.status)
        .replace("details", made.details)
        .replace("detailstr", made.detailstr)
        .commit();
}

void bulkDelete(store::Table& hunts, int seq) {
    const QStringList keys = bulkDeleted(seq, readHunts(hunts));
    const QSet<QString> deleted(keys.begin(), keys.end());
    // The record numbers are gathered first and deleted in one call, so the walk is not disturbed.
    // The key is built from the same four fields as in readHunts, or the records would not match.
    QList<int> recnos;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (deleted.contains(recordKey(hunts.text("huntkey"), hunts.text("remakefrom"),
                                       int(hunts.number("status")), int(hunts.number("qty")))))
            recnos.append(hunts.recNo());
    hunts.deleteRecords(recnos);
}

void rename(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw store::StoreError(QStringLiteral("Cannot rename %1 to %2").arg(from, to));
}

// Puts a new version's empty hunts table into convert/ as an installation does, whole: it is
// made beside, and its .dbf, which makes a conversion wait, arrives last.
void installNewHunts(const data::HomeFolder& home) {
    // A folder left by an interrupted earlier run is cleared, so that only files of this run are
    // moved.
    const QString made = home.file("incoming");
    QDir(made).removeRecursively();
    QDir().mkpath(made);
    QDir().mkpath(home.convertDir());
    store::Table::create(made + "/hunts.dbf", data::schemaOf("hunts").fields);
    rename(made + "/hunts.fpt", home.convertDir() + "/hunts.fpt");
    rename(made + "/hunts.dbf", home.convertDir() + "/hunts.dbf");
}

void convert(data::Database& db) {
    db.closeAll();
    installNewHunts(db.home());
    startHome(db);
}

// Each first start gets a folder and a Database of its own, apart from the home that db stands
// for.
void firstStart(const QString& home, int seq) {
    const QString folder = firstStartHome(home, seq);
    QDir().mkpath(folder);
    data::Database first{data::HomeFolder(folder)};
    startHome(first);
}

// Writes the journal into a zip, as a backup from the running program does: the tables flushed
// and no window writing.
void backUp(data::Database& db, int seq) {
    db.closeAll();
    QDir().mkpath(QFileInfo(backupZip(db.home().path(), seq)).absolutePath());
    data::backUpJournal(db.home(), backupZip(db.home().path(), seq), "kill loop");
    db.open();
}

void restore(data::Database& db, int seq) {
    db.closeAll();
    data::restoreJournal(db.home(), backupZip(db.home().path(), lastBackup(seq)));
    db.open();
}

} // namespace

QString backupZip(const QString& home, int seq) {
    return QDir(home).filePath(QStringLiteral("zips/%1.zip").arg(seq));
}

QString firstStartHome(const QString& home, int seq) {
    return QDir(home).filePath(QStringLiteral("first/%1").arg(seq));
}

void makeChange(data::Database& db, int seq) {
    // The steps that close the database do not use this reference afterwards, and new ones should
    // not either.
    store::Table& hunts = db.table("hunts");
    switch (stepOf(seq)) {
    case Step::Append:
        append(hunts, seq);
        break;
    case Step::Edit:
        edit(hunts, seq);
        break;
    case Step::Delete:
        if (goToKey(hunts, huntKey(seq - 4)))
            hunts.deleteRecord();
        break;
    case Step::BulkDelete:
        bulkDelete(hunts, seq);
        break;
    case Step::Pack:
        hunts.pack();
        break;
    // The braces confine vars; without them the later case labels would jump past its
    // initialisation, which C++ forbids.
    case Step::IndexBuild: {
        data::AppVars vars;
        db.closeAll();
        db.ndxfilesAll(true, vars);
        db.open();
        break;
    }
    case Step::Conversion:
        convert(db);
        break;
    case Step::FirstStart:
        firstStart(db.home().path(), seq);
        break;
    case Step::HuntCheck:
        checkHunt(db, seq);
        break;
    case Step::GpxExport:
        exportGpx(db);
        break;
    case Step::Preferences:
        setPreferences(db, seq);
        break;
    case Step::Backup:
        backUp(db, seq);
        break;
    case Step::Restore:
        restore(db, seq);
        break;
    }
}

} // namespace kelvara::killloop
