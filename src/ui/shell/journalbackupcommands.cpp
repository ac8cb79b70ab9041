/*
 * Wraps the backup and restore of the journal in their dialogs and notices. Both commands ask for
 * a path, return quietly when none is chosen and turn a StoreError into a notice. A backup runs
 * with the tables open, so they are flushed first; a restore checks the file and gets a yes before
 * it closes them. Once a restore has been confirmed or has failed, reopen() brings the tables and
 * the main window back into use.
 */
#include "ui/shell/journalbackupcommands.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/journalbackup.h"
#include "data/schema.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace kelvara::ui {

namespace {

const QString backUpCaption = QStringLiteral("Back Up Journal");
const QString restoreCaption = QStringLiteral("Restore Journal");

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Tables that are not open are passed over, so flushing opens nothing.
void flushOpenTables(data::Database& db) {
    for (const data::TableSchema& schema : data::allSchemas())
        if (db.isOpen(schema.name))
            db.table(schema.name).flush();
}

// The name is compared without regard to case, so "DBF/HUNTS.DBF" is found too; a backup without
// that table counts as 0 records.
qint64 huntsIn(const data::BackupManifest& manifest) {
    for (const data::BackupEntry& entry : manifest.entries)
        if (entry.name.compare(QLatin1String("dbf/hunts.dbf"), Qt::CaseInsensitive) == 0)
            return entry.records;
    return 0;
}

QString question(const data::BackupManifest& manifest, const QString& home) {
    const qint64 records = huntsIn(manifest);
    // The folder is filled in last, so a percent sign in its path cannot be taken for one of the
    // other placeholders. A count of 1 reads "1 record"; larger counts get the locale's digit
    // grouping.
    return QStringLiteral("This backup was made on %1 and holds %2 of hunts, kills and "
                          "sightings.\n"
                          "Restoring it replaces the whole journal you have now; the tables in "
                          "use are kept in %3.\n\nRestore the journal from this backup?")
        .arg(manifest.created.toLocalTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")),
             records == 1 ? QStringLiteral("1 record") : QStringLiteral("%L1 records").arg(records))
        .arg(QDir::toNativeSeparators(home + "/backup"));
}

// Opens the tables again after a restore, whether it went through or failed after closing them,
// and lets the main window rebuild its page over them.
void reopen(AppContext& context, QWidget* parent) {
    try {
        // The hunts table stands for the whole set: if the restore failed before closeAll(), it is
        // still open and nothing needs opening.
        if (!context.db.isOpen(QStringLiteral("hunts")))
            context.db.open();
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
    if (context.frmmain)
        context.frmmain->enableit(true);
}

} // namespace

void backUpJournal(AppContext& context, QWidget* parent) {
    // The quoted parts of the format are taken literally, so only the year, month and day are
    // filled in.
    const QString proposed = documentsFolder() + QDate::currentDate().toString(
                                                     QStringLiteral("/'kelvara-'yyyy-MM-dd'.zip'"));
    const QString path =
        prompts().saveFileName(parent, backUpCaption, proposed, QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    try {
        // The backup is given the home folder and not the tables, so changes still held in memory
        // must reach the files first.
        flushOpenTables(context.db);
        const data::BackupManifest manifest =
            data::backUpJournal(context.db.home(), path, context.vars.mver);
        prompts().notice(parent, context.vars.winmsgname,
                         QStringLiteral("The journal (%L1 files) was backed up to %2.")
                             .arg(manifest.entries.size())
                             .arg(QDir::toNativeSeparators(path)));
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

void restoreJournal(AppContext& context, QWidget* parent) {
    // An open hunt form works on the tables that a restore would close and replace.
    if (context.vars.mmodal) {
        prompts().notice(parent, context.vars.winmsgname,
                         QStringLiteral("Close the hunt form before restoring the journal."));
        return;
    }
    const QString path =
        prompts().openFileName(parent, restoreCaption, documentsFolder(), QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    try {
        const data::BackupManifest manifest = data::checkBackup(path);
        // A no leaves before any table is closed, so reopen() is not needed on this path.
        if (!prompts().ask(parent, restoreCaption, question(manifest, context.db.home().path()),
                           false))
            return;
        // The tables must let go of their files before these are replaced.
        context.db.closeAll();
        const QString kept = data::restoreJournal(context.db.home(), path);
        prompts().notice(
            parent, context.vars.winmsgname,
            QStringLiteral("The journal was restored. The tables it replaced are in %1.")
                .arg(QDir::toNativeSeparators(kept)));
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
    // Also reached when checkBackup() refuses the file; the tables are then still open and only
    // the main window is refreshed.
    reopen(context, parent);
}

} // namespace kelvara::ui
