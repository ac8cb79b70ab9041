/*
 * Tries the program's own folder before the data folder and returns the first path that is a file,
 * tidied of any "..".
 */
#include "ui/shell/installedmanual.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara::ui {

QString installedManual(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& path :
         {dir.filePath("kelvara.pdf"), dir.filePath(KELVARA_DATADIR_FROM_BINDIR "/kelvara.pdf")}) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

} // namespace kelvara::ui
