/*
 * Turns stored conditions records into chart bins in two steps. Each WeatherRun takes a range of
 * records and scatters its pairs of key and bins over the parts by a hash of the key; each
 * HuntWeather then gathers one part from all the runs into hashes that find reads. Sky numbers
 * count from 0 within a run, so the second step shifts them by the run's firstSky.
 */
#include "reports/huntweather.h"

#include "journal/conditionsrecords.h"
#include "journal/storedfields.h"
#include "reports/patternbins.h"
#include "store/recordfile.h"

#include <cstring>

namespace kelvara::reports {

namespace {

// The bin of each stored text, found once per text met.
template <typename Find>
int cachedBin(QHash<QByteArray, int>& bins, QByteArrayView stored, Find find) {
    // The lookup wraps the stored bytes without copying them; only a text not met before is
    // copied, since the hash must own its keys.
    auto known = bins.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
    if (known == bins.cend())
        known = bins.insert(stored.toByteArray(), find());
    return *known;
}

// With a firstSky of 5, sky 2 becomes 7. A sky of -1 is left alone, or "not recorded" would turn
// into a real number.
WeatherBins withSkyAfter(WeatherBins bins, std::int32_t firstSky) {
    if (bins.sky >= 0)
        bins.sky += firstSky;
    return bins;
}

} // namespace

std::optional<ShortWeatherKey> ShortWeatherKey::of(QByteArrayView stored) {
    if (stored.size() > qsizetype(sizeof(ShortWeatherKey::bytes)) || !journal::isPlainAscii(stored))
        return std::nullopt;
    ShortWeatherKey key{};
    std::memcpy(key.bytes.data(), stored.data(), std::size_t(stored.size()));
    return key;
}

WeatherRun::WeatherRun(const store::RecordFile& file, int first, int last, int parts,
                       journal::TemperatureUnit temperatureUnit)
    : byBytes_(std::size_t(parts)), byText_(std::size_t(parts)) {
    const journal::ConditionsRecords records(file);
    // Assumes the keys spread evenly: 100 records over 4 parts reserve 26 places each. The max
    // keeps a range with last before first from giving a negative size.
    for (auto& part : byBytes_)
        part.reserve(std::size_t(std::max(last - first + 1, 0) / parts + 1));
    QHash<QByteArray, int> winds, trends, skies;
    for (int recno = first; recno <= last; ++recno) {
        if (file.isDeleted(recno))
            continue;
        const QByteArrayView key = records.characters(recno, records.huntkey);
        const QByteArrayView wind = records.characters(recno, records.windfrom);
        const QByteArrayView trend = records.characters(recno, records.ptrend);
        const QByteArrayView sky = records.characters(recno, records.sky);
        WeatherBins bins;
        bins.wind = std::int8_t(
            cachedBin(winds, wind, [&] { return windBin(records.text(wind).trimmed()); }));
        if (const std::optional<double> temp = records.number(recno, records.temp))
            bins.temperature = std::int8_t(temperatureBin(*temp, temperatureUnit));
        bins.pressure = std::int8_t(
            cachedBin(trends, trend, [&] { return pressureTrendBin(records.text(trend)); }));
        // The callback runs only for bytes not met before in this run, so the number is the text's
        // place in skies_.
        bins.sky = cachedBin(skies, sky, [&] {
            skies_.append(records.text(sky));
            return int(skies_.size()) - 1;
        });
        // The seed 0 and the remainder must stay as in HuntWeather::partOf, or a key is filed in
        // one part and looked up in another.
        if (const auto fixed = ShortWeatherKey::of(key)) {
            const auto part = std::size_t(qHash(*fixed, 0) % std::size_t(parts));
            byBytes_[part].emplace_back(*fixed, bins);
        } else {
            QString text = records.text(key);
            const auto part = std::size_t(qHash(text, 0) % std::size_t(parts));
            byText_[part].emplace_back(std::move(text), bins);
        }
    }
}

HuntWeather::HuntWeather(const std::vector<WeatherRun>& runs,
                         const std::vector<std::int32_t>& firstSky, int part) {
    std::size_t keys = 0;
    for (const WeatherRun& run : runs)
        keys += run.byBytes_[std::size_t(part)].size();
    byBytes_.reserve(qsizetype(keys));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const auto& [key, bins] : runs[i].byBytes_[std::size_t(part)])
            byBytes_.insert(key, withSkyAfter(bins, firstSky[i]));
        for (const auto& [key, bins] : runs[i].byText_[std::size_t(part)])
            byText_.insert(key, withSkyAfter(bins, firstSky[i]));
    }
}

} // namespace kelvara::reports
