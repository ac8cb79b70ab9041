#pragma once

#include <QString>

namespace kelvara::ui {

// The users' manual, compiled into the program, written out as "kelvara.pdf" into the folder.
// Returns the file's path, or an empty text when the file could not be written.
QString writeManual(const QString& folder);

// Asks the desktop to open the built or installed manual with the program associated with PDF
// files. Without one, writes the compiled-in manual into the home folder (the folder for
// temporary files when the home cannot take it) and opens that.
void openManual(const QString& homeDir);

} // namespace kelvara::ui
