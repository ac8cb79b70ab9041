/*
 * Edits coordinates in a table whose keyboard handling differs from a plain QTableView.
 * CoordinateDelegate makes the cell editors and catches Escape and Tab in them, commits the text
 * and reports the key by a signal. GpsGrid passes the Escape signal on to its owner and answers
 * the Tab signal by moving the focus out of the grid. Its moveCursor() keeps keyboard moves off
 * the Game column.
 */
#include "ui/hunts/gpsgrid.h"

#include "ui/hunts/gpsgridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kelvara::ui {

// Every part of the pattern may be missing, so an empty text, "-" and "12." are accepted as well
// as a full number. The validator belongs to the editor and goes with it.
QWidget* CoordinateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignRight);
    // At most 12 characters with 6 decimals: five integer digits, or a sign and four.
    editor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"((-\d{0,4}|\d{0,5})(\.\d{0,6})?)")), editor));
    return editor;
}

bool CoordinateDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool escape = key->key() == Qt::Key_Escape;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (escape || tab) {
            // The commit has to come before the close, or the typed text would be lost; here
            // Escape keeps it too. Returning true afterwards stops the base class from discarding
            // the edit on Escape or opening the next cell on Tab.
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            if (escape)
                emit escapePressed();
            else
                emit leaveRequested(key->key() == Qt::Key_Tab &&
                                    !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

GpsGrid::GpsGrid(QWidget* parent) : QTableView(parent) {
    // Tab pressed with no editor open then leaves the grid instead of going from cell to cell.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    auto* delegate = new CoordinateDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &CoordinateDelegate::escapePressed, this, &GpsGrid::escapePressed);
    connect(delegate, &CoordinateDelegate::leaveRequested, this, &GpsGrid::leave);
}

// Writes a half-typed coordinate to the model without closing its editor, and does nothing when no
// cell is being edited.
void GpsGrid::commitOpenEditor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

void GpsGrid::leave(bool forward) {
    // Naming QWidget's version bypasses the item view's own, which may treat Tab as a move between
    // cells.
    QWidget::focusNextPrevChild(forward);
}

// A move that would end on Game goes to North in the same row, so pressing Left into Game lands on
// North. An invalid index is returned as it is.
QModelIndex GpsGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex moved = QTableView::moveCursor(action, modifiers);
    if (moved.isValid() && moved.column() == GpsGridModel::Game)
        return model()->index(moved.row(), GpsGridModel::North);
    return moved;
}

} // namespace kelvara::ui
