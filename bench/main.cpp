// Times the data store on a generated journal: opening the tables, rebuilding the largest page,
// deleting hunts in bulk, the index build, the conversion and the hunt reports, each next to one
// plain pass over the hunts records.
//
//   kelvara-bench [--hunts N] [--home DIR] [--smoke] [--generate-only]
//
// Then the side-by-side figures: each path of the table engine on a fresh journal next to cat, cp
// and sync of the same files, and the dump next to dbfread.
//
// --smoke runs everything once on a small journal, as a check that the benchmarks still work.
// --home DIR writes the journal there (a new or empty folder, or one written here before) and
// keeps it; --generate-only stops once the journal is written, so it can be looked at as it was
// made, for instance with kelvara --home DIR.

#include "bulkdelete.h"
#include "exports.h"
#include "huntreports.h"
#include "journalgenerator.h"
#include "millis.h"
#include "pages.h"
#include "sidebyside.h"
#include "totals.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "store/table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kelvara;
using bench::millis;

namespace {

// The fastest of several runs of a measurement that leaves the data as it found it.
double best(int runs, const std::function<double()>& measure) {
    double fastest = measure();
    for (int i = 1; i < runs; ++i)
        fastest = std::min(fastest, measure());
    return fastest;
}

void report(const char* what, double ms, double baseline, const char* floor = "plain pass") {
    std::printf("%-36s %10.1f ms   %6.2f x %s\n", what, ms, baseline > 0 ? ms / baseline : 0,
                floor);
}

// One plain pass over the hunts records, reading the status of each.
double plainPass(data::Database& db) {
    return millis([&] {
        auto& hunts = db.table("hunts");
        hunts.setOrder(0);
        double sum = 0;
        for (hunts.goTop(); !hunts.eof(); hunts.skip())
            sum += hunts.number("status");
        if (sum < 0)
            std::puts("");
    });
}

// One pass over the hunts records that reads every field of each, memo text included: what a
// report that prints the records costs at the least.
double fullPass(data::Database& db) {
    return millis([&] {
        auto& hunts = db.table("hunts");
        hunts.setOrder(0);
        const int fields = int(hunts.fields().size());
        qint64 size = 0;
        for (hunts.goTop(); !hunts.eof(); hunts.skip())
            for (int f = 0; f < fields; ++f)
                size += hunts.value(f).toString().size();
        if (size < 0)
            std::puts("");
    });
}

double convertHunts(data::Database& db) {
    store::Table::create(db.home().convertDir() + "/hunts.dbf", data::schemaOf("hunts").fields);
    return millis([&] {
        db.open();
        data::ConversionListener listener;
        data::Conversion(db).run(listener);
    });
}

} // namespace

// The completed hunts report over a journal of completed hunts and their results, next to one
// plain pass over the same hunts, and the laying out and painting of a long report.
void benchmarkHuntReports(const QString& home, bool smoke, int runs) {
    const int completed = smoke ? 500 : 20000;
    bench::generateJournal(home, 0);
    data::Database db{data::HomeFolder(home)};
    db.open();
    bench::addCompletedHunts(db, completed, 2 * completed);
    std::printf("journal of %d completed hunts with %d results\n", completed, 2 * completed);
    const double baseline = best(runs, [&] { return plainPass(db); });
    report("plain pass over hunts", baseline, baseline);
    const double full = best(runs, [&] { return fullPass(db); });
    report("pass reading every field of hunts", full, baseline);
    report("completed hunts report prepared",
           best(runs, [&] { return bench::prepareCompletedReport(db); }), baseline);
    const auto times = bench::layOutLongReport(db);
    std::printf("long report of %d pages: laid out in %.1f ms, first page painted in %.2f ms, "
                "every page painted in %.1f ms\n",
                times.pages, times.layout, times.firstPage, times.everyPage);
}

int main(int argc, char** argv) {
    // Laying reports out measures text, which needs the GUI library but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool smoke = args.contains("--smoke");
    int hunts = smoke ? 2000 : 100000;
    if (const int at = args.indexOf("--hunts"); at >= 0 && at + 1 < args.size())
        hunts = args[at + 1].toInt();
    QTemporaryDir scratch;
    QString home = scratch.filePath("home");
    if (const int at = args.indexOf("--home"); at >= 0 && at + 1 < args.size())
        home = args[at + 1];
    if (const int at = args.indexOf("--startup-probe"); at >= 0 && at + 1 < args.size()) {
        bench::startupProbe(args[at + 1], true);
        return 0;
    }

    const bool generateOnly = args.contains("--generate-only");
    if (generateOnly && !args.contains("--home")) {
        std::fprintf(stderr,
                     "kelvara-bench: --generate-only needs --home DIR to keep the journal\n");
        return 2;
    }

    try {
        const double generate = millis([&] { bench::generateJournal(home, hunts); });
        std::printf("journal of %d hunts generated in %.0f ms\n", hunts, generate);
        if (generateOnly) {
            std::printf("written to %s\n", qPrintable(QDir::toNativeSeparators(home)));
            return 0;
        }
        data::Database db{data::HomeFolder(home)};
        const int runs = smoke ? 1 : 5;
        const double open = best(runs, [&] { return millis([&] { db.open(); }); });
        const double baseline = best(runs, [&] { return plainPass(db); });
        report("plain pass over hunts", baseline, baseline);
        report("open", open, baseline);
        report("largest page rebuilt into its model",
               best(runs, [&] { return bench::rebuildLargestPage(db); }), baseline);
        report("hunt totals of the locations",
               best(runs, [&] { return bench::countLocationTotals(db); }), baseline);
        const bench::ExportTiming gpx = bench::gpxExport(db);
        report("GPX export", gpx.ms, gpx.floorMs, "one buffered write");
        report("GPX export", gpx.ms, gpx.flushedFloorMs, "one buffered write, flushed");
        const bench::ExportTiming backup = bench::journalBackup(db);
        report("journal backup", backup.ms, backup.floorMs, "zip -1");
        report("delete every Completed hunt", bench::deleteCompletedHunts(db), baseline);
        data::AppVars vars;
        db.closeAll();
        report("index build, all tables", millis([&] { db.ndxfilesAll(true, vars); }), baseline);
        report("conversion of hunts", convertHunts(db), baseline);
        db.closeAll();
        benchmarkHuntReports(scratch.filePath("reports"), smoke, runs);
        bench::sideBySide(home + "-side", hunts, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvara-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
