/*
 * Checks a tile address template and fills it in for a tile. The check runs the template through
 * tileUrl() with tile 0/0/0, so what it judges is an address built the same way as the real ones.
 */
#include "gps/tiletemplate.h"

namespace kelvara::gps {

std::optional<QString> tileTemplateFault(const QString& pattern) {
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter the address of a tile server.");
    // The match is case-sensitive, and the first placeholder not found is the one named.
    for (const char* part : {"{z}", "{x}", "{y}"})
        if (!trimmed.contains(QLatin1String(part)))
            return QStringLiteral("The tile address must hold {z}, {x} and {y}; %1 is missing.")
                .arg(QLatin1String(part));
    const QUrl url = tileUrl(trimmed, 0, 0, 0);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("The tile address must start with http:// or https://.");
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("The tile address is no valid web address.");
    return std::nullopt;
}

QUrl tileUrl(const QString& pattern, int zoom, int x, int y) {
    QString text = pattern.trimmed();
    // Numbers bring in no braces, so no replacement can create a placeholder for the next one, and
    // their order does not matter.
    text.replace(QLatin1String("{z}"), QString::number(zoom));
    text.replace(QLatin1String("{x}"), QString::number(x));
    text.replace(QLatin1String("{y}"), QString::number(y));
    return QUrl(text, QUrl::StrictMode);
}

} // namespace kelvara::gps
