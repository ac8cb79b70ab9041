#include "sidebyside.h"
#include "millis.h"

#include "floors.h"
#include "journalgenerator.h"
#include "windowstart.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"
#include "figures.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/shell/conversionwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace kelvara::bench {

namespace {

// The medians of a figure and its floor, each run of one next to a run of the other.
std::pair<double, double> paired(int runs, const std::function<double()>& figure,
                                 const std::function<double()>& floor) {
    std::vector<double> figures, floors, ratios;
    for (int run = 0; run < runs; ++run) {
        floors.push_back(floor());
        figures.push_back(figure());
        ratios.push_back(figures.back() / floors.back());
    }
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  (%d runs, ratio of each run to its floor %.2f to %.2f)\n", runs, *least, *most);
    return {medianOf(figures), medianOf(floors)};
}

void row(const QString& what, const std::pair<double, double>& times, const QString& floorName) {
    figures().add(what, times.first, floorName, times.second);
}

std::int64_t folderBytes(const QString& folder) {
    std::int64_t total = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}

// Keeps a copy of the data folder and puts it back, so that each run of a measurement that
// changes the journal starts from the same files.
class Snapshot {
public:
    explicit Snapshot(const QString& dbf) : dbf_(dbf), copy_(dbf + "-snapshot") {
        QDir(copy_).removeRecursively();
        runProgram("cp", {"-r", dbf_, copy_});
    }
    ~Snapshot() { QDir(copy_).removeRecursively(); }
    void restore() const {
        QDir(dbf_).removeRecursively();
        runProgram("cp", {"-r", copy_, dbf_});
    }

private:
    QString dbf_;
    QString copy_;
};

void markEveryTenthHunt(data::Database& db) {
    db.open();
    store::Table& hunts = db.table("hunts");
    QList<int> recnos;
    for (int recno = 10; recno <= hunts.recordCount(); recno += 10)
        recnos.append(recno);
    hunts.deleteRecords(recnos);
    db.closeAll();
}

// The conversion of the hunts as the program runs it: in the conversion window, whose counters
// and progress window follow it.
double convertHunts(data::Database& db) {
    store::Table::create(db.home().convertDir() + "/hunts.dbf", data::schemaOf("hunts").fields);
    data::AppVars vars;
    const data::Settings settings(db.home().path());
    ui::AppContext context{db, vars, settings, nullptr};
    return millis([&] { ui::ConversionWindow::runConversion(context); });
}

// The conversion in the window next to cp of the hunts files and their sync, each run of one next
// to a run of the other; every run starts from the snapshot's files.
void conversionRow(data::Database& db, const Snapshot& snapshot, int runs) {
    const QString dbf = db.home().dataDir();
    row("conversion of every hunt in the conversion window",
        paired(
            runs,
            [&] {
                const double ms = convertHunts(db);
                db.closeAll();
                snapshot.restore();
                return ms;
            },
            [&] {
                return copyFiles({dbf + "/hunts.dbf", dbf + "/hunts.fpt"}, true);
            }),
        "cp hunts files + sync");
}

// Appends records one by one to a memory table whose order is in use; returns microseconds per
// record, which stays flat as the table grows when an insertion costs no shift of the order.
double orderedAppend(int records) {
    auto table =
        store::Table::memory({{"key", store::FieldType::Character, 10, 0}}, {{"bykey", "key"}});
    table->setOrder(1);
    const double ms = millis([&] {
        for (int i = 0; i < records; ++i)
            table->append({QString::number((i * 7919) % records)});
    });
    return ms * 1000 / records;
}

// Waits until no process holds a lock on the tables of the folder: a program killed by the bench
// may hold them a moment after it is reaped.
void waitForTablesFree(const QString& dbf) {
    QElapsedTimer waited;
    waited.start();
    for (const QFileInfo& table : QDir(dbf).entryInfoList({"*.dbf"}, QDir::Files)) {
        const int fd =
            ::open(QFile::encodeName(table.filePath()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && waited.elapsed() < 10000)
            QThread::msleep(1);
        ::close(fd);
    }
}

struct StartUpTimes {
    double program = 0;
    double floor = 0;
    std::int64_t peakBytes = 0;
};

// The program from process start to its painted main window, filled with the journal, next to
// an empty Qt main window, each run of one next to a run of the other.
StartUpTimes startUpTimes(const QString& home, int runs) {
    const VirtualDisplay display;
    const QStringList arguments{"--home", home};
    // The first start of a journal merges its configuration, makes the hunters record and asks
    // for the preferences; the starts timed after it come straight to the main window.
    const bool firstStart =
        store::Table::open(data::HomeFolder(home).dataDir() + "/hunters.dbf")->recordCount() == 0;
    const QString dbf = data::HomeFolder(home).dataDir();
    timeFirstPaint(display, KELVARA_PROGRAM, arguments, firstStart ? "Preferences" : "Kelvara");
    waitForTablesFree(dbf);
    std::vector<double> program, floor;
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(timeFirstPaint(display, KELVARA_EMPTY_WINDOW, {}, "Empty window").ms);
        const WindowStart start = timeFirstPaint(display, KELVARA_PROGRAM, arguments, "Kelvara");
        waitForTablesFree(dbf);
        program.push_back(start.ms);
        peaks.push_back(double(start.peakBytes));
    }
    std::printf("start-up runs (program / empty window):");
    for (std::size_t run = 0; run < program.size(); ++run)
        std::printf(" %.1f/%.1f", program[run], floor[run]);
    std::printf("\n");
    return {medianOf(program), medianOf(floor), std::int64_t(medianOf(peaks))};
}

} // namespace

