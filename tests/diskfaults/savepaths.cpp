/*
 * Holds the table of saves that the disk fault tests repeat, each with an optional preparation of
 * the home and a run that makes the change. A run sets up what it needs, calls arm, and then
 * saves; the test passes in arm to count or cut disk calls from that point on. Since a test
 * addresses a call by its number, the runs work with fixed dates, names and amounts, and repeat
 * alike on copies of one home. The rows for QTest carry only an index into the table, and
 * callsToRun thins out the calls of long saves.
 */
#include "savepaths.h"
#include "patternsaves.h"

#include "data/appvars.h"
#include "data/configmerge.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/homefolder.h"
#include "data/journalbackup.h"
#include "gps/gpxexport.h"
#include "gps/kmlwriter.h"
#include "homestart.h"
#include "journal/bulkdelete.h"
#include "journal/huntchecksave.h"
#include "journal/huntsave.h"
#include "print/layoutfile.h"
#include "print/pagepainter.h"
#include "print/paginator.h"
#include "print/reportrows.h"
#include "reports/csvexport.h"
#include "store/filewriter.h"
#include "store/recordedit.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace kelvara::test {

namespace {

using data::Database;

// The home opened as the main window has it while the save runs.
struct OpenHome {
    // The database is open as soon as the object exists and goes with it at the end of the run,
    // after the save, so whatever its destruction does on disk belongs to the armed part.
    explicit OpenHome(const QString& folder) : db(data::HomeFolder(folder)) { db.open(); }
    Database db;
};

// Leaves the table standing on the hunt it found, and callers read, number or delete that record
// through the returned reference. A missing status throws a logic_error rather than a StoreError,
// so a test that expects saves to fail with StoreError does not mistake a lacking fixture for a
// failed save.
store::Table& firstHuntOfStatus(Database& db, journal::HuntStatus status) {
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.number("status") == journal::storedNumber(status))
            return hunts;
    throw std::logic_error("the journal home lacks a hunt of a status");
}

// The table must stand on a hunt. Its weapon, style, animal and location keys are taken over, so
// the entry refers to records the journal already uses, while dates, details and conditions are
// fixed values.
journal::HuntEntry entryOf(store::Table& hunts) {
    journal::HuntEntry entry;
    entry.entrydate = QDate(2026, 11, 2);
    entry.entrytime = "05:30";
    entry.lastdate = QDate(2026, 11, 3);
    entry.lasttime = "18:00";
    entry.weaponkey = hunts.text("weaponkey");
    entry.stylekey = hunts.text("stylekey");
    entry.animalkey = hunts.text("animalkey");
    entry.lockey = hunts.text("lockey");
    entry.callkey = entry.callkey2 = entry.callkey3 = "NOCALL";
    entry.details = "SAVED";
    entry.conditions.temp = 12.5;
    entry.conditions.sky = "Snow";
    entry.conditions.notes = "SAVED";
    return entry;
}

// Twelve kills and six sightings make the 18 animals in the row's name. The results are complete
// before arm, so only the save itself falls into the armed part.
void saveHuntCheck(const QString& home, const Arm& arm) {
    OpenHome open(home);
    store::Table& hunt = firstHuntOfStatus(open.db, journal::HuntStatus::Active);
    journal::HuntCheckResults results;
    results.huntkey = hunt.text("huntkey");
    results.date = QDate(2026, 11, 10);
    results.time = "07:30";
    const QString animal = hunt.text("animalkey");
    // The names run from "WHITETAIL (1)" to "WHITETAIL (12)", all with the animal key of the hunt;
    // the sightings below count from 1 again.
    for (int n = 1; n <= 12; ++n)
        results.kills.append({QStringLiteral("WHITETAIL (%1)").arg(n), animal, n, "WHITETAIL"});
    for (int n = 1; n <= 6; ++n)
        results.sightings.append({QStringLiteral("WHITETAIL (%1)").arg(n), animal, n, "WHITETAIL"});
    results.huntDetails = "CHECKED";
    results.conditions.windfrom = "SSW";
    results.conditions.windspeed = 8;
    results.conditions.scent = "CHECKED";
    arm();
    journal::saveHuntCheck(open.db, results, journal::CheckAction::HuntIsOver);
}

