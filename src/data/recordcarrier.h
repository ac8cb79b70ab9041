#pragma once

#include <QString>
#include <QVariantList>

namespace kelvara::store {
class Table;
}

namespace kelvara::data {

class ConversionLog;

// Carries records of a live table into a table of the new version's layout, the k-th field into
// the k-th field, and notes in the log every value that does not come over exactly: text with
// characters Windows-1252 lacks (carried by their nearest equivalent), text cut to a narrower
// field, a value the new field cannot hold (left empty), a field the new layout no longer has.
class RecordCarrier {
public:
    // qtyField: the new table's field whose 0 becomes 1 (hunts' qty), or -1.
    RecordCarrier(const QString& table, const store::Table& from, store::Table& to,
                  ConversionLog& log, int qtyField);

    // Appends the live table's current record to the new table.
    void carry();

private:
    QVariantList wantedValues() const;
    QVariant fitted(int field, const QVariant& value) const;
    // Appends the values; a value the new table refuses is left empty in the returned list.
    QVariantList append(const QVariantList& values);
    void noteDroppedFields() const;
    void note(const QString& field, const QVariant& was, const QVariant& now) const;
    QString recordKey() const;

    QString table_;
    const store::Table& from_;
    store::Table& to_;
    ConversionLog& log_;
    int qtyField_;
};

} // namespace kelvara::data
