#include "data/backupfolder.h"

#include "data/homefolder.h"
#include "store/storeerror.h"

#include <QDir>

namespace kelvara::data {

QString makeBackupFolder(const HomeFolder& home, const QDateTime& now) {
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QDir backups(home.file(QStringLiteral("backup")));
    if (!backups.mkpath(QStringLiteral(".")))
        throw store::StoreError(
            QStringLiteral("The folder %1 could not be made.").arg(backups.path()));
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stamp : QStringLiteral("%1-%2").arg(stamp).arg(n);
        if (!backups.exists(name) && backups.mkdir(name))
            return backups.filePath(name);
    }
    throw store::StoreError(
        QStringLiteral("No new backup folder could be made in %1.").arg(backups.path()));
}

} // namespace kelvara::data
