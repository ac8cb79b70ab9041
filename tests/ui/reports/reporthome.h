#pragma once

#include "newhunt.h"
#include "uihome.h"

#include <QDate>
#include <QString>

namespace kelvara::test {

// A GUI test home with one row in each reference list to point hunts at.
class ReportHome : public UiHome {
public:
    ReportHome();

    // Appends a reference row and returns its key; locations may carry a fix.
    QString addReference(const QString& table, const QString& group, const QString& name,
                         double ngps = 0, double wgps = 0);
    QString addHunt(const NewHunt& hunt);

    QString location, style, weapon, ammo, call, animal;
};

// Fills every text field of every record of the journal's tables to its full width with W, the
// widest letter: names, groups, times, serial numbers, picture names. Keys stay as they are, so
// the records still point at each other.
void fillTextsToWidth(data::Database& db);

} // namespace kelvara::test
