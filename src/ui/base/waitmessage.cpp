/*
 * Shows a message in a frameless window that does not take the focus from the window at work. One
 * window serves the object's whole life: show fills and paints it, clear hides it for the next
 * use.
 */
#include "ui/base/waitmessage.h"

#include "ui/widgets/paintnow.h"
#include "ui/widgets/windowplacement.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvara::ui {

// The window has no Qt parent and belongs to the unique_ptr; the label is its child and is deleted
// with it.
WaitMessage::WaitMessage()
    : window_(std::make_unique<QFrame>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                    Qt::WindowDoesNotAcceptFocus)),
      lblmsg(new QLabel(window_.get())) {
    auto* frame = static_cast<QFrame*>(window_.get());
    frame->setObjectName("waitmessage");
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    lblmsg->setObjectName("lblmsg");
    lblmsg->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(lblmsg);
}

WaitMessage::~WaitMessage() = default;

void WaitMessage::show(const QString& text) {
    lblmsg->setText(text);
    window_->setAccessibleName(text);
    centreOnScreen(window_.get());
    window_->show();
    window_->raise();
    paintNow(window_.get());
}

void WaitMessage::clear() {
    window_->hide();
    lblmsg->clear();
}

} // namespace kelvara::ui
