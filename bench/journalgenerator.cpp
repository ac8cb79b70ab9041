/*
 * Writes a whole journal into a folder: it empties the folder, sets up the database, fills the
 * reference tables, and then draws hunts that point at those tables by key, some with a conditions
 * record under the same huntkey. Hunts and weather draw from two separate random sequences derived
 * from one seed, while record keys come from newRecordKey(), which is not given the seed. Records
 * go through bulk appenders, which are finished before the database is closed and ndxfilesAll() is
 * run.
 */
#include "journalgenerator.h"
#include "conditionsgenerator.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "data/recordkey.h"
#include "journal/huntstatus.h"
#include "store/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <random>
#include <stdexcept>

namespace kelvara::bench {

namespace {

const QStringList groups{"North Farm", "River Bottom", "State Land", "Lease", ""};
const QStringList words{"cold",   "frost", "wind", "north", "ridge", "creek",  "tracks",
                        "scrape", "rub",   "doe",  "buck",  "calm",  "fog",    "rain",
                        "acorns", "field", "edge", "stand", "blind", "sunrise"};

// Draws everything but the weather from one engine. Each call moves that engine on, so the order
// of calls decides the journal's content as much as the seed does.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QString sentence(int minWords, int maxWords) {
        QStringList chosen;
        // Both ends are included: sentence(3, 20) takes 3 + below(18), which is 3 to 20 words.
        const int count = minWords + below(maxWords - minWords + 1);
        for (int i = 0; i < count; ++i)
            chosen.append(words[below(words.size())]);
        return chosen.join(' ');
    }

    // Hours run from 05 to 18, so times lie between 05:00 and 18:59.
    QString time() {
        return QString("%1:%2")
            .arg(5 + below(14), 2, 10, QChar('0'))
            .arg(below(60), 2, 10, QChar('0'));
    }

    // Adds count rows to a reference table and returns their keys, the sentinel row first.
    QStringList fill(store::Table& table, const QString& sentinel, const QString& what, int count) {
        // The sentinel joins the keys without a row being appended for it here, so pick() can also
        // return it: with 60 locations, about 1 hunt in 61 gets NOLOCATION.
        QStringList keys{sentinel};
        for (int i = 0; i < count; ++i) {
            const QString key = data::newRecordKey();
            table.append();
            table.replace("rkey", key);
            table.replace("id", groups[below(groups.size())]);
            table.replace("name", QString("%1 %2").arg(what).arg(i + 1));
            table.replace("details", sentence(3, 20));
            // Tables without the field skip the draw altogether; in the others about two rows in
            // three get a position.
            if (table.hasField("ngps") && below(3) > 0) {
                // Gives 40.000 to 47.999, and below it -80.000 to -88.999, in steps of a
                // thousandth.
                table.replace("ngps", 40 + below(8000) / 1000.0);
                table.replace("wgps", -(80 + below(9000) / 1000.0));
            }
            keys.append(key);
        }
        return keys;
    }

    QString pick(const QStringList& keys) { return keys[below(keys.size())]; }

private:
    std::mt19937 random_;
};

// The values of a new record in the table's field order.
QVariantList inFieldOrder(const store::Table& table, const QVariantMap& values) {
    QVariantList ordered;
    // Values are matched by field name. A field missing from the map gets an invalid QVariant, and
    // a map entry that matches no field is dropped without notice, so a misspelt name shows up
    // only as an empty field.
    for (const auto& field : table.fields())
        ordered.append(values.value(field.name));
    return ordered;
}

// An empty optional becomes an invalid QVariant, which keeps a value that was not recorded apart
// from a measured 0.
template <typename T> QVariant orEmpty(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariantList conditionsRecord(const store::Table& table, const QString& huntkey,
                              const journal::Conditions& c) {
    return inFieldOrder(table, {{"huntkey", huntkey},
                                {"temp", orEmpty(c.temp)},
                                {"windfrom", c.windfrom},
                                {"windspeed", orEmpty(c.windspeed)},
                                {"gusts", orEmpty(c.gusts)},
                                {"pressure", orEmpty(c.pressure)},
                                {"ptrend", c.ptrend},
                                {"sky", c.sky},
                                {"precip", c.precip},
                                {"humidity", orEmpty(c.humidity)},
                                {"scent", c.scent},
                                {"notes", c.notes}});
}

// Mixed into the seed for the weather, which draws from a sequence of its own so that the hunts
// are drawn as they were before it.
constexpr unsigned weatherSeed = 0x5eed0c0d;

const QString generatedMark = QStringLiteral("generated-journal.txt");

// Empties the folder for a new journal, unless it holds something the generator did not make.
void clearHome(const QString& home) {
    const QDir dir(home);
    const bool empty = dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // A missing or empty folder passes, and one with content passes only when it holds the mark.
    // Hidden files count as content.
    if (dir.exists() && !empty && !dir.exists(generatedMark))
        throw std::runtime_error(
            QStringLiteral("%1 holds files that are not a generated journal; give a new or "
                           "empty folder")
                .arg(QDir::toNativeSeparators(dir.absolutePath()))
                .toStdString());
    // Deletes everything below home, so the check above has to come first.
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    // The mark is written before any table, so a run that stops halfway leaves a folder that the
    // next run accepts.
    QFile mark(dir.filePath(generatedMark));
    if (!mark.open(QIODevice::WriteOnly) ||
        mark.write("A journal written by kelvara-bench; it may be overwritten.\n") < 0)
        throw std::runtime_error(
            QStringLiteral("cannot write %1").arg(mark.fileName()).toStdString());
}

} // namespace

