#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kelvara::gps {

// A tile server's address with {z}, {x} and {y} standing for a tile's zoom, column and row
// ("https://tiles.example/{z}/{x}/{y}.png").

// Why the template cannot be used (not http or https, a placeholder missing, no host), or
// nothing when it can.
std::optional<QString> tileTemplateFault(const QString& pattern);

// The address of one tile; only integers go into it.
QUrl tileUrl(const QString& pattern, int zoom, int x, int y);

} // namespace kelvara::gps
