#pragma once

class QWidget;

namespace kelvara::ui {

struct AppContext;

// File > Back Up Journal...: asks where (kelvara-YYYY-MM-DD.zip in the documents folder
// proposed), flushes the open tables and writes the whole journal into that one file.
void backUpJournal(AppContext& context, QWidget* parent);

// File > Restore Journal...: asks for a backup file, checks it, says what it will replace and
// asks before replacing the journal; the replaced files are kept in backup/ of the home and the
// tables are opened again. Refused while a hunt form is open.
void restoreJournal(AppContext& context, QWidget* parent);

} // namespace kelvara::ui
