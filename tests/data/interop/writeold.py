"""Writes a previous-version hunts table with python3-dbf: three records, the second deleted.

Arguments: the dbf variant ('vfp', 'fp'), the path, and the field list in python3-dbf's notation.
"""
import datetime
import sys

import dbf

variant, path, fields = sys.argv[1], sys.argv[2], sys.argv[3]
table = dbf.Table(path, fields, dbf_type=variant, codepage="cp1252")
table.open(dbf.READ_WRITE)
table.append({"huntkey": "_OLD000001", "status": 5, "entrydate": datetime.date(2019, 11, 3),
              "entrytime": "06:15", "details": "Cold morning, élan seen"})
table.append({"huntkey": "_OLD000002", "status": 1, "details": "gone"})
table.append({"huntkey": "_OLD000003", "status": 3})
dbf.delete(table[1])
table.close()
