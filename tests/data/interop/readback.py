"""Prints the live records of a table as JSON, read by python3-dbf or by dbfread."""
import datetime
import json
import sys


def plain(value):
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    if isinstance(value, bytes):
        return value.decode("cp1252")
    if value is None:
        return None
    if isinstance(value, str):
        return value.rstrip()
    if isinstance(value, bool):
        return value
    if isinstance(value, (int, float)):
        return float(value)
    return str(value)


def with_dbf(path):
    import dbf
    table = dbf.Table(path, codepage="cp1252")
    table.open(dbf.READ_ONLY)
    names = table.field_names
    rows = [{n.lower(): plain(rec[n]) for n in names} for rec in table if not dbf.is_deleted(rec)]
    table.close()
    return rows


def with_dbfread(path):
    from dbfread import DBF
    return [{k.lower(): plain(v) for k, v in rec.items()} for rec in DBF(path, encoding="cp1252")]


reader, path = sys.argv[1], sys.argv[2]
rows = with_dbf(path) if reader == "dbf" else with_dbfread(path)
json.dump(rows, sys.stdout)
