#pragma once

#include "ui/widgets/recordgrid.h"

namespace kelvara::ui {

// The list of a main-window page: rows and header 17 pixels high, no grid lines. Besides Enter
// and a double-click, Del asks to delete the row's hunt; Home and End go to the first and the
// last row.
class PageGrid : public RecordGrid {
    Q_OBJECT
public:
    explicit PageGrid(QWidget* parent = nullptr);

    // Sets the column widths of the model's page.
    void setColumnWidths(const QList<int>& widths);

signals:
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara::ui
