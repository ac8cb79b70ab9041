#pragma once

#include <QTabWidget>

namespace kelvara::ui {

// The page frame of the main window: tabs along the top, the shown page's caption in bold.
class PageFrame : public QTabWidget {
    Q_OBJECT
public:
    explicit PageFrame(QWidget* parent = nullptr);
};

} // namespace kelvara::ui
