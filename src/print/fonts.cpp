#include "print/fonts.h"

#include <QHash>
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

} // namespace

QFont fontOf(const FontSpec& spec) {
    QFont font(familyName(spec.family));
    font.setStyleHint(styleHint(spec.family));
    font.setPixelSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

const QFontMetricsF& metricsOf(const FontSpec& spec) {
    static QHash<int, std::shared_ptr<QFontMetricsF>> cache;
    auto& slot = cache[keyOf(spec)];
    if (!slot)
        slot = std::make_shared<QFontMetricsF>(fontOf(spec));
    return *slot;
}

} // namespace kelvara::print
