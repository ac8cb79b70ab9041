#pragma once

#include "print/pagemodel.h"

#include <QFont>
#include <QFontMetricsF>

namespace kelvara::print {

// The font of a spec, sized so that one unit of the painter is one point: the pixel size is the
// point size, and the painter is scaled from points to the device. Hinting is off so that text
// measures alike on the screen, the printer and in the PDF.
QFont fontOf(const FontSpec& spec);

// Metrics of that font, measured once per spec.
const QFontMetricsF& metricsOf(const FontSpec& spec);

} // namespace kelvara::print
