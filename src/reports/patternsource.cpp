#include "reports/patternsource.h"

#include "data/database.h"
#include "journal/conditions.h"
#include "journal/huntstatus.h"
#include "journal/keptposition.h"
#include "journal/sky/moonphase.h"
#include "journal/storedfields.h"
#include "reports/patternbins.h"
#include "reports/reportprogress.h"
#include "store/table.h"

#include <QDateTime>

namespace kelvara::reports {

namespace {

constexpr qint64 minutesPerDay = 24 * 60;
constexpr qint64 longestHunt = 14 * minutesPerDay;
constexpr int progressStep = 4096;

// Minutes since midnight of a stored "HH:MM"; -1 for anything else.
int minutesOf(QStringView time) {
    if (time.size() != 5 || time[2] != ':')
        return -1;
    int digits[4];
    const int at[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const QChar c = time[at[i]];
        if (c < '0' || c > '9')
            return -1;
        digits[i] = c.unicode() - '0';
    }
    const int hour = digits[0] * 10 + digits[1];
    const int minute = digits[2] * 10 + digits[3];
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// Moon phase bins by the hour they are taken at (half past), computed once per hour.
class MoonBins {
public:
    std::int8_t at(qint64 julianDay, int hour) {
        const qint64 key = julianDay * 24 + hour;
        const auto found = bins_.constFind(key);
        if (found != bins_.cend())
            return *found;
        const QDateTime moment(QDate::fromJulianDay(julianDay), QTime(hour, 30));
        const auto bin = std::int8_t(moonPhaseBin(journal::moonPhase(moment).name));
        bins_.insert(key, bin);
        return bin;
    }

private:
    QHash<qint64, std::int8_t> bins_;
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
    SourceReader(PatternSource& source, const QHash<QString, journal::Conditions>& conditions)
        : source_(source), conditions_(conditions) {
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
            const int number = source_.locations.idOf(journal::storedText(locations, rkey));
            if (number == source_.locationGroups.size()) {
                source_.locationGroups.append(journal::storedText(locations, id));
                source_.locationFixes.append({float(locations.value(ngps).toDouble()),
                                              float(locations.value(wgps).toDouble())});
            }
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
        record.location = locationOf(journal::storedText(hunts, f.lockey));
        record.weapon = source_.weapons.idOf(journal::storedText(hunts, f.weaponkey));
        record.style = source_.styles.idOf(journal::storedText(hunts, f.stylekey));
        record.day = std::int32_t(entrydate.toJulianDay());
        const int minutes = minutesOf(journal::storedText(hunts, f.entrytime));
        record.minutes = std::int16_t(minutes);
        setFix(record, hunts, f);
        addConditions(record, journal::storedText(hunts, f.huntkey));
        if (journal::isKillOrSighting(*status)) {
            record.kind = *status == journal::HuntStatus::Kill ? PatternRecord::Kill
                                                               : PatternRecord::Sighting;
            record.game = source_.games.idOf(journal::storedText(hunts, f.animalkey));
            record.qty = float(journal::storedWhole(hunts, f.qty));
            addMoment(record, entrydate, minutes);
            source_.records.push_back(record);
            return;
        }
        record.kind = PatternRecord::Afield;
        const QDate lastdate = journal::storedDate(hunts, f.lastdate);
        const int lastMinutes = minutesOf(journal::storedText(hunts, f.lasttime));
        if (minutes < 0 || lastMinutes < 0 || !lastdate.isValid())
            return;
        const qint64 start = entrydate.toJulianDay() * minutesPerDay + minutes;
        const qint64 end = lastdate.toJulianDay() * minutesPerDay + lastMinutes;
        if (end <= start || end - start > longestHunt)
            return;
        record.firstSpan = std::uint32_t(source_.spans.size());
        addSpans(start, end);
        record.spanCount = std::uint32_t(source_.spans.size()) - record.firstSpan;
        source_.records.push_back(record);
    }

private:
    int locationOf(const QString& lockey) {
        const int number = source_.locations.idOf(lockey);
        if (number == source_.locationGroups.size()) {
            source_.locationGroups.append(QString());
            source_.locationFixes.append({0.0f, 0.0f});
        }
        return number;
    }

    // The record's own fix where it has one, else its location's.
    void setFix(PatternRecord& record, const store::Table& hunts, const HuntFields& f) {
        const double ngps = hunts.value(f.ngps).toDouble();
        const double wgps = hunts.value(f.wgps).toDouble();
        const auto [latitude, longitude] = ngps + wgps != 0
                                               ? std::pair{float(ngps), float(wgps)}
                                               : source_.locationFixes[record.location];
        record.latitude = latitude;
        record.longitude = longitude;
    }

    void addMoment(PatternRecord& record, const QDate& date, int minutes) {
        record.month = std::int8_t(date.month() - 1);
        record.weekday = std::int8_t(date.dayOfWeek() - 1);
        record.moon = moon_.at(date.toJulianDay(), minutes < 0 ? 12 : minutes / 60);
        if (minutes >= 0)
            record.hour = std::int8_t(minutes / 60);
    }

    // The hours from start to end (minutes since the julian epoch), cut at each full hour.
    void addSpans(qint64 start, qint64 end) {
        qint64 day = -1;
        QDate date;
        for (qint64 at = start; at < end;) {
            const qint64 next = std::min((at / 60 + 1) * 60, end);
            if (at / minutesPerDay != day) {
                day = at / minutesPerDay;
                date = QDate::fromJulianDay(day);
            }
            AfieldSpan span;
            span.start = at;
            span.hours = double(next - at) / 60;
            span.hour = std::int8_t(at % minutesPerDay / 60);
            span.month = std::int8_t(date.month() - 1);
            span.weekday = std::int8_t(date.dayOfWeek() - 1);
            span.moon = moon_.at(day, span.hour);
            source_.spans.push_back(span);
            at = next;
        }
    }

    void addConditions(PatternRecord& record, const QString& huntkey) {
        const auto found = conditions_.constFind(huntkey);
        if (found == conditions_.cend())
            return;
        const journal::Conditions& c = *found;
        record.wind = std::int8_t(windBin(c.windfrom));
        if (c.temp)
            record.temperature = std::int8_t(temperatureBin(*c.temp));
        record.pressure = std::int8_t(pressureTrendBin(c.ptrend));
        record.sky = std::int16_t(skyBin(c.sky.trimmed()));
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
    const QHash<QString, journal::Conditions>& conditions_;
    MoonBins moon_;
};

} // namespace

int PatternKeys::idOf(const QString& key) {
    auto found = ids_.find(key);
    if (found == ids_.end())
        found = ids_.insert(key, int(ids_.size()));
    return found.value();
}

PatternSource readPatternSource(data::Database& db,
                                const QHash<QString, journal::Conditions>& conditions,
                                ReportProgress* progress) {
    PatternSource source;
    SourceReader reader(source, conditions);
    reader.readLocations(db.table("locations"));
    store::Table& hunts = db.table("hunts");
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    const HuntFields fields(hunts);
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

PatternSource readPatternSource(data::Database& db, ReportProgress* progress) {
    return readPatternSource(db, {}, progress);
}

} // namespace kelvara::reports
