// Times what the hunter waits for on generated journals of 10,000, 100,000 and 200,000 hunts, each
// figure next to its floor measured in the same run: opening the tables, rebuilding the largest
// page, deleting hunts in bulk, the index build, the conversion, the reports from asking for them
// to their first preview page and to the whole PDF, the Hunt Patterns window to its first chart
// on the screen and to the chart on the screen again for a game chosen (with --patterns, on a
// virtual display), the start-up of the program to its painted main window (on a virtual
// display) and its peak memory, and the dump. A summary at the
// end gives each figure at every size with its growth from the second size to the last.
//
//   kelvara-bench [--hunts N] [--home DIR] [--smoke] [--generate-only] [--start-up HOME]
//                 [--patterns] [--conversion] [--dump] [--reports [WORD]]
//
// --start-up HOME times only the start-up, on a journal made before (a copy: the first start
// adds the hunters record).
// --hunts N runs one journal of N hunts only.
// --patterns times only the Hunt Patterns window at each size, the bench running again on a
// virtual display of its own unless it is on an X display already.
// --conversion times only the conversion in the conversion window at each size.
// --dump times only kelvara-table dump of the hunts at each size, with eleven runs.
// --reports [WORD] times only the reports' first preview page and whole PDF at each size, next to
// the dump; with WORD only the reports whose name holds it ("kill", "totals", "completed").
// --smoke runs everything once on a small journal, as a check that the benchmarks still work.
// --home DIR writes the journal there (a new or empty folder, or one written here before) and
// keeps it; --generate-only stops once the journal is written, so it can be looked at as it was
// made, for instance with kelvara --home DIR.

#include "bulkdelete.h"
#include "exports.h"
#include "figures.h"
#include "floors.h"
#include "huntreports.h"
#include "journalgenerator.h"
#include "millis.h"
#include "pages.h"
#include "pairedruns.h"
#include "patternswindow.h"
#include "reportpreviews.h"
#include "sidebyside.h"
#include "totals.h"

#include "data/appvars.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "store/table.h"
#include "ui/base/prompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kelvara;
using bench::figures;
using bench::millis;
using bench::plainPass;

