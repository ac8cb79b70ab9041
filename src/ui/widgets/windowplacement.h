#pragma once

class QWidget;

namespace kelvara::ui {

// Gives the window its size from its layout and centres it on the screen it will show on.
void centreOnScreen(QWidget* window);

} // namespace kelvara::ui
