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

int keyOf(const FontSpec& spec) {
    return spec.size * 16 + int(spec.family) * 4 + (spec.bold ? 2 : 0) + (spec.italic ? 1 : 0);
}

QFont makeFont(const FontSpec& spec) {
    QFont font(familyName(spec.family));
    font.setStyleHint(styleHint(spec.family));
    font.setPixelSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A font with its metrics and the advances of the Latin-1 characters.
struct MeasuredFont {
    explicit MeasuredFont(const FontSpec& spec) : font(makeFont(spec)), metrics(font) {
        for (int c = 0; c < 256; ++c)
            advances[std::size_t(c)] = metrics.horizontalAdvance(QChar(c));
    }
    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 256> advances{};
};

const MeasuredFont& measured(const FontSpec& spec) {
    static QHash<int, std::shared_ptr<MeasuredFont>> cache;
    auto& slot = cache[keyOf(spec)];
    if (!slot)
        slot = std::make_shared<MeasuredFont>(spec);
    return *slot;
}

} // namespace

const QFont& fontOf(const FontSpec& spec) {
    return measured(spec).font;
}

const QFontMetricsF& metricsOf(const FontSpec& spec) {
    return measured(spec).metrics;
}

qreal widthOf(const FontSpec& spec, const QString& text) {
    const MeasuredFont& font = measured(spec);
    qreal width = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return font.metrics.horizontalAdvance(text);
        width += font.advances[c.unicode()];
    }
    return width;
}

} // namespace kelvara::print
