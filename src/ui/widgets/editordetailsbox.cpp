#include "ui/widgets/editordetailsbox.h"

#include "store/codepage.h"
#include "ui/widgets/editfieldmenu.h"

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

void EditorDetailsBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !storable(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace kelvara::ui
