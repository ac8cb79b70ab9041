#pragma once

#include <QPlainTextEdit>

namespace kelvara::ui {

// The details box of a record editor: several lines of free text with the clipboard shortcut
// menu. Characters that the table files' code page cannot hold are refused as they are typed,
// pasted or committed by an input method, so nothing typed is lost when the record is saved.
class EditorDetailsBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorDetailsBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace kelvara::ui
