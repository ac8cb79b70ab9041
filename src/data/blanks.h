#pragma once

#include <QString>

namespace kelvara::data {

// The text without the blanks that pad it to its field's width.
QString withoutTrailingBlanks(const QString& text);

} // namespace kelvara::data
