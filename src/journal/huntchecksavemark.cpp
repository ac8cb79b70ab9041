/*
 * Keeps a JSON mark of a hunt check save in the home folder, from which a save that stopped
 * part-way can be taken back. write() puts the whole mark into one file before the save touches
 * any record, and remove() ends the save. read() gives nothing when there is no file; otherwise
 * MarkReader checks each part and throws at the first that is of the wrong kind. misfit() then
 * measures the values against the table's fields, which has to happen before any of them are
 * written back.
 */
#include "journal/huntchecksavemark.h"

#include "data/homefolder.h"
#include "journal/conditionsjson.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace kelvara::journal {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Far more than a save of every animal a hunter could list; a larger file is no mark of ours.
constexpr std::int64_t largestMark = 64 * 1024 * 1024;

// The fields of the checked hunt that a save may change. MarkReader::values() lists them in this
// same order, because taking back compares the live record with the mark entry by entry.
const char* const huntFields[] = {"catch", "status", "nextdate", "nexttime", "details"};

// A blank date is stored as empty text, which MarkReader::date() reads back as a blank date.
QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QJsonObject valuesToJson(const FieldValues& values) {
    QJsonObject json;
    for (const auto& [field, value] : values)
        json[field] = value.typeId() == QMetaType::QDate ? QJsonValue(dateText(value.toDate()))
                                                         : QJsonValue::fromVariant(value);
    return json;
}

QJsonObject toJson(const HuntCheckSaveMark& mark) {
    QJsonObject json{{"hunt", mark.huntkey},
                     {"date", dateText(mark.date)},
                     {"time", mark.time},
                     {"added", QJsonArray::fromStringList(mark.added)},
                     {"before", valuesToJson(mark.before)},
                     {"after", valuesToJson(mark.after)}};
    // With no conditions the name is left out altogether, and reading gives nullopt, so taking
    // back leaves the stored conditions alone. An empty set is still written: it says the hunt had
    // none before the save.
    if (mark.conditionsBefore)
        json["conditions"] = conditionsToJson(*mark.conditionsBefore);
    return json;
}

// Reads a mark's values and says, by throwing DamagedHuntCheckMark, what does not read whole.
class MarkReader {
public:
    explicit MarkReader(const QString& path) : path_(path) {}

    QJsonObject document(const QByteArray& bytes) const {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        // A file cut short fails to parse; one that parses but holds an array at the top is
        // refused as well.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            fail(QStringLiteral("it is not a whole mark"));
        return document.object();
    }
    QString text(const QJsonObject& json, const QString& name) const {
        if (!json[name].isString())
            fail(QStringLiteral("its %1 is no text").arg(name));
        return json[name].toString();
    }
    QDate date(const QJsonObject& json, const QString& name) const {
        const QString value = text(json, name);
        const QDate date = QDate::fromString(value, Qt::ISODate);
        // Empty text passes as a blank date, while "2024-13-40" is not empty, gives an invalid
        // date and fails.
        if (!value.isEmpty() && !date.isValid())
            fail(QStringLiteral("its %1 is no date").arg(name));
        return date;
    }
    QStringList keys(const QJsonObject& json) const {
        // An empty list passes, since a check without kill or sighting lines adds no records.
        if (!json["added"].isArray())
            fail(QStringLiteral("it lists no added records"));
        QStringList keys;
        for (const QJsonValue& key : json["added"].toArray()) {
            if (!key.isString() || key.toString().isEmpty())
                fail(QStringLiteral("a record it lists has no key"));
            keys.append(key.toString());
        }
        return keys;
    }
    // The name is "before" or "after" and also completes the messages, as in "its catch before the
    // save is no yes or no". A missing field reads as undefined and so fails its type test.
    FieldValues values(const QJsonObject& json, const QString& name) const {
        if (!json[name].isObject())
            fail(QStringLiteral("it holds no values %1 the save").arg(name));
        const QJsonObject values = json[name].toObject();
        if (!values["catch"].isBool())
            fail(QStringLiteral("its catch %1 the save is no yes or no").arg(name));
        if (!values["status"].isDouble())
            fail(QStringLiteral("its status %1 the save is no number").arg(name));
        return {{"catch", values["catch"].toBool()},
                {"status", values["status"].toDouble()},
                {"nextdate", date(values, "nextdate")},
                {"nexttime", text(values, "nexttime")},
                {"details", text(values, "details")}};
    }
    std::optional<Conditions> conditions(const QJsonObject& json) const {
        if (!json.contains("conditions"))
            return std::nullopt;
        const std::optional<Conditions> read =
            json["conditions"].isObject() ? conditionsFromJson(json["conditions"].toObject())
                                          : std::nullopt;
        if (!read)
            fail(QStringLiteral("its conditions before the save do not read"));
        return read;
    }
    // Being noreturn, it lets the checks above go straight on to use the value they have just
    // tested.
    [[noreturn]] void fail(const QString& what) const {
        throw DamagedHuntCheckMark(QStringLiteral("%1 is damaged: %2").arg(shown(path_), what));
    }

private:
    QString path_;
};

