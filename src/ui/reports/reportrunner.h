#pragma once

#include "print/reportrows.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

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
// The same over rows that are not a table, with the pictures the report holds itself (by the
// src the layout names them with).
void showReport(AppContext& context, QWidget* parent, const QString& layout,
                std::shared_ptr<const print::ReportRows> rows, print::ReportValues values,
                const QString& title, const QHash<QString, QImage>& pictures = {});

} // namespace kelvara::ui