void generateJournal(const QString& home, int hunts, unsigned seed) {
    clearHome(home);
    const data::HomeFolder folder(home);
    data::takeOverInstallation(folder);
    Generator g(seed);
    data::Database db(folder);
    db.open();
    // The reference tables are filled before the hunts because each hunt picks its keys from these
    // lists.
    const QStringList locations = g.fill(db.table("locations"), "NOLOCATION", "Location", 60);
    const QStringList styles = g.fill(db.table("styles"), "NOSTYLE", "Style", 10);
    const QStringList weapons = g.fill(db.table("weapons"), "NOWEAPON", "Weapon", 15);
    const QStringList ammo = g.fill(db.table("ammo"), "NOAMMO", "Ammo", 20);
    const QStringList calls = g.fill(db.table("calls"), "NOCALL", "Call", 25);
    const QStringList game = g.fill(db.table("animals"), "NOGAME", "Game", 30);
    auto& table = db.table("hunts");
    auto& conditionsTable = db.table("conditions");
    ConditionsGenerator weather(seed ^ weatherSeed);
    store::BulkAppend huntRecords(table);
    store::BulkAppend conditionRecords(conditionsTable);
    const QDate first(2015, 9, 1);
    for (int i = 0; i < hunts; ++i) {
        const int roll = g.below(100);
        // The limits are running totals: statuses 1 to 5 get 5, 3, 22, 25 and 45% of the hunts. A
        // roll of 29 gives 3, and 30 gives 4.
        const int status = roll < 5 ? 1 : roll < 8 ? 2 : roll < 30 ? 3 : roll < 55 ? 4 : 5;
        // 0 to 4014 days after the first, which reaches late August 2026.
        const QDate drawnDay = first.addDays(g.below(11 * 365));
        const bool result = status == 3 || status == 4;
        const QString details = g.sentence(5, 60).toUpper();
        // Drawn for results too, although their time is replaced below, so that g moves on by the
        // same call whatever the status.
        const QString drawnTime = g.time();
        const ResultMoment moment =
            result ? weather.resultMoment(drawnDay) : ResultMoment{drawnDay, drawnTime};
        const QString huntkey = data::newRecordKey();
        // Entries in braces are evaluated from left to right, so moving one that draws from g
        // changes the values of those after it and of later hunts.
        huntRecords.append(
            inFieldOrder(table, {{"huntkey", huntkey},
                                 {"status", status},
                                 {"entrydate", moment.day},
                                 {"entrytime", moment.time},
                                 {"lastdate", moment.day.addDays(g.below(3))},
                                 {"lasttime", g.time()},
                                 {"lockey", g.pick(locations)},
                                 {"stylekey", g.pick(styles)},
                                 {"weaponkey", g.pick(weapons)},
                                 {"ammokey", g.pick(ammo)},
                                 {"callkey", g.pick(calls)},
                                 {"callkey2", g.below(2) ? QString("NOCALL") : g.pick(calls)},
                                 {"callkey3", "NOCALL"},
                                 {"animalkey", g.pick(game)},
                                 {"hunterid", "1"},
                                 {"qty", result ? 1 + g.below(3) : 1},
                                 {"ngps", result ? 40 + g.below(8000) / 1000.0 : 0.0},
                                 {"wgps", result ? -(80 + g.below(9000) / 1000.0) : 0.0},
                                 {"details", details},
                                 {"detailstr", details.left(100)}}));
        // Uses the moment after any move to dawn, dusk or fall, so the temperature fits the date
        // and time stored with the hunt. When nothing was recorded, the hunt simply has no
        // conditions record.
        if (const auto recorded =
                weather.conditions(journal::HuntStatus(status), moment.day, moment.time))
            conditionRecords.append(conditionsRecord(conditionsTable, huntkey, *recorded));
    }
    // Both appenders are finished while the database is still open.
    huntRecords.finish();
    conditionRecords.finish();
    db.closeAll();
    data::AppVars vars;
    db.ndxfilesAll(true, vars);
}

} // namespace kelvara::bench
