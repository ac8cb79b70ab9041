/*
 * Keeps the results of a hunt check in a work table that lives as long as its object. Callers
 * address lines by a zero-based index, which goToRow() turns into a record number. The methods
 * share the table's one cursor, and size() and find() move it, so methods that read or change a
 * line position it first. Quantity and shown text are stored separately and are rewritten
 * together.
 */
#include "journal/catchtable.h"

#include "data/blanks.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {

using store::FieldType;

constexpr int lineWidth = 35;

// add() appends its values in this order, so a change here needs the same change there.
const store::FieldList catchFields{
    {"col1", FieldType::Character, lineWidth, 0},
    {"rkey", FieldType::Character, 15, 0},
    {"qty", FieldType::Numeric, 4, 0},
    {"name", FieldType::Character, 35, 0},
    {"ngps", FieldType::Numeric, 12, 6},
    {"wgps", FieldType::Numeric, 12, 6},
};

} // namespace

CatchTable::CatchTable(const QString& dbfPath)
    : path_(dbfPath), table_(store::Table::create(dbfPath, catchFields)) {}

CatchTable::~CatchTable() {
    // The table is let go before its files are erased, and a StoreError is caught because an
    // exception must not leave a destructor.
    table_.reset();
    try {
        store::removeTableFiles(path_);
    } catch (const store::StoreError&) {
        // A work table that cannot be erased is replaced by the next check that opens.
    }
}

QString CatchTable::lineText(const QString& name, int qty) {
    return (data::withoutTrailingBlanks(name) + QStringLiteral(" (%1)").arg(qty)).left(lineWidth);
}

int CatchTable::size() const {
    int count = 0;
    for (table_->goTop(); !table_->eof(); table_->skip())
        ++count;
    return count;
}

// Index 0 is record 1. Throws StoreError, naming the line counted from 1, when the table cannot go
// there.
void CatchTable::goToRow(int index) const {
    if (!table_->goTo(index + 1))
        throw store::StoreError(QStringLiteral("%1 has no line %2.").arg(path_).arg(index + 1));
}

CatchRow CatchTable::row(int index) const {
    goToRow(index);
    return {table_->text("col1"), table_->text("rkey"),   int(table_->number("qty")),
            table_->text("name"), table_->number("ngps"), table_->number("wgps")};
}

QList<CatchRow> CatchTable::rows() const {
    QList<CatchRow> all;
    for (int i = 0, n = size(); i < n; ++i)
        all.append(row(i));
    return all;
}

// Returns the zero-based position of the animal's line, or -1. Counting along the walk gives an
// index goToRow() accepts, as removed lines are packed away.
int CatchTable::find(const QString& rkey) const {
    const QString wanted = data::withoutTrailingBlanks(rkey);
    int index = 0;
    for (table_->goTop(); !table_->eof(); table_->skip(), ++index)
        if (table_->text("rkey") == wanted)
            return index;
    return -1;
}

CatchAdd CatchTable::add(const QString& rkey, const QString& name, double ngps, double wgps) {
    if (data::withoutTrailingBlanks(rkey).isEmpty())
        return CatchAdd::NotAnAnimal;
    const int index = find(rkey);
    if (index < 0) {
        table_->append({lineText(name, 1), rkey, 1, name, ngps, wgps});
        return CatchAdd::Appended;
    }
    goToRow(index);
    const int qty = int(table_->number("qty"));
    // 9999 is the largest number the four-digit qty field holds.
    if (qty >= maxQty)
        return CatchAdd::Full;
    table_->replace("qty", qty + 1);
    // The text repeats the quantity, so it is rebuilt with it: "DOE (1)" becomes "DOE (2)". The
    // line keeps the fix it was first given.
    table_->replace("col1", lineText(table_->text("name"), qty + 1));
    return CatchAdd::Counted;
}

void CatchTable::remove(int index) {
    goToRow(index);
    const int qty = int(table_->number("qty"));
    if (qty > 1) {
        table_->replace("qty", qty - 1);
        table_->replace("col1", lineText(table_->text("name"), qty - 1));
        return;
    }
    table_->deleteRecord();
    // Closes the gap so that index + 1 stays the record number: with three lines, removing index 1
    // moves record 3 to record 2.
    table_->pack();
}

void CatchTable::removeAll() {
    table_->zap();
}

void CatchTable::setNorth(int index, double ngps) {
    goToRow(index);
    table_->replace("ngps", ngps);
}

void CatchTable::setWest(int index, double wgps) {
    goToRow(index);
    table_->replace("wgps", wgps);
}

} // namespace kelvara::journal
