#pragma once

#include <QString>

namespace kelvara::data {

class HomeFolder;

// One folder backup/YYYY-MM-DD-hhmmss in the home, named by the clock when it is first needed:
// the hunter's way back before a step replaces or moves table files. A second backup within the
// same second gets its own folder (-2, -3, ...).
class BackupFolder {
public:
    explicit BackupFolder(const HomeFolder& home);
    // The folder backup/NAME, as name() chose it earlier (for a step finished after a restart).
    BackupFolder(const HomeFolder& home, const QString& name);

    // The folder's name, chosen on the first call (or given), without making the folder.
    QString name();
    // The folder, made on the first call. Throws StoreError when it cannot be made.
    QString path();
    bool exists() const { return !path_.isEmpty(); }

    // Keeps a file that is about to be replaced by a rename: a hard link to it under its own name,
    // which costs no copying, or a copy where the folders cannot share files. Sound only because
    // the file is never written in place again once the rename has replaced it; should the
    // replacement fail, unshare() makes the kept file a copy of its own. A kept file of that name
    // that is not the file itself (a copy cut short) is made again.
    void keep(const QString& file);
    // Turns a kept file that still shares its data with the original into an independent copy.
    void unshare(const QString& file);
    // Moves a file into the folder under its own name.
    void moveIn(const QString& file);

private:
    QString target(const QString& file);
    // Copies a file into the folder under its own name and flushes the copy to disk.
    void copyIn(const QString& file);

    QString root_;
    QString name_;
    QString path_;
};

} // namespace kelvara::data
