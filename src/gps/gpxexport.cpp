#include "gps/gpxexport.h"

#include "data/database.h"
#include "gps/gpxwriter.h"
#include "gps/localtimeoffsets.h"
#include "gps/photolink.h"
#include "journal/conditionsline.h"
#include "journal/conditionstable.h"
#include "journal/huntphoto.h"
#include "journal/huntstatus.h"
#include "journal/keptposition.h"
#include "journal/storedfields.h"
#include "store/codepage.h"
#include "store/fieldtext.h"
#include "store/filewriter.h"
#include "store/recordfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvara::gps {

namespace {

struct Fix {
    double latitude;
    double longitude;
};

bool hasFix(double ngps, double wgps) {
    return ngps + wgps != 0;
}

double rounded(double value, bool privacy) {
    return privacy ? std::round(value * 100) / 100 : value;
}

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), std::size_t(bytes.size())};
}

void writeLocations(store::Table& locations, bool privacy, GpxWriter& out) {
    const journal::KeptPosition kept(locations);
    locations.setOrder(4);
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        const double ngps = locations.number("ngps");
        const double wgps = locations.number("wgps");
        if (!hasFix(ngps, wgps))
            continue;
        out.waypoint(rounded(ngps, privacy), rounded(wgps, privacy), std::nullopt,
                     utf8(locations.text("name")), utf8(locations.text("details")),
                     utf8(locations.text("id")));
    }
}

// A reference table's rows by the UTF-8 text of their key.
template <typename Value, typename Read>
std::unordered_map<std::string, Value> byKey(store::Table& table, Read read) {
    std::unordered_map<std::string, Value> rows;
    const journal::KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        rows.emplace(utf8(table.text("rkey")), read(table));
    return rows;
}

// The hunts records as stored: the columns the export reads, found once, and their text as UTF-8.
class HuntRecords {
public:
    explicit HuntRecords(const store::Table& hunts)
        : file_(hunts.records()), status(journal::storedColumn(file_, "status")),
          entrydate(journal::storedColumn(file_, "entrydate")),
          entrytime(journal::storedColumn(file_, "entrytime")),
          lockey(journal::storedColumn(file_, "lockey")),
          animalkey(journal::storedColumn(file_, "animalkey")),
          ngps(journal::storedColumn(file_, "ngps")), wgps(journal::storedColumn(file_, "wgps")),
          details(journal::storedColumn(file_, "details")),
          picfile(journal::storedColumn(file_, "picfile")),
          huntkey(journal::storedColumn(file_, "huntkey")) {}

    int count() const { return file_.count(); }
    bool isDeleted(int recno) const { return file_.isDeleted(recno); }

    // A number field read from its stored digits; any other stored form goes through the
    // store's own reading, which gives the same value.
    double number(int recno, int column) const {
        const store::Column& c = file_.columns()[column];
        if (c.type == 'N' || c.type == 'F') {
            const char* p = file_.record(recno) + c.offset;
            const char* end = p + c.length;
            while (p < end && *p == ' ')
                ++p;
            while (end > p && end[-1] == ' ')
                --end;
            double v = 0;
            const auto read = std::from_chars(p, end, v);
            if (p < end && read.ec == std::errc() && read.ptr == end && std::isfinite(v))
                return v;
        }
        return file_.value(recno, column).toDouble();
    }
    // A date field read from its eight stored digits, as the store reads it.
    QDate date(int recno, int column) const {
        const store::Column& c = file_.columns()[column];
        if (c.type != 'D')
            return file_.value(recno, column).toDate();
        const char* p = file_.record(recno) + c.offset;
        int parts[3] = {0, 0, 0};
        const int widths[3] = {4, 2, 2};
        for (int i = 0, at = 0; i < 3; ++i)
            for (int k = 0; k < widths[i]; ++k, ++at) {
                if (p[at] < '0' || p[at] > '9')
                    return QDate();
                parts[i] = parts[i] * 10 + (p[at] - '0');
            }
        return QDate(parts[0], parts[1], parts[2]);
    }

