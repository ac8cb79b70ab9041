#pragma once

#include <QString>

namespace kelvara::ui {

// Where the program's file dialogs start: in the folder of the file last chosen in one of them
// while that folder exists, else in the Documents folder, else in the home folder.
QString fileDialogFolder();

// The path a save dialog proposes for a proposed name: a bare name in the start folder, a path in
// its own folder while that exists (else in the start folder), with the extension added when the
// name does not end in it. In a bare name, characters no file name may hold become "-".
QString proposedSavePath(const QString& proposal, const QString& extension);

// The folder an open dialog starts in: the folder last chosen, else the proposed folder while it
// exists, else the start folder.
QString openDialogFolder(const QString& proposal);

// Remembers the folder of a chosen file for the next dialog; an empty path changes nothing.
void rememberDialogChoice(const QString& path);

} // namespace kelvara::ui
