#include "sidebyside.h"
#include "millis.h"

#include "floors.h"
#include "journalgenerator.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "journal/pagequery.h"
#include "store/table.h"
#include "ui/journal/pagegridmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kelvara::bench {

namespace {

void row(const char* what, double ms, const char* floorName, double floor) {
    std::printf("%-44s %9.1f ms   %-22s %9.1f ms   %6.2f x\n", what, ms, floorName, floor,
                floor > 0 ? ms / floor : 0);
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

double convertHunts(data::Database& db) {
    store::Table::create(db.home().convertDir() + "/hunts.dbf", data::schemaOf("hunts").fields);
    return millis([&] {
        db.open();
        data::ConversionListener listener;
        data::Conversion(db).run(listener);
    });
}

double startUp(const QString& home) {
    return millis([&] { startupProbe(home, false); });
}

// The peak memory of a child process that does what start-up does, in bytes, as the child reads
// its own high-water mark after it is done (the usage the system keeps for children would count
// the pages the child shared with this process between fork and exec).
std::int64_t startupPeak(const QString& home) {
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {"--startup-probe", home});
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
        throw std::runtime_error("the start-up probe failed");
    return probe.readAllStandardOutput().trimmed().toLongLong() * 1024;
}

// This process's peak resident memory in kilobytes.
long long peakKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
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

} // namespace

void startupProbe(const QString& home, bool printPeak) {
    data::Database db{data::HomeFolder(home)};
    db.open();
    journal::PageRows rows =
        journal::queryPages(db, {false, true, true, true, true, true}, {}, data::Clock::today());
    std::vector<std::unique_ptr<ui::PageGridModel>> models;
    for (int page = 1; page < int(rows.size()); ++page) {
        models.push_back(std::make_unique<ui::PageGridModel>(page));
        models.back()->assign(std::move(rows[std::size_t(page)]));
    }
    if (printPeak)
        std::printf("%lld\n", peakKilobytes());
}

void sideBySide(const QString& home, int hunts, int runs) {
    generateJournal(home, hunts);
    const data::HomeFolder folder(home);
    const QString dbf = folder.dataDir();
    const QString huntsDbf = dbf + "/hunts.dbf";
    const QString huntsFpt = dbf + "/hunts.fpt";
    const std::int64_t peak = startupPeak(home);
    const std::int64_t tableBytes = folderBytes(dbf);

    const double cat = median(runs, [&] { return catFiles({huntsDbf, huntsFpt}); });
    const double cp = median(runs, [&] { return copyFolder(dbf, false); });
    const double cpSync = median(runs, [&] { return copyFolder(dbf, true); });
    const double cpHuntsSync = median(runs, [&] { return copyFiles({huntsDbf, huntsFpt}, true); });
    std::printf("\n%d hunts: hunts.dbf %.1f MB, hunts.fpt %.1f MB, all tables %.1f MB\n", hunts,
                QFileInfo(huntsDbf).size() / 1e6, QFileInfo(huntsFpt).size() / 1e6,
                tableBytes / 1e6);
    row("cat hunts.dbf hunts.fpt", cat, "(floor)", cat);
    row("cp -r dbf", cp, "(floor)", cp);
    row("cp -r dbf, then sync of the copies", cpSync, "(floor)", cpSync);
    row("cp hunts.dbf hunts.fpt, then sync", cpHuntsSync, "(floor)", cpHuntsSync);

    const double dump = median(runs, [&] {
        return runProgram(KELVARA_TABLE_TOOL, {"dump", huntsDbf});
    });
    row("kelvara-table dump hunts.dbf", dump, "cat", cat);
    const double dbfread = median(runs, [&] {
        return runProgram("/usr/bin/python3", {"-c",
                                               "import sys\nfrom dbfread import DBF\n"
                                               "for r in DBF(sys.argv[1], encoding='cp1252'): pass",
                                               huntsDbf});
    });
    row("dbfread over hunts.dbf", dbfread, "cat", cat);
    row("kelvara-table dump against dbfread", dump, "dbfread", dbfread);

    row("start-up: open and fill every page", median(runs, [&] { return startUp(home); }), "cat",
        cat);
    std::printf("%-44s %9.1f MB   %-22s %9.1f MB   %6.2f x\n", "start-up peak memory", peak / 1e6,
                "table files", tableBytes / 1e6, double(peak) / double(tableBytes));

    data::Database db(folder);
    data::AppVars vars;
    db.closeAll();
    row("index build, nothing deleted",
        median(runs, [&] { return millis([&] { db.ndxfilesAll(true, vars); }); }), "cp", cp);

    const Snapshot snapshot(dbf);
    row("index build, every tenth hunt deleted",
        median(runs,
               [&] {
                   markEveryTenthHunt(db);
                   const double ms = millis([&] { db.ndxfilesAll(true, vars); });
                   snapshot.restore();
                   return ms;
               }),
        "cp + sync", cpSync);
    row("conversion of every hunt",
        median(runs,
               [&] {
                   const double ms = convertHunts(db);
                   db.closeAll();
                   snapshot.restore();
                   return ms;
               }),
        "cp hunts files + sync", cpHuntsSync);
    std::printf("%-44s %9.2f us per record\n", "append to an ordered table",
                median(runs, [&] { return orderedAppend(hunts); }));
}

} // namespace kelvara::bench
