/*
 * Carries records from an old table's layout into a new one and logs values that are altered or
 * lost. The constructor sorts the fields once into those copied as stored, those carried by value
 * and the qty, which has rules of its own. Each carry() takes the source's current record, fills
 * overrides_, appends through bulk_ and compares the outcome with what was wanted. It does not
 * move the source, so the caller steps through the records and calls finish() after the last.
 */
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

// False and 0 count as blank too, so a dropped field holding one of them leaves no log entry.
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

// True when a number field holds a plain number other than 0 (blanks, digits, and a point with
// digits after it), which its bytes tell without decoding them.
bool isPlainNonZero(const store::FieldDef& def, QByteArrayView stored) {
    if (def.type != FieldType::Numeric && def.type != FieldType::Float)
        return false;
    qsizetype at = 0;
    while (at < stored.size() && stored[at] == ' ')
        ++at;
    bool nonZero = false;
    qsizetype digits = 0;
    qsizetype point = -1;
    for (; at < stored.size(); ++at) {
        const char ch = stored[at];
        if (ch >= '0' && ch <= '9') {
            ++digits;
            nonZero = nonZero || ch != '0';
        } else if (ch == '.' && point < 0 && digits > 0) {
            point = digits;
        } else {
            return false;
        }
    }
    // "  12.50" passes; "0.00" has no digit other than 0, and "12." has no digit after its point.
    return nonZero && (point < 0 || digits > point);
}

} // namespace

RecordCarrier::RecordCarrier(const QString& table, const store::Table& from, store::Table& to,
                             ConversionLog& log, int qtyField)
    : table_(table), from_(from), to_(to), log_(log), qtyField_(qtyField), bulk_(to) {
    const int fields = int(to_.fields().size());
    // Fields are paired by position, not by name, up to the end of the shorter layout. Old fields
    // past the new layout are left to noteDroppedFields.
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
    const bool qtyOverridden = qtyField_ >= 0 && overrideQty();
    static const QVariantList none;
    noteChanges(bulk_.appendFrom(from_, qtyOverridden || !byValue_.empty() ? overrides_ : none));
    // Emptied only now, because noteChanges above still compares against these entries.
    for (const int field : byValue_)
        overrides_[field] = QVariant();
    // A value left here would pass for the next record's qty in carriedQty.
    if (qtyOverridden)
        overrides_[qtyField_] = QVariant();
    noteDroppedFields();
}

// A qty of 0, or one the old layout lacked, becomes 1; any other is copied where it can be.
// Returns true when the qty carried takes the place of the stored one.
bool RecordCarrier::overrideQty() {
    const bool present = qtyField_ < from_.fields().size();
    // A plain number such as 12.50 leaves here undecoded. A qty of -3 fails this test, is decoded
    // below, and is still copied as stored.
    if (qtyCopies_ && present &&
        isPlainNonZero(from_.fields().at(qtyField_), from_.stored(qtyField_)))
        return false;
    QVariant qty = present ? from_.value(qtyField_) : QVariant();
    // An invalid QVariant converts to 0, so a missing qty becomes 1 by the same path.
    const bool zero = qty.toDouble() == 0;
    if (zero)
        qty = 1;
    if (!zero && qtyCopies_)
        return false;
    // Reached with the 1 that replaces a zero, or with a decoded qty whose field cannot be copied
    // as stored.
    overrides_[qtyField_] = qty;
    return true;
}

// The qty carried: the one that took the place of the stored one, or the stored one.
QVariant RecordCarrier::carriedQty() const {
    if (overrides_[qtyField_].isValid())
        return overrides_[qtyField_];
    return qtyField_ < from_.fields().size() ? from_.value(qtyField_) : QVariant();
}

void RecordCarrier::noteChanges(const std::vector<int>& refused) const {
    const auto isRefused = [&refused](int field) {
        return std::find(refused.begin(), refused.end(), field) != refused.end();
    };
    for (const int field : byValue_) {
        // A refused field is compared as empty, so it is logged unless the wanted value also shows
        // as empty text.
        const QVariant now = isRefused(field) ? QVariant() : overrides_[field];
        if (shown(wanted_[field]) != shown(now))
            note(to_.fields().at(field).name, wanted_[field], now);
    }
    // The qty is logged only when the append refuses it; a 0 that became 1 gets no entry.
    if (qtyField_ >= 0 && isRefused(qtyField_))
        note(to_.fields().at(qtyField_).name, carriedQty(), QVariant());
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
    // Windows-1252 takes one byte a character, so cutting by characters fits the width. At width
    // 5, "Deer run" is cut to "Deer " and then loses the blank.
    return def.type == FieldType::Character ? withoutTrailingBlanks(text.left(def.length)) : text;
}

void RecordCarrier::noteDroppedFields() const {
    // With 12 new fields and 14 old ones, this looks at positions 12 and 13.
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
    // The first of these fields the old table has names the record in the log; a table with
    // neither is told by record number.
    for (const char* key : {"huntkey", "rkey"})
        if (from_.hasField(key))
            return from_.text(key);
    return QStringLiteral("number %1").arg(from_.recNo());
}

} // namespace kelvara::data
