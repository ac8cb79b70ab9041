#pragma once

#include "journal/conditions.h"
#include "journal/shortbytesmap.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kelvara::store {
class RecordFile;
}

namespace kelvara::journal {

// The conditions table's columns in the stored records, found by name once, for passes over
// every record that read their values straight from the stored bytes.
class ConditionsRecords {
public:
    explicit ConditionsRecords(const store::RecordFile& file);

    Conditions at(int recno) const;

    // A character field's stored bytes without trailing blanks and NULs.
    QByteArrayView characters(int recno, int index) const;
    // Those bytes as text: plain ASCII as it stands, anything else through the code page.
    QString text(QByteArrayView bytes) const;
    QString text(int recno, int index) const { return text(characters(recno, index)); }
    // The same for a field whose values repeat from record to record (a wind point, a sky): one
    // copy of each text for every record of this pass that stores it.
    const QString& sharedText(int recno, int index) const;
    // A number field: blank is not recorded; digits are read as stored, anything else as the
    // store reads it.
    std::optional<double> number(int recno, int index) const;

private:
    int column(const char* name) const;

    const store::RecordFile& file_;
    mutable ShortBytesMap<QString> shared_;

public:
    const int huntkey, temp, windfrom, windspeed, gusts, pressure, ptrend, sky, precip, humidity,
        scent, notes;
};

} // namespace kelvara::journal
