#pragma once

#include <QWidget>

namespace kelvara::print {
struct PageModel;
}

namespace kelvara::ui {

// The pages of a report one under the other, at a zoom, each painted when it is in view. It shows
// as many pages as it is told are ready, so a report still being laid out grows under it.
class PreviewPages : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPages(QWidget* parent = nullptr);

    // The pages to show: the first `ready` pages of the model.
    void setModel(const print::PageModel* model, int ready);
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // The page (from 1) at a height of the widget.
    int pageAt(int y) const;
    // The height of the widget where that page (from 1) starts.
    int pageTop(int page) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF pageRect(int index) const;
    void resizeToPages();

    const print::PageModel* model_ = nullptr;
    int ready_ = 0;
    qreal zoom_ = 1.0;
};

} // namespace kelvara::ui