    // The field's text in UTF-8 in place of what out held.
    void text(int recno, int column, std::string& out) const {
        out.clear();
        QByteArray hold;
        file_.codePage().appendUtf8(stored(recno, column, hold), out);
    }
    // The field's bytes as the code page holds them: a text field's without its trailing blanks,
    // a memo's without a copy where the memo file allows it (else in hold). A memo's stay valid
    // only until the next memo is read: reading one past what the memo file had mapped maps it
    // anew.
    QByteArrayView stored(int recno, int column, QByteArray& hold) const {
        const store::Column& c = file_.columns()[column];
        if (c.type == 'M')
            return file_.memoBytes(recno, column, hold);
        if (c.type == 'C')
            return store::fieldtext::characters(c, file_.record(recno) + c.offset);
        hold =
            file_.codePage().encode(file_.value(recno, column).toString()).value_or(QByteArray());
        return hold;
    }
    void toUtf8(QByteArrayView bytes, std::string& out) const {
        out.clear();
        file_.codePage().appendUtf8(bytes, out);
    }

private:
    const store::RecordFile& file_;

public:
    const int status, entrydate, entrytime, lockey, animalkey, ngps, wgps, details, picfile,
        huntkey;
};

// A kill or sighting to write: its record, its fix, its moment and what its name is made of.
struct Result {
    int recno;
    bool kill;
    Fix fix;
    std::optional<qint64> utcMsecs;
    QDate day;
    const std::string* animal;
    // The details as stored, read in the pass in file order and copied, since the next memo read
    // may map the memo file anew.
    QByteArray details;
    const journal::Conditions* conditions;
};

bool inRange(const QDate& day, const GpxExportChoice& choice) {
    return (choice.from.isNull() || day >= choice.from) && (choice.to.isNull() || day <= choice.to);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The stored time "HH:mm"; midnight when it is no time of day.
QTime timeOf(const std::string& text) {
    if (text.size() == 5 && isDigit(text[0]) && isDigit(text[1]) && text[2] == ':' &&
        isDigit(text[3]) && isDigit(text[4])) {
        const int hour = (text[0] - '0') * 10 + (text[1] - '0');
        const int minute = (text[3] - '0') * 10 + (text[4] - '0');
        if (hour < 24 && minute < 60)
            return QTime(hour, minute);
    }
    const QTime parsed = QTime::fromString(QString::fromStdString(text), QStringLiteral("HH:mm"));
    return parsed.isValid() ? parsed : QTime(0, 0);
}

void appendDigits(std::string& out, int value, int digits) {
    char text[4];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[i] = char('0' + value % 10);
    out.append(text, std::size_t(digits));
}

// The date as month/day/year; nothing for an empty date.
void appendDate(std::string& out, const QDate& day) {
    if (!day.isValid())
        return;
    if (day.year() < 1 || day.year() > 9999) {
        out += utf8(day.toString(QStringLiteral("MM/dd/yyyy")));
        return;
    }
    appendDigits(out, day.month(), 2);
    out += '/';
    appendDigits(out, day.day(), 2);
    out += '/';
    appendDigits(out, day.year(), 4);
}

// The reference rows the results are named and placed by.
struct References {
    std::unordered_map<std::string, Fix> fixes;
    std::unordered_map<std::string, std::string> animals;
    std::string noAnimal;
};

// The kills and sightings of the choice with a fix, in one pass in file order, then put in the
// order of their moments (those without one first), keeping file order among equals.
std::vector<Result> resultsOf(const HuntRecords& hunts, const GpxExportChoice& choice,
                              const References& references,
                              const QHash<QString, journal::Conditions>& conditions) {
    std::vector<Result> results;
    LocalTimeOffsets offsets;
    std::string text;
    for (int recno = 1; recno <= hunts.count(); ++recno) {
        if (hunts.isDeleted(recno))
            continue;
        const std::optional<journal::HuntStatus> status =
            journal::huntStatusOf(QVariant(hunts.number(recno, hunts.status)).toInt());
        const bool kill = status == journal::HuntStatus::Kill;
        if (!((kill && choice.kills) ||
              (status == journal::HuntStatus::Sighting && choice.sightings)))
            continue;
        const QDate day = hunts.date(recno, hunts.entrydate);
        if (!inRange(day, choice))
            continue;
        Fix fix{hunts.number(recno, hunts.ngps), hunts.number(recno, hunts.wgps)};
        if (!hasFix(fix.latitude, fix.longitude)) {
            hunts.text(recno, hunts.lockey, text);
            const auto found = references.fixes.find(text);
            if (found == references.fixes.end() ||
                !hasFix(found->second.latitude, found->second.longitude))
                continue;
            fix = found->second;
        }
        hunts.text(recno, hunts.entrytime, text);
        const std::optional<qint64> moment = offsets.utcMsecs(day, timeOf(text));
        hunts.text(recno, hunts.animalkey, text);
        const auto animal = references.animals.find(text);
        QByteArray held;
        const journal::Conditions* recorded = nullptr;
        if (!conditions.isEmpty()) {
            hunts.text(recno, hunts.huntkey, text);
            const auto found = conditions.constFind(QString::fromStdString(text));
            recorded = found == conditions.constEnd() ? nullptr : &*found;
        }
        results.push_back(
            {recno, kill, fix, moment, day,
             animal == references.animals.end() ? &references.noAnimal : &animal->second,
             hunts.stored(recno, hunts.details, held).toByteArray(), recorded});
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.utcMsecs < b.utcMsecs; });
    return results;
}

