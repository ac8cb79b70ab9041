/*
 * Builds the clipboard menu of a multi-line text field and opens it on a right-click. The
 * templates serve QPlainTextEdit and QTextEdit alike, because both have the slots and cursor calls
 * used here but share no base class that declares them. Every entry carries its message as a
 * status tip, which hovering sends to the status bars of the main windows.
 */
#include "ui/widgets/editfieldmenu.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>

namespace kelvara::ui {

namespace {

// Menus are windows of their own, so their status tips do not travel up to the application
// window: show them in its status bar directly.
void showStatus(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(window))
            frame->statusBar()->showMessage(text);
}

QAction* addEntry(QMenu* menu, const QString& text, const QString& shortcut, const QString& tip) {
    // The shortcut is only text after a tab, which QMenu draws in its shortcut column; no key is
    // bound here. Without a shortcut the tab is left out too.
    QAction* action = menu->addAction(shortcut.isEmpty() ? text : text + '\t' + shortcut);
    action->setStatusTip(tip);
    return action;
}

template <typename Field> QMenu* buildMenu(Field* field) {
    auto* menu = new QMenu(field);
    menu->setObjectName("edtshort");
    QObject::connect(menu, &QMenu::hovered, menu,
                     [](QAction* action) { showStatus(action->statusTip()); });
    // An empty message clears the last tip once the menu closes.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { showStatus(QString()); });
    QObject::connect(
        addEntry(menu, "Cu&t", "Ctrl+X", "Removes the selection and places it onto the Clipboard"),
        &QAction::triggered, field, &Field::cut);
    QObject::connect(addEntry(menu, "&Copy", "Ctrl+C", "Copies the selection onto the Clipboard"),
                     &QAction::triggered, field, &Field::copy);
    QObject::connect(addEntry(menu, "&Paste", "Ctrl+V", "Pastes the contents of the Clipboard"),
                     &QAction::triggered, field, &Field::paste);
    QObject::connect(addEntry(menu, "Cle&ar", QString(),
                              "Removes the selection and does not place it onto the Clipboard"),
                     &QAction::triggered, field, [field] {
                         // textCursor() returns a copy, so the changed cursor has to be set back
                         // on the field. Without a selection nothing is removed.
                         QTextCursor cursor = field->textCursor();
                         cursor.removeSelectedText();
                         field->setTextCursor(cursor);
                     });
    return menu;
}

template <typename Field> void install(Field* field) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field] {
        field->setFocus(Qt::MouseFocusReason);
        QMenu* menu = buildMenu(field);
        // exec() blocks until the menu closes, so the menu can be deleted right after it; each
        // right-click builds a new one.
        menu->exec(QCursor::pos());
        delete menu;
    });
}

} // namespace

void installCutCopyMenu(QPlainTextEdit* field) {
    install(field);
}

void installCutCopyMenu(QTextEdit* field) {
    install(field);
}

QMenu* cutCopyMenu(QPlainTextEdit* field) {
    return buildMenu(field);
}

QMenu* cutCopyMenu(QTextEdit* field) {
    return buildMenu(field);
}

} // namespace kelvara::ui
