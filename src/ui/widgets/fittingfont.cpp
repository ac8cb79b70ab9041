/*
 * Measures text with font metrics, to shrink a font until a text fits and to find its widest
 * digit.
 */
#include "ui/widgets/fittingfont.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace kelvara::ui {

QFont fontFitting(QFont font, const QString& text, int width, int minimumPixels) {
    // A font set in points reports -1 as its own pixelSize(); QFontInfo gives the size in use.
    int pixels = QFontInfo(font).pixelSize();
    while (QFontMetrics(font).horizontalAdvance(text) > width && pixels > minimumPixels)
        font.setPixelSize(--pixels);
    return font;
}

QChar widestDigit(const QFont& font) {
    const QFontMetrics metrics(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    return widest;
}

} // namespace kelvara::ui