namespace {

// The fastest of several runs of a measurement that leaves the data as it found it.
double best(int runs, const std::function<double()>& measure) {
    double fastest = measure();
    for (int i = 1; i < runs; ++i)
        fastest = std::min(fastest, measure());
    return fastest;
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

// Answers every prompt at once, so that no dialog waits for a hand.
class SilentPrompts : public ui::Prompts {
public:
    void notice(QWidget*, const QString&, const QString&) override {}
    bool ask(QWidget*, const QString&, const QString&, bool) override { return true; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void preview(QWidget*, const print::Report&) override {}
};

// Each run of the reports next to the dump of the hunts, the floor the hunter compares them with.
// Only the reports whose name holds `only`, when given.
void benchmarkReports(data::Database& db, const QString& huntsDbf, int runs,
                      const QString& only = {}) {
    struct Kind {
        const char* name;
        bench::ReportTimes (*time)(data::Database&);
    };
    const Kind kinds[] = {{"completed hunts report", bench::completedReport},
                          {"kill detail report", bench::killDetailReport},
                          {"hunt totals of the locations", bench::huntTotalsReport}};
    for (const Kind& kind : kinds) {
        if (!QString::fromLatin1(kind.name).contains(only))
            continue;
        std::vector<double> first, pdf, dump;
        int pages = 0;
        for (int run = 0; run < runs; ++run) {
            dump.push_back(bench::runProgram(KELVARA_TABLE_TOOL, {"dump", huntsDbf}));
            const bench::ReportTimes times = kind.time(db);
            first.push_back(times.firstPage);
            pdf.push_back(times.wholePdf);
            pages = times.pages;
        }
        const double floor = bench::medianOf(dump);
        const auto spread = [](const std::vector<double>& times) {
            const auto [low, high] = std::minmax_element(times.begin(), times.end());
            return QStringLiteral("%1-%2 ms").arg(*low, 0, 'f', 0).arg(*high, 0, 'f', 0);
        };
        std::printf("  (%s over %d runs: first page %s, whole PDF %s, dump %s)\n", kind.name, runs,
                    qPrintable(spread(first)), qPrintable(spread(pdf)), qPrintable(spread(dump)));
        figures().add(QStringLiteral("%1, first preview page").arg(kind.name),
                      bench::medianOf(first), "kelvara-table dump of hunts", floor);
        figures().add(QStringLiteral("%1, whole PDF").arg(kind.name), bench::medianOf(pdf),
                      "kelvara-table dump of hunts", floor);
        std::printf("  (%s: %d pages)\n", kind.name, pages);
    }
}

// The completed hunts report over a journal of completed hunts and their results, next to one
// plain pass over the same hunts, and the laying out and painting of the long report it prints.
void benchmarkCompletedPreparation(const QString& home, int completed, int runs) {
    bench::generateJournal(home, 0);
    data::Database db{data::HomeFolder(home)};
    db.open();
    bench::addCompletedHunts(db, completed, 2 * completed);
    const QString journal =
        QStringLiteral(" (%1 completed, %2 results)").arg(completed).arg(2 * completed);
    // Each run measures the floor next to the figures, so the load of the machine weighs on both.
    std::vector<double> plain, full, prepared;
    for (int run = 0; run < runs; ++run) {
        plain.push_back(plainPass(db));
        full.push_back(fullPass(db));
        prepared.push_back(bench::prepareCompletedReport(db));
    }
    const double baseline = bench::medianOf(plain);
    figures().add("pass reading every field of hunts and results", bench::medianOf(full),
                  "plain pass", baseline);
    figures().add("completed hunts report prepared", bench::medianOf(prepared), "plain pass",
                  baseline);
    const auto times = bench::layOutLongReport(db);
    std::printf("  (the completed report of the hunts and results: %d pages)\n", times.pages);
    figures().add("completed report laid out", times.layout, "plain pass", baseline);
    figures().add("completed report, first page painted", times.firstPage, "plain pass", baseline);
    figures().add("completed report, every page painted", times.everyPage, "plain pass", baseline);
}

// The index build after the bulk delete next to a plain pass over the hunts it packs, each run
// from the files the delete left; the last run leaves them packed.
void benchmarkIndexBuild(data::Database& db, int runs) {
    db.closeAll();
    const bench::Snapshot deleted(db.home().dataDir());
    data::AppVars vars;
    const auto times = bench::paired(
        runs, [&] { return millis([&] { db.ndxfilesAll(true, vars); }); },
        [&] {
            deleted.restore();
            db.open();
            const double ms = plainPass(db);
            db.closeAll();
            return ms;
        });
    figures().add("index build after the bulk delete", times.first, "plain pass", times.second);
}

// Hunt Patterns alone on a journal of the size, next to its floor.
void benchmarkPatterns(const QString& home, int hunts, bool smoke) {
    figures().startSize(hunts);
    bench::generateJournal(home, hunts);
    data::Database db{data::HomeFolder(home)};
    db.open();
    bench::benchmarkPatternsWindow(db, smoke ? 1 : hunts > 100000 ? 5 : 9);
    db.closeAll();
}

// A copy of the journal's hunts for the reports' floor to dump, as the journal's own are open
// while the reports run.
QString floorHuntsOf(const QString& home, const QString& scratch) {
    const QString floorHunts = scratch + "/floor/hunts.dbf";
    QDir(scratch + "/floor").removeRecursively();
    QDir().mkpath(scratch + "/floor");
    store::copyTableFiles(home + "/dbf/hunts.dbf", floorHunts);
    return floorHunts;
}

// The reports alone on a journal of the size, next to the dump.
void benchmarkReportsOnly(const QString& home, int hunts, bool smoke, const QString& scratch,
                          const QString& only) {
    figures().startSize(hunts);
    bench::generateJournal(home, hunts);
    const QString floorHunts = floorHuntsOf(home, scratch);
    data::Database db{data::HomeFolder(home)};
    db.open();
    benchmarkReports(db, floorHunts, smoke ? 1 : 5, only);
    db.closeAll();
}

void benchmarkJournal(const QString& home, int hunts, bool smoke, const QString& scratch) {
    const int runs = smoke ? 1 : hunts > 100000 ? 3 : 5;
    figures().startSize(hunts);
    const double generate = millis([&] { bench::generateJournal(home, hunts); });
    std::printf("journal of %d hunts generated in %.0f ms\n", hunts, generate);
    const QString floorHunts = floorHuntsOf(home, scratch);
    data::Database db{data::HomeFolder(home)};
    const double open = best(runs, [&] { return millis([&] { db.open(); }); });
    const double baseline = best(runs, [&] { return plainPass(db); });
    figures().add("open", open, "plain pass", baseline);
    const auto page = bench::paired(
        runs, [&] { return bench::rebuildLargestPage(db); }, [&] { return plainPass(db); });
    figures().add("largest page rebuilt into its model", page.first, "plain pass", page.second);
    figures().add("hunt totals of the locations, counted",
                  best(runs, [&] { return bench::countLocationTotals(db); }), "plain pass",
                  baseline);
    std::vector<double> gpx, gpxFloor, gpxFlushed;
    for (int run = 0; run < runs; ++run) {
        const bench::ExportTiming timing = bench::gpxExport(db);
        gpx.push_back(timing.ms);
        gpxFloor.push_back(timing.floorMs);
        gpxFlushed.push_back(timing.flushedFloorMs);
    }
    figures().add("GPX export", bench::medianOf(gpx), "one buffered write",
                  bench::medianOf(gpxFloor));
    figures().add("GPX export, flushed floor", bench::medianOf(gpx), "one buffered write, flushed",
                  bench::medianOf(gpxFlushed));
    const bench::ExportTiming backup = bench::journalBackup(db);
    figures().add("journal backup", backup.ms, "zip -1", backup.floorMs);
    benchmarkReports(db, floorHunts, smoke ? 1 : 3);
    if (bench::onXDisplay())
        bench::benchmarkPatternsWindow(db, runs);
    else
        std::printf("  (Hunt Patterns: timed on a virtual display with --patterns)\n");
    figures().add("delete every Completed hunt", bench::deleteCompletedHunts(db), "plain pass",
                  baseline);
    benchmarkIndexBuild(db, runs);
    figures().add("conversion of hunts after the bulk delete", convertHunts(db), "plain pass",
                  baseline);
    db.closeAll();
    benchmarkCompletedPreparation(scratch + "/reports", smoke ? 500 : hunts / 5, runs);
    bench::sideBySide(home + "-side", hunts, runs);
}

} // namespace

int main(int argc, char** argv) {
    // Laying reports out measures text and the preview is a window: the offscreen platform
    // serves both without a screen. The programs the bench starts get a virtual display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installPrompts(std::make_unique<SilentPrompts>());
    QStringList args = app.arguments().mid(1);
    const bool smoke = args.contains("--smoke");
    QList<int> sizes = smoke ? QList<int>{2000} : QList<int>{10000, 100000, 200000};
    if (const int at = args.indexOf("--hunts"); at >= 0 && at + 1 < args.size())
        sizes = {args[at + 1].toInt()};
    QTemporaryDir scratch;
    QString home = scratch.filePath("home");
    if (const int at = args.indexOf("--home"); at >= 0 && at + 1 < args.size())
        home = args[at + 1];

    const bool generateOnly = args.contains("--generate-only");
    if (generateOnly && !args.contains("--home")) {
        std::fprintf(stderr,
                     "kelvara-bench: --generate-only needs --home DIR to keep the journal\n");
        return 2;
    }

    try {
        if (const int at = args.indexOf("--start-up"); at >= 0 && at + 1 < args.size()) {
            bench::benchmarkStartUp(args[at + 1], smoke ? 1 : 5);
            return 0;
        }
        if (const int at = args.indexOf("--preparation"); at >= 0 && at + 1 < args.size()) {
            figures().startSize(args[at + 1].toInt());
            benchmarkCompletedPreparation(scratch.filePath("reports"), args[at + 1].toInt() / 5,
                                          smoke ? 1 : 5);
            return 0;
        }
        if (generateOnly) {
            bench::generateJournal(home, sizes.last());
            std::printf("journal of %d hunts written to %s\n", sizes.last(),
                        qPrintable(QDir::toNativeSeparators(home)));
            return 0;
        }
        if (args.contains("--patterns") && !bench::onXDisplay())
            return bench::rerunOnVirtualDisplay(args);
        for (int hunts : sizes)
            if (args.contains("--dump")) {
                figures().startSize(hunts);
                bench::benchmarkDump(home, hunts, smoke ? 1 : 11);
            } else if (args.contains("--conversion")) {
                figures().startSize(hunts);
                bench::benchmarkConversion(home, hunts, smoke ? 1 : hunts > 100000 ? 3 : 5);
            } else if (args.contains("--patterns"))
                benchmarkPatterns(home, hunts, smoke);
            else if (const int at = args.indexOf("--reports"); at >= 0)
                benchmarkReportsOnly(home, hunts, smoke, scratch.path(),
                                     at + 1 < args.size() && !args[at + 1].startsWith("--")
                                         ? args[at + 1]
                                         : QString());
            else
                benchmarkJournal(home, hunts, smoke, scratch.path());
        figures().printSummary();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvara-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
