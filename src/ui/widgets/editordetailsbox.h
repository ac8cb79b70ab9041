#pragma once

#include <QPlainTextEdit>

namespace kelvara::store {
class CodePage;
}

namespace kelvara::ui {

// The details box of a record editor: several lines of free text with the clipboard shortcut
// menu. Characters that the code page of the table it writes to cannot hold are refused as they
// are typed, pasted or committed by an input method, so nothing typed is lost when the record is
// saved.
class EditorDetailsBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorDetailsBox(const store::CodePage& codePage, QWidget* parent = nullptr);

protected:
    bool storable(const QString& text) const;

    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    const store::CodePage& codePage_;
};

} // namespace kelvara::ui
