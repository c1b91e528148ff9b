#!/usr/bin/env python3
"""Runs an art generator into a temporary folder and compares what it writes
with the committed resources, both ways: every file the generator makes must
be committed byte for byte, and every committed file in the generator's
folders must be one it makes.

    python3 tests/tools/check_cartography.py <source folder>
        the "Cartography" art set (tools/art/make_cartography.py)
    python3 tests/tools/check_cartography.py <source folder> <generator> <folder>...
        another generator below tools/art/ and the folders below resources/
        that it owns ("Toolbar Buttons")
"""

import os
import subprocess
import sys
import tempfile

# The folders below resources/ that the generator owns.
OWNED = [("Textures", "Cartography"), ("Borders", "Frames"), ("Borders", "Corners"), ("Features", "Cartography")]


def files_below(root, owned):
    found = {}
    for parts in owned:
        top = os.path.join(root, *parts)
        for folder, _, names in os.walk(top):
            for name in names:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, root)] = path
    return found


def main():
    source = os.path.abspath(sys.argv[1])
    name = sys.argv[2] if len(sys.argv) > 2 else "make_cartography.py"
    owned = [tuple(folder.split("/")) for folder in sys.argv[3:]] or OWNED
    generator = os.path.join(source, "tools", "art", name)
    committed = files_below(os.path.join(source, "resources"), owned)
    with tempfile.TemporaryDirectory(prefix="qlm-art-") as out:
        subprocess.run([sys.executable, generator, out], check=True, stdout=subprocess.DEVNULL)
        made = files_below(out, owned)
        problems = []
        for rel in sorted(set(made) | set(committed)):
            if rel not in committed:
                problems.append("made but not committed: " + rel)
            elif rel not in made:
                problems.append("committed but no longer made: " + rel)
            else:
                with open(made[rel], "rb") as a, open(committed[rel], "rb") as b:
                    if a.read() != b.read():
                        problems.append("differs from the generator's output: " + rel)
    if problems:
        print("\n".join(problems))
        print("Run tools/art/%s and commit the result." % name)
        return 1
    print("all %d files of the generated art match" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
