#include "ui/widgets/selectonfocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace kelvara::ui {

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            // After the focus-in handling, which places the cursor where the mouse clicked.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectOnFocus(box));
}

} // namespace kelvara::ui
