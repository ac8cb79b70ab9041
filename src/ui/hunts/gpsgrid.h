#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace kelvara::ui {

// Edits a coordinate: a number that fits a field 12 wide with 6 decimals, sign allowed. Esc keeps
// what was typed and asks for the window to close; Tab and Shift+Tab keep it and leave the grid.
class CoordinateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void escapePressed();
    void leaveRequested(bool forward);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

// The GPS window's grid (Grid1): cells are reached with the mouse and the arrow keys, Tab and
// Shift+Tab leave the grid, and the Game column is never entered.
class GpsGrid : public QTableView {
    Q_OBJECT
public:
    explicit GpsGrid(QWidget* parent = nullptr);

    // Writes the value of a cell being edited to the model.
    void commitOpenEditor();
    // Gives the focus to the control after (or before) the grid.
    void leave(bool forward);

signals:
    void escapePressed();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

} // namespace kelvara::ui
