#!/usr/bin/env python3
"""Counts how far item types reach outside their own folders.

    tools/type_seams.py [--rev REV] [--list] [--check]

Reads the sources under src/ (of the working tree, or of the commit REV)
and prints:

- casts: the lines outside a record class's folder that dynamic_cast or
  static_cast to it (the C...Properties classes, the base CItemProperties
  left out), and how many of them static_cast;
- files per type: for the railroad, the closed area, the wall, the building
  and the bridge, the files outside the type's folder that name its tool id,
  its ItemType code or any of its classes (those named after the type, not
  after a type whose name begins with it, that its folder, its options
  toolbar, its property panel or the view's tools define), held to at most
  LIMIT all told; of those, the files of the type's own toolbar, panel and
  tool (named after their classes) are counted in the total and listed
  apart. The files that name the type only through an alias T of ItemType
  (the rows of the item-type table, the landmass's tables of its child
  vectors) are counted and listed beside the total, not in it;
- lists: the lines outside src/records/ItemTypes.* that name two or more
  item types (ItemType::..., or T::... in a file with the alias T of
  ItemType), the archive's stored orders of child lists (the arrays named
  k...StoredOrder, k...OlderOrder or k...ArchiveOrder) left out;
- the view's tool questions: the lines of src/view that compare a tool with
  the id of a tool that draws or edits an item (its row of the tool table
  names an item type), which the view asks the current tool object instead;
- tool id orders: the lines that compare a tool with a tool id by < or >
  (or <=, >=), or size an array by a tool id, relying on the numbering of
  the ids (a range of editing or drawing tools) instead of the tool's row;
  the end of the table, TOOL_NONE, bounds a valid id and is left out;
- the view's item records: the lines of src/view outside src/view/tools/
  that name an item type's record (a C...Properties class that an item
  type's folder under src/items/ defines; the base folder's and the map's
  records, the canvas's and the guidelines', are none), which reaches the
  view through the type's row, the item base or the type's tool instead;
  held to VIEW_RECORD_LIMIT.

--list prints the lines and files behind each figure; --check answers 1 when
a type is named in more than LIMIT files outside its folder (its own
toolbar, panel and tool among them), a line of the view compares a tool
with an item tool's id, or more than VIEW_RECORD_LIMIT lines of the view
outside its tools name an item type's record. --root counts the sources of
another tree.
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The files outside its folder a type may be named in, those of its own
# toolbar, panel and tool among them.
LIMIT = 12

# The lines of src/view outside its tools that may name an item type's
# record.
VIEW_RECORD_LIMIT = 0
# Where the view's tools are, and where the records that are no item type's
# live beside the item types' folders.
VIEW_TOOLS = "src/view/tools/"
ITEM_FOLDERS = "src/items/"
ITEM_BASE = "src/items/base/"

# Each type: its folder, the stem of its classes' names, its tool id and
# its ItemType code.
TYPES = {
    "railroad": ("src/items/road/", "Railroad", "TOOL_RAILROAD", "Railroad"),
    "closedarea": ("src/items/closedarea/", "Room", "TOOL_CLOSED_AREA", "ClosedArea"),
    "wall": ("src/items/wall/", "Wall", "TOOL_WALL", "Wall"),
    "building": ("src/items/building/", "Building", "TOOL_BUILDING", "Building"),
    "bridge": ("src/items/bridge/", "Bridge", "TOOL_BRIDGE", "Bridge"),
}

# Where the classes of a type outside its folder are defined: its options
# toolbar, its property panel and the view's tools.
CLASS_HOMES = ("src/ui/toolbars/", "src/ui/panels/", "src/view/tools/")
# The kinds of class of a type's own files listed apart, by the end of the
# class's name.
OWN_KINDS = ("Toolbar", "PropPanel", "Tool")

CAST = re.compile(r"\b(dynamic|static)_cast<[^>]*\b(C\w+Properties)\b")
CLASS = re.compile(r"^(?:class|struct) (C\w+Properties)\b(?!;)", re.M)
DEFINED = re.compile(r"^\s*(?:class|struct)\s+(C\w+)\b(?!\s*;)", re.M)
TYPE = re.compile(r"ItemType::(\w+)")
ALIASED_TYPE = re.compile(r"(?<![\w:])T::(\w+)")
TYPE_ALIAS = re.compile(r"\busing T = ItemType;")
STORED_ORDER = re.compile(r"\bk\w*(?:Older|Stored|Archive)Order\b(?:\[\])?\s*[={]")
TOOL_ROW = re.compile(r"^\s*\{(TOOL_\w+), \"TOOL_\w+\",[^,]+,\s*TOOL_SECTION_\w+,\s*\"\w+\",\s*\d+,\s*(?:R::\w+|\d+),\s*(\d+)", re.M)
TOOL_COMPARE = r"(?:[=!]=\s*{0}\b|\b{0}\s*[=!]=|\bcase\s+{0}\b)"
TOOL_ORDER = re.compile(r"\s(?:<=?|>=?)\s+TOOL_(?!NONE\b|SECTION_)\w+|\bTOOL_(?!NONE\b|SECTION_)\w+\s+(?:<=?|>=?)\s"
                        r"|,\s*TOOL_(?!NONE\b|SECTION_)\w+>")
OWN_NAME = re.compile(r'\.ownName = "(\w+)"')


def read_sources(rev, root=ROOT):
    if rev:
        names = subprocess.run(["git", "-C", ROOT, "ls-tree", "-r", "--name-only", rev, "src"], check=True,
                               capture_output=True, text=True).stdout.split()
        for name in names:
            if name.endswith((".h", ".cpp")):
                text = subprocess.run(["git", "-C", ROOT, "show", f"{rev}:{name}"], check=True,
                                      capture_output=True, text=True).stdout
                yield name, text
        return
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for file in files:
            if file.endswith((".h", ".cpp")):
                path = os.path.join(folder, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, root).replace(os.sep, "/"), f.read()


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


def type_classes(sources, folder, stem):
    """The classes named after the type that its folder and the homes of its
    toolbar, panel and tool define, and the basenames of its own files."""
    own_class = re.compile(rf"^C{stem}[A-Z]\w*$|^C{stem}$")
    # The types whose names begin with the type's (the wall tower's, beside
    # the wall's) name classes of their own.
    longer = [name for name in OWN_NAME.findall(sources.get("src/records/ItemTypes.cpp", ""))
              if name.startswith(stem) and name != stem]
    classes = set()
    own_files = set()
    for name, text in sources.items():
        if not name.endswith(".h") or not name.startswith((folder,) + CLASS_HOMES):
            continue
        for match in DEFINED.finditer(text):
            cls = match.group(1)
            if not own_class.match(cls) or any(cls.startswith("C" + other) for other in longer):
                continue
            # In another type's folder a class is that type's.
            if name.startswith("src/items/") and not name.startswith(folder):
                continue
            classes.add(cls)
            if cls.endswith(OWN_KINDS) and os.path.basename(name) == cls[1:] + ".h":
                own_files.add(name[:-2])
    return classes, own_files


def item_tools(sources):
    """The tool ids whose row of the tool table names an item type."""
    text = sources.get("src/records/ToolTable.cpp", "")
    return sorted(tool for tool, item_type in TOOL_ROW.findall(text) if int(item_type) != 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rev", help="count the sources of this commit instead of the working tree")
    parser.add_argument("--root", default=ROOT, help="count the sources of this tree (its src/) instead of this one")
    parser.add_argument("--list", action="store_true", help="print what each figure counts")
    parser.add_argument("--check", action="store_true",
                        help=f"fail when a type is named in more than {LIMIT} files outside its folder, the view "
                             "asks for a tool or names an item type's record outside its tools")
    args = parser.parse_args()

    sources = dict(read_sources(args.rev, args.root))
    homes = {}
    for name, text in sources.items():
        if name.endswith(".h"):
            for match in CLASS.finditer(text):
                homes.setdefault(match.group(1), os.path.dirname(name) + "/")

    patterns = {}
    own_files = {}
    for key, (folder, stem, tool, code) in TYPES.items():
        classes, own = type_classes(sources, folder, stem)
        names = [rf"\b{tool}\b", rf"\bItemType::{code}\b"] + [rf"\b{cls}\b" for cls in sorted(classes)]
        patterns[key] = (re.compile("|".join(names)), re.compile(rf"\bT::{code}\b"))
        own_files[key] = own

    item_records = sorted(cls for cls, home in homes.items()
                          if home.startswith(ITEM_FOLDERS) and not home.startswith(ITEM_BASE))
    view_record = re.compile(r"\b(?:" + "|".join(item_records) + r")\b") if item_records else None

    tools = item_tools(sources)
    tool_compare = re.compile("|".join(TOOL_COMPARE.format(tool) for tool in tools)) if tools else None

    casts = []
    static_casts = 0
    tool_orders = []
    named = {key: [] for key in TYPES}
    stored_only = {key: set() for key in TYPES}
    alias_only = {key: [] for key in TYPES}
    lists = []
    view_lines = []
    view_records = []
    for name, text in sorted(sources.items()):
        lines = text.splitlines()
        for number, line in enumerate(lines, 1):
            for match in CAST.finditer(line):
                home = homes.get(match.group(2))
                if home and not name.startswith(home):
                    casts.append(f"{name}:{number}: {line.strip()}")
                    static_casts += match.group(1) == "static"
            if TOOL_ORDER.search(line.split("//")[0]):
                tool_orders.append(f"{name}:{number}: {line.strip()}")
        skipped = stored_order_lines(lines)
        aliased = bool(TYPE_ALIAS.search(text))
        for key, (folder, *_rest) in TYPES.items():
            if name.startswith(folder):
                continue
            plain, alias = patterns[key]
            hits = [number for number, line in enumerate(lines, 1) if plain.search(line)]
            if hits:
                named[key].append(name)
                if all(number in skipped for number in hits):
                    stored_only[key].add(name)
            elif aliased and alias.search(text):
                alias_only[key].append(name)
        if name.startswith("src/view/") and tool_compare:
            for number, line in enumerate(lines, 1):
                if tool_compare.search(line.split("//")[0]):
                    view_lines.append(f"{name}:{number}: {line.strip()}")
        if name.startswith("src/view/") and not name.startswith(VIEW_TOOLS) and view_record:
            for number, line in enumerate(lines, 1):
                if view_record.search(line):
                    view_records.append(f"{name}:{number}: {line.strip()}")
        if name.startswith("src/records/ItemTypes."):
            continue
        for number, line in enumerate(lines, 1):
            named_types = set(TYPE.findall(line)) | (set(ALIASED_TYPE.findall(line)) if aliased else set())
            if number not in skipped and len(named_types) >= 2:
                lists.append(f"{name}:{number}: {line.strip()}")

    over = []
    print(f"casts to a record class outside its folder: {len(casts)} (static_cast {static_casts})")
    for key, files in named.items():
        own = [file for file in files if os.path.splitext(file)[0] in own_files[key]]
        total = len(files)
        if total > LIMIT:
            over.append(key)
        print(f"files outside {TYPES[key][0]} naming {key}: {total} (at most {LIMIT}"
              f"{'' if total <= LIMIT else ': over'}); of them its own toolbar, panel and tool {len(own)}, "
              f"the rest {total - len(own)}")
        print(f"    its own: {', '.join(sorted(own)) or 'none'}")
        if alias_only[key]:
            print(f"    through the alias T only, not counted: {len(alias_only[key])}: {', '.join(alias_only[key])}")
    print(f"lines naming two or more item types: {len(lists)}")
    print(f"lines of src/view comparing a tool with an item tool's id: {len(view_lines)}")
    print(f"lines ordering tool ids (< or > with a tool id): {len(tool_orders)}")
    records_over = len(view_records) > VIEW_RECORD_LIMIT
    print(f"lines of src/view outside its tools naming an item type's record: {len(view_records)} "
          f"(at most {VIEW_RECORD_LIMIT}{': over' if records_over else ''})")
    if args.list:
        print("\n# casts")
        print("\n".join(casts))
        for key, files in named.items():
            print(f"\n# {key}")
            for file in files:
                note = ""
                if os.path.splitext(file)[0] in own_files[key]:
                    note = "  (its own toolbar, panel or tool)"
                elif file in stored_only[key]:
                    note = "  (a stored order only)"
                print(f"{file}{note}")
        print("\n# lists")
        print("\n".join(lists))
        print("\n# the view's tool questions")
        print("\n".join(view_lines))
        print("\n# tool id orders")
        print("\n".join(tool_orders))
        print("\n# the view's item records")
        print("\n".join(view_records))
    if args.check and (over or view_lines or records_over):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
