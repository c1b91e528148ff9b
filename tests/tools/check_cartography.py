#!/usr/bin/env python3
"""Runs the "Cartography" art generator into a temporary folder and compares
what it writes with the committed resources, both ways: every file the
generator makes must be committed byte for byte, and every committed file in
the generator's folders must be one it makes.

    python3 tests/tools/check_cartography.py <source folder>
"""

import os
import subprocess
import sys
import tempfile

# The folders below resources/ that the generator owns.
OWNED = [("Textures", "Cartography"), ("Borders", "Frames"), ("Borders", "Corners"), ("Features", "Cartography")]


def files_below(root):
    found = {}
    for parts in OWNED:
        top = os.path.join(root, *parts)
        for folder, _, names in os.walk(top):
            for name in names:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, root)] = path
    return found


def main():
    source = os.path.abspath(sys.argv[1])
    generator = os.path.join(source, "tools", "art", "make_cartography.py")
    committed = files_below(os.path.join(source, "resources"))
    with tempfile.TemporaryDirectory(prefix="qlm-art-") as out:
        subprocess.run([sys.executable, generator, out], check=True, stdout=subprocess.DEVNULL)
        made = files_below(out)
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
        print("Run python3 tools/art/make_cartography.py and commit the result.")
        return 1
    print("all %d files of the generated art match" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
