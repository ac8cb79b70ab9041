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
#include "store/recordfile.h"
#include "store/table.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <thread>

namespace kelvara::reports {

namespace {

constexpr int minutesPerDay = 24 * 60;
constexpr qint64 longestHunt = 14 * minutesPerDay;
constexpr int mostParts = 8;
constexpr int daysPerPart = 128;
// The progress window shows once the reading has taken this long.
constexpr auto progressAfter = std::chrono::milliseconds(400);
constexpr auto progressEvery = std::chrono::milliseconds(25);

// The first and last of the records of a part.
std::pair<int, int> partRecordsOf(int records, int part, int parts) {
    return {int(qint64(records) * part / parts) + 1, int(qint64(records) * (part + 1) / parts)};
}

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
double storedNumber(QByteArrayView stored, const std::function<double()>& byValue) {
    QByteArrayView bytes = stored.trimmed();
    double value = 0;
    if (!bytes.isEmpty() &&
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), value).ec != std::errc())
        return byValue();
    return value;
}

double storedNumber(const store::Table& table, int field) {
    return storedNumber(table.stored(field), [&] { return table.value(field).toDouble(); });
}

double storedNumber(const store::RecordFile& file, int recno, int column) {
    return storedNumber(journal::storedBytes(file, recno, column),
                        [&] { return file.value(recno, column).toDouble(); });
}

// The moon's phase bin through one day: a phase lasts more than three days, so a day holds at
// most one change, found to the minute. Computed once per day.
struct MoonDay {
    std::int8_t bin = -1, nextBin = -1;
    std::int16_t change = minutesPerDay; // the minute nextBin begins
};

// The moon of every day from a first to a last, filled in runs of days that may be found at
// once on threads of their own.
class MoonDays {
public:
    void cover(qint64 first, qint64 last) {
        first_ = first;
        days_.assign(std::size_t(std::max<qint64>(last - first + 1, 0)), MoonDay());
    }
    qint64 size() const { return qint64(days_.size()); }

    // Finds the days from the first's from-th on, before its to-th.
    void fill(qint64 from, qint64 to) {
        // The system's zone as an object reads its rules once; a local time asks the C library,
        // which looks at the zone file again for every conversion.
        const QTimeZone local = QTimeZone::systemTimeZone();
        for (qint64 i = from; i < to; ++i)
            days_[std::size_t(i)] = compute(first_ + i, local);
    }

    const MoonDay& of(qint64 julianDay) const { return days_[std::size_t(julianDay - first_)]; }

    std::int8_t at(qint64 julianDay, int minute) const {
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

    static MoonDay compute(qint64 julianDay, const QTimeZone& local) {
        const QDateTime midnight = QDateTime(QDate::fromJulianDay(julianDay), QTime(0, 0), local)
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

    std::vector<MoonDay> days_; // from julian day first_ on
    qint64 first_ = 0;
};

// The columns of the hunts table's record file the patterns read.
struct HuntColumns {
    int status, huntkey, entrydate, entrytime, lastdate, lasttime, lockey, stylekey, weaponkey,
        animalkey, qty, ngps, wgps;

    explicit HuntColumns(const store::RecordFile& hunts)
        : status(column(hunts, "status")), huntkey(column(hunts, "huntkey")),
          entrydate(column(hunts, "entrydate")), entrytime(column(hunts, "entrytime")),
          lastdate(column(hunts, "lastdate")), lasttime(column(hunts, "lasttime")),
          lockey(column(hunts, "lockey")), stylekey(column(hunts, "stylekey")),
          weaponkey(column(hunts, "weaponkey")), animalkey(column(hunts, "animalkey")),
          qty(column(hunts, "qty")), ngps(column(hunts, "ngps")), wgps(column(hunts, "wgps")) {}

private:
    static int column(const store::RecordFile& hunts, const char* name) {
        return journal::storedColumn(hunts, name);
    }
};

// The number of a location's key, a new one given a group and a fix of none.
int locationNumber(PatternSource& source, QByteArrayView key) {
    const int number = source.locations.idOf(key);
    if (number == source.locationGroups.size()) {
        source.locationGroups.append(QString());
        source.locationFixes.append({0.0f, 0.0f});
    }
    return number;
}

void readLocations(PatternSource& source, store::Table& locations) {
    const journal::KeptPosition kept(locations);
    locations.setOrder(0);
    const int rkey = locations.fieldIndex("rkey");
    const int id = locations.fieldIndex("id");
    const int ngps = locations.fieldIndex("ngps");
    const int wgps = locations.fieldIndex("wgps");
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        const int number = locationNumber(source, journal::trimmedStored(locations.stored(rkey)));
        source.locationGroups[number] = journal::storedText(locations, id);
        source.locationFixes[number] = {float(storedNumber(locations, ngps)),
                                        float(storedNumber(locations, wgps))};
    }
}

// The conditions read in runs of records, then gathered into parts, each holding the huntkeys
// of its part (HuntWeather::partOf). A hunt's conditions are those of its last record, as a later
// record of a key takes the place of an earlier one. A sky is numbered after the skies of the
// runs before its own.
class WeatherParts {
public:
    explicit WeatherParts(int parts) : runs_(std::size_t(parts)), parts_(std::size_t(parts)) {}

