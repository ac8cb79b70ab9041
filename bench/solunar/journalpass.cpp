// The solunar periods of a journal's hunt patterns found as the window finds them the first time
// their chart is shown, each run next to one plain pass over the hunts; --dump writes every
// record's solunar bin and hours, so two builds can be compared record by record.
//
//   kelvara-bench-solunar-journal HOME [--runs N] [--dump FILE]

#include "../floors.h"

#include "data/database.h"
#include "data/homefolder.h"
#include "reports/patternsolunar.h"
#include "reports/patternsource.h"
#include "store/filewriter.h"
#include "store/storeerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace kelvara;

namespace {

// The processor time of the process so far, every thread's, in milliseconds.
double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void dump(const reports::PatternSource& source, const QString& path) {
    store::FileWriter out(path, "The dump");
    for (const reports::PatternRecord& r : source.records) {
        QByteArray line = QByteArray::number(r.solunar);
        if (r.kind == reports::PatternRecord::Afield)
            for (std::uint32_t i = 0; i < r.dayCount; ++i) {
                const reports::AfieldDay& day = source.afieldDays[r.firstDay + i];
                line += QByteArray(" | ") +
                        QDate::fromJulianDay(day.day).toString(Qt::ISODate).toLatin1() + ' ' +
                        QByteArray::number(day.from) + '-' + QByteArray::number(day.to);
                for (const double hours : day.solunarHours)
                    line += ' ' + QByteArray::number(hours, 'g', 17);
            }
        out.append(line + '\n');
    }
    out.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument("home", "The journal's folder.");
    parser.addOption({"runs", "Runs to time.", "N", "5"});
    parser.addOption({"dump", "Writes each record's solunar bin and hours to FILE.", "FILE"});
    parser.process(app);
    if (parser.positionalArguments().isEmpty())
        parser.showHelp(2);
    data::Database db{data::HomeFolder(parser.positionalArguments().first())};
    db.open();
    const reports::PatternSource read = reports::readPatternSource(db, nullptr);
    std::vector<double> floors, solunar, processor;
    for (int run = 0; run < parser.value("runs").toInt(); ++run) {
        floors.push_back(bench::plainPass(db));
        reports::PatternSource source = read;
        QElapsedTimer timer;
        const double before = processorMs();
        timer.start();
        reports::addSolunarPeriods(source, nullptr);
        solunar.push_back(timer.nsecsElapsed() / 1e6);
        processor.push_back(processorMs() - before);
        if (run == 0 && parser.isSet("dump")) {
            try {
                dump(source, parser.value("dump"));
            } catch (const store::StoreError& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                return 1;
            }
        }
    }
    const double floor = bench::medianOf(floors);
    const double figure = bench::medianOf(solunar);
    const auto [low, high] = std::minmax_element(solunar.begin(), solunar.end());
    std::printf("%zu records: solunar periods %.1f ms (%.1f to %.1f; processor time %.0f ms), "
                "plain pass %.1f ms: %.2fx\n",
                read.records.size(), figure, *low, *high, bench::medianOf(processor), floor,
                figure / floor);
    return 0;
}
