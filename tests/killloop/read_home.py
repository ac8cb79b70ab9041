"""Reads every table of a folder with python3-dbf and with dbfread, and prints the live hunts each
saw as JSON: {"dbf": [values...], "dbfread": [values...]}. Fails when a reader cannot read a
table.

usage: read_home.py FOLDER
"""
import glob
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "store", "interop"))
import read_table  # noqa: E402


def main():
    folder = sys.argv[1]
    seen = {}
    for reader, read in (("dbf", read_table.read_with_dbf),
                         ("dbfread", read_table.read_with_dbfread)):
        for path in sorted(glob.glob(os.path.join(folder, "*.dbf"))):
            try:
                records = read(path)
            except Exception as error:
                sys.exit(f"{reader} cannot read {path}: {error}")
            if os.path.basename(path) == "hunts.dbf":
                seen[reader] = [r["values"] for r in records if not r["deleted"]]
    json.dump(seen, sys.stdout)


if __name__ == "__main__":
    main()
