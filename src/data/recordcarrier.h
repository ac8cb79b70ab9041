#pragma once

#include "store/table.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace kelvara::data {

class ConversionLog;

// Carries records of a live table into a table of the new version's layout, the k-th field into
// the k-th field, and notes in the log every value that does not come over exactly: text with
// characters Windows-1252 lacks (carried by their nearest equivalent), text cut to a narrower
// field, a value the new field cannot hold (left empty), a field the new layout no longer has.
// The records go in with one bulk append; a field whose old and new layouts agree is copied as
// stored, which carries its value exactly.
class RecordCarrier {
public:
    // qtyField: the new table's field whose 0 becomes 1 (hunts' qty), or -1.
    RecordCarrier(const QString& table, const store::Table& from, store::Table& to,
                  ConversionLog& log, int qtyField);

    // Appends the live table's current record to the new table.
    void carry();
    // Writes the carried records and their count; until then the new table does not hold them.
    void finish();

private:
    bool overrideQty();
    QVariant carriedQty() const;
    // Notes the values that did not come over exactly.
    void noteChanges(const std::vector<int>& refused) const;
    QVariant fitted(int field, const QVariant& value) const;
    void noteDroppedFields() const;
    void note(const QString& field, const QVariant& was, const QVariant& now) const;
    QString recordKey() const;

    QString table_;
    const store::Table& from_;
    store::Table& to_;
    ConversionLog& log_;
    int qtyField_;
    store::BulkAppend bulk_;
    // The fields carried by value rather than copied as stored (qty aside); only these can change.
    std::vector<int> byValue_;
    bool qtyCopies_ = false;
    // The values that take the place of the stored ones, by field; invalid between records.
    QVariantList overrides_;
    QVariantList wanted_;
};

} // namespace kelvara::data
