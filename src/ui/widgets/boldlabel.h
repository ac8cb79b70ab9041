#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kelvara::ui {

// A label in bold type, for the headings of a window; name is its objectName when given.
QLabel* boldLabel(const QString& text, QWidget* parent, const QString& name = {});

} // namespace kelvara::ui