    void read(int run, const store::RecordFile& conditions, journal::TemperatureUnit unit) {
        const auto [first, last] = partRecordsOf(conditions.count(), run, int(runs_.size()));
        runs_[std::size_t(run)].emplace(conditions, first, last, int(parts_.size()), unit);
    }

    // Once every run is read.
    void number() {
        for (std::optional<WeatherRun>& run : runs_) {
            firstSky_.push_back(std::int32_t(skies_.size()));
            skies_.append(run->skies());
            readRuns_.push_back(std::move(*run));
        }
        runs_.clear();
    }

    // Once numbered; the parts may be gathered at once on threads of their own.
    void gather(int part) { parts_[std::size_t(part)].emplace(readRuns_, firstSky_, part); }

    // Once every part is gathered.
    void dropRuns() { readRuns_.clear(); }

    template <typename Text>
    std::optional<WeatherBins> find(QByteArrayView stored, Text text) const {
        const auto part = std::size_t(HuntWeather::partOf(stored, text, int(parts_.size())));
        const WeatherBins* bins = parts_[part]->find(stored, text);
        return bins ? std::optional(*bins) : std::nullopt;
    }

    const QStringList& skies() const { return skies_; }

private:
    std::vector<std::optional<WeatherRun>> runs_;
    std::vector<WeatherRun> readRuns_;
    std::vector<std::optional<HuntWeather>> parts_;
    std::vector<std::int32_t> firstSky_;
    QStringList skies_;
};

// A run of the hunts records read into a part of the source of its own, its keys numbered
// after the locations every part starts with; the parts are joined in record order. A part's
// sky is the number of the stored sky in the conditions, binned when the parts are joined.
struct SourcePart {
    PatternSource source;
    std::vector<int> recnos;            // the hunts record of each of source.records
    std::vector<std::int32_t> skiesMet; // the conditions' sky numbers, in the order first met
};

class PartReader {
public:
    PartReader(const store::RecordFile& hunts, const HuntColumns& c, SourcePart& part)
        : hunts_(hunts), c_(c), part_(part), source_(part.source) {}

    void read(int first, int last, std::atomic<int>& done) {
        constexpr int doneStep = 1024;
        const auto records = std::size_t(std::max(last - first + 1, 0));
        source_.records.reserve(records);
        source_.afieldDays.reserve(records);
        part_.recnos.reserve(records);
        for (int recno = first; recno <= last; ++recno) {
            if (!hunts_.isDeleted(recno))
                readHunt(recno);
            if ((recno - first) % doneStep == doneStep - 1)
                done += doneStep;
        }
        done += (last - first + 1) % doneStep;
    }

