#!/usr/bin/env python3
"""Checks that tools/compile_alone.py fails a file that compiles only after
another one (as in a unity batch), names it and only it, and refuses a
build folder of unity batches. The files are compiled with the system's
C++ compiler through a compile_commands.json of their own."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "compile_alone.py")

FILES = {
    # Opens a namespace for whatever follows it in a batch.
    "Opens.cpp": "namespace lib {\nint Tick();\n}\nusing namespace lib;\nint Tock() { return Tick(); }\n",
    # Names lib's Tick through the other file's using-directive.
    "Borrows.cpp": "namespace lib {\nint Tick();\n}\nint Tack() { return Tick(); }\n",
    # Takes std::memcpy from no header of its own.
    "Unincluded.cpp": "void Copy(char* to, const char* from) { std::memcpy(to, from, 4); }\n",
    "Whole.cpp": "#include <cstring>\nvoid Copy(char* to, const char* from) { std::memcpy(to, from, 4); }\n",
}


def run(folder, entries):
    with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)
    return subprocess.run([sys.executable, TOOL, folder, "--jobs", "2"], capture_output=True, text=True)


def since_case(failures):
    """--since checks the .cpp files a change touched and the includers of a
    header it took an include line from, directly or through another
    header; a header it only added includes to is compiled alone, and its
    includers only if it fails; no file the change cannot have broken."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "tools"))
        os.makedirs(os.path.join(root, "src"))
        for tool in ("compile_alone.py", "unity_check.py"):
            shutil.copy(os.path.join(os.path.dirname(TOOL), tool), os.path.join(root, "tools"))
        # Every .cpp fails alone, so that each one checked is named.
        sources = {
            "src/Base.h": "#pragma once\n#include <cstring>\n",
            "src/Middle.h": "#pragma once\n#include \"Base.h\"\n",
            "src/Body.h": "#pragma once\nint Body();\n",
            "src/ThroughMiddle.cpp": "#include \"Middle.h\"\nint A() { return Missing(); }\n",
            "src/OfBody.cpp": "#include \"Body.h\"\nint B() { return Missing(); }\n",
            "src/Touched.cpp": "int C() { return Missing(); }\n",
            "src/Untouched.cpp": "int D() { return Missing(); }\n",
            # Needs <cstring> from whatever comes before it.
            "src/Needy.h": "#pragma once\ninline void N(char* a) { std::memcpy(a, a, 1); }\n",
            "src/Grown.h": "#pragma once\n",
            "src/Calm.h": "#pragma once\n",
            "src/OfGrown.cpp": "#include <cstring>\n#include \"Grown.h\"\nint F() { return Missing(); }\n",
            "src/OfCalm.cpp": "#include \"Calm.h\"\nint G() { return Missing(); }\n",
        }
        for name, text in sources.items():
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)

        def git(*args):
            subprocess.run(["git", "-C", root, "-c", "user.name=t", "-c", "user.email=t@t"] + list(args),
                           check=True, capture_output=True)
        git("init", "-q")
        git("add", ".")
        git("commit", "-q", "-m", "start")
        edits = {"src/Base.h": "#pragma once\n#include <cstdio>\n",   # includes changed
                 "src/Body.h": "#pragma once\nint Body(int);\n",      # only its body
                 "src/Touched.cpp": "int C() { return Missing(1); }\n",
                 "src/New.cpp": "int E() { return Missing(); }\n",     # not yet added
                 "src/Grown.h": "#pragma once\n#include \"Needy.h\"\n",  # fails alone itself
                 "src/Calm.h": "#pragma once\n#include <cstdio>\n"}      # compiles alone
        for name, text in edits.items():
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        entries = [{"directory": root, "file": os.path.join(root, name), "command": f"c++ -c {name}"}
                   for name in list(sources) + ["src/New.cpp"] if name.endswith(".cpp")]
        with open(os.path.join(root, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(entries, f)
        result = subprocess.run([sys.executable, os.path.join(root, "tools", "compile_alone.py"), root,
                                 "--jobs", "2", "--since", "HEAD"], capture_output=True, text=True)
        named = {os.path.basename(e["file"]) for e in entries
                 if f"{e['file']} does not compile alone" in result.stdout}
        expected = {"ThroughMiddle.cpp", "Touched.cpp", "New.cpp", "OfGrown.cpp"}
        if result.returncode != 1 or named != expected:
            failures.append(f"--since: status {result.returncode}, checked {sorted(named)}, "
                            f"expected {sorted(expected)}:\n{result.stdout}{result.stderr}")


def main():
    failures = []
    since_case(failures)
    with tempfile.TemporaryDirectory() as folder:
        entries = []
        for name, text in FILES.items():
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            entries.append({"directory": folder, "file": path,
                            "command": f"c++ -std=c++20 -O2 -g -MD -MF {name}.d -o {name}.o -c {path}"})
        result = run(folder, entries)
        named = {name for name in FILES if f"{name} does not compile alone" in result.stdout}
        if result.returncode != 1 or named != {"Borrows.cpp", "Unincluded.cpp"}:
            failures.append(f"status {result.returncode}, failed {sorted(named)}:\n{result.stdout}{result.stderr}")
        if any(name.endswith(".o") for name in os.listdir(folder)):
            failures.append("a file was compiled to an object")

        unity = [{"directory": folder, "file": os.path.join(folder, "Unity", "unity_0_cxx.cxx"),
                  "command": "c++ -c unity_0_cxx.cxx"}]
        result = run(folder, unity)
        if result.returncode == 0 or "unity" not in (result.stdout + result.stderr):
            failures.append("a build folder of unity batches was taken")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