void deleteOneHunt(const QString& home, const Arm& arm) {
    OpenHome open(home);
    data::AppVars vars;
    // The record number is all the delete needs from the search, so the walk through the table is
    // over before arm.
    const int recno = firstHuntOfStatus(open.db, journal::HuntStatus::Planned).recNo();
    arm();
    journal::deleteHunt(open.db, vars, {}, recno, journal::HuntStatus::Planned);
}

// The range spans the whole of 2026 and two statuses, so one call has to delete planned hunts and
// kills alike.
void bulkDelete(const QString& home, const Arm& arm) {
    OpenHome open(home);
    arm();
    journal::deleteHunts(open.db.table("hunts"),
                         {journal::HuntStatus::Planned, journal::HuntStatus::Kill},
                         QDate(2026, 1, 1), QDate(2026, 12, 31));
}

// A deleted hunt, so that the index build packs the table.
void deleteAHunt(const QString& home) {
    OpenHome open(home);
    firstHuntOfStatus(open.db, journal::HuntStatus::Completed).deleteRecord();
}

// Serves two rows, and the preparation decides what the build meets: a deleted record to pack, or
// tables whose .cdx files are gone.
void buildIndexes(const QString& home, const Arm& arm) {
    OpenHome open(home);
    data::AppVars vars;
    arm();
    open.db.ndxfilesAll(true, vars);
}

void removeTagLists(const QString& home) {
    // entryList gives bare file names, so the folder is put in front again for the removal.
    for (const QString& name : QDir(home + "/dbf").entryList({"*.cdx"}))
        QFile::remove(home + "/dbf/" + name);
}

// A new version's hunts and conditions tables waiting in convert/.
void placeNewHuntsTable(const QString& home) {
    QDir().mkpath(home + "/convert");
    for (const char* table : {"hunts", "conditions"})
        for (const char* ext : {".dbf", ".fpt"})
            QFile::copy(home + "/dbf/" + table + ext, home + "/convert/" + table + ext);
}

void convert(const QString& home, const Arm& arm) {
    Database db{data::HomeFolder(home)};
    db.open();
    data::ConversionListener silent;
    arm();
    data::Conversion(db).run(silent);
}

void placeNewConfiguration(const QString& home) {
    QDir().mkpath(home + "/convert");
    QFile::copy(":/data/config.fpw", home + "/convert/config.fpw");
    // A file copied out of the Qt resources comes with their read-only permissions, so the owner
    // is given write access before the merge meets it.
    QFile::setPermissions(home + "/convert/config.fpw", QFile::ReadOwner | QFile::WriteOwner);
}

void mergeConfiguration(const QString& home, const Arm& arm) {
    Database db{data::HomeFolder(home)};
    arm();
    data::convfpw(db);
}

// The test hands over a full copy of the journal home, so it is removed first and only the bare
// folder made again.
void emptyHome(const QString& home) {
    QDir(home).removeRecursively();
    QDir().mkpath(home);
}

// The database is passed on without a call to open(), and arm comes before the start, so
// everything the start creates in the empty folder can be cut.
void firstStart(const QString& home, const Arm& arm) {
    Database db{data::HomeFolder(home)};
    arm();
    killloop::startHome(db);
}

// The files the exports replace stand there from an earlier export.
void placeOldExports(const QString& home) {
    // One preparation serves all the export rows. A name here has to match the path its run
    // writes, as "export.gpx" does in exportGpx; otherwise that run would create a file and the
    // replacing of an old one would go untested.
    for (const char* name :
         {"export.gpx", "export.kml", "export.csv", "export.pdf", "patterns.png", "patterns.csv"})
        store::FileWriter::write(home + '/' + QString(name), "an earlier export\n");
}

