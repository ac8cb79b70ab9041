#pragma once

#include <QTableView>

namespace kelvara::ui {

// The read-only grid of a list window: whole-row selection that keeps its highlight without the
// focus, grid lines, a vertical scroll bar only. Enter and a double-click on a row ask for the
// editor; Tab and Shift+Tab leave the grid instead of moving between cells.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int lineHeight = 16;

    explicit ListGrid(QWidget* parent = nullptr);

    void setColumnWidths(const QList<int>& widths);
    // Highlights the row and scrolls it into view; clears the highlight when there is no row.
    void showRow(int row);
    // The highlighted row, -1 when none.
    int shownRow() const;

signals:
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
