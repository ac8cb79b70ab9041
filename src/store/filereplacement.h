#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kelvara::store {

// Replaces a group of files in one folder so that a crash leaves either all old or all new files.
// The new files are written beside their targets under staged names and flushed; a marker naming
// every rename and removal is then written (itself atomically) before the first rename. The next
// open of the table finishes an interrupted replacement from the marker; without a marker, staged
// files are leftovers of a replacement that never began and are removed.
class FileReplacement {
public:
    explicit FileReplacement(const QString& dbf);

    // Where to write the new content of a file.
    static QString stagedPath(const QString& target);
    // Finishes or cleans up an interrupted replacement of the table's files.
    static void finishInterrupted(const QString& dbf);
    // The marker of the table's replacement; there only while one is under way or interrupted.
    static QString markerPath(const QString& dbf);

    void rename(const QString& staged, const QString& target);
    void remove(const QString& target);
    // Carries out the renames and removals; the staged files must already be flushed.
    void commit();

private:
    // One rename (staged to target) or, with no staged name, one removal; names within the folder.
    struct Step {
        QString staged;
        QString target;
    };

    static void carryOut(const QString& folder, const QString& marker);
    static QList<Step> readMarker(const QString& marker);
    QByteArray markerText() const;

    QString dbf_;
    QList<QPair<QString, QString>> renames_;
    QStringList removals_;
};

} // namespace kelvara::store