void benchmarkStartUp(const QString& home, int runs) {
    const StartUpTimes start = startUpTimes(home, runs);
    figures().add("start-up to the painted main window", start.program, "empty Qt main window",
                  start.floor);
    figures().add("peak memory of the program", start.peakBytes / 1e6, "table files",
                  folderBytes(data::HomeFolder(home).dataDir()) / 1e6, "MB");
}

void benchmarkConversion(const QString& home, int hunts, int runs) {
    generateJournal(home, hunts);
    data::Database db{data::HomeFolder(home)};
    data::AppVars vars;
    db.ndxfilesAll(true, vars);
    db.closeAll();
    const Snapshot snapshot(db.home().dataDir());
    conversionRow(db, snapshot, runs);
}

void dumpRows(const QString& dbf, int runs) {
    const QString huntsDbf = dbf + "/hunts.dbf";
    const auto dump = [&] { return runProgram(KELVARA_TABLE_TOOL, {"dump", huntsDbf}); };
    row("kelvara-table dump of hunts",
        paired(runs, dump,
               [&] {
                   return catFiles({huntsDbf, dbf + "/hunts.fpt"});
               }),
        "cat hunts.dbf hunts.fpt");
#ifdef KELVARA_SHAPELIB_DUMP
    row("kelvara-table dump of hunts, with memo text",
        paired(runs, dump, [&] { return runProgram(KELVARA_SHAPELIB_DUMP, {huntsDbf}); }),
        "shapelib reading every field");
#endif
}

void benchmarkDump(const QString& home, int hunts, int runs) {
    generateJournal(home, hunts);
    dumpRows(data::HomeFolder(home).dataDir(), runs);
}

void sideBySide(const QString& home, int hunts, int runs) {
    generateJournal(home, hunts);
    const data::HomeFolder folder(home);
    const QString dbf = folder.dataDir();
    const QString huntsDbf = dbf + "/hunts.dbf";
    const QString huntsFpt = dbf + "/hunts.fpt";
    const std::int64_t tableBytes = folderBytes(dbf);
    std::printf("%d hunts: hunts.dbf %.1f MB, hunts.fpt %.1f MB, all tables %.1f MB\n", hunts,
                QFileInfo(huntsDbf).size() / 1e6, QFileInfo(huntsFpt).size() / 1e6,
                tableBytes / 1e6);

    dumpRows(dbf, runs);
    const auto cat = [&] { return catFiles({huntsDbf, huntsFpt}); };
    row("dbfread over hunts.dbf (a peer)",
        paired(
            std::min(runs, 3),
            [&] {
                return runProgram("/usr/bin/python3",
                                  {"-c",
                                   "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1], encoding='cp1252'): pass",
                                   huntsDbf});
            },
            cat),
        "cat hunts.dbf hunts.fpt");

    benchmarkStartUp(home, runs);

    data::Database db(folder);
    data::AppVars vars;
    db.closeAll();
    row("index build, nothing deleted",
        paired(
            runs, [&] { return millis([&] { db.ndxfilesAll(true, vars); }); },
            [&] { return copyFolder(dbf, false); }),
        "cp -r dbf");

    const Snapshot snapshot(dbf);
    row("index build, every tenth hunt deleted",
        paired(
            runs,
            [&] {
                markEveryTenthHunt(db);
                const double ms = millis([&] { db.ndxfilesAll(true, vars); });
                snapshot.restore();
                return ms;
            },
            [&] { return copyFolder(dbf, true); }),
        "cp -r dbf + sync");
    conversionRow(db, snapshot, runs);
    std::printf("%-48s %9.2f us per record\n", "append to an ordered table",
                median(runs, [&] { return orderedAppend(hunts); }));
}

} // namespace kelvara::bench
