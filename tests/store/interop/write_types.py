"""Writes a table with the read-only field types (F, I, B, T, Y) and a nullable field, which
gives it the hidden null-flags field, and prints the values python3-dbf reads back as JSON.

usage: write_types.py TABLE.dbf
"""
import datetime
import decimal
import json
import sys

import dbf


def plain(value):
    if isinstance(value, datetime.datetime):
        return value.isoformat()
    if isinstance(value, decimal.Decimal):
        return float(value)
    if isinstance(value, str):
        return value.rstrip()
    return value


def main():
    path = sys.argv[1]
    table = dbf.Table(path, "name C(10) null; f F(10,3); i I; b B; t T; y Y", dbf_type="vfp",
                      codepage="cp1252")
    table.open(dbf.READ_WRITE)
    table.append(("ça", 1.25, -7, 3.5, datetime.datetime(2021, 3, 4, 5, 6, 7), 12.3456))
    table.append(("zero", 0, 0, 0, None, 0))
    records = [{n: plain(r[n]) for n in table.field_names} for r in table]
    table.close()
    json.dump({"records": records}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
