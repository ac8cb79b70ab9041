#pragma once

#include "print/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>

namespace kelvara::print {

// The font of a style, sized so that one unit of the painter is one point: the pixel size is the
// point size, and the painter is scaled from points to the device. Hinting is off so that text
// measures alike on the screen, the printer and in the PDF.
const QFont& fontOf(const FontSpec& style);

// Metrics of that font, measured once per style.
const QFontMetricsF& metricsOf(const FontSpec& style);

// The width of a text in that font, in points. Latin-1 text is summed from advances measured
// once per character (kerning is off, so they add up); other text is measured whole.
qreal widthOf(const FontSpec& style, const QString& text);

} // namespace kelvara::print
