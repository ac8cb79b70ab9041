#pragma once

class QWidget;

namespace kelvara::ui {

// Draws a window at once while the caller's own loop keeps control: pending window-system and
// paint events are handled, user input waits in the queue until the caller returns to the event
// loop.
void paintNow(QWidget* window);

} // namespace kelvara::ui
