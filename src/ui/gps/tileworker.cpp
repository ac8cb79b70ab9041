/*
 * Packs a tile's zoom, x and y into one 64-bit key.
 */
#include "ui/gps/tileworker.h"

namespace kelvara::ui {

// Keys are distinct while x and y are non-negative and below 2^29 and zoom is below 64.
quint64 tileKey(int zoom, int x, int y) {
    return (quint64(zoom) << 58) | (quint64(quint32(x)) << 29) | quint64(quint32(y));
}

} // namespace kelvara::ui
