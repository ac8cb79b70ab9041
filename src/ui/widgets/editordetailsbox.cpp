#include "ui/widgets/editordetailsbox.h"

#include "store/codepage.h"
#include "ui/widgets/editfieldmenu.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace kelvara::ui {

namespace {

bool storable(const QString& text) {
    return store::CodePage::windows1252().encode(text).has_value();
}

} // namespace

EditorDetailsBox::EditorDetailsBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    installCutCopyMenu(this);
}

void EditorDetailsBox::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && !storable(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Text an input method commits is refused like typed text; the text it is still composing is
// shown as the input method wants, since nothing is stored before it is committed.
void EditorDetailsBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !storable(event->commitString())) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void EditorDetailsBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !storable(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace kelvara::ui