    // The first and last julian day of the part's moments and days afield; first after last
    // for none.
    std::pair<qint64, qint64> days() const {
        qint64 first = std::numeric_limits<qint64>::max(),
               last = std::numeric_limits<qint64>::min();
        for (const PatternRecord& record : source_.records)
            if (record.kind != PatternRecord::Afield) {
                first = std::min<qint64>(first, record.day);
                last = std::max<qint64>(last, record.day);
            }
        for (const AfieldDay& day : source_.afieldDays) {
            first = std::min<qint64>(first, day.day);
            last = std::max<qint64>(last, day.day);
        }
        return {first, last};
    }

    void addMoon(const MoonDays& moon) {
        for (PatternRecord& record : source_.records)
            if (record.kind != PatternRecord::Afield)
                record.moon = moon.at(record.day, record.minutes < 0 ? 12 * 60 : record.minutes);
        for (AfieldDay& day : source_.afieldDays) {
            const MoonDay& of = moon.of(day.day);
            day.moon = of.bin;
            day.nextMoon = of.nextBin;
            day.moonChange = of.change;
        }
    }

    void addConditions(const WeatherParts& weather) {
        std::vector<bool> met(std::size_t(weather.skies().size()), false);
        for (std::size_t i = 0; i < source_.records.size(); ++i) {
            const int recno = part_.recnos[i];
            const std::optional<WeatherBins> bins = weather.find(
                journal::trimmedStored(journal::storedBytes(hunts_, recno, c_.huntkey)),
                [&] { return journal::storedText(hunts_, recno, c_.huntkey); });
            if (!bins)
                continue;
            PatternRecord& record = source_.records[i];
            record.wind = bins->wind;
            record.temperature = bins->temperature;
            record.pressure = bins->pressure;
            record.sky = bins->sky;
            if (record.sky >= 0 && !met[std::size_t(record.sky)]) {
                met[std::size_t(record.sky)] = true;
                part_.skiesMet.push_back(record.sky);
            }
        }
    }

private:
    QByteArrayView key(int recno, int column) const {
        return journal::trimmedStored(journal::storedBytes(hunts_, recno, column));
    }

    void readHunt(int recno) {
        const auto status = journal::huntStatusOf(journal::storedWhole(hunts_, recno, c_.status));
        if (!status || *status == journal::HuntStatus::Planned)
            return;
        const QDate entrydate = journal::storedDate(hunts_, recno, c_.entrydate);
        if (!entrydate.isValid())
            return;
        PatternRecord record;
        record.location = locationNumber(source_, key(recno, c_.lockey));
        record.weapon = source_.weapons.idOf(key(recno, c_.weaponkey));
        record.style = source_.styles.idOf(key(recno, c_.stylekey));
        record.day = std::int32_t(entrydate.toJulianDay());
        const int minutes = minutesOf(key(recno, c_.entrytime));
        record.minutes = std::int16_t(minutes);
        setFix(record, recno);
        if (journal::isKillOrSighting(*status)) {
            record.kind = *status == journal::HuntStatus::Kill ? PatternRecord::Kill
                                                               : PatternRecord::Sighting;
            record.game = source_.games.idOf(key(recno, c_.animalkey));
            record.qty = float(journal::storedWhole(hunts_, recno, c_.qty));
            addMoment(record, entrydate, minutes);
            add(record, recno);
            return;
        }
        record.kind = PatternRecord::Afield;
        const QDate lastdate = journal::storedDate(hunts_, recno, c_.lastdate);
        const int lastMinutes = minutesOf(key(recno, c_.lasttime));
        if (minutes < 0 || lastMinutes < 0 || !lastdate.isValid())
            return;
        const qint64 start = entrydate.toJulianDay() * minutesPerDay + minutes;
        const qint64 end = lastdate.toJulianDay() * minutesPerDay + lastMinutes;
        if (end <= start || end - start > longestHunt)
            return;
        record.firstDay = std::uint32_t(source_.afieldDays.size());
        addDays(start, end);
        record.dayCount = std::uint32_t(source_.afieldDays.size()) - record.firstDay;
        add(record, recno);
    }

    void add(const PatternRecord& record, int recno) {
        source_.records.push_back(record);
        part_.recnos.push_back(recno);
    }

