#pragma once

#include <QList>
#include <QString>

namespace kelvara::data {

class Database;

// One row of the conversion: the caption it is shown under and the table it converts.
struct ConversionRow {
    QString caption;
    QString table;
    bool memo;
};

// The tables a conversion works through, in order.
const QList<ConversionRow>& conversionRows();

// True when convert/ holds any table file that start-up converts.
bool conversionPending(const Database& db);

// What the conversion window shows while the conversion runs; the base class shows nothing.
class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    virtual void tableStarted(int /*row*/) {}
    virtual void carried(int /*row*/, int /*count*/) {}
    virtual void tableFinished(int /*row*/, int /*count*/) {}
    // The progress of the hunts, which can be many: max records, then 1..max.
    virtual void huntsStarted(int /*max*/) {}
    virtual void huntsProgress(int /*count*/) {}
    virtual void huntsFinished() {}
};

// Carries the live records of every table into the new version's table files waiting in convert/,
// field by field in position order, leaving out records marked as deleted; hunts with a qty of 0
// get 1. Used files are removed from convert/. The converted tables have no index file.
class Conversion {
public:
    explicit Conversion(Database& db);

    // Record counts of the live tables by row, deleted records included; 0 for a missing table.
    QList<int> recordCounts();
    void run(ConversionListener& listener);

private:
    int convertTable(int row, ConversionListener& listener);
    QString liveTablePath(const QString& table) const;

    Database& db_;
};

} // namespace kelvara::data
