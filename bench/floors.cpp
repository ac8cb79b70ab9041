/*
 * Measures the reference times that the program's own work is compared with: a bare pass over the
 * hunts records, and cat or cp run as separate processes. The file helpers all go through
 * runProgram(), and the copying ones remove their copy folder before and after, so that runs start
 * alike and leave nothing behind when they succeed.
 */
#include "floors.h"
#include "millis.h"

#include "data/database.h"
#include "store/table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace kelvara::bench {

double plainPass(data::Database& db) {
    return millis([&] {
        auto& hunts = db.table("hunts");
        hunts.setOrder(0);
        double sum = 0;
        for (hunts.goTop(); !hunts.eof(); hunts.skip())
            sum += hunts.number("status");
        // Makes the outcome depend on sum, so the compiler cannot drop the additions as unused.
        if (sum < 0)
            std::puts("");
    });
}

double runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started, so that case
    // throws too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(' '),
                                          QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return timer.nsecsElapsed() / 1e6;
}

double median(int runs, const std::function<double()>& measure) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(measure());
    return medianOf(std::move(times));
}

double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3. The list must
    // not be empty.
    return times[times.size() / 2];
}

double catFiles(const QStringList& files) {
    return runProgram("cat", files);
}

double copyFolder(const QString& folder, bool sync) {
    const QString copy = folder + "-copy";
    // cp -r into a folder that already exists would copy to a subfolder of it, so leftovers go
    // first.
    QDir(copy).removeRecursively();
    const QString command = QStringLiteral("cp -r \"$1\" \"$2\"") +
                            (sync ? QStringLiteral(" && sync \"$2\"/*") : QString());
    // The paths travel as $1 and $2 instead of being pasted into the command, so spaces do no
    // harm; the second "sh" only fills $0.
    const double ms = runProgram("sh", {"-c", command, "sh", folder, copy});
    QDir(copy).removeRecursively();
    return ms;
}

double copyFiles(const QStringList& files, bool sync) {
    // The files must not be empty: the first one's folder names the copy.
    const QString copy = QFileInfo(files.first()).absolutePath() + "-copy";
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    // shift takes the target off the arguments, leaving just the files in "$@".
    const QString command = QStringLiteral("d=$1; shift; cp \"$@\" \"$d\"") +
                            (sync ? QStringLiteral(" && sync \"$d\"/*") : QString());
    const double ms = runProgram("sh", QStringList{"-c", command, "sh", copy} + files);
    QDir(copy).removeRecursively();
    return ms;
}

} // namespace kelvara::bench
