/*
 * Presents joined hunts as report rows without writing them out first: a row number goes through
 * the order vector to a hunt, and the column makes the value from it. The same columns give the
 * field list, and tableOf reads each value once to fill a real table.
 */
#include "reports/huntrows.h"

#include "store/table.h"

namespace kelvara::reports {

namespace {

class HuntRows : public RowSet::Source {
public:
    HuntRows(CursorColumns columns, JoinedSources sources, std::vector<JoinedHunt> hunts,
             std::vector<int> order)
        : columns_(std::move(columns)), sources_(std::move(sources)), hunts_(std::move(hunts)),
          order_(std::move(order)) {}

    // Counts the order, not the hunts: a hunt whose index is not in order is no row.
    int count() const override { return int(order_.size()); }

    QVariant value(int row, int column) const override {
        // With an order of 2, 0, 1, row 0 shows hunts_[2].
        return columns_[column].value(hunts_[std::size_t(order_[std::size_t(row)])]);
    }

private:
    CursorColumns columns_;
    JoinedSources sources_;
    std::vector<JoinedHunt> hunts_;
    std::vector<int> order_;
};

} // namespace

RowSet huntRows(CursorColumns columns, JoinedSources sources, std::vector<JoinedHunt> hunts,
                std::vector<int> order) {
    QStringList names;
    // The names are collected first, since columns is moved into the rows below.
    for (const CursorColumn& column : columns)
        names.append(column.field.name);
    return RowSet(names, std::make_shared<HuntRows>(std::move(columns), std::move(sources),
                                                    std::move(hunts), std::move(order)));
}

store::FieldList fieldsOf(const CursorColumns& columns) {
    store::FieldList fields;
    for (const CursorColumn& column : columns)
        fields.append(column.field);
    return fields;
}

std::unique_ptr<store::Table> tableOf(const RowSet& rows, const store::FieldList& fields) {
    auto table = store::Table::memory(fields);
    QVariantList values;
    for (int row = 0; row < rows.count(); ++row) {
        values.clear();
        for (int column = 0; column < int(fields.size()); ++column)
            values.append(rows.value(row, column));
        table->append(values);
    }
    table->goTop();
    return table;
}

} // namespace kelvara::reports
