/*
 * Times the GPX export and the journal backup, each followed by a simpler way of producing
 * comparable output, which serves as its floor. Both write into a temporary folder that is removed
 * with its contents when the function returns, so the files last just as long as the timings need
 * them.
 */
#include "exports.h"
#include "millis.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/journalbackup.h"
#include "gps/gpxexport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace kelvara::bench {

ExportTiming gpxExport(data::Database& db) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath("journal.gpx");
    ExportTiming timing;
    timing.ms = millis([&] { gps::writeGpx(db, {}, path); });
    // Read back outside the clock, so both floors write exactly the bytes the export produced.
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    timing.floorMs = millis([&] {
        QFile copy(scratch.filePath("copy.gpx"));
        copy.open(QIODevice::WriteOnly);
        copy.write(bytes);
    });
    timing.flushedFloorMs = millis([&] {
        QSaveFile copy(scratch.filePath("flushed.gpx"));
        copy.open(QIODevice::WriteOnly);
        copy.write(bytes);
        copy.commit();
    });
    return timing;
}

ExportTiming journalBackup(data::Database& db) {
    QTemporaryDir scratch;
    const data::HomeFolder& home = db.home();
    ExportTiming timing;
    timing.ms = millis(
        [&] { data::backUpJournal(home, scratch.filePath("journal.zip"), data::AppVars().mver); });
    if (QStandardPaths::findExecutable("zip").isEmpty())
        return timing;
    // The names are relative to the data folder, hence the working directory set for zip below.
    const QStringList files = QDir(home.dataDir()).entryList({"*.dbf", "*.fpt", "*.cdx"});
    timing.floorMs = millis([&] {
        QProcess zip;
        zip.setWorkingDirectory(home.dataDir());
        zip.start("zip", QStringList{"-1", "-q", scratch.filePath("floor.zip")} + files);
        // Waits without a time limit, as a large journal may take longer than the default 30
        // seconds.
        zip.waitForFinished(-1);
    });
    return timing;
}

} // namespace kelvara::bench
