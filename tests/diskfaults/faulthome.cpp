/*
 * Builds sample homes and turns them into forms that tests can compare. makeJournalHome writes one
 * template, copyFolder gives a run its own copy, and startAndClose and requireSoundTables take
 * that copy through a start and a table check before homeDigest reduces it to text. folderBytes
 * compares raw bytes, while homeDigest drops what differs between equal saves. These walks share
 * filesUnder, whose sorted, relative paths let homes in different folders be compared.
 */
#include "faulthome.h"

#include "data/database.h"
#include "data/homefolder.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "homestart.h"
#include "journal/huntchecksave.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace kelvara::test {

namespace {

// A file that can't be opened gets a marker instead of empty bytes, so it doesn't compare equal to
// an empty file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList filesUnder(const QString& folder) {
    QStringList files;
    // System entries are listed too, which takes in FIFOs and dangling links.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order; the digest is built in this one, so two homes with the same
    // files must list them alike.
    files.sort();
    return files;
}

// textfile is the exports' work table, emptied at each use, which also finishes what a failure
// or a power cut left of its last use; the start never opens it.
bool isWorkTable(const QString& file) {
    return file.startsWith("dbf/textfile.");
}

// The replaces write to the record that append has just made current. The key is returned so that
// a hunt can refer to the row.
QString addReference(store::Table& rows, const QString& group, const QString& name) {
    const QString key = data::newRecordKey();
    rows.append();
    rows.replace("rkey", key);
    rows.replace("id", group);
    rows.replace("name", name);
    return key;
}

void addHunts(data::Database& db) {
    const QString location = addReference(db.table("locations"), "North Farm", "East Stand");
    const QString style = addReference(db.table("styles"), "", "Stand");
    const QString weapon = addReference(db.table("weapons"), "", "Rifle");
    const QString animal = addReference(db.table("animals"), "", "Whitetail");
    store::Table& hunts = db.table("hunts");
    for (int n = 0; n < 10; ++n) {
        hunts.append();
        hunts.replace("huntkey", data::newRecordKey());
        // Ten hunts give statuses 1 to 5 twice. Conditions go to even n, so n = 0, 2, 4, 6, 8
        // cover statuses 1, 3, 5, 2, 4: each status occurs once with conditions and once without.
        hunts.replace("status", n % 5 + 1);
        hunts.replace("entrydate", QDate(2026, 10, 1 + n));
        hunts.replace("entrytime", "06:00");
        hunts.replace("lastdate", QDate(2026, 10, 1 + n));
        hunts.replace("qty", 1);
        hunts.replace("lockey", location);
        hunts.replace("stylekey", style);
        hunts.replace("weaponkey", weapon);
        hunts.replace("animalkey", animal);
        hunts.replace("callkey", "NOCALL");
        hunts.replace("callkey2", "NOCALL");
        hunts.replace("callkey3", "NOCALL");
        hunts.replace("details", QStringLiteral("HUNT %1").arg(n));
        // Every other hunt has its conditions.
        if (n % 2 == 0) {
            store::Table& conditions = db.table("conditions");
            conditions.append();
            conditions.replace("huntkey", hunts.text("huntkey"));
            conditions.replace("temp", 30 + n);
            conditions.replace("windfrom", "NE");
            conditions.replace("pressure", 29.92);
            conditions.replace("notes", QStringLiteral("FROST %1").arg(n));
        }
    }
    hunts.flush();
    db.table("conditions").flush();
}

QString recordsOf(const QString& dbf) {
    auto table = store::Table::open(dbf);
    QString text;
    table->setOrder(0);
    for (table->goTop(); !table->eof(); table->skip()) {
        // Only fields of these two names are skipped. References such as lockey stay in the text,
        // so digests are comparable only between homes copied from one template.
        for (const store::FieldDef& field : table->fields())
            if (field.name.compare("huntkey", Qt::CaseInsensitive) != 0 &&
                field.name.compare("rkey", Qt::CaseInsensitive) != 0)
                text += table->text(field.name) + '|';
        text += '\n';
    }
    return text;
}

} // namespace

// Must run before the first scratch folder is made, since TMPDIR doesn't move folders that already
// exist.
void useMemoryForScratch() {
    if (QFileInfo("/dev/shm").isDir() && QFileInfo("/dev/shm").isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

FolderBytes folderBytes(const QString& folder) {
    FolderBytes files;
    for (const QString& file : filesUnder(folder))
        files[file] = bytesOf(QDir(folder).filePath(file));
    return files;
}

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& file : filesUnder(from)) {
        const QString target = QDir(to).filePath(file);
        // Only files are listed and QFile::copy makes no folders, so a file's parent has to exist
        // first. The copy also refuses to overwrite, hence the empty target.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(QDir(from).filePath(file), target);
    }
}

void makeJournalHome(const QString& folder) {
    const data::HomeFolder home(folder);
    data::takeOverInstallation(home);
    {
        // The inner scope closes this database before startAndClose opens the same home again.
        data::Database db(home);
        db.open();
        addHunts(db);
    }
    startAndClose(folder);
}

QString homeDigest(const QString& folder) {
    QString digest;
    for (const QString& file : filesUnder(folder)) {
        if (file.startsWith("backup/") || file == "kelvara.lock" || isWorkTable(file) ||
            file.endsWith(".kvwrite") || file.endsWith(".kvconverted"))
            continue;
        const QString path = QDir(folder).filePath(file);
        // The heading is written for the .fpt and .cdx files too, though nothing follows it: one
        // that is missing shows as a difference, changed bytes in it do not.
        digest += "== " + file + '\n';
        if (file.endsWith(".dbf", Qt::CaseInsensitive))
            digest += recordsOf(path);
        else if (file.endsWith(".pdf", Qt::CaseInsensitive) ||
                 file.endsWith(".zip", Qt::CaseInsensitive))
            digest += QString::fromLatin1(bytesOf(path).left(5)) + '\n';
        else if (!file.endsWith(".fpt", Qt::CaseInsensitive) &&
                 !file.endsWith(".cdx", Qt::CaseInsensitive))
            digest += QString::fromLatin1(bytesOf(path).toHex()) + '\n';
    }
    return digest;
}

QString firstDifference(const QString& found, const QString& expected) {
    const QStringList a = found.split('\n');
    const QStringList b = expected.split('\n');
    QString file;
    // value() gives an empty string past the end, so the shorter digest is compared as if padded
    // with blank lines. The line number counts from 0 over the whole digest, not within the file.
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i).startsWith("== "))
            file = a.value(i);
        if (a.value(i) != b.value(i))
            return QStringLiteral("%1, line %2:\n  found    %3\n  expected %4")
                .arg(file)
                .arg(i)
                .arg(a.value(i).left(300), b.value(i).left(300));
    }
    return {};
}

void startAndClose(const QString& folder) {
    data::Database db{data::HomeFolder(folder)};
    killloop::startHome(db);
    journal::finishInterruptedHuntCheck(db);
}

void requireSoundTables(const QString& folder) {
    // Faults are gathered from the tables first and thrown together, so one message names them
    // all.
    QStringList faults;
    for (const QString& file : filesUnder(folder))
        if (file.endsWith(".dbf", Qt::CaseInsensitive) && !file.startsWith("backup/") &&
            !isWorkTable(file))
            faults += store::checkTable(QDir(folder).filePath(file));
    if (!faults.isEmpty())
        throw store::StoreError(faults.join('\n'));
}

} // namespace kelvara::test