    // The record's own fix where it has one, else its location's.
    void setFix(PatternRecord& record, int recno) {
        const double ngps = storedNumber(hunts_, recno, c_.ngps);
        const double wgps = storedNumber(hunts_, recno, c_.wgps);
        const auto [latitude, longitude] = ngps + wgps != 0
                                               ? std::pair{float(ngps), float(wgps)}
                                               : source_.locationFixes[record.location];
        record.latitude = latitude;
        record.longitude = longitude;
    }

    void addMoment(PatternRecord& record, const QDate& date, int minutes) {
        record.month = std::int8_t(date.month() - 1);
        record.weekday = std::int8_t(date.dayOfWeek() - 1);
        if (minutes >= 0)
            record.hour = std::int8_t(minutes / 60);
    }

    // The days from start to end (minutes since the julian epoch), cut at each midnight.
    void addDays(qint64 start, qint64 end) {
        for (qint64 at = start; at < end;) {
            const qint64 julianDay = at / minutesPerDay;
            const qint64 next = std::min((julianDay + 1) * minutesPerDay, end);
            const QDate date = QDate::fromJulianDay(julianDay);
            AfieldDay day;
            day.day = std::int32_t(julianDay);
            day.from = std::int16_t(at - julianDay * minutesPerDay);
            day.to = std::int16_t(next - julianDay * minutesPerDay);
            day.month = std::int8_t(date.month() - 1);
            day.weekday = std::int8_t(date.dayOfWeek() - 1);
            source_.afieldDays.push_back(day);
            at = next;
        }
    }

    const store::RecordFile& hunts_;
    const HuntColumns& c_;
    SourcePart& part_;
    PatternSource& source_;
};

// Where a part's records go in the whole source, and the numbers its keys have there.
struct PartPlace {
    std::size_t firstRecord = 0;
    std::uint32_t firstDay = 0;
    std::vector<int> locations, games, weapons, styles;
};

// Joins the parts in record order: their keys numbered as the whole journal meets them, their
// days after those of the parts before, their skies binned in the order the hunts meet them. The
// parts are placed and their skies binned one after another, in record order; then each part is
// copied into its place on a thread of its own.
class PartJoiner {
public:
    PartJoiner(PatternSource& source, const WeatherParts& weather)
        : source_(source), weather_(weather),
          skyBins_(std::size_t(weather.skies().size()), unbinned) {
        source_.skies = usualSkies();
    }

    // The place of the part after the parts placed before it.
    PartPlace place(const SourcePart& part) {
        const PatternSource& from = part.source;
        PartPlace place;
        place.firstRecord = records_;
        place.firstDay = days_;
        place.locations = numbers(
            from.locations, [&](const QByteArray& key) { return locationNumber(source_, key); });
        place.games = numbers(from.games, source_.games);
        place.weapons = numbers(from.weapons, source_.weapons);
        place.styles = numbers(from.styles, source_.styles);
        records_ += from.records.size();
        days_ += std::uint32_t(from.afieldDays.size());
        return place;
    }

    std::size_t records() const { return records_; }
    std::uint32_t days() const { return days_; }

    // Bins the skies the part met, once each part before it has had its own binned.
    void binSkies(const SourcePart& part) {
        for (const std::int32_t sky : part.skiesMet)
            skyBin(sky);
    }

    // Copies the part into its place in the source, whose records and days are already there to
    // be written, and lets the part go.
    void copy(SourcePart& part, const PartPlace& place) const {
        PatternSource& from = part.source;
        PatternRecord* into = source_.records.data() + place.firstRecord;
        for (PatternRecord record : from.records) {
            record.location = place.locations[std::size_t(record.location)];
            record.weapon = place.weapons[std::size_t(record.weapon)];
            record.style = place.styles[std::size_t(record.style)];
            if (record.game >= 0)
                record.game = place.games[std::size_t(record.game)];
            if (record.kind == PatternRecord::Afield)
                record.firstDay += place.firstDay;
            if (record.sky >= 0)
                record.sky = skyBins_[std::size_t(record.sky)];
            *into++ = record;
        }
        std::copy(from.afieldDays.begin(), from.afieldDays.end(),
                  source_.afieldDays.begin() + place.firstDay);
        part = SourcePart();
    }

private:
    template <typename Number>
    static std::vector<int> numbers(const PatternKeys& keys, Number number) {
        std::vector<int> numbers;
        numbers.reserve(std::size_t(keys.size()));
        for (const QByteArray& key : keys.keys())
            numbers.push_back(number(key));
        return numbers;
    }

