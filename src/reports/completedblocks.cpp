#include "reports/completedblocks.h"

#include "journal/keynumbers.h"
#include "reports/huntcursor.h"
#include "reports/reportprogress.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kelvara::reports {

namespace {

// The columns a result row blanks when they repeat (with the text each shows), and the ones a
// hunt row takes from its first result.
enum Repeated { Location, Weapon, Ammo, Style, Call, Call2, Call3, RepeatedCount };

const char* const repeatedNames[RepeatedCount] = {"location", "weapon", "ammo", "style",
                                                  "call",     "call2",  "call3"};
const char* const equipmentNames[] = {"style", "weapon", "ammo", "call", "call2", "call3"};

const QString& repeatedText(const JoinedHunt& h, int column) {
    switch (column) {
    case Location:
        return h.location->shown;
    case Weapon:
        return h.weapon->name;
    case Ammo:
        return h.ammo->name;
    case Style:
        return h.style->name;
    case Call:
        return h.call->name;
    case Call2:
        return h.call2;
    default:
        return h.call3;
    }
}

// Equal texts, told at once when both are the same reference row's text or a copy of it.
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// One printed row: a hunt (with its first result, whose equipment it shows) or a result.
struct Block {
    const JoinedHunt* row;
    const JoinedHunt* firstResult;
    bool hunt;
};

// The repeated columns each result of a hunt leaves blank (a bit per Repeated): those equal to
// the previous values, at first the hunt's own and then the last shown.
void blanksOfResults(std::span<const Block> block, std::span<std::uint8_t> blanks) {
    std::array<const QString*, RepeatedCount> previous;
    for (int r = 0; r < RepeatedCount; ++r)
        previous[std::size_t(r)] = &repeatedText(*block.front().row, r);
    for (std::size_t at = 1; at < block.size(); ++at) {
        std::uint8_t blank = 0;
        for (int r = 0; r < RepeatedCount; ++r) {
            const QString& value = repeatedText(*block[at].row, r);
            if (sameText(value, *previous[std::size_t(r)]))
                blank |= std::uint8_t(1u << r);
            else
                previous[std::size_t(r)] = &value;
        }
        blanks[at] = blank;
    }
}

class CompletedRows : public RowSet::Source {
public:
    CompletedRows(JoinedSources sources, std::vector<JoinedHunt> hunts,
                  std::vector<JoinedHunt> results)
        : columns_(completedColumns()), sources_(std::move(sources)), hunts_(std::move(hunts)),
          results_(std::move(results)) {
        roleOf_.assign(std::size_t(columns_.size()), {-1, false});
        for (int r = 0; r < RepeatedCount; ++r)
            roleOf_[std::size_t(columnOf(repeatedNames[r]))].repeated = r;
        for (const char* name : equipmentNames)
            roleOf_[std::size_t(columnOf(name))].equipment = true;
    }

    QStringList names() const {
        QStringList names;
        for (const CursorColumn& column : columns_)
            names.append(column.field.name);
        return names;
    }

    const std::vector<JoinedHunt>& hunts() const { return hunts_; }
    const std::vector<JoinedHunt>& results() const { return results_; }
    void add(const Block& block) {
        blocks_.push_back(block);
        blanks_.push_back(block.hunt ? 0 : unknown);
    }
    void reserve(std::size_t rows) {
        blocks_.reserve(rows);
        blanks_.reserve(rows);
    }

    int count() const override { return int(blocks_.size()); }

    QVariant value(int row, int column) const override {
        const Block& block = blocks_[std::size_t(row)];
        const Role role = roleOf_[std::size_t(column)];
        if (role.repeated >= 0 && (blanksOf(row) & (1u << role.repeated)))
            return QString();
        const JoinedHunt& from =
            role.equipment && block.firstResult ? *block.firstResult : *block.row;
        return columns_[column].value(from);
    }

private:
    struct Role {
        int repeated;
        bool equipment;
    };

