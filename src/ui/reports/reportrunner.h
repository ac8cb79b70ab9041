#pragma once

#include "print/reportrows.h"

#include <QString>

class QWidget;

namespace kelvara::store {
class Table;
}

namespace kelvara::ui {

struct AppContext;

// Runs a report layout over a cursor: reads the cursor's rows in its order, adds the values every
// layout may print (mhuntername, and mprintdate, today) to the report's own, and shows the
// preview through the prompts, from which the user prints or saves a PDF. Pictures named by rows
// are found in the home's pictures folder. A layout that cannot be read is reported in a message
// box titled winmsgname. The cursor may be closed once this returns.
//
// Every report window ends its "Print" with this call:
//     showReport(context_, this, "planned", *cursor, {{"mheading", title}, ...}, title);
void showReport(AppContext& context, QWidget* parent, const QString& layout, store::Table& cursor,
                print::ReportValues values, const QString& title);

} // namespace kelvara::ui
