#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kelvara::data {

class HomeFolder;

// One file of a journal backup as its manifest lists it.
struct BackupEntry {
    QString name; // "config.fpw" or "dbf/hunts.dbf"
    qint64 size = 0;
    QString sha256;      // hex
    qint64 records = -1; // the record count of a .dbf, else -1
};

// What a backup file holds, read from its manifest.
struct BackupManifest {
    QString version;
    QDateTime created;
    QList<BackupEntry> entries;
};

// Writes every table file of dbf/ and config.fpw into one zip file at path, with a manifest
// (program version, the clock's date, record counts, a checksum per file). The zip is written
// beside its final name and renamed into place, so it is complete or absent. The tables must be
// flushed and no window writing. Throws StoreError naming the file on failure.
BackupManifest backUpJournal(const HomeFolder& home, const QString& path, const QString& version);

// Reads a backup's manifest and checks every file against it as it is unpacked, without keeping
// it in memory or changing anything. Throws StoreError when the zip is damaged or foreign, holds
// a name that would land outside the home's dbf/ folder (climbing names, absolute names, links),
// two names that differ only in case, more files than a journal has, or more bytes than a
// journal can be.
BackupManifest checkBackup(const QString& path);

// Restores a checked backup into the home as one unit: unpacks it into the work folder .restore,
// checks every table there, then puts the files in place, keeping the table files and config.fpw
// it replaces in backup/YYYY-MM-DD-hhmmss/. Killed at any moment, the home holds the old journal
// or, once finishInterruptedRestore() has run, the new one. The tables must be closed. Returns
// the folder holding the replaced files. Throws StoreError when the backup is refused (nothing
// is changed then) or a file cannot be written.
QString restoreJournal(const HomeFolder& home, const QString& path);

// Finishes a restore that was cut short; every start runs it before it looks at the tables.
void finishInterruptedRestore(const HomeFolder& home);

} // namespace kelvara::data
