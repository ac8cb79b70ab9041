#pragma once

#include "journal/huntstatus.h"

#include <QString>

namespace kelvara::reports {

// The five hunt reports. They share one pattern (scope, date options, call names, no-match
// message) and differ in the texts and values below.
enum class HuntReportKind { Planned, Active, Kill, Sighting, Completed };

// What tells one hunt report from another.
struct HuntReportTexts {
    QString formName;           // the window's objectName: "planreport"
    QString caption;            // the window's own caption
    QString leadIn;             // the caption's lead-in for a scope: "Planned Hunts for "
    QString dateLabel;          // the date option group's label
    QString waitMessage;        // shown while the hunts are read
    QString noMatch;            // shown when no hunt matches
    journal::HuntStatus status; // the hunts' status
    // The scope heading's words for a call and a game animal (", Call=", ", Game=").
    QString callWord;
    QString gameWord;
};

const HuntReportTexts& textsOf(HuntReportKind kind);

} // namespace kelvara::reports
