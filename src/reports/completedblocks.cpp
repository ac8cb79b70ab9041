#include "reports/completedblocks.h"

#include "reports/reportprogress.h"
#include "store/table.h"

#include <QHash>
#include <array>
#include <vector>

namespace kelvara::reports {

namespace {

using Row = QVariantList;

std::vector<Row> rowsOf(store::Table& table) {
    std::vector<Row> rows;
    const int width = int(table.fields().size());
    for (table.goTop(); !table.eof(); table.skip()) {
        Row row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row.append(table.value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The columns a result row blanks when they repeat, and the ones a hunt row takes from its first
// result.
struct Columns {
    explicit Columns(const store::Table& t)
        : huntkey(t.fieldIndex("huntkey")),
          remakefrom(t.fieldIndex("remakefrom")), repeated{t.fieldIndex("location"),
                                                           t.fieldIndex("weapon"),
                                                           t.fieldIndex("ammo"),
                                                           t.fieldIndex("style"),
                                                           t.fieldIndex("call"),
                                                           t.fieldIndex("call2"),
                                                           t.fieldIndex("call3")},
          equipment{t.fieldIndex("style"), t.fieldIndex("weapon"), t.fieldIndex("ammo"),
                    t.fieldIndex("call"),  t.fieldIndex("call2"),  t.fieldIndex("call3")} {}
    int huntkey;
    int remakefrom;
    std::array<int, 7> repeated;
    std::array<int, 6> equipment;
};

} // namespace

std::unique_ptr<store::Table> completedBlocks(store::Table& report1, store::Table& report2,
                                              ReportProgress* progress) {
    const Columns col(report1);
    const std::vector<Row> hunts = rowsOf(report1);
    const std::vector<Row> results = rowsOf(report2);
    QHash<QString, std::vector<int>> resultsOf;
    for (int i = 0; i < int(results.size()); ++i)
        resultsOf[results[std::size_t(i)][col.remakefrom].toString()].push_back(i);

    auto huntreport = store::Table::memory(report1.fields());
    if (progress)
        progress->start(QStringLiteral("Calculating Totals..."), int(hunts.size()));
    int done = 0;
    for (const Row& hunt : hunts) {
        std::array<QString, 7> previous;
        for (std::size_t i = 0; i < previous.size(); ++i)
            previous[i] = hunt[col.repeated[i]].toString();
        Row huntRow = hunt;
        const auto found = resultsOf.constFind(hunt[col.huntkey].toString());
        const std::vector<int> none;
        const std::vector<int>& own = found == resultsOf.constEnd() ? none : *found;
        if (!own.empty())
            for (int column : col.equipment)
                huntRow[column] = results[std::size_t(own.front())][column];
        huntreport->append(huntRow);
        for (int index : own) {
            Row result = results[std::size_t(index)];
            for (std::size_t i = 0; i < previous.size(); ++i) {
                const QString value = result[col.repeated[i]].toString();
                if (value == previous[i])
                    result[col.repeated[i]] = QString();
                else
                    previous[i] = value;
            }
            huntreport->append(result);
        }
        if (progress)
            progress->advance(++done);
    }
    if (progress)
        progress->finish();
    huntreport->goTop();
    return huntreport;
}

} // namespace kelvara::reports
