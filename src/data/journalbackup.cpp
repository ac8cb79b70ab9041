#include "data/journalbackup.h"

#include "data/backupfolder.h"
#include "data/clock.h"
#include "data/homefolder.h"
#include "data/journalfiles.h"
#include "data/restoremark.h"
#include "data/restoreworkfolder.h"
#include "data/ziparchive.h"
#include "store/diskfile.h"
#include "store/filereplacement.h"
#include "store/markjournal.h"
#include "store/storeerror.h"
#include "store/tablecheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace kelvara::data {

namespace {

using journalfiles::homePath;

const QString manifestName = QStringLiteral("manifest.json");
const QString program = QStringLiteral("Kelvara");
// What a journal can be at most, unpacked: far more than years of hunts take, far less than a
// disk that a hostile zip could fill.
constexpr qint64 mostBytes = qint64(4) << 30;

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw store::StoreError(
        QStringLiteral("The file %1 is not a Kelvara journal backup that can be restored: %2")
            .arg(path, why));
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
    const QJsonArray files = root.value("files").toArray();
    if (files.size() > journalfiles::mostFiles())
        refuse(path, QStringLiteral("its manifest lists %1 files, more files than a journal has.")
                         .arg(files.size()));
    int tableFiles = 0;
    for (const QJsonValue& value : files) {
        const QJsonObject file = value.toObject();
        manifest.entries.append(
            {file.value("name").toString(), qint64(file.value("size").toDouble(-1)),
             file.value("sha256").toString(), qint64(file.value("records").toDouble(-1))});
        tableFiles += journalfiles::isPhotoName(manifest.entries.last().name) ? 0 : 1;
    }
    if (tableFiles > journalfiles::mostTableFiles())
        refuse(path, QStringLiteral("its manifest lists %1 table files, more files than a journal "
                                    "has.")
                         .arg(tableFiles));
    return manifest;
}

// The path, once its zip holds no more entries than a journal's files and the manifest.
const QString& withFewEntries(const QString& path) {
    const qint64 count = ZipReader::countEntries(path);
    if (count > journalfiles::mostFiles() + 1)
        refuse(path,
               QStringLiteral("it holds %1 entries, more files than a journal has.").arg(count));
    return path;
}

// A backup zip whose manifest has been read and checked against its entries: every name safe,
// listed once and present once, no two differing only in case, no link, and the sizes within
// what a journal can be. The bytes themselves are checked as they are unpacked.
class CheckedZip {
public:
    explicit CheckedZip(const QString& path) : path_(path), zip_(withFewEntries(path)) {
        indexEntries();
        const auto manifest = at_.constFind(manifestName);
        if (manifest == at_.cend())
            refuse(path_, QStringLiteral("it holds no manifest."));
        manifest_ = fromJson(path_, zip_.read(*manifest, 16 * 1024 * 1024));
        checkListed();
    }

    const BackupManifest& manifest() const { return manifest_; }

    // Hands the listed file's bytes to sink as they are unpacked; refuses the backup as soon as
    // they run past the size its manifest gives, and when they do not match its checksum.
    void unpack(const BackupEntry& e, const std::function<void(const char*, qint64)>& sink) const {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const qint64 got = zip_.stream(at_.value(e.name), e.size, [&](const char* data, qint64 n) {
            hash.addData(QByteArrayView(data, n));
            sink(data, n);
        });
        if (got != e.size || QString::fromLatin1(hash.result().toHex()) != e.sha256)
            refuse(path_, QStringLiteral("the file \"%1\" in it is damaged.").arg(e.name));
    }

private:
    void indexEntries() {
        for (int i = 0; i < zip_.entries().size(); ++i) {
            const ZipEntry& entry = zip_.entries()[i];
            if (entry.isLink)
                refuse(path_, QStringLiteral("it holds a link, \"%1\".").arg(entry.name));
            if (at_.contains(entry.name))
                refuse(path_, QStringLiteral("it holds \"%1\" twice.").arg(entry.name));
            at_.insert(entry.name, i);
        }
    }

    void checkListed() {
        QSet<QString> listed;
        QHash<QString, QString> folded;
        qint64 total = 0;
        for (const BackupEntry& e : manifest_.entries) {
            if (!journalfiles::isJournalName(e.name) || listed.contains(e.name))
                refuse(path_, QStringLiteral("its manifest names the file \"%1\".").arg(e.name));
            if (folded.contains(e.name.toLower()))
                refuse(path_, QStringLiteral("it holds \"%1\" and \"%2\", whose names differ only "
                                             "in case.")
                                  .arg(folded.value(e.name.toLower()), e.name));
            if (e.size < 0 || e.size > mostBytes - total)
                refuse(path_, QStringLiteral("its files are larger than a journal can be (%1 GB).")
                                  .arg(mostBytes >> 30));
            listed.insert(e.name);
            folded.insert(e.name.toLower(), e.name);
            total += e.size;
        }
        for (const ZipEntry& entry : zip_.entries())
            if (entry.name != manifestName && !listed.contains(entry.name))
                refuse(path_, QStringLiteral("it holds \"%1\", which its manifest does not list.")
                                  .arg(entry.name));
        for (const BackupEntry& e : manifest_.entries) {
            const auto at = at_.constFind(e.name);
            if (at == at_.cend())
                refuse(
                    path_,
                    QStringLiteral("the file \"%1\" its manifest lists is missing.").arg(e.name));
            if (zip_.entries()[*at].size != e.size)
                refuse(path_, QStringLiteral("the file \"%1\" in it is damaged.").arg(e.name));
        }
    }

