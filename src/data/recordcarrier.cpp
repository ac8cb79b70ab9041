#include "data/recordcarrier.h"

#include "data/blanks.h"
#include "data/conversionlog.h"
#include "data/windows1252text.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDate>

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
    : table_(table), from_(from), to_(to), log_(log), qtyField_(qtyField) {}

void RecordCarrier::carry() {
    const QVariantList wanted = wantedValues();
    QVariantList values;
    values.reserve(wanted.size());
    for (int field = 0; field < wanted.size(); ++field)
        values.append(fitted(field, wanted[field]));
    const QVariantList stored = append(values);
    for (int field = 0; field < wanted.size(); ++field)
        if (shown(wanted[field]) != shown(stored[field]))
            note(to_.fields().at(field).name, wanted[field], stored[field]);
    noteDroppedFields();
}

// The live record's values by position, as far as the new layout reaches; a qty of 0 (or a qty the
// old layout lacked) becomes 1.
QVariantList RecordCarrier::wantedValues() const {
    const int fields = int(to_.fields().size());
    QVariantList values;
    values.reserve(fields);
    for (int field = 0; field < fields; ++field)
        values.append(field < from_.fields().size() ? from_.value(field) : QVariant());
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

QVariantList RecordCarrier::append(const QVariantList& values) {
    try {
        to_.append(values);
        return values;
    } catch (const store::StoreError&) {
    }
    QVariantList stored = values;
    to_.append();
    for (int field = 0; field < values.size(); ++field) {
        try {
            to_.replace(field, values[field]);
        } catch (const store::StoreError&) {
            stored[field] = QVariant();
        }
    }
    return stored;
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
