"""Turns tables into fuzz_table inputs, one per table.

usage: pack_seeds.py CORPUS TABLE.dbf...

An input is the .dbf length and the memo length (16-bit little-endian each), the .dbf bytes, the
memo bytes (.fpt or .dbt) and the tag list file (.cdx) when there is one.
"""
import os
import struct
import sys


def read(path):
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        return f.read()


def main():
    corpus = sys.argv[1]
    os.makedirs(corpus, exist_ok=True)
    for dbf in sys.argv[2:]:
        base = dbf[:-4]
        table = read(dbf)
        memo = read(base + ".fpt") or read(base + ".dbt")
        tags = read(base + ".cdx")
        if len(table) > 0xFFFF or len(memo) > 0xFFFF:
            continue
        name = os.path.basename(base)
        with open(os.path.join(corpus, "seed-" + name), "wb") as f:
            f.write(struct.pack("<HH", len(table), len(memo)) + table + memo + tags)


if __name__ == "__main__":
    main()
