#pragma once

#include "journal/conditionunits.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara::store {
class RecordFile;
}

namespace kelvara::reports {

// The conditions of one hunt as the pattern charts bin them; -1 is not recorded. The sky is the
// number of its stored text among the skies of the runs (WeatherRun::skies, numbered run after
// run), binned by the reader in the order hunts meet them.
struct WeatherBins {
    std::int8_t wind = -1, temperature = -1, pressure = -1;
    std::int32_t sky = -1;
};

// A key of up to 16 bytes, zero-padded: plain ASCII holds no zero byte, so keys differ as their
// bytes do. A key of plain ASCII (as every key the system makes is) is held so; any other by its
// text.
struct ShortWeatherKey {
    std::array<char, 16> bytes{};
    bool operator==(const ShortWeatherKey&) const = default;
    friend size_t qHash(const ShortWeatherKey& key, size_t seed) {
        return qHashBits(key.bytes.data(), key.bytes.size(), seed);
    }

    static std::optional<ShortWeatherKey> of(QByteArrayView stored);
};

// A run of the conditions table's records binned in one pass over their stored bytes, the
// temperatures in bands of the unit given, each under the part of so many its huntkey falls in
// (HuntWeather::partOf). It changes nothing, so the runs may be read at once on threads of their
// own; the caller tells the file when the pass is over.
class WeatherRun {
public:
    WeatherRun(const store::RecordFile& conditions, int first, int last, int parts,
               journal::TemperatureUnit temperatureUnit);

    // The distinct sky texts of the run, as stored.
    const QStringList& skies() const { return skies_; }

private:
    friend class HuntWeather;
    // By part, in record order.
    std::vector<std::vector<std::pair<ShortWeatherKey, WeatherBins>>> byBytes_;
    std::vector<std::vector<std::pair<QString, WeatherBins>>> byText_;
    QStringList skies_;
};

// The binned conditions of the hunts whose huntkeys fall in one part, by huntkey. A later record
// of a key takes the place of an earlier one.
class HuntWeather {
public:
    // The part from the runs, given in record order, the skies of each numbered after those of
    // the runs before it (firstSky, by run). The parts may be made at once on threads of their
    // own.
    HuntWeather(const std::vector<WeatherRun>& runs, const std::vector<std::int32_t>& firstSky,
                int part);

    // The part of so many that holds the conditions of a huntkey stored as these bytes, or
    // reading as this text.
    template <typename Text> static int partOf(QByteArrayView stored, Text text, int parts) {
        const auto key = ShortWeatherKey::of(stored);
        return int((key ? qHash(*key, 0) : qHash(text(), 0)) % std::size_t(parts));
    }

    // The bins of the hunt whose huntkey is stored as these bytes (trailing blanks cut), or
    // reads as this text; nullptr when it has no conditions.
    template <typename Text> const WeatherBins* find(QByteArrayView stored, Text text) const {
        if (const auto key = ShortWeatherKey::of(stored)) {
            const auto found = byBytes_.constFind(*key);
            return found == byBytes_.cend() ? nullptr : &*found;
        }
        const auto found = byText_.constFind(text());
        return found == byText_.cend() ? nullptr : &*found;
    }

private:
    QHash<ShortWeatherKey, WeatherBins> byBytes_;
    QHash<QString, WeatherBins> byText_;
};

} // namespace kelvara::reports
