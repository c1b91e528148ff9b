#!/usr/bin/env python3
"""The interface's catalogues against the texts the program marks.

Every offered language must translate every marked text, with the format
arguments of its source; and the check itself must catch a catalogue that
lacks an entry, leaves one untranslated or gives other format arguments.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOP = sys.argv[1]
TOOL = os.path.join(TOP, "tools", "catalogues.py")


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


def fail(message, result):
    print(message)
    print(result.stdout)
    print(result.stderr)
    sys.exit(1)


whole = run("check")
if whole.returncode:
    fail("The catalogues do not translate every marked text:", whole)

# Three faults laid on copies of the German catalogue, each of which the
# check must report.
source = open(os.path.join(TOP, "po", "de.po"), encoding="utf-8").read()
faults = {
    "a missing entry": lambda text: re.sub(r'\nmsgid "Landmass"\nmsgstr "[^"]*"\n', "\n", text, count=1),
    "an empty translation": lambda text: re.sub(r'(\nmsgid "Region"\nmsgstr )"[^"]*"', r'\1""', text, count=1),
    "other format arguments": lambda text: re.sub(r'(\nmsgid "Landmass %d"\nmsgstr )"[^"]*"', r'\1"Landmasse %s"',
                                                  text, count=1),
}
for name, lay in faults.items():
    damaged = lay(source)
    if damaged == source:
        print(f"The fixture for {name} no longer finds its entry in de.po.")
        sys.exit(1)
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(TOP, "po", "es.po"), folder)
        with open(os.path.join(folder, "de.po"), "w", encoding="utf-8") as out:
            out.write(damaged)
        result = run("check", folder)
        if result.returncode == 0 or "de:" not in result.stdout:
            fail(f"The check passed a catalogue with {name}:", result)
print("ok")
