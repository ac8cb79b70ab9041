/*
 * Swaps the text of a key press for its capitals before the base class checks and inserts it.
 */
#include "ui/widgets/huntdetailsbox.h"

#include "store/codepage.h"

#include <QKeyEvent>

namespace kelvara::ui {

namespace {

QString capitals(const QString& typed) {
    const QString upper = typed.toUpper();
    // The micro sign is in Windows-1252 but its capital, a Greek letter, is not, so it stays as
    // typed.
    return store::CodePage::windows1252().encode(upper).has_value() ? upper : typed;
}

} // namespace

void HuntDetailsBox::keyPressEvent(QKeyEvent* event) {
    const QString upper = capitals(event->text());
    if (upper == event->text()) {
        EditorDetailsBox::keyPressEvent(event);
        return;
    }
    QKeyEvent capital(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                      ushort(event->count()));
    EditorDetailsBox::keyPressEvent(&capital);
    event->setAccepted(capital.isAccepted());
}

} // namespace kelvara::ui
