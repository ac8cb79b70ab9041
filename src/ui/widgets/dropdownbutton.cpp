/*
 * Builds the arrow button as a child of its date box, lays it along the box's right edge and turns
 * a press into a focus change followed by the box's calendar.
 */
#include "ui/widgets/dropdownbutton.h"

#include "ui/widgets/calendarpopup.h"
#include "ui/widgets/datebox.h"

#include <QStyle>

namespace kelvara::ui {

namespace {

QString uniqueName() {
    // Counts up for the whole process: the first button is cbButton_1, the next cbButton_2.
    static int made = 0;
    return QStringLiteral("cbButton_%1").arg(++made);
}

} // namespace

DropDownButton::DropDownButton(DateBox* box) : QToolButton(box), box_(box) {
    setObjectName(uniqueName());
    setAccessibleName(tr("Open calendar"));
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    connect(this, &QToolButton::pressed, this, &DropDownButton::open);
}

QString DropDownButton::odatetextbox() const {
    return box_->objectName();
}

void DropDownButton::setpositionandsize(const DateBox* box) {
    // A scroll bar extent of 16 gives a button 18 wide.
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    setGeometry(box->width() - width, 0, width, box->height());
}

void DropDownButton::open() {
    box_->setFocus(Qt::MouseFocusReason);
    // The calendar takes the mouse from here on; the button must not stay pressed meanwhile.
    setDown(false);
    box_->dropdown();
}

} // namespace kelvara::ui