// The conditions as the extension's values in the stored units, in the order and with the
// texts of the spreadsheet columns.
struct ConditionValues {
    std::vector<std::string> texts;
    std::vector<GpxCondition> values;

    void fill(const journal::Conditions* conditions) {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> tags{{
            {"temp", "degF"},
            {"windfrom", ""},
            {"windspeed", "mph"},
            {"gusts", "mph"},
            {"pressure", "inHg"},
            {"ptrend", ""},
            {"sky", ""},
            {"precip", ""},
            {"humidity", "percent"},
            {"scent", ""},
            {"notes", ""},
        }};
        values.clear();
        if (!conditions)
            return;
        const QStringList shown = journal::conditionsValues(*conditions);
        texts.resize(tags.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            texts[i] = utf8(shown[qsizetype(i)]);
            values.push_back({tags[i].first, tags[i].second, texts[i]});
        }
    }
};

void writeResults(data::Database& db, const GpxExportChoice& choice, GpxWriter& out) {
    References references;
    references.fixes = byKey<Fix>(db.table("locations"), [](store::Table& t) {
        return Fix{t.number("ngps"), t.number("wgps")};
    });
    references.animals = byKey<std::string>(db.table("animals"),
                                            [](store::Table& t) { return utf8(t.text("name")); });
    const HuntRecords hunts(db.table("hunts"));
    const QHash<QString, journal::Conditions> conditions = journal::readAllConditions(db);
    std::string name;
    std::string details;
    std::string picfile;
    std::string link;
    // A shared file names no folder of the hunter's computer.
    const QString pictures = choice.privacy ? QString() : journal::picturesDir(db.home());
    ConditionValues values;
    for (const Result& result : resultsOf(hunts, choice, references, conditions)) {
        name = result.kill ? "Kill: " : "Sighting: ";
        name += *result.animal;
        name += ' ';
        appendDate(name, result.day);
        hunts.toUtf8(result.details, details);
        hunts.text(result.recno, hunts.picfile, picfile);
        link = picfile.empty() || pictures.isEmpty()
                   ? std::string()
                   : utf8(photoLink(pictures, QString::fromStdString(picfile)));
        values.fill(result.conditions);
        out.waypoint(rounded(result.fix.latitude, choice.privacy),
                     rounded(result.fix.longitude, choice.privacy), result.utcMsecs, name, details,
                     {}, link, values.values);
    }
}

} // namespace

GpxFile gpxFile(data::Database& db, const GpxExportChoice& choice) {
    GpxWriter out(qsizetype(db.table("hunts").recordCount()) * 160);
    if (choice.locations)
        writeLocations(db.table("locations"), choice.privacy, out);
    if (choice.kills || choice.sightings)
        writeResults(db, choice, out);
    const int waypoints = out.waypoints();
    return {out.finish(), waypoints};
}

int writeGpx(data::Database& db, const GpxExportChoice& choice, const QString& path) {
    const GpxFile gpx = gpxFile(db, choice);
    store::FileWriter::write(path, gpx.document, QStringLiteral("The GPS file"));
    return gpx.waypoints;
}

} // namespace kelvara::gps