    QString path_;
    ZipReader zip_;
    QHash<QString, int> at_;
    BackupManifest manifest_;
};

// A restore unpacks the whole journal beside the one it replaces; it begins only when the disk
// has room for it, rather than filling the disk to the last byte and failing there.
void requireRoom(const HomeFolder& home, const BackupManifest& manifest) {
    qint64 needed = 0;
    for (const BackupEntry& e : manifest.entries)
        needed += e.size;
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(home.path()).constData(), &disk) != 0)
        return;
    const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    if (needed > free)
        throw store::StoreError(
            QStringLiteral("The journal cannot be restored into %1: it takes %2 MB, and the "
                           "disk has %3 MB free. Nothing was changed.")
                .arg(QDir::toNativeSeparators(home.path()))
                .arg((needed + (1 << 20) - 1) >> 20)
                .arg(free >> 20));
}

// Unpacks a listed file into a new file at the path, on disk when this returns.
void unpackInto(const CheckedZip& zip, const BackupEntry& e, const QString& path) {
    store::DiskFile file(path, store::DiskFile::Access::CreateNew);
    qint64 at = 0;
    zip.unpack(e, [&](const char* data, qint64 n) {
        file.write(at, data, n);
        at += n;
    });
    file.sync();
}

// Each restored table must pass the table check before it may replace anything.
void checkTables(const QString& path, const BackupManifest& manifest,
                 const RestoreWorkFolder& work) {
    for (const BackupEntry& e : manifest.entries) {
        if (!e.name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            continue;
        QStringList faults;
        try {
            faults = store::checkTable(work.file(e.name));
        } catch (const store::StoreError& error) {
            faults << error.message();
        }
        if (!faults.isEmpty())
            refuse(path, QStringLiteral("the table \"%1\" in it does not check:\n%2")
                             .arg(e.name, faults.join('\n')));
    }
}

qint64 deviceOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_dev) : -1;
}

// The unpacked files go into place by renames, which cannot cross from one disk to another.
void requireOneDisk(const HomeFolder& home, const RestoreWorkFolder& work) {
    for (const QString& folder : {home.path(), home.dataDir()})
        if (QFileInfo::exists(folder) && deviceOf(folder) != deviceOf(work.path()))
            throw store::StoreError(
                QStringLiteral("The journal cannot be restored: %1 is on another disk than its "
                               "home folder %2. Move it back into the home folder first.")
                    .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(home.path())));
}

// Unpacks the backup into the work folder, every file on disk and every table checked.
void unpackChecked(const HomeFolder& home, const QString& path, const CheckedZip& zip,
                   const RestoreWorkFolder& work) {
    work.makeEmpty();
    try {
        requireOneDisk(home, work);
        for (const BackupEntry& e : zip.manifest().entries)
            unpackInto(zip, e, work.file(e.name));
        work.sync();
        checkTables(path, zip.manifest(), work);
    } catch (...) {
        work.remove();
        throw;
    }
}

// Finishes what the engine left unfinished in the tables about to be replaced, so that the
// backup folder keeps them whole.
void finishTableWork(const HomeFolder& home) {
    const QDir dbf(home.dataDir());
    for (const QString& table : dbf.entryList({"*.dbf"}, QDir::Files)) {
        store::FileReplacement::finishInterrupted(dbf.filePath(table));
        store::MarkJournal::finishInterrupted(dbf.filePath(table));
    }
}

} // namespace

BackupManifest backUpJournal(const HomeFolder& home, const QString& path, const QString& version) {
    BackupManifest manifest{version, Clock::now(), {}};
    ZipWriter zip(path);
    for (const QString& name : journalfiles::inHome(home)) {
        const QByteArray bytes = readFile(homePath(home, name));
        manifest.entries.append({name, bytes.size(), sha256(bytes), recordCount(name, bytes)});
        zip.add(name, bytes);
    }
    zip.add(manifestName, QJsonDocument(toJson(manifest)).toJson());
    zip.commit();
    return manifest;
}

BackupManifest checkBackup(const QString& path) {
    const CheckedZip zip(path);
    for (const BackupEntry& e : zip.manifest().entries)
        zip.unpack(e, [](const char*, qint64) {});
    return zip.manifest();
}

QString restoreJournal(const HomeFolder& home, const QString& path) {
    finishInterruptedRestore(home);
    const CheckedZip zip(path);
    requireRoom(home, zip.manifest());
    finishTableWork(home);
    const RestoreWorkFolder work(home);
    unpackChecked(home, path, zip, work);
    QStringList incoming;
    for (const BackupEntry& e : zip.manifest().entries)
        incoming << e.name;
    QStringList removed;
    for (const QString& name : journalfiles::inHome(home))
        if (!incoming.contains(name))
            removed << name;
    BackupFolder kept(home);
    RestoreMark(home, kept.name(), incoming, removed).commit();
    return kept.path();
}

void finishInterruptedRestore(const HomeFolder& home) {
    RestoreMark::finishInterrupted(home);
}

} // namespace kelvara::data
