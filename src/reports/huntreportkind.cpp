/*
 * Builds the fixed texts and status of the five hunt reports, one function per report, and hands
 * them out by kind. The first call of textsOf builds the whole table and later calls return
 * references into it, so a caller may keep the reference while the program runs.
 */
#include "reports/huntreportkind.h"

namespace kelvara::reports {

namespace {

// Copied into the table on the first call of textsOf, so that call must come after this file's
// globals are set up, not from another file's static initialiser.
const QString otherNoMatch =
    QStringLiteral("Cannot find any Hunts that match the Report Selection.");

// The values fill HuntReportTexts by position. Eight of the nine are strings, so two of them in
// the wrong order would still compile.
HuntReportTexts planned() {
    return {QStringLiteral("planreport"),
            QStringLiteral("Planned Hunts Report"),
            QStringLiteral("Planned Hunts for "),
            QStringLiteral("Hunt Start Date"),
            QStringLiteral("Reading Planned Hunts, please wait..."),
            QStringLiteral("Cannot find any sets that match the Report Selection."),
            journal::HuntStatus::Planned,
            QStringLiteral("Call"),
            QStringLiteral("Game")};
}

HuntReportTexts active() {
    return {QStringLiteral("activereport"),
            QStringLiteral("Active Hunts Report"),
            QStringLiteral("Active Hunts for "),
            QStringLiteral("Hunt Start Date"),
            QStringLiteral("Reading Active Hunts, please wait..."),
            otherNoMatch,
            journal::HuntStatus::Active,
            QStringLiteral("call"),
            QStringLiteral("Target")};
}

HuntReportTexts kill() {
    return {QStringLiteral("killreport"),
            QStringLiteral("Kill Report by Date"),
            QStringLiteral("Kill Hunts for "),
            QStringLiteral("Kill Date"),
            QStringLiteral("Reading Kill Hunts, please wait..."),
            otherNoMatch,
            journal::HuntStatus::Kill,
            QStringLiteral("Call"),
            QStringLiteral("Game")};
}

HuntReportTexts sighting() {
    return {QStringLiteral("sightreport"),
            QStringLiteral("Game Sighting Report by Date"),
            QStringLiteral("Sightings for "),
            QStringLiteral("Sighting Date"),
            QStringLiteral("Reading Game Sightings, please wait..."),
            otherNoMatch,
            journal::HuntStatus::Sighting,
            QStringLiteral("Call"),
            QStringLiteral("Game")};
}

HuntReportTexts completed() {
    return {QStringLiteral("huntreport"),
            QStringLiteral("Completed Hunts"),
            QStringLiteral("Completed Hunts for "),
            QStringLiteral("Date Hunt Started"),
            QStringLiteral("Reading Completed Hunts, please wait..."),
            otherNoMatch,
            journal::HuntStatus::Completed,
            QStringLiteral("Call"),
            QStringLiteral("Game")};
}

} // namespace

const HuntReportTexts& textsOf(HuntReportKind kind) {
    static const HuntReportTexts all[] = {planned(), active(), kill(), sighting(), completed()};
    // The kind's number is the index: Kill is 2 and takes the third entry, kill(). The table must
    // keep the order of the enum.
    return all[int(kind)];
}

} // namespace kelvara::reports
