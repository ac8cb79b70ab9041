#pragma once

class QLineEdit;

namespace kelvara::ui {

// Makes the box select all its text whenever it gets the focus, so what is typed replaces it.
void selectAllOnFocus(QLineEdit* box);

} // namespace kelvara::ui
