#pragma once

#include "common/scratchdir.h"
#include "data/database.h"

#include <QDate>
#include <QString>
#include <memory>

namespace kelvara::test {

// One hunt to write into the journal; the keys default to the home's own reference rows.
struct NewHunt {
    int status = 1;
    QDate entrydate = QDate(2026, 10, 1);
    QString entrytime = QStringLiteral("06:00");
    QDate lastdate;
    int qty = 1;
    QString lockey;
    QString stylekey;
    QString weaponkey;
    QString animalkey;
    QString callkey;
    QString callkey2 = QStringLiteral("NOCALL");
    QString callkey3 = QStringLiteral("NOCALL");
    QString details;
};

// A scratch home with the initial tables taken over and open, one location, style, weapon, call
// and game row to point hunts at, and helpers to add more.
class JournalHome {
public:
    JournalHome();

    data::Database& db() { return *db_; }

    // Appends a row to a reference table and returns its new key.
    QString addReference(const QString& table, const QString& group, const QString& name);
    // Appends a hunt and returns its key; empty keys in the hunt take the home's rows.
    QString addHunt(NewHunt hunt);
    void deleteHunt(const QString& huntkey);

    QString location, style, weapon, call, animal;

private:
    ScratchDir dir_;
    std::unique_ptr<data::Database> db_;
};

} // namespace kelvara::test
