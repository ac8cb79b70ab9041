#pragma once

#include "journal/picklist.h"

#include <QComboBox>

namespace kelvara::ui {

// A drop-down list over one pick list of the hunt entry form: shows up to 15 rows, selects by row
// and hands out the selected row's key. It keeps the row that was selected before the current
// choice (the old row), which a cancelled add through the create row returns to.
class PickListBox : public QComboBox {
    Q_OBJECT
public:
    PickListBox(journal::PickKind kind, QWidget* parent);

    journal::PickKind kind() const { return list_.kind(); }
    const journal::PickList& list() const { return list_; }

    // Replaces the rows and selects the row of the key, else the first row.
    void setList(journal::PickList list, const QString& selectedKey);
    void selectKey(const QString& key);
    // The selected row's key; empty on the create row.
    QString currentKey() const;
    bool onCreateRow() const { return list_.isCreateRow(currentIndex()); }

    int oldRow() const { return oldRow_; }
    void restoreOldRow();

    // Takes the selected row out (not the create row) and selects the key's row instead.
    void removeCurrentRow(const QString& selectInstead);
    // Rewrites the selected row's text; the row keeps its place.
    void setCurrentText(const QString& text);

signals:
    // The user chose a row: the create row, or another one (which became the old row).
    void createChosen();
    void rowChosen();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void fill();
    void chosen(int index);

    journal::PickList list_;
    int oldRow_ = 0;
};

} // namespace kelvara::ui
