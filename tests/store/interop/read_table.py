"""Reads a table with python3-dbf or dbfread and prints its records as JSON.

usage: read_table.py dbf|dbfread TABLE.dbf

Output: {"records": [{"deleted": bool, "values": {field: value}}]} in file order, deleted
records included. Text loses its trailing blanks, dates are ISO text or null, logicals are
true/false/null, numbers are numbers.
"""
import datetime
import json
import sys


def plain(value):
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    if isinstance(value, bytes):
        return value.decode("cp1252")
    if isinstance(value, str):
        return value.rstrip(" \0")
    if value is None or isinstance(value, (bool, int, float)):
        return value
    return str(value)


def read_with_dbf(path):
    import dbf

    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    names = table.field_names
    records = []
    for record in table:
        values = {name.lower(): plain(record[name]) for name in names}
        records.append({"deleted": bool(dbf.is_deleted(record)), "values": values})
    table.close()
    return records


def read_with_dbfread(path):
    from dbfread import DBF

    table = DBF(path, load=True, char_decode_errors="strict")
    live = [{"deleted": False, "values": dict(r)} for r in table.records]
    dead = [{"deleted": True, "values": dict(r)} for r in table.deleted]
    records = []
    for record in live + dead:
        values = {k.lower(): plain(v) for k, v in record["values"].items()}
        records.append({"deleted": record["deleted"], "values": values})
    return records


def main():
    reader, path = sys.argv[1], sys.argv[2]
    records = read_with_dbf(path) if reader == "dbf" else read_with_dbfread(path)
    json.dump({"records": records}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
