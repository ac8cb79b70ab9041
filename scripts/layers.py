#!/usr/bin/env python3
"""Checks that the folders of src/ include one another only downwards, and that no two source
files share a name, so an include line and a search name one file.

    layers.py [SRC-DIR] [--graph]

Each folder has a layer; a file may include files of its own folder and of lower layers, and
folders of one layer may include one another as long as they form no cycle. Prints every include
that breaks this and exits 1; --graph also prints which folder includes which.
"""
import collections
import os
import re
import sys

# Lowest first. A folder not listed is an error, so a new folder gets its place here.
LAYERS = [
    ["store"],
    ["data", "print"],
    ["journal"],
    ["gps"],
    ["reports"],
    ["ui/widgets"],
    ["ui/base"],
    ["ui/gps", "ui/lists", "ui/journal", "ui/reports", "ui/hunts"],
    ["ui/shell"],
    ["app"],
]
LAYER_OF = {folder: n for n, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "ui":
        return "/".join(parts[:2])
    return parts[0]


def read_includes(src):
    includes = {}
    for top, _, names in os.walk(src):
        for name in names:
            if name.endswith((".cpp", ".h")):
                path = os.path.join(top, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    includes[os.path.relpath(path, src)] = INCLUDE.findall(f.read())
    return includes


def cycles(edges):
    """The folders of each cycle (Tarjan's strongly connected components of more than one)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src")
    includes = read_includes(src)
    edges = collections.defaultdict(set)
    faults = []
    for path, names in sorted(includes.items()):
        here = folder_of(path)
        if here not in LAYER_OF:
            faults.append(f"{path}: folder {here} has no layer in {__file__}")
            continue
        for name in names:
            if name not in includes:
                continue
            there = folder_of(name)
            if there == here or there not in LAYER_OF:
                continue
            edges[here].add(there)
            if LAYER_OF[there] > LAYER_OF[here]:
                faults.append(f"{path}: includes {name} from the higher folder {there}")
    seen = {}
    for path in sorted(includes):
        name = os.path.basename(path)
        if name in seen:
            faults.append(f"{path}: the same file name as {seen[name]}")
        seen.setdefault(name, path)
    for component in cycles(edges):
        faults.append("folders that include one another: " + " ".join(component))
    if "--graph" in sys.argv:
        for folder in sorted(edges, key=lambda f: (LAYER_OF.get(f, 99), f)):
            print(folder, "->", " ".join(sorted(edges[folder], key=lambda f: LAYER_OF.get(f, 99))))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
