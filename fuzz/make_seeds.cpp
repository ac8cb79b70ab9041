// Writes small, sound tables of every kind the engine makes into a folder:
//   fuzz_seeds FOLDER

#include "store/table.h"

#include <QDate>
#include <QDir>
#include <cstdio>

using namespace kelvara::store;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());
    // Numeric appears both whole and with six decimals. The -104.5 below becomes "-104.500000", 11
    // characters, which fits the width of 12.
    const FieldList all = {{"name", FieldType::Character, 12, 0}, {"qty", FieldType::Numeric, 5, 0},
                           {"ngps", FieldType::Numeric, 12, 6},   {"born", FieldType::Date, 8, 0},
                           {"ok", FieldType::Logical, 1, 0},      {"notes", FieldType::Memo, 4, 0}};
    {
        // The tags index a plain character field, a numeric joined to a character field, a date
        // turned into text and a logical, so the seeds hold several kinds of key expression.
        auto table = Table::create(dir.filePath("memo.dbf"), all,
                                   {{"byname", "name"},
                                    {"byqty", "qty+name"},
                                    {"bydate", "DTOS(born)+name"},
                                    {"byok", "ok"}});
        table->append(
            {QString::fromUtf8("Élan €"), 3, -104.5, QDate(2024, 2, 29), true, QString(90, 'm')});
        table->append({"second", -7, 45.25, QDate(), false, "short"});
        // Gives two of the six values and is then deleted with no pack after it, so the file keeps
        // a deleted record beside the live ones.
        table->append({"gone", 1});
        table->deleteRecord();
    }
    {
        auto table =
            Table::create(dir.filePath("plain.dbf"),
                          {{"col1", FieldType::Character, 20, 0}, {"n", FieldType::Numeric, 3, 0}},
                          {{"bycol", "col1"}});
        table->append({"line one", 1});
        table->append({"line two", 2});
    }
    return 0;
}
