#pragma once

#include <QString>

namespace kelvara::ui {

// The built or installed users' manual for the program in programDir: "kelvara.pdf" beside the
// program (where the build lays it out), else in the installation's data folder
// (../share/kelvara from the program's bin folder). Empty when neither exists.
QString installedManual(const QString& programDir);

} // namespace kelvara::ui
