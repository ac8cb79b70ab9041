/*
 * Adds completed hunts and results to a journal, then times preparing the completed hunts report
 * and laying out and painting a long report from the same rows. addCompletedHunts() has to run
 * first when the journal holds too few completed hunts for a long report. The timing functions
 * share completedReport(), so both work from the same request, and layOutLongReport() prepares it
 * before its clock starts.
 */
#include "huntreports.h"

#include "data/database.h"
#include "data/recordkey.h"
#include "print/layoutfile.h"
#include "print/pagepainter.h"
#include "print/paginator.h"
#include "reports/huntreportpreparation.h"
#include "store/table.h"
#include "ui/reports/rowsetrows.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPicture>
#include <random>

namespace kelvara::bench {

namespace {

// Reads the keys in one pass; it leaves the table at its end with order 0 set, so callers must not
// count on an earlier position.
QStringList keysOf(store::Table& table) {
    QStringList keys;
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        keys << table.text("rkey");
    return keys;
}

reports::PreparedReport completedReport(data::Database& db) {
    reports::HuntReportRequest request;
    request.kind = reports::HuntReportKind::Completed;
    request.dates.option = 4;
    return reports::prepareHuntReport(db, request, QDate::currentDate(), nullptr, nullptr);
}

double since(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

void addCompletedHunts(data::Database& db, int completed, int results, unsigned seed) {
    std::mt19937 random(seed);
    // The list must hold at least one key, so the reference tables have to be filled before hunts
    // are added.
    const auto pick = [&](const QStringList& list) {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    const QStringList locations = keysOf(db.table("locations"));
    const QStringList styles = keysOf(db.table("styles"));
    const QStringList weapons = keysOf(db.table("weapons"));
    const QStringList ammo = keysOf(db.table("ammo"));
    const QStringList calls = keysOf(db.table("calls"));
    const QStringList game = keysOf(db.table("animals"));
    auto& hunts = db.table("hunts");
    QStringList made;
    const QDate first(2015, 9, 1);
    // Completed hunts come first, so that made already holds their keys when the results pick one
    // for remakefrom. With results above 0, completed must therefore be at least 1.
    for (int i = 0; i < completed + results; ++i) {
        const bool result = i >= completed;
        const QString key = data::newRecordKey();
        hunts.append();
        hunts.replace("huntkey", key);
        // Results alternate between 3 and 4: after 10 completed hunts, i = 10 gives 3 and i = 11
        // gives 4.
        hunts.replace("status", result ? 3 + i % 2 : 5);
        hunts.replace("entrydate", first.addDays(int(random() % 4000)));
        // The hour runs from 05 to 16 and starts over every 12 hunts: i = 13 gives "06:30".
        hunts.replace("entrytime", QStringLiteral("%1:30").arg(5 + i % 12, 2, 10, QChar('0')));
        hunts.replace("lockey", pick(locations));
        hunts.replace("stylekey", pick(styles));
        hunts.replace("weaponkey", pick(weapons));
        hunts.replace("ammokey", pick(ammo));
        hunts.replace("callkey", pick(calls));
        hunts.replace("callkey2", pick(calls));
        hunts.replace("callkey3", "NOCALL");
        hunts.replace("animalkey", pick(game));
        hunts.replace("qty", 1 + i % 3);
        if (result)
            hunts.replace("remakefrom", pick(made));
        else
            made << key;
    }
    hunts.flush();
}

double prepareCompletedReport(data::Database& db) {
    QElapsedTimer timer;
    timer.start();
    const auto prepared = completedReport(db);
    // The time is taken while the report still exists, so freeing it is not counted.
    return since(timer);
}

LongReportTimes layOutLongReport(data::Database& db) {
    const auto prepared = completedReport(db);
    const ui::RowSetRows rows(prepared.rows);
    const print::Layout layout = print::loadLayout(QStringLiteral("planneds"));
    const print::ReportValues values{{"mheading", "Completed Hunts"},
                                     {"rheading2", "Date=All"},
                                     {"mhuntername", "Hunter"},
                                     {"mprintdate", QDate::currentDate()},
                                     {"mplanequipment", QString()}};
    LongReportTimes times;
    QElapsedTimer timer;
    timer.start();
    const print::PageModel model = print::layOut(layout, rows, values);
    times.layout = since(timer);
    times.pages = model.pageCount();
    // Starts again from zero, so painting does not include the layout.
    timer.restart();
    for (int page = 0; page < model.pageCount(); ++page) {
        // Each page gets a picture of its own. The painter is declared after it and so is
        // destroyed first, ending its recording while the picture still exists.
        QPicture picture;
        QPainter painter(&picture);
        print::paintPage(painter, model.pages[page]);
        // Taken inside the loop from the same start as everyPage, which therefore includes it; a
        // report without pages leaves it at 0.
        if (page == 0)
            times.firstPage = since(timer);
    }
    times.everyPage = since(timer);
    return times;
}

} // namespace kelvara::bench
