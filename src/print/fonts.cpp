/*
 * Builds the fonts that texts are measured and painted with, and keeps each one with its metrics.
 * The public functions all go through measured(), which makes a style's entry on first use and
 * finds it by keyOf() afterwards. Layout and painting therefore share the same font object for a
 * style.
 */
#include "print/fonts.h"

#include <QHash>
#include <array>
#include <memory>

namespace kelvara::print {

namespace {

QString familyName(FontSpec::Family family) {
    switch (family) {
    case FontSpec::Serif:
        return QStringLiteral("Liberation Serif");
    case FontSpec::Mono:
        return QStringLiteral("Liberation Mono");
    case FontSpec::Sans:
        break;
    }
    return QStringLiteral("Liberation Sans");
}

// Guides Qt's choice of a substitute when the named family is not installed.
QFont::StyleHint styleHint(FontSpec::Family family) {
    switch (family) {
    case FontSpec::Serif:
        return QFont::Serif;
    case FontSpec::Mono:
        return QFont::Monospace;
    case FontSpec::Sans:
        break;
    }
    return QFont::SansSerif;
}

// Bold and italic take the low two bits and the family the next two, so styles never share a key:
// size 9, mono, bold gives 144 + 8 + 2 = 154.
int keyOf(const FontSpec& style) {
    return style.size * 16 + int(style.family) * 4 + (style.bold ? 2 : 0) + (style.italic ? 1 : 0);
}

QFont makeFont(const FontSpec& style) {
    QFont font(familyName(style.family));
    font.setStyleHint(styleHint(style.family));
    font.setPixelSize(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A font with its metrics and the advances of the Latin-1 characters.
struct MeasuredFont {
    explicit MeasuredFont(const FontSpec& style) : font(makeFont(style)), metrics(font) {
        for (int c = 0; c < 256; ++c)
            advances[std::size_t(c)] = metrics.horizontalAdvance(QChar(c));
    }
    // Must stay declared before metrics, which is constructed from it.
    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 256> advances{};
};

const MeasuredFont& measured(const FontSpec& style) {
    // Entries are never removed and sit behind pointers, so references handed out stay valid when
    // the hash grows.
    static QHash<int, std::shared_ptr<MeasuredFont>> cache;
    auto& slot = cache[keyOf(style)];
    if (!slot)
        slot = std::make_shared<MeasuredFont>(style);
    return *slot;
}

} // namespace

const QFont& fontOf(const FontSpec& style) {
    return measured(style).font;
}

const QFontMetricsF& metricsOf(const FontSpec& style) {
    return measured(style).metrics;
}

qreal widthOf(const FontSpec& style, const QString& text) {
    const MeasuredFont& font = measured(style);
    qreal width = 0;
    for (const QChar c : text) {
        // One character beyond Latin-1 discards the sum so far.
        if (c.unicode() > 0xFF)
            return font.metrics.horizontalAdvance(text);
        width += font.advances[c.unicode()];
    }
    return width;
}

} // namespace kelvara::print
