/*
 * Makes a named push button without the auto-default that a QDialog parent would give it.
 */
#include "ui/widgets/pushbutton.h"

#include <QPushButton>

namespace kelvara::ui {

QPushButton* button(const ButtonText& text, QWidget* parent) {
    auto* made = new QPushButton(text.caption, parent);
    made->setObjectName(text.name);
    made->setAutoDefault(false);
    return made;
}

} // namespace kelvara::ui
