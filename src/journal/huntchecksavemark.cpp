#include "journal/huntchecksavemark.h"

#include "data/homefolder.h"
#include "store/diskfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
    const QString path = pathIn(home);
    const QByteArray text = QJsonDocument(toJson(*this)).toJson();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw store::StoreError(
            QStringLiteral("Cannot write %1: %2").arg(shown(path), file.errorString()));
    store::syncFolderOf(path);
}

void HuntCheckSaveMark::remove(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    QFile file(path);
    if (file.exists() && !file.remove())
        throw store::StoreError(
            QStringLiteral("Cannot remove %1: %2").arg(shown(path), file.errorString()));
    store::syncFolderOf(path);
}

std::optional<HuntCheckSaveMark> HuntCheckSaveMark::read(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(
            QStringLiteral("Cannot read %1: %2").arg(shown(path), file.errorString()));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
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
