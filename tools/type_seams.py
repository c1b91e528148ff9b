#!/usr/bin/env python3
"""Counts how far item types reach outside their own folders.

    tools/type_seams.py [--rev REV] [--list]

Reads the sources under src/ (of the working tree, or of the commit REV)
and prints three figures:

- casts: the lines outside a record class's folder that dynamic_cast to it
  (the C...Properties classes, the base CItemProperties left out);
- files per type: for the closed area, the wall, the building and the
  bridge, the files outside src/items/<folder>/ that name the type's tool
  id, its ItemType code or its item, properties or tool settings class;
  and, beside it, those that name it other than by its properties class
  (which other types' records hold as a value: the walls of rooms,
  corridors and pools) and other than in the archive's stored orders;
- lists: the lines outside src/records/ItemTypes.* that name two or more
  item types (ItemType::...), the archive's stored orders of child lists
  (the kOlderOrder and kStoredOrder arrays) left out.

--list prints the lines and files behind each figure.
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TYPES = {
    "closedarea": r"TOOL_CLOSED_AREA\b|ItemType::ClosedArea\b|\bCRoom(Item|Properties|ToolSettings)\b",
    "wall": r"TOOL_WALL\b|ItemType::Wall\b|\bCWall(Item|Properties|ToolSettings)\b",
    "building": r"TOOL_BUILDING\b|ItemType::Building\b|\bCBuilding(Item|Properties|ToolSettings)\b",
    "bridge": r"TOOL_BRIDGE\b|ItemType::Bridge\b|\bCBridge(Item|Properties|ToolSettings|Values)\b",
}

# The same without the properties class.
OWN = {key: re.sub(r"Properties\|", "", pattern) for key, pattern in TYPES.items()}

CAST = re.compile(r"dynamic_cast<[^>]*\b(C\w+Properties)\b")
CLASS = re.compile(r"^(?:class|struct) (C\w+Properties)\b(?!;)", re.M)
TYPE = re.compile(r"ItemType::(\w+)")
STORED_ORDER = re.compile(r"\bk(?:Older|Stored)Order\[\]\s*=")


def read_sources(rev):
    if rev:
        names = subprocess.run(["git", "-C", ROOT, "ls-tree", "-r", "--name-only", rev, "src"], check=True,
                               capture_output=True, text=True).stdout.split()
        for name in names:
            if name.endswith((".h", ".cpp")):
                text = subprocess.run(["git", "-C", ROOT, "show", f"{rev}:{name}"], check=True,
                                      capture_output=True, text=True).stdout
                yield name, text
        return
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for file in files:
            if file.endswith((".h", ".cpp")):
                path = os.path.join(folder, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, ROOT), f.read()


def stored_order_lines(lines):
    """The numbers of the lines inside the stored-order arrays."""
    inside = False
    out = set()
    for number, line in enumerate(lines, 1):
        if STORED_ORDER.search(line):
            inside = True
        if inside:
            out.add(number)
            if "};" in line:
                inside = False
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rev", help="count the sources of this commit instead of the working tree")
    parser.add_argument("--list", action="store_true", help="print what each figure counts")
    args = parser.parse_args()

    sources = dict(read_sources(args.rev))
    homes = {}
    for name, text in sources.items():
        if name.endswith(".h"):
            for match in CLASS.finditer(text):
                homes.setdefault(match.group(1), os.path.dirname(name) + "/")

    casts = []
    named = {key: [] for key in TYPES}
    own = {key: [] for key in TYPES}
    lists = []
    for name, text in sorted(sources.items()):
        lines = text.splitlines()
        for number, line in enumerate(lines, 1):
            for match in CAST.finditer(line):
                home = homes.get(match.group(1))
                if home and not name.startswith(home):
                    casts.append(f"{name}:{number}: {line.strip()}")
        skipped = stored_order_lines(lines)
        for key, pattern in TYPES.items():
            if not name.startswith(f"src/items/{key}/") and re.search(pattern, text):
                named[key].append(name)
                if any(re.search(OWN[key], line) for number, line in enumerate(lines, 1) if number not in skipped):
                    own[key].append(name)
        if name.startswith("src/records/ItemTypes."):
            continue
        for number, line in enumerate(lines, 1):
            if number not in skipped and len(set(TYPE.findall(line))) >= 2:
                lists.append(f"{name}:{number}: {line.strip()}")

    print(f"casts to a record class outside its folder: {len(casts)}")
    for key, files in named.items():
        print(f"files outside src/items/{key}/ naming it: {len(files)} "
              f"({len(own[key])} other than by its record or in a stored order)")
    print(f"lines naming two or more item types: {len(lists)}")
    if args.list:
        print("\n# casts")
        print("\n".join(casts))
        for key, files in named.items():
            print(f"\n# {key}")
            print("\n".join(f"{file}{'' if file in own[key] else '  (its record or a stored order only)'}"
                            for file in files))
        print("\n# lists")
        print("\n".join(lists))
    return 0


if __name__ == "__main__":
    sys.exit(main())
