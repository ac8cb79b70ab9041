/* The peer floor of the dump: every field of every live record of a .dbf read through shapelib
 * and written as comma-separated lines (memo fields as shapelib reads them: their block number,
 * not their text). Used only by the bench. */
#include <cstdio>
#include <shapefil.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: shapelib-dump FILE.dbf\n");
        return 2;
    }
    DBFHandle dbf = DBFOpen(argv[1], "rb");
    if (!dbf) {
        fprintf(stderr, "shapelib-dump: cannot open %s\n", argv[1]);
        return 1;
    }
    const int fields = DBFGetFieldCount(dbf);
    const int records = DBFGetRecordCount(dbf);
    for (int record = 0; record < records; ++record) {
        if (DBFIsRecordDeleted(dbf, record))
            continue;
        for (int field = 0; field < fields; ++field) {
            if (field > 0)
                fputc(',', stdout);
            fputs(DBFReadStringAttribute(dbf, record, field), stdout);
        }
        fputs("\r\n", stdout);
    }
    DBFClose(dbf);
    return 0;
}
