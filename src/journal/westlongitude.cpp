/*
 * Decides whether a positive longitude was probably meant as west, and words the hints and
 * questions about it. The decision tries the clock's UTC offset first and walks the stored fixes
 * only when that is not negative; the question functions just build text from the count they are
 * given and change no stored value.
 */
#include "journal/westlongitude.h"

#include "data/clock.h"
#include "data/database.h"
#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

// The negative and positive longitudes of a table's fixes; a fix left at 0 is none.
void countSigns(store::Table& table, int& west, int& east) {
    const KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip()) {
        const double wgps = table.number("wgps");
        if (wgps < 0)
            ++west;
        else if (wgps > 0)
            ++east;
    }
}

QString degrees(double value) {
    return QString::number(value, 'f', 6);
}

} // namespace

QString westSouthHint() {
    return QStringLiteral("West and south are negative");
}

QString gpsStatusTip() {
    return QStringLiteral("GPS fix in decimal degrees; west longitudes and south latitudes are "
                          "negative (91.23 W is -91.23)");
}

bool hunterLikelyWest(data::Database& db) {
    if (data::Clock::now().offsetFromUtc() < 0)
        return true;
    int west = 0;
    int east = 0;
    countSigns(db.table("locations"), west, east);
    countSigns(db.table("hunts"), west, east);
    // A strict majority over both tables together: 3 west and 2 east give true, while a tie, such
    // as 0 and 0 in an empty journal, gives false.
    return west > east;
}

// The value in first is used only when count is 1: 91.23 then reads 91.230000 and is offered as
// -91.230000. Otherwise the text gives the count and says just "negative".
QString westQuestion(int count, double first) {
    const QString stored = count == 1
                               ? QStringLiteral("The W longitude %1 is positive, which is east of "
                                                "Greenwich.")
                                     .arg(degrees(first))
                               : QStringLiteral("%L1 W longitudes are positive, which is east of "
                                                "Greenwich.")
                                     .arg(count);
    // The arg call binds to this second literal alone, so its %1 and %2 are numbered apart from
    // those already filled in stored.
    return stored + QStringLiteral(" West longitudes are negative.\n\nStore %1 as west (%2)?")
                        .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                             count == 1 ? degrees(-first) : QStringLiteral("negative"));
}

QString gpxWestQuestion(int count) {
    return QStringLiteral("%1 east of Greenwich (a positive longitude).\n\nStore %2 as west "
                          "(negative)?")
        .arg(count == 1 ? QStringLiteral("1 point of the file lies")
                        : QStringLiteral("%L1 points of the file lie").arg(count),
             count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace kelvara::journal
