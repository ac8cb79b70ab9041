#pragma once

#include <QTableView>

namespace kelvara::ui {

// The table of a pattern chart's numbers. An item view paints itself again each time the window
// gains or loses the keyboard, for the colours of its selection and its focus; where the palette
// has the same colours for an active and an inactive window and the table does not hold the
// window's focus, it would paint the same, so this one does not, the first time just after the
// window first shows.
class PatternTableView : public QTableView {
public:
    explicit PatternTableView(QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

} // namespace kelvara::ui
