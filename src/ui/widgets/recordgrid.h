#pragma once

#include <QTableView>

namespace kelvara::ui {

// A read-only grid of records: 8-point type, rows of a fixed height, whole-row selection whose
// highlight stays visible without the focus, a vertical scroll bar only. Enter and a double-click
// on a row ask to open it; Tab leaves the grid instead of moving between cells.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    RecordGrid(int lineHeight, bool gridLines, QWidget* parent = nullptr);

    // Makes the row current and selected and scrolls it into view; -1 selects nothing.
    void showRow(int row);

signals:
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
