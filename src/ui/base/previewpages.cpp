/*
 * Stacks the ready pages of a model in one tall widget and paints those that the exposed area
 * touches. Model, ready count and zoom determine the widget's fixed size, so a change to any of
 * them goes through resizeToPages. The model is held by plain pointer and must outlive its use
 * here.
 */
#include "ui/base/previewpages.h"

#include "print/pagemodel.h"
#include "print/pagepainter.h"

#include <QPaintEvent>
#include <QPainter>

namespace kelvara::ui {

namespace {
constexpr int gap = 16;
}

PreviewPages::PreviewPages(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("previewpages"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Growing as pages get ready repaints only the new part.
    setAttribute(Qt::WA_StaticContents);
}

void PreviewPages::setModel(const print::PageModel* model, int ready) {
    const bool grown = model == model_ && ready > ready_;
    model_ = model;
    ready_ = ready;
    resizeToPages();
    // When only the count grew, the pages already drawn stay valid and the resize exposes the
    // rest.
    if (!grown)
        update();
}

void PreviewPages::setZoom(qreal zoom) {
    zoom_ = std::clamp<qreal>(zoom, 0.25, 4.0);
    resizeToPages();
    update();
}

// Needs a model; the index counts from 0.
QRectF PreviewPages::pageRect(int index) const {
    const QSizeF size = model_->paper * zoom_;
    return QRectF(gap, gap + index * (size.height() + gap), size.width(), size.height());
}

void PreviewPages::resizeToPages() {
    if (!model_)
        return;
    const QSizeF size = model_->paper * zoom_;
    setFixedSize(int(size.width()) + 2 * gap, int(ready_ * (size.height() + gap)) + gap);
}

int PreviewPages::pageAt(int y) const {
    if (!model_ || ready_ == 0)
        return 0;
    const qreal step = model_->paper.height() * zoom_ + gap;
    // Each page owns the gap above it. With a scaled height of 800 the step is 816, so y = 816
    // gives page 2, which is also what pageTop(2) returns.
    return std::clamp(int(y / step) + 1, 1, ready_);
}

int PreviewPages::pageTop(int page) const {
    return model_ ? int(pageRect(page - 1).top()) - gap : 0;
}

void PreviewPages::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The widget is marked opaque, so Qt does not erase this area beforehand.
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!model_)
        return;
    const int first = pageAt(event->rect().top()) - 1;
    // With no page ready this is -1 and the loop does not run.
    const int last = pageAt(event->rect().bottom()) - 1;
    for (int index = std::max(first, 0); index <= last; ++index) {
        const QRectF rect = pageRect(index);
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(zoom_, zoom_);
        // Set after scaling, so the clip is in the model's paper units.
        painter.setClipRect(QRectF(QPointF(0, 0), model_->paper));
        print::paintPage(painter, model_->pages[index]);
        painter.restore();
    }
}

} // namespace kelvara::ui
