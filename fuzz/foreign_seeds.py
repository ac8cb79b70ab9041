"""Writes small tables with python3-dbf in its vfp, fp and db3 variants.

usage: foreign_seeds.py FOLDER
"""
import datetime
import os
import sys

import dbf


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for variant in ("vfp", "fp", "db3"):
        options = {"memo_size": 64} if variant != "db3" else {}
        table = dbf.Table(os.path.join(folder, variant + ".dbf"),
                          "name C(10); notes M; born D; ok L; qty N(6,2)",
                          dbf_type=variant, codepage="cp1252", **options)
        table.open(dbf.READ_WRITE)
        table.append(("été", "a memo", datetime.date(2001, 2, 3), True, -1.5))
        table.append(("x", "", None, False, 0))
        table.close()


if __name__ == "__main__":
    main()