void exportGpx(const QString& home, const Arm& arm) {
    OpenHome open(home);
    arm();
    gps::writeGpx(open.db, {}, home + "/export.gpx");
}

void exportKml(const QString& home, const Arm& arm) {
    OpenHome open(home);
    // The rows come from a table in memory, so the number of placemarks offered is fixed at 20
    // whatever the journal holds.
    auto cursor = store::Table::memory({{"name", store::FieldType::Character, 40, 0},
                                        {"descr", store::FieldType::Character, 90, 0},
                                        {"gps", store::FieldType::Character, 30, 0}});
    for (int n = 0; n < 20; ++n)
        cursor->append({QStringLiteral("Stand %1").arg(n), "Kill", "-87.1,45.5"});
    // Appending leaves the cursor at the end of the table; it is put back on the first row before
    // it is handed to the export.
    cursor->goTop();
    arm();
    gps::writeKml(open.db, *cursor, gps::kmlaction::kills, home + "/export.kml");
}

void exportCsv(const QString& home, const Arm& arm) {
    OpenHome open(home);
    arm();
    reports::writeCsv(open.db.table("hunts"), {}, home + "/export.csv");
}

// Supplies 200 rows with one column, "name", the only field the layout in exportPdf asks for.
// Another name gives -1, and value can therefore leave its column argument aside.
class NameRows : public print::ReportRows {
public:
    int count() const override { return 200; }
    int column(const QString& name) const override { return name == "name" ? 0 : -1; }
    QVariant value(int row, int) const override { return QStringLiteral("Hunt %1").arg(row); }
};

// Needs no journal, since home only says where the file goes. The layout is parsed before arm,
// while layOut runs after it as an argument of writePdf.
void exportPdf(const QString& home, const Arm& arm) {
    const print::Layout layout = print::parseLayout(
        R"(<layout margin="36"><detail height="20"><text>{name}</text></detail></layout>)",
        "test.xml");
    arm();
    print::writePdf(print::layOut(layout, NameRows(), {}), home + "/export.pdf", "Hunts");
}

// A backup of the journal as it is, then a change the restore takes back.
void backUpThenChange(const QString& home) {
    data::backUpJournal(data::HomeFolder(home), home + "/journal.zip", "2.10");
    OpenHome open(home);
    firstHuntOfStatus(open.db, journal::HuntStatus::Planned).deleteRecord();
    open.db.table("hunts").flush();
}

// The preparation has left a journal.zip behind, so this backup replaces an archive, and the new
// one lacks the hunt deleted since.
void backUp(const QString& home, const Arm& arm) {
    arm();
    data::backUpJournal(data::HomeFolder(home), home + "/journal.zip", "2.10");
}

// Works on the folder with no database opened here, so arm can come first.
void restore(const QString& home, const Arm& arm) {
    arm();
    data::restoreJournal(data::HomeFolder(home), home + "/journal.zip");
}

} // namespace

// savePaths() returns the same static table on every call, so an index stored in a row still names
// the same path when the test fetches it.
void addSavePathRows() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < savePaths().size(); ++i)
        QTest::newRow(qPrintable(savePaths()[i].name)) << int(i);
}

// Calls are numbered from 1, and the result is ascending without duplicates, as each number is
// tested once. For 0 calls the list is empty.
QList<long> callsToRun(long calls) {
    bool set = false;
    const long asked = qEnvironmentVariableIntValue("KELVARA_SWEEP_EDGE", &set);
    // An unset variable, a text that is not a number, zero and negative numbers all give 50.
    const long edge = set && asked > 0 ? asked : 50;
    // With 1000 calls and an edge of 50 the spread is 1000 / 100 + 1 = 11, which keeps 1 to 50,
    // 951 to 1000 and the 82 multiples of 11 between them, 182 in all. Below 100 calls the
    // division gives 0 and the spread is 1, so every call is taken. KELVARA_SWEEP_ALL=0 counts as
    // not set.
    const long spread =
        qEnvironmentVariableIntValue("KELVARA_SWEEP_ALL") ? 1 : calls / (2 * edge) + 1;
    QList<long> chosen;
    for (long n = 1; n <= calls; ++n)
        if (n <= edge || n > calls - edge || n % spread == 0)
            chosen.append(n);
    return chosen;
}

