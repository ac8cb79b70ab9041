#pragma once

#include <QList>
#include <QString>

namespace kelvara::data {

class BackupFolder;
class ConversionLog;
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

// What a conversion leaves for the hunter to look at.
struct ConversionOutcome {
    QString backupFolder; // the live tables as they were; empty when none was replaced
    QString changeList;   // conversion.txt in that folder; empty when every value came over exactly
    int changed = 0;      // values changed to fit or left empty
};

// The one message after a conversion that changed values: how many, and the file that lists them.
QString changedValuesNotice(const ConversionOutcome& outcome);

// Carries the live records of every table into the new version's table files waiting in convert/,
// field by field in position order, leaving out records marked as deleted; hunts with a qty of 0
// get 1. Used files are removed from convert/. The converted tables have no index file.
// Before a table is replaced, its live files are kept in a backup folder.
// Text from another code page is carried by its characters; a character that Windows-1252 lacks
// becomes its nearest equivalent, and every value changed or left empty is listed beside the
// backup.
class Conversion {
public:
    explicit Conversion(Database& db);

    // Record counts of the live tables by row, deleted records included; 0 for a missing table.
    QList<int> recordCounts();
    ConversionOutcome run(ConversionListener& listener);

private:
    QStringList keepReplacedFiles(const QString& table, BackupFolder& backup) const;
    int convertTable(int row, ConversionListener& listener, ConversionLog& log,
                     BackupFolder& backup);
    QString liveTablePath(const QString& table) const;
    // Removes the new version's files of a converted table from convert/, then its mark.
    void clearConverted(const QString& table) const;

    Database& db_;
};

} // namespace kelvara::data
