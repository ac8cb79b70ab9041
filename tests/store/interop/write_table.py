"""Writes a table with python3-dbf in one of its variants and prints what it wrote as JSON.

usage: write_table.py vfp|fp|db3 TABLE.dbf

Output: {"records": [{"deleted": bool, "values": {field: value}}]} like read_table.py.
"""
import datetime
import json
import sys

import dbf

LAYOUT = "name C(20); notes M; born D; ok L; qty N(5,0); amt N(10,3)"
ROWS = [
    ("Élan “vert” €", "Première ligne\r\nseconde ligne", datetime.date(1999, 12, 31), True, 12, -104.125),
    ("plain", "", None, False, 0, 0.5),
    ("gone", "deleted memo", datetime.date(2024, 2, 29), True, -99, 123456.789),
    ("long memo", "x" * 700, datetime.date(1900, 1, 1), False, 99999, 0),
]
DELETED = {2}


def main():
    variant, path = sys.argv[1], sys.argv[2]
    table = dbf.Table(path, LAYOUT, dbf_type=variant, codepage="cp1252",
                      **({"memo_size": 64} if variant != "db3" else {}))
    table.open(dbf.READ_WRITE)
    records = []
    for index, row in enumerate(ROWS):
        table.append(row)
        if index in DELETED:
            dbf.delete(table[-1])
        names = ["name", "notes", "born", "ok", "qty", "amt"]
        values = {n: (v.isoformat() if isinstance(v, datetime.date) else v)
                  for n, v in zip(names, row)}
        records.append({"deleted": index in DELETED, "values": values})
    table.close()
    json.dump({"records": records}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
