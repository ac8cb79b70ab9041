/*
 * Rounds a fix to six decimals and writes both coordinates through one record edit, so they change
 * together at the commit.
 */
#include "journal/locationfix.h"

#include "journal/huntlookup.h"
#include "journal/keptposition.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::journal {

double storedDegrees(double degrees) {
    // Rounds by way of text: 47.12345678 becomes "47.123457" and then the double nearest to that.
    return QString::number(degrees, 'f', 6).toDouble();
}

store::RecordEdit& replaceFix(store::RecordEdit& edit, double ngps, double wgps) {
    return edit.replace("ngps", storedDegrees(ngps)).replace("wgps", storedDegrees(wgps));
}

void saveLocationFix(store::Table& locations, const QString& rkey, double ngps, double wgps) {
    const KeptPosition kept(locations);
    if (!seekKey(locations, rkey))
        throw store::StoreError(
            QStringLiteral("The location is no longer in %1; its fix was not changed.")
                .arg(locations.path()));
    // The edit takes the current record, so the seek above must have found the location first.
    store::RecordEdit edit = store::RecordEdit::current(locations);
    replaceFix(edit, ngps, wgps).commit();
    locations.flush();
}

} // namespace kelvara::journal
