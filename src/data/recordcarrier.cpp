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
    const int fields = int(to_.fields().size());
    for (int field = 0; field < fields && field < from_.fields().size(); ++field)
        if (field != qtyField_ && !bulk_.copiesAsStored(from_, field))
            byValue_.push_back(field);
    qtyCopies_ = qtyField_ >= 0 && bulk_.copiesAsStored(from_, qtyField_);
    overrides_.resize(fields);
    wanted_.resize(fields);
}

void RecordCarrier::carry() {
    for (const int field : byValue_) {
        wanted_[field] = from_.value(field);
        overrides_[field] = fitted(field, wanted_[field]);
    }
    const QVariant qty = qtyField_ >= 0 ? overrideQty() : QVariant();
    noteChanges(bulk_.appendFrom(from_, overrides_), qty);
    for (const int field : byValue_)
        overrides_[field] = QVariant();
    if (qtyField_ >= 0)
        overrides_[qtyField_] = QVariant();
    noteDroppedFields();
}

// A qty of 0, or one the old layout lacked, becomes 1; any other is copied where it can be.
// Returns the qty carried.
QVariant RecordCarrier::overrideQty() {
    QVariant qty = qtyField_ < from_.fields().size() ? from_.value(qtyField_) : QVariant();
    const bool zero = qty.toDouble() == 0;
    if (zero)
        qty = 1;
    if (zero || !qtyCopies_)
        overrides_[qtyField_] = qty;
    return qty;
}

void RecordCarrier::noteChanges(const std::vector<int>& refused, const QVariant& qty) const {
    const auto isRefused = [&refused](int field) {
        return std::find(refused.begin(), refused.end(), field) != refused.end();
    };
    for (const int field : byValue_) {
        const QVariant now = isRefused(field) ? QVariant() : overrides_[field];
        if (shown(wanted_[field]) != shown(now))
            note(to_.fields().at(field).name, wanted_[field], now);
    }
    if (qtyField_ >= 0 && isRefused(qtyField_))
        note(to_.fields().at(qtyField_).name, qty, QVariant());
}

void RecordCarrier::finish() {
    bulk_.finish();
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
