/*
 * Runs the backup and restore of a whole journal home for a command line. The dispatcher checks
 * the words and hands over to one of two commands, each of which holds the home's lock until it
 * returns. A StoreError from either ends as a message on standard error and exit code 1.
 */
#include "journalcommands.h"

#include "data/appvars.h"
#include "data/homefolder.h"
#include "data/homelock.h"
#include "data/journalbackup.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace kelvara;

namespace {

int backUp(const data::HomeFolder& home, const QString& file) {
    const data::HomeLock lock(home, QStringLiteral("back it up"));
    // Done under the lock and before the copy, so the backup does not take in tables that are part
    // old, part new.
    data::finishInterruptedRestore(home);
    const auto manifest = data::backUpJournal(home, file, data::AppVars().mver);
    QTextStream(stdout) << manifest.entries.size() << " files written to " << file << "\n";
    return 0;
}

// The program holds the hunts table open exclusively while it runs; a restore under it would
// pull the files from beneath it.
void refuseWhileOpen(const data::HomeFolder& home) {
    // The opened table is not kept: opening it is the whole test, and a failure leaves by
    // exception. A home without a hunts table passes.
    const QString hunts = home.dataDir() + "/hunts.dbf";
    if (QFileInfo::exists(hunts))
        store::Table::open(hunts, store::OpenMode::Exclusive);
}

int restore(const data::HomeFolder& home, const QString& file) {
    // The home may not exist yet when a journal is restored into it, so its folder is made before
    // the lock is taken.
    QDir().mkpath(home.path());
    const data::HomeLock lock(home, QStringLiteral("restore it"));
    refuseWhileOpen(home);
    const QString kept = data::restoreJournal(home, file);
    QTextStream(stdout) << "journal restored from " << file << "; the replaced files are in "
                        << kept << "\n";
    return 0;
}

} // namespace

int runJournalCommand(const QStringList& args) {
    // The count is tested first, so the indexing that follows stays in range.
    if (args.size() != 3 || (args[0] != "backup" && args[0] != "restore"))
        return -1;
    const data::HomeFolder home(args[1]);
    try {
        return args[0] == "backup" ? backUp(home, args[2]) : restore(home, args[2]);
    } catch (const store::StoreError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
}
