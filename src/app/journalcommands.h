#pragma once

#include <QStringList>

// The kelvara-table commands that work on a whole journal home rather than one table:
//   backup HOME FILE    the journal into one zip file
//   restore HOME FILE   the journal from such a file, the replaced files kept in HOME/backup/
// Returns the exit code, or -1 when the arguments name no such command.
int runJournalCommand(const QStringList& args);
