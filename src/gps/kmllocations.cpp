/*
 * Copies the locations that have a fix into a table of their own, laid out with the name, descr
 * and gps columns that kmlLines reads.
 */
#include "gps/kmllocations.h"

#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::gps {

namespace {

// A coordinate 12 wide with 6 decimals, leading blanks removed; adding 0.0 turns -0 into 0.
QString coordinate(double value) {
    return QString::number(value + 0.0, 'f', 6);
}

const store::FieldList& kmlFields() {
    static const store::FieldList fields{{"descr", store::FieldType::Character, 15, 0},
                                         {"name", store::FieldType::Character, 50, 0},
                                         {"gps", store::FieldType::Character, 30, 0}};
    return fields;
}

} // namespace

QString kmlCoordinates(double wgps, double ngps) {
    return coordinate(wgps) + QLatin1Char(',') + coordinate(ngps);
}

std::unique_ptr<store::Table> kmlLocations(store::Table& locations) {
    auto result = store::Table::memory(kmlFields());
    // Made before setOrder and goTop, so that it holds the caller's order and record and not the
    // ones set here.
    const journal::KeptPosition kept(locations);
    locations.setOrder(0);
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        const double ngps = locations.number("ngps");
        const double wgps = locations.number("wgps");
        // Only the sum is tested, so 45 and -45 are left out as well as two zeros.
        if (ngps + wgps == 0)
            continue;
        result->append({locations.text("id"), locations.text("name"), kmlCoordinates(wgps, ngps)});
    }
    return result;
}

} // namespace kelvara::gps
