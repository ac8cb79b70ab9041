#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace kelvara::data {
class Database;
}

namespace kelvara::test {

// Scratch folders of this process go to memory (/dev/shm) when there is one: the tests here
// make thousands of homes.
void useMemoryForScratch();

// Every file under a folder by its path within it, with its bytes.
using FolderBytes = std::map<QString, QByteArray>;
FolderBytes folderBytes(const QString& folder);

// Copies a folder with everything in it into a new or empty folder.
void copyFolder(const QString& from, const QString& to);

// A journal home with a few reference rows and hunts of every status, started once and closed.
void makeJournalHome(const QString& folder);

// What a started home holds, in words that stay the same from one run of a save to the next:
// every table's live records (without the record keys, which come from the clock), the bytes of
// every other file but the backup folder's (named by the clock) and the lock, and of a PDF or a
// zip its first bytes only (the rest holds the time it was made). The exports' work table is left
// out, and so is a temporary file of the file writer that a power cut left beside its file (the
// file itself is whole, and its next write takes the temporary file away), and a conversion's mark
// whose removal failed once the converted table was in place (the next conversion removes it).
QString homeDigest(const QString& folder);

// The first line where two digests differ, with its counterpart, for a failure message.
QString firstDifference(const QString& found, const QString& expected);

// Starts the home as the program does (taking back a hunt check cut short too) and closes it
// again; throws what the start throws.
void startAndClose(const QString& folder);

// Throws a StoreError naming every table of the home that fails the table check.
void requireSoundTables(const QString& folder);

} // namespace kelvara::test
