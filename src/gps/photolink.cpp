/*
 * Builds a photo's file URL, trimming the name first so that blanks alone give no link, and
 * folding "." and ".." before encoding.
 */
#include "gps/photolink.h"

#include <QDir>
#include <QUrl>

namespace kelvara::gps {

QString photoLink(const QString& picturesFolder, const QString& picfile) {
    const QString name = picfile.trimmed();
    if (name.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(picturesFolder).filePath(name)))
        .toString(QUrl::FullyEncoded);
}

} // namespace kelvara::gps
