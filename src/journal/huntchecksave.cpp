#include "journal/huntchecksave.h"

#include "data/backupfolder.h"
#include "data/blanks.h"
#include "data/database.h"
#include "data/recordkey.h"
#include "journal/conditionstable.h"
#include "journal/huntchecksavemark.h"
#include "journal/huntlookup.h"
#include "journal/huntstatus.h"
#include "journal/recordwrite.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>

namespace kelvara::journal {

namespace {

QVariantList recordOf(const store::Table& hunts) {
    QVariantList values;
    for (int i = 0; i < hunts.fields().size(); ++i)
        values.append(hunts.value(i));
    return values;
}

const PreparedPhoto* photoOf(const HuntCheckResults& results, const CatchRow& line, bool kill) {
    const auto& photos = kill ? results.killPhotos : results.sightingPhotos;
    const auto found = photos.constFind(data::withoutTrailingBlanks(line.rkey));
    return found == photos.constEnd() ? nullptr : &*found;
}

// A copy of the checked hunt standing for one result line; a line's photo replaces the picfile.
QVariantList resultRecord(const store::Table& hunts, QVariantList copy,
                          const HuntCheckResults& results, const CatchRow& line, bool kill) {
    const auto set = [&](const char* field, const QVariant& value) {
        copy[hunts.fieldIndex(field)] = value;
    };
    const QString key = data::newRecordKey();
    const PreparedPhoto* photo = photoOf(results, line, kill);
    set("remakefrom", results.huntkey);
    set("huntkey", key);
    if (photo)
        set("picfile", photoName(key, *photo));
    set("entrydate", results.date);
    set("entrytime", results.time);
    set("catch", kill);
    set("status", storedNumber(kill ? HuntStatus::Kill : HuntStatus::Sighting));
    set("animalkey", line.rkey);
    set("qty", line.qty);
    set("ngps", line.ngps);
    set("wgps", line.wgps);
    set("details", kill ? results.killDetails : results.sightingDetails);
    return copy;
}

// The checked hunt, completed or given its next check, with the Hunt page's details.
FieldValues huntChange(const HuntCheckResults& results, CheckAction action) {
    if (action == CheckAction::HuntIsOver)
        return {{"catch", false},
                {"status", storedNumber(HuntStatus::Completed)},
                {"details", results.huntDetails}};
    return {
        {"nextdate", results.date}, {"nexttime", results.time}, {"details", results.huntDetails}};
}

// The fields' values as stored text, so that values read back from the table and from the mark
// compare alike.
QStringList storedText(const FieldValues& values) {
    QStringList texts;
    for (const auto& [field, value] : values)
        texts << field + '=' +
                     (value.typeId() == QMetaType::QDate     ? value.toDate().toString(Qt::ISODate)
                      : value.typeId() == QMetaType::Bool    ? QString(value.toBool() ? "T" : "F")
                      : value.typeId() == QMetaType::QString ? value.toString().trimmed()
                                                             : QString::number(value.toDouble()));
    return texts;
}

// True when the record hunts is on is one the marked save added: a Kill or Sighting record
// made from the marked hunt at the check's date and time.
bool madeByTheSave(const store::Table& hunts, const HuntCheckSaveMark& mark) {
    const std::optional<HuntStatus> status = huntStatusOf(int(hunts.number("status")));
    return hunts.text("remakefrom").trimmed() == mark.huntkey && status &&
           isKillOrSighting(*status) && hunts.date("entrydate") == mark.date &&
           hunts.text("entrytime").trimmed() == mark.time;
}

// Deletes the records the marked save added and gives the hunt back its values when the save
// left them, then removes the mark. Records the mark names that the save did not make stay as
// they are. Each step may be done again, so a take-back that stops half-way is finished by the
// next one; what the save never reached is not written at all.
void takeBack(data::Database& db, const HuntCheckSaveMark& mark) {
    store::Table& hunts = db.table("hunts");
    QList<int> added;
    // The records the save added, and keys it never reached: their conditions and photos go.
    QStringList unkept;
    for (const QString& key : mark.added) {
        const bool found = seekKey(hunts, key);
        if (found && !madeByTheSave(hunts, mark))
            continue;
        unkept.append(key);
        if (found && !added.contains(hunts.recNo()))
            added.append(hunts.recNo());
    }
    if (mark.conditionsBefore) {
        removeConditions(db, unkept);
        writeConditions(db, mark.huntkey, *mark.conditionsBefore);
    }
    if (!added.isEmpty())
        hunts.deleteRecords(added);
    for (const QString& key : unkept)
        erasePhotosOf(db.home(), key);
    if (seekKey(hunts, mark.huntkey) &&
        storedText(HuntCheckSaveMark::valuesBefore(hunts)) == storedText(mark.after) &&
        storedText(mark.after) != storedText(mark.before))
        writeFields(hunts, mark.before);
    hunts.flush();
    HuntCheckSaveMark::remove(db.home());
}

// After a failed save: the error that stopped it is the one the user is told. A take-back that
// fails too leaves the mark for the next start.
void takeBackAfterFailure(data::Database& db, const HuntCheckSaveMark& mark) {
    try {
        takeBack(db, mark);
    } catch (const store::StoreError&) {
    }
}

void discardMark(const data::HomeFolder& home) {
    try {
        HuntCheckSaveMark::remove(home);
    } catch (const store::StoreError&) {
        // The next save or start takes the mark back; it names nothing that was added.
    }
}

// Moves a mark that cannot be trusted into backup/, where the hunter can look at it, and says so.
QString setAside(data::Database& db, const QString& fault) {
    const QString path = HuntCheckSaveMark::pathIn(db.home());
    data::BackupFolder backup(db.home());
    backup.moveIn(path);
    return QStringLiteral("%1\n\nA hunt check save that was cut short may have left Kill and "
                          "Sighting records; look at them on those pages. The file was moved to "
                          "%2.")
        .arg(fault,
             QDir::toNativeSeparators(QDir(backup.path()).filePath(QFileInfo(path).fileName())));
}

// The save's mark: the hunt's values before it and as it leaves them, and the new records' keys.
HuntCheckSaveMark markOf(data::Database& db, const HuntCheckResults& results, CheckAction action,
                         const QList<QVariantList>& made) {
    const store::Table& hunts = db.table("hunts");
    HuntCheckSaveMark mark{results.huntkey,
                           results.date,
                           results.time,
                           {},
                           HuntCheckSaveMark::valuesBefore(hunts),
                           {},
                           readConditions(db, results.huntkey).value_or(Conditions())};
    mark.after = mark.before;
    for (const auto& [field, value] : huntChange(results, action))
        for (auto& [kept, old] : mark.after)
            if (kept == field)
                old = value;
    const int keyField = hunts.fieldIndex("huntkey");
    for (const QVariantList& values : made)
        mark.added.append(values[keyField].toString());
    return mark;
}

// The lines' photos under the keys of the records made for them.
void writePhotos(const data::HomeFolder& home, const store::Table& hunts,
                 const HuntCheckResults& results, const QList<QVariantList>& made) {
    const int keyField = hunts.fieldIndex("huntkey");
    int index = 0;
    for (const bool kill : {true, false})
        for (const CatchRow& line : kill ? results.kills : results.sightings) {
            const QString key = made[index++][keyField].toString();
            if (const PreparedPhoto* photo = photoOf(results, line, kill))
                writePhoto(home, key, *photo);
        }
}

} // namespace

QString finishInterruptedHuntCheck(data::Database& db) {
    std::optional<HuntCheckSaveMark> mark;
    try {
        mark = HuntCheckSaveMark::read(db.home());
    } catch (const DamagedHuntCheckMark& damaged) {
        return setAside(db, damaged.message());
    }
    if (!mark)
        return {};
    if (const QString misfit = mark->misfit(db.table("hunts")); !misfit.isEmpty())
        return setAside(
            db, QStringLiteral("%1 is damaged: %2")
                    .arg(QDir::toNativeSeparators(HuntCheckSaveMark::pathIn(db.home())), misfit));
    takeBack(db, *mark);
    seekKey(db.table("hunts"), mark->huntkey);
    return {};
}

QString saveHuntCheck(data::Database& db, const HuntCheckResults& results, CheckAction action) {
    const QString notice = finishInterruptedHuntCheck(db);
    store::Table& hunts = db.table("hunts");
    if (!seekKey(hunts, results.huntkey))
        throw store::StoreError(
            QStringLiteral("The hunt being checked is no longer in %1; nothing was saved.")
                .arg(hunts.path()));
    const int checked = hunts.recNo();
    const QVariantList copy = recordOf(hunts);
    QList<QVariantList> made;
    for (const CatchRow& line : results.kills)
        made.append(resultRecord(hunts, copy, results, line, true));
    for (const CatchRow& line : results.sightings)
        made.append(resultRecord(hunts, copy, results, line, false));
    const HuntCheckSaveMark mark = markOf(db, results, action, made);

    try {
        mark.write(db.home());
    } catch (const store::StoreError&) {
        // A mark put in place whose folder could not be synced names records never added.
        discardMark(db.home());
        throw;
    }
    try {
        writePhotos(db.home(), hunts, results, made);
        for (const QVariantList& values : made)
            hunts.append(values);
        for (const QString& key : mark.added)
            writeConditions(db, key, results.conditions);
        if (!results.conditions.isEmpty())
            writeConditions(db, results.huntkey, results.conditions);
        hunts.goTo(checked);
        writeFields(hunts, huntChange(results, action));
        hunts.flush();
        HuntCheckSaveMark::remove(db.home());
    } catch (const store::StoreError&) {
        takeBackAfterFailure(db, mark);
        seekKey(hunts, results.huntkey);
        throw;
    }
    seekKey(hunts, results.huntkey);
    return notice;
}

} // namespace kelvara::journal
