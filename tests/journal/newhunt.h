#pragma once

#include <QDate>
#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::test {

// One hunts record as a test writes it; empty keys take the home's own reference rows. The one
// hunt builder of the test homes (JournalHome, ReportHome).
struct NewHunt {
    int status = 1;
    QDate entrydate = QDate(2026, 10, 1);
    QString entrytime = QStringLiteral("06:00");
    QDate lastdate{};
    QString lasttime{};
    QDate nextdate{};
    int qty = 1;
    QString lockey{}, stylekey{}, weaponkey{}, ammokey{}, callkey{}, animalkey{};
    QString callkey2 = QStringLiteral("NOCALL");
    QString callkey3 = QStringLiteral("NOCALL");
    double ngps = 0;
    double wgps = 0;
    QString remakefrom{};
    QString details{};
    QString picfile{};
};

// The reference rows a home points its hunts at when a hunt names none; empty for a list the
// home has no row in.
struct HomeRows {
    QString location, style, weapon, ammo, call, animal;
};

// Appends the hunt to hunts and returns its new key.
QString appendHunt(store::Table& hunts, const NewHunt& hunt, const HomeRows& rows);

} // namespace kelvara::test
