#include "reports/completedblocks.h"

#include "reports/huntcursor.h"
#include "reports/reportprogress.h"

#include <QHash>
#include <array>
#include <vector>

namespace kelvara::reports {

namespace {

using Row = QVariantList;

// The columns a result row blanks when they repeat, and the ones a hunt row takes from its first
// result.
struct Columns {
    explicit Columns(const RowSet& t)
        : huntkey(t.column("huntkey")), repeated{t.column("location"), t.column("weapon"),
                                                 t.column("ammo"),     t.column("style"),
                                                 t.column("call"),     t.column("call2"),
                                                 t.column("call3")},
          equipment{t.column("style"), t.column("weapon"), t.column("ammo"),
                    t.column("call"),  t.column("call2"),  t.column("call3")} {}
    int huntkey;
    std::array<int, 7> repeated;
    std::array<int, 6> equipment;
};

} // namespace

RowSet completedBlocks(const std::vector<JoinedHunt>& hunts, const std::vector<int>& huntOrder,
                       const std::vector<JoinedHunt>& results, const std::vector<int>& resultOrder,
                       ReportProgress* progress) {
    const CursorColumns columns = completedColumns();
    RowSet huntreport;
    for (const CursorColumn& column : columns)
        huntreport.columns.append(column.field.name);
    huntreport.rows.reserve(huntOrder.size() + resultOrder.size());
    const Columns col(huntreport);
    QHash<QString, std::vector<int>> resultsOf;
    for (int index : resultOrder)
        resultsOf[results[std::size_t(index)].remakefrom].push_back(index);

    if (progress)
        progress->start(QStringLiteral("Calculating Totals..."), int(huntOrder.size()));
    int done = 0;
    const std::vector<int> none;
    for (int huntIndex : huntOrder) {
        const JoinedHunt& hunt = hunts[std::size_t(huntIndex)];
        Row huntRow = rowOf(columns, hunt);
        std::array<QString, 7> previous;
        for (std::size_t i = 0; i < previous.size(); ++i)
            previous[i] = huntRow[col.repeated[i]].toString();
        const auto found = resultsOf.constFind(hunt.huntkey);
        const std::vector<int>& own = found == resultsOf.constEnd() ? none : *found;
        std::vector<Row> resultRows;
        resultRows.reserve(own.size());
        for (int index : own)
            resultRows.push_back(rowOf(columns, results[std::size_t(index)]));
        if (!resultRows.empty())
            for (int column : col.equipment)
                huntRow[column] = resultRows.front()[column];
        huntreport.rows.push_back(std::move(huntRow));
        for (Row& result : resultRows) {
            for (std::size_t i = 0; i < previous.size(); ++i) {
                const QString value = result[col.repeated[i]].toString();
                if (value == previous[i])
                    result[col.repeated[i]] = QString();
                else
                    previous[i] = value;
            }
            huntreport.rows.push_back(std::move(result));
        }
        if (progress)
            progress->advance(++done);
    }
    if (progress)
        progress->finish();
    return huntreport;
}

} // namespace kelvara::reports
