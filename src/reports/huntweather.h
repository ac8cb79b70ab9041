#pragma once

#include "journal/conditionunits.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvara::store {
class RecordFile;
}

namespace kelvara::reports {

// The conditions of one hunt as the pattern charts bin them; -1 is not recorded. The sky is the
// number of its stored text in HuntWeather::skies, binned by the reader in the order hunts meet
// them.
struct WeatherBins {
    std::int8_t wind = -1, temperature = -1, pressure = -1;
    std::int32_t sky = -1;
};

// The binned conditions of the hunts that have them (or of a part of them), read in one pass
// over the stored bytes of the conditions table, by huntkey, the temperatures in bands of the
// unit given. A key of plain ASCII (as every key the
// system makes is) is held as its bytes in a fixed-size value; any other by its text.
class HuntWeather {
public:
    // From those of the conditions table's records whose huntkey falls in this part of so many
    // (see partOf). It changes nothing, so the parts may be read at once on threads of their
    // own; the caller tells the file when the pass is over.
    HuntWeather(const store::RecordFile& conditions, int part, int parts,
                journal::TemperatureUnit temperatureUnit);

    // The part of so many that holds the conditions of a huntkey stored as these bytes, or
    // reading as this text.
    template <typename Text> static int partOf(QByteArrayView stored, Text text, int parts) {
        const auto key = shortKey(stored);
        return int((key ? qHash(*key, 0) : qHash(text(), 0)) % std::size_t(parts));
    }

    // The bins of the hunt whose huntkey is stored as these bytes (trailing blanks cut), or
    // reads as this text; nullptr when it has no conditions.
    template <typename Text> const WeatherBins* find(QByteArrayView stored, Text text) const {
        if (const auto key = shortKey(stored)) {
            const auto found = byBytes_.constFind(*key);
            return found == byBytes_.cend() ? nullptr : &*found;
        }
        const auto found = byText_.constFind(text());
        return found == byText_.cend() ? nullptr : &*found;
    }

    // The distinct sky texts, as stored.
    const QStringList& skies() const { return skies_; }

private:
    // A key of up to 16 bytes, zero-padded: plain ASCII holds no zero byte, so keys differ as
    // their bytes do.
    struct ShortKey {
        std::array<char, 16> bytes{};
        bool operator==(const ShortKey&) const = default;
        friend size_t qHash(const ShortKey& key, size_t seed) {
            return qHashBits(key.bytes.data(), key.bytes.size(), seed);
        }
    };

    static std::optional<ShortKey> shortKey(QByteArrayView stored);

    QHash<ShortKey, WeatherBins> byBytes_;
    QHash<QString, WeatherBins> byText_;
    QStringList skies_;
};

} // namespace kelvara::reports
