#include "ui/widgets/capitalsdetailsbox.h"

#include "store/codepage.h"

#include <QKeyEvent>

namespace kelvara::ui {

namespace {

// A letter whose capital the table files cannot hold (the micro sign), or whose capital is more
// than one letter (the sharp s), stays as typed: one key, one character.
QString capitalsOf(const QString& typed) {
    const QString upper = typed.toUpper();
    if (upper.size() != typed.size())
        return typed;
    return store::CodePage::windows1252().encode(upper).has_value() ? upper : typed;
}

} // namespace

void CapitalsDetailsBox::keyPressEvent(QKeyEvent* event) {
    const QString capitals = capitalsOf(event->text());
    if (capitals == event->text()) {
        EditorDetailsBox::keyPressEvent(event);
        return;
    }
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), capitals,
                    event->isAutoRepeat(), ushort(event->count()));
    EditorDetailsBox::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
}

} // namespace kelvara::ui
