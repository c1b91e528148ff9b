#!/usr/bin/env python3
"""Runs an art generator (by default that of the "Cartography" set) into a
temporary folder and compares what it writes with the committed resources,
both ways: every file the generator makes must be committed byte for byte,
and every committed file in the generator's folders must be one it makes.

    python3 tests/tools/check_cartography.py <source folder> [cartography | dialog-buttons | toolbar-buttons | toolwnd-buttons]
    python3 tests/tools/check_cartography.py <source folder> theme <built qlm_make_theme>
"""

import os
import subprocess
import sys
import tempfile

# Each generator below tools/art/ (or several that share folders) and the
# folders below resources/ they own.
GENERATORS = {
    "cartography": ("make_cartography.py", [("Textures", "Cartography"), ("Borders", "Frames"),
                                            ("Borders", "Corners"), ("Features", "Cartography"),
                                            ("Backgrounds",)]),
    "dialog-buttons": (("make_dialog_buttons.py", "make_palette_buttons.py"), [("Dialog Buttons",), ("Cursors",)]),
    "toolbar-buttons": ("make_toolbar_buttons.py", [("Toolbar Buttons",)]),
    "toolwnd-buttons": ("make_toolwnd_buttons.py", [("Toolwnd Buttons",)]),
    # A program of the build, named on the command line.
    "theme": (None, [("Themes",)]),
}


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
    scripts, owned = GENERATORS[sys.argv[2] if len(sys.argv) > 2 else "cartography"]
    if scripts is None:
        program = os.path.abspath(sys.argv[3])
        commands = [[program]]
        rerun = os.path.basename(program) + " resources (built from tools/sample/)"
    else:
        if isinstance(scripts, str):
            scripts = (scripts,)
        commands = [[sys.executable, os.path.join(source, "tools", "art", name)] for name in scripts]
        rerun = "python3 tools/art/" + " and tools/art/".join(scripts)
    committed = files_below(os.path.join(source, "resources"), owned)
    with tempfile.TemporaryDirectory(prefix="qlm-art-") as out:
        for command in commands:
            subprocess.run(command + [out], check=True, stdout=subprocess.DEVNULL)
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
        print("Run %s and commit the result." % rerun)
        return 1
    print("all %d files of the generated art match" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