// Built on the first call and constant from then on, so references to an entry stay valid for the
// whole run. An empty prepare means the copy of the home is used as it is, and callers must test
// for that before calling it.
const std::vector<SavePath>& savePaths() {
    static const std::vector<SavePath> paths = {
        {"record save in an editor",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             store::Table& locations = open.db.table("locations");
             locations.setOrder(0);
             locations.goTop();
             arm();
             // As the record editor saves.
             store::RecordEdit::current(locations).replace("name", "WEST RIDGE").commit();
             // Part of the save: the power cut test demands the change after run has returned, so
             // the flush has to lie within run.
             locations.flush();
         }},
        {"new record in an editor",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             arm();
             store::RecordEdit::newRecord(open.db.table("styles"))
                 .replace("rkey", "_NEWSTYLE1")
                 .replace("name", "STALK")
                 .commit();
             open.db.table("styles").flush();
         }},
        {"hunt entry save (new)",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             // Built before arm, so reading the model hunt is not among the calls of the save.
             const journal::HuntEntry entry =
                 entryOf(firstHuntOfStatus(open.db, journal::HuntStatus::Planned));
             arm();
             // The record number 0 stands for a new hunt; the edit below passes the number of the
             // hunt it changes.
             journal::writeHunt(open.db, entry, 0);
         }},
        {"hunt entry save (edit)",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             store::Table& hunt = firstHuntOfStatus(open.db, journal::HuntStatus::Planned);
             arm();
             // The entry takes its keys from the same hunt it is written to, so weapon, style,
             // animal and location stay while dates, details and conditions change.
             journal::writeHunt(open.db, entryOf(hunt), hunt.recNo());
         }},
        {"hunt check save, 18 animals", {}, saveHuntCheck},
        {"Preferences",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             store::Table& hunters = open.db.table("hunters");
             hunters.goTop();
             arm();
             store::RecordEdit::current(hunters)
                 .replace("name", "A. HUNTER")
                 .replace("confirmdel", false)
                 .commit();
             hunters.flush();
         }},
        {"season dates",
         {},
         [](const QString& home, const Arm& arm) {
             OpenHome open(home);
             // Opened by name in exclusive mode, unlike the tables other rows take from the
             // database; this happens before arm and so is not counted as part of the save.
             store::Table& pref = open.db.openByName("pref", store::OpenMode::Exclusive);
             pref.goTop();
             arm();
             store::RecordEdit::current(pref)
                 .replace("seadate", 3)
                 .replace("seastart", QDate(2026, 9, 1))
                 .replace("seaend", QDate(2026, 12, 31))
                 .commit();
             pref.flush();
         }},
        {"delete a hunt", {}, deleteOneHunt},
        {"bulk delete", {}, bulkDelete},
        {"pack", deleteAHunt, buildIndexes},
        {"index build", removeTagLists, buildIndexes},
        {"conversion", placeNewHuntsTable, convert},
        {"first start", emptyHome, firstStart},
        {"configuration merge", placeNewConfiguration, mergeConfiguration},
        {"GPX export", placeOldExports, exportGpx},
        {"KML export", placeOldExports, exportKml},
        {"CSV export", placeOldExports, exportCsv},
        {"PDF export", placeOldExports, exportPdf},
        {"Hunt Patterns PNG", placeOldExports, savePatternsPng},
        {"Hunt Patterns CSV", placeOldExports, savePatternsCsv},
        {"backup", backUpThenChange, backUp},
        {"restore", backUpThenChange, restore},
    };
    return paths;
}

} // namespace kelvara::test
