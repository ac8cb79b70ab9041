#pragma once

#include <QString>

namespace kelvara::ui {

// Asks the desktop to open the users' manual built with the program in programDir (beside it,
// or in the installation's data folder: installedManual) with the program associated with PDF
// files. The manual is only ever read; nothing is written for it, in the home or anywhere else.
// Returns false, opening nothing, when there is no manual.
bool openManual(const QString& programDir);

} // namespace kelvara::ui
