#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::ui {

// The users' manual "kelvara.pdf" is built with the program: it lies beside the executable in the
// build tree, and in the installation's data folder (<prefix>/share/kelvara beside <prefix>/bin).
// It is only ever read; nothing is written for it, in the home or anywhere else.

// The folders looked in, in order.
QStringList manualFolders();
// Replaces the folders looked in (tests); an empty list restores the program's own.
void setManualFolders(const QStringList& folders);
// The manual in the first folder that holds it; empty when none does.
QString manualPath();

// Asks the desktop to open the manual with the program associated with PDF files. Returns false,
// opening nothing, when the manual is not found.
bool openManual();

} // namespace kelvara::ui
