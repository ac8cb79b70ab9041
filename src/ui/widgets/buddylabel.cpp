/*
 * Builds captions tied to a control, which must not be null; every & is dropped from the
 * accessible name, so "&Date" is announced as "Date".
 */
#include "ui/widgets/buddylabel.h"

#include <QLabel>

namespace kelvara::ui {

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return made;
}

QLabel* wholeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* made = label(text, buddy, parent);
    // One average character of spare width is added to the size hint.
    made->setMinimumWidth(made->sizeHint().width() + made->fontMetrics().averageCharWidth());
    return made;
}

} // namespace kelvara::ui
