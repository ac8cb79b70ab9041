#include "data/recordcarrier.h"

#include "data/blanks.h"
#include "data/conversionlog.h"
#include "data/windows1252text.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDate>
#include <algorithm>

namespace kelvara::data {

using store::FieldType;

namespace {

QString shown(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString("MM/dd/yyyy");
    return value.toString();
}

bool isBlank(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble() == 0;
    case QMetaType::QDate:
        return value.toDate().isNull();
    default:
        return value.toString().trimmed().isEmpty();
    }
}

} // namespace

RecordCarrier::RecordCarrier(const QString& table, const store::Table& from, store::Table& to,
                             ConversionLog& log, int qtyField)
    : table_(table), from_(from), to_(to), log_(log), qtyField_(qtyField), bulk_(to) {
    for (int field = 0; field < to_.fields().size(); ++field)
        copied_.push_back(field != qtyField_ && bulk_.copiesAsStored(from_, field));
}

void RecordCarrier::carry() {
    const QVariantList wanted = wantedValues();
    QVariantList values;
    values.reserve(wanted.size());
    for (int field = 0; field < wanted.size(); ++field)
        values.append(fitted(field, wanted[field]));
    const std::vector<int> refused = bulk_.appendFrom(from_, values);
    for (int field = 0; field < wanted.size(); ++field) {
        if (copied_[std::size_t(field)])
            continue;
        const bool empty = std::find(refused.begin(), refused.end(), field) != refused.end();
        if (shown(wanted[field]) != shown(empty ? QVariant() : values[field]))
            note(to_.fields().at(field).name, wanted[field], empty ? QVariant() : values[field]);
    }
    noteDroppedFields();
}

void RecordCarrier::finish() {
    bulk_.finish();
}

QVariantList RecordCarrier::wantedValues() const {
    const int fields = int(to_.fields().size());
    QVariantList values(fields);
    for (int field = 0; field < fields; ++field)
        if (!copied_[std::size_t(field)] && field < from_.fields().size())
            values[field] = from_.value(field);
    if (qtyField_ >= 0 && values[qtyField_].toDouble() == 0)
        values[qtyField_] = 1;
    return values;
}

// Text as the new field will hold it: in Windows-1252, and cut to a character field's width.
QVariant RecordCarrier::fitted(int field, const QVariant& value) const {
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const store::FieldDef& def = to_.fields().at(field);
    if (def.type != FieldType::Character && def.type != FieldType::Memo)
        return value;
    const QString text = nearestWindows1252(value.toString());
    return def.type == FieldType::Character ? withoutTrailingBlanks(text.left(def.length)) : text;
}

void RecordCarrier::noteDroppedFields() const {
    for (int field = int(to_.fields().size()); field < from_.fields().size(); ++field) {
        const QVariant value = from_.value(field);
        if (!isBlank(value))
            note(from_.fields().at(field).name, value, QVariant());
    }
}

void RecordCarrier::note(const QString& field, const QVariant& was, const QVariant& now) const {
    log_.add({table_, recordKey(), field, shown(was), shown(now)});
}

QString RecordCarrier::recordKey() const {
    for (const char* key : {"huntkey", "rkey"})
        if (from_.hasField(key))
            return from_.text(key);
    return QStringLiteral("number %1").arg(from_.recNo());
}

} // namespace kelvara::data
