#include "journal/huntchecksavemark.h"

#include "data/homefolder.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvara::journal {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QJsonObject toJson(const HuntCheckSaveMark& mark) {
    QJsonObject before;
    for (const auto& [field, value] : mark.before)
        before[field] = value.typeId() == QMetaType::QDate
                            ? QJsonValue(value.toDate().toString(Qt::ISODate))
                            : QJsonValue::fromVariant(value);
    return {{"hunt", mark.huntkey},
            {"added", QJsonArray::fromStringList(mark.added)},
            {"before", before}};
}

FieldValues beforeFromJson(const QJsonObject& before) {
    return {{"catch", before["catch"].toBool()},
            {"status", before["status"].toInt()},
            {"nextdate", QDate::fromString(before["nextdate"].toString(), Qt::ISODate)},
            {"nexttime", before["nexttime"].toString()},
            {"details", before["details"].toString()}};
}

} // namespace

FieldValues HuntCheckSaveMark::valuesBefore(const store::Table& hunts) {
    FieldValues before;
    for (const char* field : {"catch", "status", "nextdate", "nexttime", "details"})
        before.append({field, hunts.value(field)});
    return before;
}

QString HuntCheckSaveMark::pathIn(const data::HomeFolder& home) {
    return home.file("huntcheck.pending");
}

void HuntCheckSaveMark::write(const data::HomeFolder& home) const {
    store::FileWriter::write(pathIn(home), QJsonDocument(toJson(*this)).toJson());
}

void HuntCheckSaveMark::remove(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    store::removeFile(path);
    store::syncFolderOf(path);
}

std::optional<HuntCheckSaveMark> HuntCheckSaveMark::read(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(store::readWholeFile(path)).object();
    HuntCheckSaveMark mark{json["hunt"].toString(), {}, beforeFromJson(json["before"].toObject())};
    for (const QJsonValue& key : json["added"].toArray())
        mark.added.append(key.toString());
    if (mark.huntkey.isEmpty() || !json["before"].isObject())
        throw store::StoreError(
            QStringLiteral("%1 is damaged: it should name the hunt whose check was interrupted. "
                           "Look at the hunt's Kill and Sighting records, then delete the file.")
                .arg(shown(path)));
    return mark;
}

} // namespace kelvara::journal
