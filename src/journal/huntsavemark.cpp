/*
 * Lets a hunt save that spans two tables be completed or taken back after it was cut short. The
 * mark is a JSON file written before the tables change and removed after both are on disk.
 * finishInterruptedHuntSave reads one that is left, asks huntWritten whether the hunts record
 * arrived, and writes the matching side of the conditions. A mark that does not read whole is
 * moved to a backup folder and reported in the returned text, while other store errors go on to
 * the caller.
 */
#include "journal/huntsavemark.h"

#include "data/backupfolder.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "journal/conditionsjson.h"
#include "journal/conditionstable.h"
#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/recordjournal.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvara::journal {

namespace {

// Far more than a hunt with its longest details; a larger file is no mark of ours.
constexpr std::int64_t largestMark = 16 * 1024 * 1024;

[[noreturn]] void fail(const QString& path, const QString& what) {
    throw DamagedHuntSaveMark(
        QStringLiteral("%1 is damaged: %2").arg(QDir::toNativeSeparators(path), what));
}

Conditions conditionsIn(const QString& path, const QJsonObject& json, const char* name) {
    const std::optional<Conditions> read =
        json[name].isObject() ? conditionsFromJson(json[name].toObject()) : std::nullopt;
    // name is both the JSON key and a word of the message, which reads "its conditions before the
    // save do not read".
    if (!read)
        fail(path, QStringLiteral("its conditions %1 the save do not read").arg(name));
    return *read;
}

std::optional<QStringList> recordIn(const QString& path, const QJsonObject& json) {
    // A null stands for a new hunt. A mark with no "record" entry at all gives an undefined value,
    // not null, and fails below as damaged.
    if (json["record"].isNull())
        return std::nullopt;
    if (!json["record"].isArray())
        fail(path, QStringLiteral("its record before the save does not read"));
    QStringList record;
    for (const QJsonValue& field : json["record"].toArray()) {
        if (!field.isString())
            fail(path, QStringLiteral("a field of its record before the save is no text"));
        record.append(field.toString());
    }
    return record;
}

// True when the hunt has been written: a new one is there, an edited one has changed. A record
// write that failed may have left the engine's journal of it, which the next open of hunts would
// write into the table; it is written now, so that the hunt is as every later open finds it.
bool huntWritten(store::Table& hunts, const HuntSaveMark& mark) {
    store::RecordJournal::finishInterrupted(hunts.path());
    // Puts back the caller's order and current record, which the search below changes.
    const KeptPosition kept(hunts);
    hunts.setOrder(1);
    if (!seekKey(hunts, mark.huntkey))
        return false;
    // For a new hunt, being found is enough. An edited one must differ from its old texts, so an
    // edit that altered the conditions alone counts as not written and its conditions go back.
    return !mark.record || recordTexts(hunts) != *mark.record;
}

QString setAside(const data::HomeFolder& home, const QString& fault) {
    const QString path = HuntSaveMark::pathIn(home);
    data::BackupFolder backup(home);
    backup.moveIn(path);
    return QStringLiteral("%1\n\nA hunt save that was cut short may have left the hunt's "
                          "conditions as they were; look at the hunt. The file was moved to %2.")
        .arg(fault,
             QDir::toNativeSeparators(QDir(backup.path()).filePath(QFileInfo(path).fileName())));
}

} // namespace

// Gives one "name=value" text per field, in field order. The texts are stored in the mark and
// later compared as they stand, so a change of format would make an untouched record look edited
// to a mark already on disk.
QStringList recordTexts(const store::Table& table) {
    QStringList texts;
    for (int i = 0; i < table.fields().size(); ++i) {
        const QVariant value = table.value(i);
        texts << table.fields()[i].name + '=' +
                     (value.typeId() == QMetaType::QDate  ? value.toDate().toString(Qt::ISODate)
                      : value.typeId() == QMetaType::Bool ? QString(value.toBool() ? "T" : "F")
                                                          : value.toString());
    }
    return texts;
}

QString HuntSaveMark::pathIn(const data::HomeFolder& home) {
    return home.file("huntsave.pending");
}

void HuntSaveMark::write(const data::HomeFolder& home) const {
    const QJsonObject json{
        {"hunt", huntkey},
        {"record", record ? QJsonValue(QJsonArray::fromStringList(*record)) : QJsonValue()},
        {"before", conditionsToJson(before)},
        {"after", conditionsToJson(after)}};
    store::FileWriter::write(pathIn(home), QJsonDocument(json).toJson());
}

void HuntSaveMark::remove(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    store::removeFile(path);
    // Without syncing the folder, a power cut could bring the removed mark back, and a finished
    // save would be settled again.
    store::syncFolderOf(path);
}

std::optional<HuntSaveMark> HuntSaveMark::read(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const store::DiskFile file(path, store::DiskFile::Access::ReadOnly);
    QJsonParseError error{};
    // Reads no further than largestMark; text cut off there does not parse and is treated as
    // damaged.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(0, largestMark), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(path, QStringLiteral("it is not a whole mark"));
    const QJsonObject json = document.object();
    if (!json["hunt"].isString() || json["hunt"].toString().isEmpty())
        fail(path, QStringLiteral("it names no hunt"));
    return HuntSaveMark{json["hunt"].toString(), recordIn(path, json),
                        conditionsIn(path, json, "before"), conditionsIn(path, json, "after")};
}

QString finishInterruptedHuntSave(data::Database& db) {
    std::optional<HuntSaveMark> mark;
    try {
        // Only damage is handled here; a mark that cannot be opened throws on, and the file stays
        // where it is.
        mark = HuntSaveMark::read(db.home());
    } catch (const DamagedHuntSaveMark& damaged) {
        return setAside(db.home(), damaged.message());
    }
    if (!mark)
        return {};
    const bool written = huntWritten(db.table("hunts"), *mark);
    // The hunt record is the fixed side and the conditions follow it. A stop before the mark is
    // removed does no harm: the next run finds the same record, makes the same choice and writes
    // the same conditions again.
    writeConditions(db, mark->huntkey, written ? mark->after : mark->before);
    HuntSaveMark::remove(db.home());
    return {};
}

} // namespace kelvara::journal
