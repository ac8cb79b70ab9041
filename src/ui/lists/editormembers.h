#pragma once

#include "ui/lists/listkind.h"

#include <QString>

namespace kelvara::ui {

// What sets one record editor apart from the others.
struct EditorMember {
    ListKind kind;
    QString window; // objectName
    QString table;
    QString editCaption;
    QString addCaption;
    int nameWidth;
    bool hasDefault; // "Set as Default"
    bool hasGps;     // locations: "N" and "W"
    bool hasSerial;  // weapons: "Serial #"
    bool stampsDate; // notes: date set to today on every save
    QString detailsCaption;
    // The hunts order whose key a live hunt must not hold for a delete; 0 when none is checked.
    int huntsOrder;
    QString sentinel; // rkey of the row that can never be deleted; empty when none
    QString confirmText;
    QString refusalText;
    // The name box selects its whole text on entry (all but the game editor).
    bool selectNameOnEntry = true;
};

const EditorMember& editorMember(ListKind kind);

} // namespace kelvara::ui