    static std::vector<int> numbers(const PatternKeys& keys, PatternKeys& into) {
        return numbers(keys, [&](const QByteArray& key) { return into.idOf(key); });
    }

    // The bin of the conditions' sky of that number, found once per sky.
    std::int32_t skyBin(std::int32_t weatherSky) {
        std::int32_t& bin = skyBins_[std::size_t(weatherSky)];
        if (bin == unbinned)
            bin = binOf(weather_.skies()[weatherSky].trimmed());
        return bin;
    }

    std::int32_t binOf(const QString& sky) {
        if (sky.isEmpty())
            return -1;
        for (int i = 0; i < source_.skies.size(); ++i)
            if (source_.skies[i].compare(sky, Qt::CaseInsensitive) == 0)
                return i;
        source_.skies.append(sky);
        return std::int32_t(source_.skies.size()) - 1;
    }

    static constexpr std::int32_t unbinned = -2;
    PatternSource& source_;
    const WeatherParts& weather_;
    std::vector<std::int32_t> skyBins_; // by sky number of the weather
    std::size_t records_ = 0;
    std::uint32_t days_ = 0;
};

// Waits for the reading threads: the progress window shows once they have taken long enough to
// be noticed, and follows the records read from then on.
class ReadingWait {
public:
    ReadingWait(ReportProgress* progress, const std::atomic<int>& done, int total)
        : progress_(progress), done_(done), total_(total) {}
    ~ReadingWait() {
        if (shown_)
            progress_->finish();
    }
    ReadingWait(const ReadingWait&) = delete;
    ReadingWait& operator=(const ReadingWait&) = delete;

    void await(std::vector<std::future<void>>& threads) {
        for (std::future<void>& thread : threads)
            while (thread.wait_for(progressEvery) != std::future_status::ready)
                show();
        for (std::future<void>& thread : threads)
            thread.get(); // passes on what the thread threw
    }

    template <typename T> T await(std::future<T>& thread) {
        while (thread.wait_for(progressEvery) != std::future_status::ready)
            show();
        return thread.get();
    }

private:
    void show() {
        if (!progress_)
            return;
        if (!shown_ && std::chrono::steady_clock::now() - started_ > progressAfter) {
            progress_->start(QStringLiteral("Counting the hunt patterns..."), total_);
            shown_ = true;
        }
        if (shown_)
            progress_->advance(done_.load());
    }

