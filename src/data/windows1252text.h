#pragma once

#include <QString>

namespace kelvara::data {

// The text with every character that Windows-1252 has no place for replaced by its nearest
// equivalent there: box drawing by "-", "|" or "+", block elements and shades by "#", a letter
// with a mark it lacks by the bare letter; "?" where there is none. Text that Windows-1252 holds
// comes back unchanged.
QString nearestWindows1252(const QString& text);

} // namespace kelvara::data
