#include "data/windows1252text.h"

#include "store/codepage.h"

namespace kelvara::data {

namespace {

bool fits(const QString& text) {
    return store::CodePage::windows1252().encode(text).has_value();
}

// Box drawing (U+2500-U+257F): the horizontal and vertical lines keep their direction, every
// corner, tee and cross becomes a cross.
QString boxDrawing(char32_t c) {
    static const QString horizontal = QString::fromUtf8("─━┄┅┈┉╌╍═╴╶╸╺╼╾");
    static const QString vertical = QString::fromUtf8("│┃┆┇┊┋╎╏║╵╷╹╻╽╿");
    const QChar ch{char16_t(c)};
    if (horizontal.contains(ch))
        return "-";
    if (vertical.contains(ch))
        return "|";
    if (c == 0x2571)
        return "/";
    if (c == 0x2572)
        return "\\";
    return "+";
}

// Signs of the old DOS code pages that have a plain spelling.
QString sign(char32_t c) {
    switch (c) {
    case 0x2212: // minus
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
        return "-";
    case 0x2219: // bullet operator
        return QString(QChar(0x00B7));
    case 0x2264:
        return "<=";
    case 0x2265:
        return ">=";
    case 0x2248:
        return "~";
    case 0x25A0: // black square
        return "#";
    default:
        return {};
    }
}

// A character's compatibility form without its combining marks ("ō" -> "o", "ﬁ" -> "fi"), when
// Windows-1252 holds that.
QString decomposed(const QString& character) {
    QString bare;
    for (QChar ch : character.normalized(QString::NormalizationForm_KD))
        if (ch.category() != QChar::Mark_NonSpacing && ch.category() != QChar::Mark_Enclosing &&
            ch.category() != QChar::Mark_SpacingCombining)
            bare += ch;
    return !bare.isEmpty() && fits(bare) ? bare : QString();
}

QString nearest(char32_t c, const QString& character) {
    if (c >= 0x2500 && c <= 0x257F)
        return boxDrawing(c);
    if (c >= 0x2580 && c <= 0x259F)
        return "#";
    if (const QString plain = sign(c); !plain.isEmpty())
        return plain;
    if (const QString bare = decomposed(character); !bare.isEmpty())
        return bare;
    return "?";
}

} // namespace

QString nearestWindows1252(const QString& text) {
    if (fits(text))
        return text;
    QString carried;
    carried.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += character.size();
        carried += fits(character) ? character : nearest(code, character);
    }
    return carried;
}

} // namespace kelvara::data