    ReportProgress* progress_;
    const std::atomic<int>& done_;
    const int total_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool shown_ = false;
};

// The reading of the source from the tables, the locations read: on its own thread, whose
// progress another thread follows through the hunts records done.
PatternSource readParts(PatternSource source, const store::RecordFile& hunts,
                        const store::RecordFile& conditions, std::atomic<int>& done,
                        int partRecords) {
    const HuntColumns columns(hunts);
    const int total = hunts.count();
    const int count = patternParts(std::max(total, conditions.count()), partRecords);
    std::vector<SourcePart> parts(std::size_t(count), SourcePart{source, {}, {}});
    std::vector<PartReader> readers;
    for (SourcePart& part : parts)
        readers.emplace_back(hunts, columns, part);
    WeatherParts weather(count);
    ReadingWait wait(nullptr, done, total);
    // Each thread reads a run of the conditions and a part of the hunts. Once every run is
    // there, the runs are gathered into parts by huntkey beside the moon of the days met, found
    // once for all the parts. Then each part of the hunts finds its conditions and moon, and at
    // last is copied into its place in the source.
    const auto onParts = [&](int many, const auto& work, const auto& meanwhile) {
        std::vector<std::future<void>> threads;
        for (int i = 0; i < many; ++i)
            threads.push_back(std::async(std::launch::async, work, i));
        meanwhile();
        wait.await(threads);
    };
    const auto nothing = [] {};
    onParts(
        count,
        [&](int i) {
            weather.read(i, conditions, source.temperatureUnit);
            const auto [first, last] = partRecordsOf(total, i, count);
            readers[std::size_t(i)].read(first, last, done);
        },
        nothing);
    weather.number();
    PartJoiner joiner(source, weather);
    std::vector<PartPlace> places;
    for (const SourcePart& part : parts)
        places.push_back(joiner.place(part));
    qint64 firstDay = std::numeric_limits<qint64>::max(),
           lastDay = std::numeric_limits<qint64>::min();
    for (const PartReader& reader : readers) {
        const auto [first, last] = reader.days();
        firstDay = std::min(firstDay, first);
        lastDay = std::max(lastDay, last);
    }
    MoonDays moon;
    if (firstDay <= lastDay)
        moon.cover(firstDay, lastDay);
    // A day's moon costs some thousand times a record's reading: the days go in shares of their
    // own, however few the records.
    const int moonParts = patternParts(int(moon.size()), daysPerPart);
    onParts(
        moonParts + count,
        [&](int i) {
            if (i < moonParts)
                moon.fill(moon.size() * i / moonParts, moon.size() * (i + 1) / moonParts);
            else
                weather.gather(i - moonParts);
        },
        nothing);
    weather.dropRuns();
    onParts(
        count,
        [&](int i) {
            readers[std::size_t(i)].addConditions(weather);
            readers[std::size_t(i)].addMoon(moon);
        },
        [&] {
            source.records.resize(joiner.records());
            source.afieldDays.resize(joiner.days());
        });
    for (const SourcePart& part : parts)
        joiner.binSkies(part);
    onParts(
        count, [&](int i) { joiner.copy(parts[std::size_t(i)], places[std::size_t(i)]); }, nothing);
    return source;
}

} // namespace

int PatternKeys::idOf(QByteArrayView key) {
    const QByteArray lookup = QByteArray::fromRawData(key.data(), key.size());
    const auto found = ids_.constFind(lookup);
    if (found != ids_.cend())
        return *found;
    const int id = int(keys_.size());
    keys_.append(key.toByteArray());
    ids_.insert(keys_.last(), id);
    return id;
}

int patternParts(int records, int partRecords) {
    const int cores = std::clamp(int(std::thread::hardware_concurrency()), 2, mostParts);
    return std::clamp(records / std::max(partRecords, 1), 1, cores);
}

struct PatternReading::Reading {
    Reading(const store::RecordFile& hunts, const store::RecordFile& conditions)
        : hunts(hunts), conditions(conditions) {}

    const store::RecordFile& hunts;
    const store::RecordFile& conditions;
    std::atomic<int> done = 0;
    std::future<PatternSource> source; // the last member: waits for its thread before the others go
};

PatternReading::PatternReading(data::Database& db, int partRecords) {
    PatternSource source;
    source.temperatureUnit = journal::readConditionUnits(db.home()).temperature;
    readLocations(source, db.table("locations"));
    reading_ =
        std::make_unique<Reading>(db.table("hunts").records(), db.table("conditions").records());
    Reading& reading = *reading_;
    reading.source = std::async(std::launch::async,
                                [&reading, partRecords, source = std::move(source)]() mutable {
                                    return readParts(std::move(source), reading.hunts,
                                                     reading.conditions, reading.done, partRecords);
                                });
}

PatternReading::~PatternReading() = default;

PatternSource PatternReading::take(ReportProgress* progress) {
    Reading& reading = *reading_;
    const int total = reading.hunts.count();
    PatternSource source = ReadingWait(progress, reading.done, total).await(reading.source);
    reading.hunts.passed(total);
    reading.conditions.passed(reading.conditions.count());
    return source;
}

PatternSource readPatternSource(data::Database& db, ReportProgress* progress, int partRecords) {
    return PatternReading(db, partRecords).take(progress);
}

} // namespace kelvara::reports
