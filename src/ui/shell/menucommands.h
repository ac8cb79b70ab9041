#pragma once

class QWidget;

namespace kelvara::ui {

struct AppContext;

// What the menu items do that open no window of their own folder; WindowLinks connects them.
// parent: the application window.

// File > Close: sets mquit and ends the program's event loop.
void closeProgram(AppContext& context);
// Utility > Preferences: the preferences window (password), modal.
void openPreferences(AppContext& context, QWidget* parent);
// Utility > Rebuild Index Files: the rebuild window (index_), then the tables opened once more
// and the main window enabled, which rebuilds its page over them.
void rebuildIndexFiles(AppContext& context, QWidget* parent);
// Help > Users Manual (F1): the manual beside the program or in the data folder, or a notice
// naming where it belongs.
void openUsersManual(AppContext& context, QWidget* parent);
// Help > About Kelvara: the About window (about2_), modal.
void openAbout(AppContext& context, QWidget* parent);

} // namespace kelvara::ui
