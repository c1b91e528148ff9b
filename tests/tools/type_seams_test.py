#!/usr/bin/env python3
"""Checks that tools/type_seams.py --check refuses a view that names an item
type's record outside its tools, and only such a view: each case is a small
tree of sources, one file added to it, and whether the check fails."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "type_seams.py")

# The records of the small tree: the base, an item type's, one of the base
# folder's and the map's.
TREE = {
    "src/records/ItemProperties.h": "class CItemProperties {\npublic:\n    virtual ~CItemProperties();\n};\n",
    "src/items/label/LabelProperties.h": "class CLabelProperties : public CItemProperties {\n};\n",
    "src/items/base/StandInItem.h": "class CStandInProperties : public CItemProperties {\n};\n",
    "src/map/CanvasProperties.h": "class CCanvasProperties : public CItemProperties {\n};\n",
    "src/view/Routes.cpp": "void Route(const CItemProperties& record);\n",
}

# (what the case shows, the file added, its text, whether the check fails)
CASES = [
    ("the tree as it is", None, "", False),
    ("a view routine taking an item type's record", "src/view/More.cpp",
     "void Take(const CLabelProperties& record);\n", True),
    ("a forward declaration in a view header", "src/view/More.h", "class CLabelProperties;\n", True),
    ("a cast to an item type's record in the view", "src/view/More.cpp",
     "void Take(CItemProperties* r) { dynamic_cast<CLabelProperties*>(r); }\n", True),
    ("the record named in a view tool", "src/view/tools/LabelTool.cpp",
     "void Take(const CLabelProperties& record);\n", False),
    ("the record named below the view", "src/items/base/Parent.cpp",
     "void Take(const CLabelProperties& record);\n", False),
    ("the base record, the base folder's and the map's", "src/view/More.cpp",
     "void Take(const CItemProperties& a, const CStandInProperties& b, const CCanvasProperties& c);\n", False),
    ("a longer name beginning with the record's", "src/view/More.cpp",
     "void Take(const CLabelPropertiesView& view);\n", False),
]


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    failed = 0
    for what, added, text, fails in CASES:
        with tempfile.TemporaryDirectory() as root:
            for name, body in TREE.items():
                write(root, name, body)
            if added:
                write(root, added, text)
            run = subprocess.run([sys.executable, SCRIPT, "--root", root, "--check"], capture_output=True, text=True)
            if (run.returncode != 0) != fails:
                failed += 1
                print(f"{what}: the check {'passed' if fails else 'failed'}\n{run.stdout}{run.stderr}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
