#!/usr/bin/env python3
"""Checks that tools/compile_alone.py fails a file that compiles only after
another one (as in a unity batch), names it and only it, and refuses a
build folder of unity batches. The files are compiled with the system's
C++ compiler through a compile_commands.json of their own."""
import json
import os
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


def main():
    failures = []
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
