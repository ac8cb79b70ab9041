#include "ui/widgets/buddylabel.h"

#include <QLabel>

namespace kelvara::ui {

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return made;
}

} // namespace kelvara::ui
