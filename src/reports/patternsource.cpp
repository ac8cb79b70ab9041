#include "reports/patternsource.h"

#include "data/database.h"
#include "journal/huntstatus.h"
#include "journal/keptposition.h"
#include "journal/sky/moonphase.h"
#include "journal/storedfields.h"
#include "journal/unitssetting.h"
#include "reports/huntweather.h"
#include "reports/patternbins.h"
#include "reports/reportprogress.h"
#include "store/table.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>

namespace kelvara::reports {

namespace {

constexpr int minutesPerDay = 24 * 60;
constexpr qint64 longestHunt = 14 * minutesPerDay;
constexpr int progressStep = 4096;

// Minutes since midnight of a stored "HH:MM"; -1 for anything else.
int minutesOf(QByteArrayView time) {
    if (time.size() != 5 || time[2] != ':')
        return -1;
    int digits[4];
    const int at[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const char c = time[at[i]];
        if (c < '0' || c > '9')
            return -1;
        digits[i] = c - '0';
    }
    const int hour = digits[0] * 10 + digits[1];
    const int minute = digits[2] * 10 + digits[3];
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// A number field's value from its stored digits; 0 for blanks.
double storedNumber(const store::Table& table, int field) {
    QByteArrayView bytes = table.stored(field).trimmed();
    double value = 0;
    if (!bytes.isEmpty() &&
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), value).ec != std::errc())
        return table.value(field).toDouble();
    return value;
}

// The moon's phase bin through one day: a phase lasts more than three days, so a day holds at
// most one change, found to the minute. Computed once per day.
struct MoonDay {
    std::int8_t bin = -1, nextBin = -1;
    std::int16_t change = minutesPerDay; // the minute nextBin begins
};

class MoonDays {
public:
    const MoonDay& of(qint64 julianDay) {
        auto found = days_.constFind(julianDay);
        if (found == days_.cend())
            found = days_.insert(julianDay, compute(julianDay));
        return *found;
    }

    std::int8_t at(qint64 julianDay, int minute) {
        const MoonDay& day = of(julianDay);
        return minute < day.change ? day.bin : day.nextBin;
    }

private:
    // The bin at a minute of the day whose local midnight is that moment in UTC: the local
    // time zone is asked once per day, as asking it costs more than the moon (a day of a clock
    // change is taken as 24 hours).
    static std::int8_t binAt(const QDateTime& midnight, int minute) {
        const QDateTime moment = midnight.addSecs(qint64(minute) * 60);
        return std::int8_t(moonPhaseBin(journal::moonPhase(moment).name));
    }

    MoonDay compute(qint64 julianDay) const {
        const QDateTime midnight = QDateTime(QDate::fromJulianDay(julianDay), QTime(0, 0), local_)
                                       .toTimeZone(QTimeZone::utc());
        MoonDay day;
        day.bin = binAt(midnight, 0);
        day.nextBin = binAt(midnight, minutesPerDay);
        if (day.nextBin == day.bin)
            return day;
        int low = 0, high = minutesPerDay; // bin at low, nextBin at high
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (binAt(midnight, middle) == day.bin ? low : high) = middle;
        }
        day.change = std::int16_t(high);
        return day;
    }

    QHash<qint64, MoonDay> days_;
    // The system's zone as an object reads its rules once; a local time asks the C library,
    // which looks at the zone file again for every conversion.
    const QTimeZone local_ = QTimeZone::systemTimeZone();
};

struct HuntFields {
    int status, huntkey, entrydate, entrytime, lastdate, lasttime, lockey, stylekey, weaponkey,
        animalkey, qty, ngps, wgps;

    explicit HuntFields(const store::Table& hunts)
        : status(hunts.fieldIndex("status")), huntkey(hunts.fieldIndex("huntkey")),
          entrydate(hunts.fieldIndex("entrydate")), entrytime(hunts.fieldIndex("entrytime")),
          lastdate(hunts.fieldIndex("lastdate")), lasttime(hunts.fieldIndex("lasttime")),
          lockey(hunts.fieldIndex("lockey")), stylekey(hunts.fieldIndex("stylekey")),
          weaponkey(hunts.fieldIndex("weaponkey")), animalkey(hunts.fieldIndex("animalkey")),
          qty(hunts.fieldIndex("qty")), ngps(hunts.fieldIndex("ngps")),
          wgps(hunts.fieldIndex("wgps")) {}
};