    // The blank columns of a row, found for its hunt's whole block when one of its rows is first
    // read (the rows are read on one thread), so that preparing them reads no hunt.
    std::uint8_t blanksOf(int row) const {
        if (blanks_[std::size_t(row)] == unknown) {
            auto from = std::size_t(row);
            while (!blocks_[from].hunt)
                --from;
            auto to = std::size_t(row) + 1;
            while (to < blocks_.size() && !blocks_[to].hunt)
                ++to;
            blanksOfResults(std::span(blocks_).subspan(from, to - from),
                            std::span(blanks_).subspan(from, to - from));
        }
        return blanks_[std::size_t(row)];
    }

    int columnOf(const char* name) const {
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].field.name == QLatin1String(name))
                return i;
        return -1;
    }

    CursorColumns columns_;
    std::vector<Role> roleOf_;
    JoinedSources sources_;
    std::vector<JoinedHunt> hunts_;
    std::vector<JoinedHunt> results_;
    std::vector<Block> blocks_;
    static constexpr std::uint8_t unknown = 0xFF;
    mutable std::vector<std::uint8_t> blanks_;
};

// The results of each hunt (by its index), in their order: those whose remakefrom is its key.
class ResultsOfHunts {
public:
    ResultsOfHunts(const CompletedRows& rows, const std::vector<int>& resultOrder) {
        // Each result's group (one per source key), read in the order the results are held in
        // memory, then the groups laid end to end, each in the results' order.
        const std::vector<JoinedHunt>& results = rows.results();
        journal::KeyNumbers groupOf(results.size());
        std::vector<int> groupOfResult;
        groupOfResult.reserve(results.size());
        std::vector<int> starts;
        for (const JoinedHunt& result : results) {
            const int group = groupOf.insert(result.remakefrom, int(starts.size()));
            if (group == int(starts.size()))
                starts.push_back(0);
            groupOfResult.push_back(group);
            ++starts[std::size_t(group)];
        }
        int start = 0;
        for (int& at : starts)
            start += std::exchange(at, start);
        starts.push_back(start);
        std::vector<int> next = starts;
        indexes_.resize(resultOrder.size());
        for (const int index : resultOrder)
            indexes_[std::size_t(next[std::size_t(groupOfResult[std::size_t(index)])]++)] = index;
        starts_ = std::move(starts);
        groupOfHunt_.reserve(rows.hunts().size());
        for (const JoinedHunt& hunt : rows.hunts())
            groupOfHunt_.push_back(groupOf.find(hunt.huntkey));
    }

    std::span<const int> of(int hunt) const {
        const int group = groupOfHunt_[std::size_t(hunt)];
        if (group < 0)
            return {};
        const auto g = std::size_t(group);
        return std::span<const int>(indexes_).subspan(std::size_t(starts_[g]),
                                                      std::size_t(starts_[g + 1] - starts_[g]));
    }

private:
    std::vector<int> indexes_;
    // Where each group's results start in indexes_, and after the last group the end.
    std::vector<int> starts_;
    std::vector<int> groupOfHunt_;
};

} // namespace

RowSet completedBlocks(JoinedSources sources, std::vector<JoinedHunt> hunts,
                       const std::vector<int>& huntOrder, std::vector<JoinedHunt> results,
                       const std::vector<int>& resultOrder, ReportProgress* progress) {
    auto rows =
        std::make_shared<CompletedRows>(std::move(sources), std::move(hunts), std::move(results));
    const ResultsOfHunts resultsOf(*rows, resultOrder);
    rows->reserve(huntOrder.size() + resultOrder.size());

    if (progress)
        progress->start(QStringLiteral("Calculating Totals..."), int(huntOrder.size()));
    int done = 0;
    for (int huntIndex : huntOrder) {
        const JoinedHunt& hunt = rows->hunts()[std::size_t(huntIndex)];
        const std::span<const int> own = resultsOf.of(huntIndex);
        rows->add(
            {&hunt, own.empty() ? nullptr : &rows->results()[std::size_t(own.front())], true});
        for (int index : own)
            rows->add({&rows->results()[std::size_t(index)], nullptr, false});
        if (progress)
            progress->advance(++done);
    }
    if (progress)
        progress->finish();
    return RowSet(rows->names(), rows);
}

} // namespace kelvara::reports
