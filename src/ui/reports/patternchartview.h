#pragma once

#include <QChartView>

namespace kelvara::ui {

// The view of a pattern chart. The chart looks the same in an active and an inactive window, so
// the view keeps the window's activation from its scene: passed on, it would have the whole chart
// painted again each time the window gains or loses the keyboard, the first time just after the
// window first shows.
class PatternChartView : public QChartView {
public:
    explicit PatternChartView(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

} // namespace kelvara::ui
