"""Turns pairs of configuration files into fuzz_config inputs, one per pair.

usage: pack_config_seeds.py CORPUS FILE.fpw...

An input is the home's config.fpw length (16-bit little-endian), its bytes, then the bytes of the
config.fpw waiting in convert/. Every file is paired with every other and with nothing.
"""
import os
import struct
import sys


def main():
    corpus = sys.argv[1]
    os.makedirs(corpus, exist_ok=True)
    files = {os.path.basename(p): open(p, "rb").read() for p in sys.argv[2:]}
    files["none"] = b""
    for live_name, live in files.items():
        for incoming_name, incoming in files.items():
            name = f"{live_name}+{incoming_name}"
            with open(os.path.join(corpus, name), "wb") as f:
                f.write(struct.pack("<H", len(live)) + live + incoming)


if __name__ == "__main__":
    main()
