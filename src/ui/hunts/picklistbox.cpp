/*
 * Keeps a combo box in step with a pick list: row i of the box shows row i of list_, so an index
 * serves for both. Changes made by code run with signals blocked, and only a choice by the user
 * reaches chosen(), which emits createChosen() or rowChosen().
 */
#include "ui/hunts/picklistbox.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace kelvara::ui {

namespace {
constexpr int shownRows = 15;
}

PickListBox::PickListBox(journal::PickKind kind, QWidget* parent)
    : QComboBox(parent), list_(kind, {}) {
    setMaxVisibleItems(shownRows);
    setEditable(false);
    connect(this, &QComboBox::activated, this, &PickListBox::chosen);
}

void PickListBox::setList(journal::PickList list, const QString& selectedKey) {
    list_ = std::move(list);
    fill();
    selectKey(selectedKey);
}

void PickListBox::fill() {
    const QSignalBlocker quiet(this);
    const int keep = currentIndex();
    clear();
    for (int i = 0; i < list_.size(); ++i)
        addItem(list_.row(i).col1);
    // The same row number is kept where possible: row 9 of a list cut to 6 rows becomes row 5.
    setCurrentIndex(std::clamp(keep, 0, count() - 1));
}

void PickListBox::selectKey(const QString& key) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(std::max(list_.rowOfKey(key), 0));
    oldRow_ = currentIndex();
}

QString PickListBox::currentKey() const {
    const int index = currentIndex();
    return index >= 0 ? list_.row(index).rkey : QString();
}

void PickListBox::restoreOldRow() {
    const QSignalBlocker quiet(this);
    setCurrentIndex(std::clamp(oldRow_, 0, count() - 1));
}

void PickListBox::removeCurrentRow(const QString& selectInstead) {
    // The list changes first, since fill() copies its rows and selectKey() looks the key up in it.
    list_.remove(currentIndex());
    fill();
    selectKey(selectInstead);
}

// This hides QComboBox::setCurrentText(), which selects a row by its text instead of rewriting it.
void PickListBox::setCurrentText(const QString& text) {
    list_.setText(currentIndex(), text);
    const QSignalBlocker quiet(this);
    setItemText(currentIndex(), list_.row(currentIndex()).col1);
}

void PickListBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // Back from the drop-down or from another window is not entering the list.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        oldRow_ = currentIndex();
}

void PickListBox::chosen(int index) {
    if (list_.isCreateRow(index)) {
        // oldRow_ is left alone here so that restoreOldRow() can go back when the add is
        // cancelled.
        emit createChosen();
        return;
    }
    oldRow_ = index;
    emit rowChosen();
}

} // namespace kelvara::ui
