"""Converts tables to CSV with LibreOffice's dBase filter and compares every memo text with what
dbfread reads from the same file.

usage: libreoffice_memos.py PROFILE_DIR OUT_DIR TABLE.dbf...

Output: {table: {"rows": CSV rows, "expected": dbfread's live records, "memos": memo cells
compared, "mismatches": [first few differences]}}.
"""
import csv
import json
import os
import subprocess
import sys

from dbfread import DBF


def convert(profile, out, tables):
    env = dict(os.environ, HOME=profile)
    subprocess.run(
        ["soffice", "-env:UserInstallation=file://" + profile, "--headless",
         "--infilter=dBase:ANSI", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
         "--outdir", out] + tables,
        env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def compare(out, table):
    name = os.path.splitext(os.path.basename(table))[0]
    with open(os.path.join(out, name + ".csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    columns = [c.split(",")[0].lower() for c in rows[0]]
    records = list(DBF(table, encoding="cp1252"))
    memos = [f.name.lower() for f in DBF(table, encoding="cp1252", load=False).fields
             if f.type == "M"]
    mismatches = []
    compared = 0
    for row, record in zip(rows[1:], records):
        values = {k.lower(): v for k, v in record.items()}
        for memo in memos:
            compared += 1
            theirs = row[columns.index(memo)]
            ours = values[memo] or ""
            if theirs.replace("\r\n", "\n") != ours.replace("\r\n", "\n") and len(mismatches) < 5:
                mismatches.append({"row": len(mismatches), "field": memo,
                                   "libreoffice": theirs[:80], "dbfread": ours[:80]})
    return {"rows": len(rows) - 1, "expected": len(records), "memos": compared,
            "mismatches": mismatches}


def main():
    profile, out, tables = sys.argv[1], sys.argv[2], sys.argv[3:]
    convert(profile, out, tables)
    json.dump({os.path.basename(t): compare(out, t) for t in tables}, sys.stdout)


if __name__ == "__main__":
    main()
