#pragma once

#include <QWidget>

namespace kelvara::print {
struct PageModel;
}

namespace kelvara::ui {

// The pages of a report one under the other, at a zoom, each painted when it is in view.
class PreviewPages : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPages(QWidget* parent = nullptr);

    void setModel(const print::PageModel* model);
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // The page (from 1) at a height of the widget.
    int pageAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF pageRect(int index) const;
    void resizeToPages();

    const print::PageModel* model_ = nullptr;
    qreal zoom_ = 1.0;
};

} // namespace kelvara::ui
