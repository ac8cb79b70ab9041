/*
 * Copies the label's own font, makes the copy bold and sets it back, so family and size stay
 * unchanged.
 */
#include "ui/widgets/boldlabel.h"

#include <QLabel>

namespace kelvara::ui {

QLabel* boldLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace kelvara::ui
