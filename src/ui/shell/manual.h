#pragma once

#include <QString>
#include <functional>

class QObject;

namespace kelvara::ui {

// Asks the desktop to open the users' manual built with the program in programDir (beside it,
// or in the installation's data folder: installedManual) with the program associated with PDF
// files; failed gets the manual's path when no program took it, perhaps later on the event loop
// (see openDocument; owner keeps that wait). The manual is only ever read; nothing is written
// for it, in the home or anywhere else. Returns false, opening nothing, when there is no manual.
bool openManual(const QString& programDir, QObject* owner,
                std::function<void(const QString&)> failed);

} // namespace kelvara::ui
