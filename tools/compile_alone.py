#!/usr/bin/env python3
"""Checks that every C++ file of the project compiles alone.

    tools/compile_alone.py BUILD [--jobs N] [--since COMMIT] [FILE...]

BUILD is a build folder configured without unity batches and without
precompiled headers (make clang's configuration; make clang-alone-check
configures it), so that its compile_commands.json holds one command a file
with the flags of the file's own target. Each file is compiled once with
that command, for its syntax and meaning only (-fsyntax-only: no code is
made), so that a file which needs something an earlier file of its unity
batch or the precompiled header brought in (an include, a using-directive)
fails here, and so does anything the compiler refuses. FILEs, when given,
are the only ones checked. With --since, only what a change since that commit
can have broken is checked: the .cpp files it changed (in the work tree
too), and the files that include a header whose includes it changed,
directly or through others (a header that no longer brings in what an
including file took from it). A header whose changed includes are all new
ones takes nothing from its includers: it is compiled alone itself, with
the flags of one includer, and only if it fails there are its includers
checked (what it now brings in may need what they include before it). A
header whose includes stayed leaves its includers to the build: what it no
longer declares fails there. CI names the commit its branch left the main
branch at. A file of several
targets is checked with the first target's flags. Prints each file that
fails with its first errors, and exits with status 1 if any did.
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# Arguments that make code, or name its outputs, and are left out.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def syntax_command(entry, file=None):
    """The entry's command for its syntax only, of its own file or, with
    file, of that file (a header, as C++) in its place."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    own = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    command = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in DROPPED_WITH_VALUE:
            skip = True
            continue
        if (arg in DROPPED or arg.startswith(("-O", "-g"))
                or os.path.normpath(os.path.join(entry["directory"], arg)) == own):
            continue
        command.append(arg)
    return command + ["-fsyntax-only"] + (["-Wno-pragma-once-outside-header", "-x", "c++", file] if file
                                          else [entry["file"]])


def check(job):
    entry, file = job
    start = time.monotonic()
    result = subprocess.run(syntax_command(entry, file), cwd=entry["directory"], capture_output=True, text=True)
    return file or entry["file"], result.returncode, result.stderr, time.monotonic() - start


def changed_since(commit, files):
    """What of files a change since commit can have kept from compiling
    alone: the set of those it changed and of those that include a header
    it took an include line from (the project's quoted includes, as the
    unity planner reads them), and, for each header it only added include
    lines to, the files of files that include it."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    def git(*args):
        return subprocess.run(["git", "-C", root] + list(args), capture_output=True, text=True, check=True).stdout

    # One diff of the headers for all of them (a git run for each changed
    # header took minutes on a large change), without renames: a header
    # moved is one whose includes its includers find anew.
    changed_names = git("diff", "--no-renames", "--name-only", commit).split()
    new_names = git("ls-files", "--others", "--exclude-standard").split()
    changed = {os.path.normpath(os.path.join(root, name)) for name in changed_names + new_names}
    # New headers not yet added, and headers gone, count whole.
    headers = {path for path in changed if path.endswith(".h") and not os.path.exists(path)}
    headers |= {os.path.normpath(os.path.join(root, name)) for name in new_names if name.endswith(".h")}
    grown = set()
    path = None
    for line in git("diff", "--no-renames", "-U0", commit, "--", "*.h").splitlines():
        if line.startswith("--- "):
            path = line[6:] if line.startswith("--- a/") else None
        elif line.startswith("+++ "):
            path = line[6:] if line.startswith("+++ b/") else path
        elif path and line[:1] in "+-" and line[1:].lstrip().startswith("#") and "include" in line:
            (grown if line[0] == "+" else headers).add(os.path.normpath(os.path.join(root, path)))
    grown -= headers
    if not headers and not grown:
        return {path for path in files if path in changed}, {}
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import unity_check
    project = unity_check.Project([os.path.join(root, "src"), os.path.join(root, "tests")])
    wanted = {path for path in files if path in changed or headers & project.headers_of(path)}
    includers = {header: sorted(path for path in files if header in project.headers_of(path)) for header in grown}
    return wanted, {header: paths for header, paths in includers.items() if paths}

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--since")
    parser.add_argument("files", nargs="*")
    args = parser.parse_intermixed_args()
    with open(os.path.join(args.build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    if any("/Unity/unity_" in entry["file"] for entry in entries):
        sys.exit(f"{args.build} is configured with unity batches: configure it with -DQLM_UNITY_BUILD=OFF")
    files = {}
    for entry in entries:
        if entry["file"].endswith(".cpp"):
            files.setdefault(os.path.normpath(entry["file"]), entry)
    files_all = dict(files)
    if args.files:
        wanted = {os.path.normpath(os.path.abspath(f)) for f in args.files}
        files = {path: entry for path, entry in files.items() if path in wanted}
    grown = {}
    if args.since:
        # Worked out once for all files: each call reads the tree's includes.
        wanted, grown = changed_since(args.since, files)
        grown = {header: [p for p in paths if p not in wanted] for header, paths in grown.items()}
        grown = {header: paths for header, paths in grown.items() if paths}
        files = {path: entry for path, entry in files.items() if path in wanted}
    start = time.monotonic()
    failed = []

    def report(path, errors):
        lines = [line for line in errors.splitlines() if " error: " in line or "fatal error" in line]
        print("\n".join("    " + line for line in (lines or errors.splitlines())[:8]), flush=True)

    with ThreadPoolExecutor(args.jobs) as pool:
        jobs = [(entry, None) for entry in files.values()]
        jobs += [(files_all[paths[0]], header) for header, paths in grown.items()]
        after = {}
        for path, status, errors, _ in pool.map(check, jobs):
            if status == 0:
                continue
            if path in grown:
                # Not a fault of its own (it may need what its includers
                # include first): its includers tell.
                print(f"{path} does not compile alone; checking its {len(grown[path])} includers")
                report(path, errors)
                after.update((p, files_all[p]) for p in grown[path] if p not in files)
                continue
            failed.append(path)
            print(f"{path} does not compile alone:")
            report(path, errors)
        for path, status, errors, _ in pool.map(check, [(entry, None) for entry in after.values()]):
            if status != 0:
                failed.append(path)
                print(f"{path} does not compile alone:")
                report(path, errors)
        files.update(after)
    print(f"{len(files)} files and {len(grown)} headers compiled alone, {len(failed)} failed, in {time.monotonic() - start:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