// A field the table lacks counts as width 0, so any text but an empty one is then a misfit.
int widthOf(const store::Table& hunts, const char* field) {
    const int index = hunts.fieldIndex(field);
    return index < 0 ? 0 : hunts.fields()[index].length;
}

// Why a text does not fit the field; empty when it does.
QString textMisfit(const store::Table& hunts, const char* field, const QString& text) {
    if (text.size() <= widthOf(hunts, field))
        return {};
    return QStringLiteral("its %1 \"%2\" is longer than the field").arg(field, text);
}

QString statusMisfit(const store::Table& hunts, double status) {
    // The status must be a whole number with no more digits than the field has: at width 1, 3
    // passes while 10 and 2.5 do not.
    if (status == std::floor(status) && status >= 0 &&
        status < std::pow(10.0, widthOf(hunts, "status")))
        return {};
    return QStringLiteral("its status %1 does not fit the field").arg(status);
}

// Why the hunt's values do not fit its fields; empty when they do.
QString valuesMisfit(const store::Table& hunts, const FieldValues& values) {
    QString fault;
    // Once a fault is found the remaining values are passed over, so the first one is reported.
    for (const auto& [field, value] : values)
        if (fault.isEmpty() && field == "nexttime")
            fault = textMisfit(hunts, "nexttime", value.toString());
        else if (fault.isEmpty() && field == "status")
            fault = statusMisfit(hunts, value.toDouble());
    return fault;
}

} // namespace

// Reads the record hunts is on, so the caller must have found the hunt first.
FieldValues HuntCheckSaveMark::valuesBefore(const store::Table& hunts) {
    FieldValues before;
    for (const char* field : huntFields)
        before.append({field, hunts.value(field)});
    return before;
}

QString HuntCheckSaveMark::pathIn(const data::HomeFolder& home) {
    return home.file("huntcheck.pending");
}

// May throw with the file already in place, when only the sync of its folder failed; saveHuntCheck
// therefore discards the mark after a failed write.
void HuntCheckSaveMark::write(const data::HomeFolder& home) const {
    store::FileWriter::write(pathIn(home), QJsonDocument(toJson(*this)).toJson());
}

void HuntCheckSaveMark::remove(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    store::removeFile(path);
    // Makes the removal itself last. If the file came back after a crash, the next start would
    // take back a save that had finished.
    store::syncFolderOf(path);
}

std::optional<HuntCheckSaveMark> HuntCheckSaveMark::read(const data::HomeFolder& home) {
    const QString path = pathIn(home);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const store::DiskFile file(path, store::DiskFile::Access::ReadOnly);
    const MarkReader reader(path);
    const QJsonObject json = reader.document(file.read(0, largestMark));
    // Braced values are evaluated left to right, so with several damaged parts the first in this
    // order is the one named.
    const HuntCheckSaveMark mark{reader.text(json, "hunt"),     reader.date(json, "date"),
                                 reader.text(json, "time"),     reader.keys(json),
                                 reader.values(json, "before"), reader.values(json, "after"),
                                 reader.conditions(json)};
    // text() lets an empty string through, as a time may be blank, but without a key there is no
    // hunt to restore.
    if (mark.huntkey.isEmpty())
        reader.fail(QStringLiteral("it names no hunt"));
    return mark;
}

QString HuntCheckSaveMark::misfit(const store::Table& hunts) const {
    QString fault = textMisfit(hunts, "huntkey", huntkey);
    for (const QString& key : added)
        if (fault.isEmpty())
            fault = textMisfit(hunts, "huntkey", key);
    // These three are all worked out before the loop starts, yet a fault in a key found above
    // still takes precedence.
    for (const QString& found : {textMisfit(hunts, "entrytime", time), valuesMisfit(hunts, before),
                                 valuesMisfit(hunts, after)})
        if (fault.isEmpty())
            fault = found;
    return fault;
}

} // namespace kelvara::journal
