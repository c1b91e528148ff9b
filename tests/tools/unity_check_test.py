#!/usr/bin/env python3
"""Checks that tools/unity_check.py keeps apart the files that may not share
a unity batch, and only those: each case is a pair of small files and
whether they clash."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import unity_check  # noqa: E402

HEADER = "namespace lib {\nint PixelAt(int x);\nstruct Panel {};\n}\n"

# (what the case shows, first file, second file, whether they clash)
CASES = [
    ("file-local functions of one name",
     "namespace {\nint Tick() { return 1; }\n}\n",
     "static int Tick() { return 2; }\n", True),
    ("file-local functions of other names",
     "namespace {\nint Tick() { return 1; }\n}\n",
     "namespace {\nint Tock() { return 2; }\n}\n", False),
    ("a using-declaration beside a file-local function of that name",
     '#include "lib.h"\nnamespace {\nusing lib::PixelAt;\n}\n',
     '#include "lib.h"\nnamespace {\nlong PixelAt(long x) { return x; }\n}\n', True),
    ("the same using-declaration in both",
     '#include "lib.h"\nnamespace {\nusing lib::PixelAt;\n}\n',
     '#include "lib.h"\nusing lib::PixelAt;\n', False),
    ("aliases of one name for other types",
     '#include "lib.h"\nnamespace {\nusing Panel = lib::Panel;\n}\n',
     "struct Other {};\nnamespace {\nusing Panel = Other;\n}\n", True),
    ("aliases of one name for the same type",
     '#include "lib.h"\nnamespace {\nusing Panel = lib::Panel;\n}\n',
     '#include "lib.h"\nnamespace {\nusing Panel = lib::Panel;\n}\n', False),
    ("a header with macros of common words",
     "#include <X11/Xlib.h>\nint Send();\n",
     "int Receive();\n", True),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "lib.h"), "w", encoding="utf-8") as f:
            f.write(HEADER)
        for number, (what, first, second, clash) in enumerate(CASES):
            paths = []
            for index, text in enumerate((first, second)):
                path = os.path.join(folder, f"case{number}_{index}.cpp")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                paths.append(path)
            project = unity_check.Project([folder])
            reasons = project.clashes(*paths)
            if bool(reasons) != clash:
                failed += 1
                print(f"{what}: {'no clash found' if clash else 'a clash found: ' + '; '.join(reasons)}")
            # The plan keeps clashing files apart and puts the others together.
            batches = project.plan(paths, 8)
            if len(batches) != (2 if clash else 1):
                failed += 1
                print(f"{what}: planned as {len(batches)} batches")
        failed += kept_scans(folder)
    return 1 if failed else 0


# (what the case shows, the planner's stamp when the scans are read again,
# the file's text then, whether the file's local names come from the
# scan kept rather than from a scan of the file as it is)
KEPT_CASES = [
    ("the same planner, the file unchanged", "planner-1", "static int Tick() { return 1; }\n", True),
    ("another planner", "planner-2", "static int Tick() { return 1; }\n", False),
    ("the file grown", "planner-1", "static int Tock() { return 1; }\nint Other();\n", False),
]


def kept_scans(folder):
    """The cache (--cache) that every build folder of a tree shares: a scan
    is read back only for the file as it was and from the planner that made
    it."""
    failed = 0
    source = os.path.join(folder, "kept.cpp")
    cache = os.path.join(folder, "cache", "scans.pickle")
    for what, stamp, text, from_cache in KEPT_CASES:
        with open(source, "w", encoding="utf-8") as f:
            f.write("static int Tick() { return 1; }\n")
        if os.path.exists(cache):
            os.remove(cache)
        first = unity_check.Project([folder])
        first.load_kept(cache, "planner-1")
        first.unit(source)
        first.save_kept(cache, "planner-1")
        # A scan kept is told apart from a new one by what it holds: the
        # kept one is changed here, as no scan of the file could change it.
        first.unit(source).local.add("OnlyInTheKeptScan")
        first.kept_changed = True
        first.save_kept(cache, "planner-1")
        stat = os.stat(source)
        with open(source, "w", encoding="utf-8") as f:
            f.write(text)
        if len(text) == stat.st_size:
            os.utime(source, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        again = unity_check.Project([folder])
        again.load_kept(cache, stamp)
        kept = "OnlyInTheKeptScan" in again.unit(source).local
        if kept != from_cache:
            failed += 1
            print(f"kept scans, {what}: {'scanned again' if from_cache else 'the kept scan read'}")
    return failed


if __name__ == "__main__":
    sys.exit(main())
