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
    auto known = bins.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
    if (known == bins.cend())
        known = bins.insert(stored.toByteArray(), find());
    return *known;
}

} // namespace

HuntWeather::HuntWeather(const store::RecordFile& file, int part, int parts,
                         journal::TemperatureUnit temperatureUnit) {
    const journal::ConditionsRecords records(file);
    byBytes_.reserve(file.count() / parts + 1);
    QHash<QByteArray, int> winds, trends, skies;
    for (int recno = 1; recno <= file.count(); ++recno) {
        const QByteArrayView key = records.characters(recno, records.huntkey);
        if (!file.isDeleted(recno) && partOf(
                                          key, [&] { return records.text(key); }, parts) == part) {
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
            bins.sky = cachedBin(skies, sky, [&] {
                skies_.append(records.text(sky));
                return int(skies_.size()) - 1;
            });
            if (const auto fixed = shortKey(key))
                byBytes_.insert(*fixed, bins);
            else
                byText_.insert(records.text(key), bins);
        }
    }
}

std::optional<HuntWeather::ShortKey> HuntWeather::shortKey(QByteArrayView stored) {
    if (stored.size() > qsizetype(sizeof(ShortKey::bytes)) || !journal::isPlainAscii(stored))
        return std::nullopt;
    ShortKey key{};
    std::memcpy(key.bytes.data(), stored.data(), std::size_t(stored.size()));
    return key;
}

} // namespace kelvara::reports
