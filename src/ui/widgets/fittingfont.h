#pragma once

#include <QFont>
#include <QString>

namespace kelvara::ui {

// The font itself when text fits in width pixels; else the same face at the largest pixel size
// at which it fits, but not below minimumPixels. For grids whose columns are measured in pixels
// for one face, on a machine that may only have a wider one.
QFont fontFitting(QFont font, const QString& text, int width, int minimumPixels = 7);

// The widest digit of the font, for the widest date or time it can show.
QChar widestDigit(const QFont& font);

} // namespace kelvara::ui
