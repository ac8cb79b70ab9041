#include "ui/widgets/capitalsdetailsbox.h"

#include <QKeyEvent>

namespace kelvara::ui {

void CapitalsDetailsBox::keyPressEvent(QKeyEvent* event) {
    const QString capitals = event->text().toUpper();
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
