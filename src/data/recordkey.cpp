/*
 * Writes the clock's milliseconds as fixed-width base-36 text, zero-filled so that text order
 * follows number order.
 */
#include "data/recordkey.h"

#include "data/clock.h"

#include <algorithm>

namespace kelvara::data {

namespace {
constexpr int digits = 9;
const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

QString base36(qint64 value) {
    QString text(digits, '0');
    for (int i = digits - 1; i >= 0 && value > 0; --i, value /= 36)
        text[i] = QLatin1Char(alphabet[value % 36]);
    return text;
}
} // namespace

QString newRecordKey() {
    static qint64 last = -1;
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    // If last is 1000 and the clock reads 990, the key comes from 1001.
    last = std::max(now, last + 1);
    return QLatin1Char('_') + base36(last);
}

} // namespace kelvara::data