class SourceReader {
public:
    SourceReader(PatternSource& source, const HuntWeather& weather)
        : source_(source), weather_(weather),
          skyBins_(std::size_t(weather.skies().size()), unbinned) {
        source_.skies = usualSkies();
    }

    void readLocations(store::Table& locations) {
        const journal::KeptPosition kept(locations);
        locations.setOrder(0);
        const int rkey = locations.fieldIndex("rkey");
        const int id = locations.fieldIndex("id");
        const int ngps = locations.fieldIndex("ngps");
        const int wgps = locations.fieldIndex("wgps");
        for (locations.goTop(); !locations.eof(); locations.skip()) {
            const int number = locationOf(locations, rkey);
            source_.locationGroups[number] = journal::storedText(locations, id);
            source_.locationFixes[number] = {float(storedNumber(locations, ngps)),
                                             float(storedNumber(locations, wgps))};
        }
    }

    void readHunt(const store::Table& hunts, const HuntFields& f) {
        const auto status = journal::huntStatusOf(journal::storedWhole(hunts, f.status));
        if (!status || *status == journal::HuntStatus::Planned)
            return;
        const QDate entrydate = journal::storedDate(hunts, f.entrydate);
        if (!entrydate.isValid())
            return;
        PatternRecord record;
        record.location = locationOf(hunts, f.lockey);
        record.weapon = source_.weapons.idOf(journal::trimmedStored(hunts.stored(f.weaponkey)));
        record.style = source_.styles.idOf(journal::trimmedStored(hunts.stored(f.stylekey)));
        record.day = std::int32_t(entrydate.toJulianDay());
        const int minutes = minutesOf(journal::trimmedStored(hunts.stored(f.entrytime)));
        record.minutes = std::int16_t(minutes);
        setFix(record, hunts, f);
        addConditions(record, hunts, f.huntkey);
        if (journal::isKillOrSighting(*status)) {
            record.kind = *status == journal::HuntStatus::Kill ? PatternRecord::Kill
                                                               : PatternRecord::Sighting;
            record.game = source_.games.idOf(journal::trimmedStored(hunts.stored(f.animalkey)));
            record.qty = float(journal::storedWhole(hunts, f.qty));
            addMoment(record, entrydate, minutes);
            source_.records.push_back(record);
            return;
        }
        record.kind = PatternRecord::Afield;
        const QDate lastdate = journal::storedDate(hunts, f.lastdate);
        const int lastMinutes = minutesOf(journal::trimmedStored(hunts.stored(f.lasttime)));
        if (minutes < 0 || lastMinutes < 0 || !lastdate.isValid())
            return;
        const qint64 start = entrydate.toJulianDay() * minutesPerDay + minutes;
        const qint64 end = lastdate.toJulianDay() * minutesPerDay + lastMinutes;
        if (end <= start || end - start > longestHunt)
            return;
        record.firstDay = std::uint32_t(source_.afieldDays.size());
        addDays(start, end);
        record.dayCount = std::uint32_t(source_.afieldDays.size()) - record.firstDay;
        source_.records.push_back(record);
    }

private:
    int locationOf(const store::Table& table, int field) {
        const int number = source_.locations.idOf(journal::trimmedStored(table.stored(field)));
        if (number == source_.locationGroups.size()) {
            source_.locationGroups.append(QString());
            source_.locationFixes.append({0.0f, 0.0f});
        }
        return number;
    }

    // The record's own fix where it has one, else its location's.
    void setFix(PatternRecord& record, const store::Table& hunts, const HuntFields& f) {
        const double ngps = storedNumber(hunts, f.ngps);
        const double wgps = storedNumber(hunts, f.wgps);
        const auto [latitude, longitude] = ngps + wgps != 0
                                               ? std::pair{float(ngps), float(wgps)}
                                               : source_.locationFixes[record.location];
        record.latitude = latitude;
        record.longitude = longitude;
    }

