/*
 * Settles which folder is the home, names the files in it and builds the list of folders where
 * tables are looked up. That list is cached: searchPath() compares a stamp of config.fpw with the
 * one kept from the last reading and reads the file again only when they differ. The cache changes
 * inside const methods without a lock, so threads must not share one object unguarded.
 */
#include "data/homefolder.h"

#include "data/configfile.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

namespace kelvara::data {

// Made absolute once, so a later change of the working directory does not move the home.
HomeFolder::HomeFolder(const QString& path) : path_(QDir(path).absolutePath()) {}

QString HomeFolder::choose(QStringList& args) {
    const int at = args.indexOf("--home");
    if (at >= 0) {
        const QString dir = args.value(at + 1);
        // The next option, or blanks, are no folder's name: the option stands without one.
        const bool option = dir.startsWith(QLatin1String("--"));
        // Of "--home --quiet" only the first word is removed and --quiet stays for its own
        // handling; a blank value is removed along with --home.
        args.remove(at, at + 1 < args.size() && !option ? 2 : 1);
        return option || dir.trimmed().isEmpty() ? QString() : dir;
    }
    const QString env = qEnvironmentVariable("KELVARA_HOME");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kelvara";
}

QString HomeFolder::dataDir() const {
    return file("dbf");
}
QString HomeFolder::convertDir() const {
    return file("convert");
}
QString HomeFolder::configFile() const {
    return file("config.fpw");
}
QString HomeFolder::file(const QString& name) const {
    return QDir(path_).filePath(name);
}

bool isPathLine(const QString& line) {
    return line.left(4).toUpper() == "PATH";
}

QStringList pathLineFolders(const QString& line) {
    if (!isPathLine(line))
        return {};
    // The line PATH = "..\other";dbf gives ../other and dbf: the equals sign, the outer blanks and
    // the quotes go, and backslashes become slashes.
    QString rest = line.mid(4).trimmed();
    if (rest.startsWith('='))
        rest = rest.mid(1);
    QStringList folders;
    for (const QString& part : rest.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts)) {
        QString folder = part.trimmed();
        if (folder.size() >= 2 && folder.startsWith('"') && folder.endsWith('"'))
            folder = folder.mid(1, folder.size() - 2);
        if (!folder.isEmpty())
            folders.append(QDir::fromNativeSeparators(folder.replace('\\', '/')));
    }
    return folders;
}

QStringList HomeFolder::searchPath() const {
    // Taken before the file is read: if the file changes in between, the older stamp is stored and
    // the next call reads again. The first call finds no stored stamp and so reads even when
    // config.fpw does not exist.
    const ConfigStamp stamp = configStamp();
    if (readStamp_ != stamp) {
        searchPath_ = readSearchPath();
        readStamp_ = stamp;
    }
    return searchPath_;
}

HomeFolder::ConfigStamp HomeFolder::configStamp() const {
    struct stat info {};
    if (::stat(QFile::encodeName(configFile()).constData(), &info) != 0)
        return {};
    const auto nanoseconds = [](const timespec& time) {
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    return {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
            nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

QStringList HomeFolder::readSearchPath() const {
    QStringList folders{dataDir()};
    QStringList lines;
    try {
        if (QFileInfo::exists(configFile()))
            lines = readConfigLines(configFile());
    } catch (const store::StoreError&) {
        // An unreadable configuration leaves the tables of dbf/ within reach; the configuration
        // merge names the file to the user.
        return folders;
    }
    for (const QString& line : lines) {
        if (!isPathLine(line))
            continue;
        for (const QString& folder : pathLineFolders(line)) {
            // With the home /data/kelvara, "../other" becomes /data/other, and "dbf" becomes the
            // folder already listed first, so it is not added twice.
            const QString full = QDir::cleanPath(QDir(path_).absoluteFilePath(folder));
            if (!folders.contains(full))
                folders.append(full);
        }
        // Only the first PATH line counts.
        break;
    }
    return folders;
}

} // namespace kelvara::data
