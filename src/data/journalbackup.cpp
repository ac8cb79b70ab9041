#include "data/journalbackup.h"

#include "data/backupfolder.h"
#include "data/clock.h"
#include "data/homefolder.h"
#include "data/ziparchive.h"
#include "store/storeerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtEndian>
#include <unistd.h>

namespace kelvara::data {

namespace {

const QString manifestName = QStringLiteral("manifest.json");
const QString configName = QStringLiteral("config.fpw");
const QString program = QStringLiteral("Kelvara");
const QString picturesFolder = QStringLiteral("pictures");

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw store::StoreError(
        QStringLiteral("The file %1 is not a Kelvara journal backup that can be restored: %2")
            .arg(path, why));
}

// Names a backup may hold: config.fpw, table files directly inside dbf/, and the photos of kills
// and sightings directly inside pictures/.
bool isSafeName(const QString& name) {
    static const QRegularExpression table(QStringLiteral("^dbf/[A-Za-z0-9_-]+\\.(dbf|fpt|cdx)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression photo(QStringLiteral("^pictures/[A-Za-z0-9_-]+\\.(jpg|png)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return name == configName || table.match(name).hasMatch() || photo.match(name).hasMatch();
}

// The files a backup takes, by their names in the zip.
QStringList journalFiles(const HomeFolder& home) {
    QStringList names;
    if (QFileInfo(home.configFile()).isFile())
        names << configName;
    const QDir dbf(home.dataDir());
    const QStringList tables = dbf.entryList({"*.dbf", "*.fpt", "*.cdx"}, QDir::Files, QDir::Name);
    for (const QString& file : tables)
        if (isSafeName("dbf/" + file))
            names << "dbf/" + file;
    const QDir pictures(home.file(picturesFolder));
    for (const QString& file : pictures.entryList({"*.jpg", "*.png"}, QDir::Files, QDir::Name))
        if (isSafeName(picturesFolder + '/' + file))
            names << picturesFolder + '/' + file;
    return names;
}

QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

qint64 recordCount(const QString& name, const QByteArray& bytes) {
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) || bytes.size() < 8)
        return -1;
    return qFromLittleEndian<quint32>(bytes.constData() + 4);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(
            QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Writes the bytes and flushes them to disk, so that a rename after it never names a short file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0)
        throw store::StoreError(
            QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
}

QString homePath(const HomeFolder& home, const QString& name) {
    return name == configName ? home.configFile() : home.file(name);
}

QJsonObject toJson(const BackupManifest& manifest) {
    QJsonArray files;
    for (const BackupEntry& e : manifest.entries)
        files.append(QJsonObject{{"name", e.name},
                                 {"size", double(e.size)},
                                 {"sha256", e.sha256},
                                 {"records", double(e.records)}});
    return {{"program", program},
            {"version", manifest.version},
            {"created", manifest.created.toString(Qt::ISODate)},
            {"files", files}};
}

BackupManifest fromJson(const QString& path, const QByteArray& bytes) {
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.value("program").toString() != program)
        refuse(path, QStringLiteral("its manifest was not written by Kelvara."));
    BackupManifest manifest{root.value("version").toString(),
                            QDateTime::fromString(root.value("created").toString(), Qt::ISODate),
                            {}};
    for (const QJsonValue& value : root.value("files").toArray()) {
        const QJsonObject file = value.toObject();
        manifest.entries.append(
            {file.value("name").toString(), qint64(file.value("size").toDouble(-1)),
             file.value("sha256").toString(), qint64(file.value("records").toDouble(-1))});
    }
    return manifest;
}

int indexOf(const ZipReader& zip, const QString& name) {
    for (int i = 0; i < zip.entries().size(); ++i)
        if (zip.entries()[i].name == name)
            return i;
    return -1;
}

// Checks the zip's names against the manifest: every entry listed, safe and not a link, every
// listed file present once.
void checkNames(const QString& path, const ZipReader& zip, const BackupManifest& manifest) {
    QStringList listed;
    for (const BackupEntry& e : manifest.entries) {
        if (!isSafeName(e.name) || listed.contains(e.name))
            refuse(path, QStringLiteral("its manifest names the file \"%1\".").arg(e.name));
        listed << e.name;
    }
    for (const ZipEntry& entry : zip.entries()) {
        if (entry.isLink)
            refuse(path, QStringLiteral("it holds a link, \"%1\".").arg(entry.name));
        if (entry.name != manifestName && !listed.contains(entry.name))
            refuse(path, QStringLiteral("it holds \"%1\", which its manifest does not list.")
                             .arg(entry.name));
    }
}

} // namespace

BackupManifest backUpJournal(const HomeFolder& home, const QString& path, const QString& version) {
    BackupManifest manifest{version, Clock::now(), {}};
    ZipWriter zip(path);
    for (const QString& name : journalFiles(home)) {
        const QByteArray bytes = readFile(homePath(home, name));
        manifest.entries.append({name, bytes.size(), sha256(bytes), recordCount(name, bytes)});
        zip.add(name, bytes);
    }
    zip.add(manifestName, QJsonDocument(toJson(manifest)).toJson());
    zip.commit();
    return manifest;
}

BackupManifest checkBackup(const QString& path) {
    const ZipReader zip(path);
    const int at = indexOf(zip, manifestName);
    if (at < 0)
        refuse(path, QStringLiteral("it holds no manifest."));
    const BackupManifest manifest = fromJson(path, zip.read(at, 16 * 1024 * 1024));
    checkNames(path, zip, manifest);
    for (const BackupEntry& e : manifest.entries) {
        const QByteArray bytes = zip.read(indexOf(zip, e.name), e.size);
        if (bytes.size() != e.size || sha256(bytes) != e.sha256)
            refuse(path, QStringLiteral("the file \"%1\" in it is damaged.").arg(e.name));
    }
    return manifest;
}

QString restoreJournal(const HomeFolder& home, const QString& path) {
    const BackupManifest manifest = checkBackup(path);
    const ZipReader zip(path);
    QDir scratch(home.file(QStringLiteral(".restore")));
    scratch.removeRecursively();
    if (!scratch.mkpath(QStringLiteral("dbf")) || !scratch.mkpath(picturesFolder))
        throw store::StoreError(
            QStringLiteral("The folder %1 could not be made.").arg(scratch.path()));
    for (const BackupEntry& e : manifest.entries)
        writeFile(scratch.filePath(e.name), zip.read(indexOf(zip, e.name), e.size));

    BackupFolder kept(home);
    for (const QString& name : journalFiles(home))
        kept.moveIn(homePath(home, name));
    QDir().mkpath(home.dataDir());
    QDir().mkpath(home.file(picturesFolder));
    for (const BackupEntry& e : manifest.entries)
        if (!QFile::rename(scratch.filePath(e.name), homePath(home, e.name)))
            throw store::StoreError(QStringLiteral("The file %1 could not be put in place; the "
                                                   "replaced files are in %2.")
                                        .arg(homePath(home, e.name), kept.path()));
    scratch.removeRecursively();
    return kept.path();
}

} // namespace kelvara::data