    void addMoment(PatternRecord& record, const QDate& date, int minutes) {
        record.month = std::int8_t(date.month() - 1);
        record.weekday = std::int8_t(date.dayOfWeek() - 1);
        record.moon = moon_.at(date.toJulianDay(), minutes < 0 ? 12 * 60 : minutes);
        if (minutes >= 0)
            record.hour = std::int8_t(minutes / 60);
    }

    // The days from start to end (minutes since the julian epoch), cut at each midnight.
    void addDays(qint64 start, qint64 end) {
        for (qint64 at = start; at < end;) {
            const qint64 julianDay = at / minutesPerDay;
            const qint64 next = std::min((julianDay + 1) * minutesPerDay, end);
            const QDate date = QDate::fromJulianDay(julianDay);
            const MoonDay& moon = moon_.of(julianDay);
            AfieldDay day;
            day.day = std::int32_t(julianDay);
            day.from = std::int16_t(at - julianDay * minutesPerDay);
            day.to = std::int16_t(next - julianDay * minutesPerDay);
            day.month = std::int8_t(date.month() - 1);
            day.weekday = std::int8_t(date.dayOfWeek() - 1);
            day.moon = moon.bin;
            day.nextMoon = moon.nextBin;
            day.moonChange = moon.change;
            source_.afieldDays.push_back(day);
            at = next;
        }
    }

    void addConditions(PatternRecord& record, const store::Table& hunts, int huntkey) {
        const WeatherBins* bins = weather_.find(journal::trimmedStored(hunts.stored(huntkey)), [&] {
            return journal::storedText(hunts, huntkey);
        });
        if (!bins)
            return;
        record.wind = bins->wind;
        record.temperature = bins->temperature;
        record.pressure = bins->pressure;
        if (bins->sky >= 0) {
            // The skies take their bins in the order the hunts meet them.
            std::int16_t& bin = skyBins_[std::size_t(bins->sky)];
            if (bin == unbinned)
                bin = std::int16_t(skyBin(weather_.skies()[bins->sky].trimmed()));
            record.sky = bin;
        }
    }

    int skyBin(const QString& sky) {
        if (sky.isEmpty())
            return -1;
        for (int i = 0; i < source_.skies.size(); ++i)
            if (source_.skies[i].compare(sky, Qt::CaseInsensitive) == 0)
                return i;
        source_.skies.append(sky);
        return int(source_.skies.size()) - 1;
    }

    PatternSource& source_;
    static constexpr std::int16_t unbinned = -2;
    const HuntWeather& weather_;
    std::vector<std::int16_t> skyBins_; // by sky number of the weather
    MoonDays moon_;
};

} // namespace

int PatternKeys::idOf(QByteArrayView key) {
    const QByteArray lookup = QByteArray::fromRawData(key.data(), key.size());
    const auto found = ids_.constFind(lookup);
    if (found != ids_.cend())
        return *found;
    const int id = int(ids_.size());
    ids_.insert(key.toByteArray(), id);
    return id;
}

PatternSource readPatternSource(data::Database& db, ReportProgress* progress) {
    PatternSource source;
    source.temperatureUnit = journal::readConditionUnits(db.home()).temperature;
    const HuntWeather weather(db, source.temperatureUnit);
    SourceReader reader(source, weather);
    reader.readLocations(db.table("locations"));
    store::Table& hunts = db.table("hunts");
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    const HuntFields fields(hunts);
    source.records.reserve(std::size_t(hunts.recordCount()));
    if (progress)
        progress->start(QStringLiteral("Counting the hunt patterns..."), hunts.recordCount());
    int done = 0;
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        reader.readHunt(hunts, fields);
        if (progress && ++done % progressStep == 0)
            progress->advance(done);
    }
    if (progress)
        progress->finish();
    return source;
}

} // namespace kelvara::reports
