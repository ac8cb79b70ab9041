#pragma once

class QMenu;
class QPlainTextEdit;
class QTextEdit;

namespace kelvara::ui {

// The shortcut menu of a multi-line details field (edtshort): "Cut", "Copy", "Paste" and "Clear",
// with their access keys, the shortcuts shown beside them and a status-bar message each. Clear
// removes the selection without touching the clipboard.

// Makes a right-click on the field open the menu at the mouse position.
void installCutCopyMenu(QPlainTextEdit* field);
void installCutCopyMenu(QTextEdit* field);

// The menu for a field, not yet shown; the caller owns it.
QMenu* cutCopyMenu(QPlainTextEdit* field);
QMenu* cutCopyMenu(QTextEdit* field);

} // namespace kelvara::ui
