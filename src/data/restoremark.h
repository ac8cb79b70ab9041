#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::data {

class HomeFolder;

// Puts a restored journal in place as one unit. The new files wait, unpacked, checked and on
// disk, in the restore's work folder; then a mark written there (on disk, then renamed into
// place) names the backup folder that keeps the files replaced, each file to put in place and
// each old file to take away. From the mark on the restore is carried through: a start finds a
// restore that was cut short and finishes it, so the home holds the old journal or the new one,
// never part of each. A work folder without a mark is what a restore left before it began to
// replace anything, and goes.
class RestoreMark {
public:
    // Names are a backup's ("config.fpw", "dbf/hunts.dbf").
    RestoreMark(const HomeFolder& home, QString backupName, QStringList incoming,
                QStringList removed);

    // Writes the mark and carries it out.
    void commit() const;
    // Finishes a restore that was cut short, or removes what one left before its mark.
    static void finishInterrupted(const HomeFolder& home);
    // True when the mark of a restore cut short is there: the tables may be part old and part
    // new until the next start finishes it.
    static bool isPending(const HomeFolder& home);

private:
    static RestoreMark read(const HomeFolder& home);
    QByteArray text() const;
    void carryOut() const;
    void keepAndRemoveOld() const;

    const HomeFolder& home_;
    QString backupName_;
    QStringList incoming_;
    QStringList removed_;
};

} // namespace kelvara::data
