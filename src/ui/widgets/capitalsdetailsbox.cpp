#include "ui/widgets/capitalsdetailsbox.h"

#include <QKeyEvent>

namespace kelvara::ui {

// A letter whose capital the table cannot hold (the micro sign), or whose capital is more than
// one letter (the sharp s), stays as typed: one key, one character.
QString CapitalsDetailsBox::capitalsOf(const QString& typed) const {
    const QString upper = typed.toUpper();
    if (upper.size() != typed.size())
        return typed;
    return storable(upper) ? upper : typed;
}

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
