#include "ui/widgets/editordetailsbox.h"

#include "store/codepage.h"
#include "ui/widgets/editfieldmenu.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace kelvara::ui {

EditorDetailsBox::EditorDetailsBox(const store::CodePage& codePage, QWidget* parent)
    : QPlainTextEdit(parent), codePage_(codePage) {
    setTabChangesFocus(true);
    installCutCopyMenu(this);
}

bool EditorDetailsBox::storable(const QString& text) const {
    return codePage_.encode(text).has_value();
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
