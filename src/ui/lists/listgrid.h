#pragma once

#include "ui/widgets/recordgrid.h"

namespace kelvara::ui {

// The grid of a list window, with grid lines, as wide as its columns.
class ListGrid : public RecordGrid {
    Q_OBJECT
public:
    static constexpr int lineHeight = 16;

    explicit ListGrid(QWidget* parent = nullptr);

    void setColumnWidths(const QList<int>& widths);
    // The highlighted row, -1 when none.
    int shownRow() const;
};

} // namespace kelvara::ui
