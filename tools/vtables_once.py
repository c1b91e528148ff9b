#!/usr/bin/env python3
"""Checks that each item class's vtable is made in one object of a program.

    tools/vtables_once.py --build BUILD [--ninja NINJA] [--list]

An item class whose constructors or destructor are inline makes its vtable,
and with it every virtual function the vtable names (the item templates'
members are all in-class), in each file that makes, copies or destroys one
of its items: a weak vtable in every such object. Its constructors and
destructor out of line in its own .cpp make the vtable there alone.

For each program the Ninja build folder BUILD links, reads the objects it
is linked from (its own and its static libraries' members) and names every
vtable of an item class (a class C...Item, or a template of the global
namespace whose arguments name one; the tests' own stand-ins, in their
namespace, are left out) that more than one of them defines. Answers 1 when there is one,
0 when there is none. --list prints the objects that define each.
"""

import argparse
import collections
import os
import re
import subprocess
import sys

# nm -A: "object: address type name", an archive's member as "archive:member".
NM_LINE = re.compile(r"^(.+?\.o):\s*[0-9a-fA-F]* [A-Za-z] (.+)$")
ITEM_VTABLE = re.compile(r"^vtable for (?:C\w*Item|T\w+<.*\bC\w*Item\b.*>)$")


def ninja_lines(ninja, build, *tool):
    return subprocess.run([ninja, "-C", build, "-t", *tool], capture_output=True, text=True,
                          check=True).stdout.splitlines()


def programs(ninja, build):
    found = []
    for line in ninja_lines(ninja, build, "targets", "all"):
        target, _, rule = line.partition(": ")
        if rule.startswith("CXX_EXECUTABLE_LINKER") and target not in found:
            found.append(target)
    return found


def inputs(ninja, build, program):
    """The objects and static libraries program is linked from."""
    files = []
    section = None
    for line in ninja_lines(ninja, build, "query", program):
        stripped = line.strip()
        if stripped.startswith("input:"):
            section = "input"
        elif stripped.startswith("outputs:"):
            section = None
        elif section and stripped.endswith((".o", ".a")):
            files.append(os.path.join(build, stripped))
    return files


def item_vtables(path):
    """The item vtables path defines, by object (an archive's members apart)."""
    out = subprocess.run(["nm", "-C", "--defined-only", "-A", path], capture_output=True, text=True,
                         check=False).stdout
    made = collections.defaultdict(set)
    for line in out.splitlines():
        m = NM_LINE.match(line)
        if m and ITEM_VTABLE.match(m.group(2)):
            made[m.group(1)].add(m.group(2)[len("vtable for "):])
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--ninja", default="ninja")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    read = {}
    twice = collections.defaultdict(set)
    linked = programs(args.ninja, args.build)
    for program in linked:
        where = collections.defaultdict(set)
        for path in inputs(args.ninja, args.build, program):
            if not os.path.exists(path):
                continue
            if path not in read:
                read[path] = item_vtables(path)
            for obj, names in read[path].items():
                for name in names:
                    where[name].add(obj)
        for name, objects in where.items():
            if len(objects) > 1:
                twice[name].update(objects)
    if not read:
        print(f"no linked objects under {args.build}: build first", file=sys.stderr)
        return 2

    for name in sorted(twice):
        print(f"vtable for {name}: made in {len(twice[name])} objects")
        if args.list:
            for obj in sorted(twice[name]):
                print(f"    {os.path.relpath(obj, args.build)}")
    if twice:
        print(f"{len(twice)} item classes make their vtable in more than one object of a program: define their "
              "constructors and destructor in their own .cpp")
        return 1
    print(f"every item class's vtable is made in one object of each of {len(linked)} programs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
