#pragma once

#include <QTableView>

namespace kelvara::ui {

// The read-only list of a main-window page: 8-point type, rows and header 17 pixels high, no
// grid lines, whole-row selection whose highlight stays visible without focus, vertical scroll
// bar only. Enter and a double-click ask to open the row's hunt, Del to delete it; Home and End
// go to the first and the last row.
class PageGrid : public QTableView {
    Q_OBJECT
public:
    explicit PageGrid(QWidget* parent = nullptr);

    // Sets the column widths of the model's page.
    void setColumnWidths(const QList<int>& widths);
    // Makes the row current and selected and scrolls it into view; -1 selects nothing.
    void showRow(int row);

signals:
    void openRequested();
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
