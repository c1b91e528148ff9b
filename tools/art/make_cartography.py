#!/usr/bin/env python3
"""Generates the "Cartography" art set under resources/.

    python3 tools/art/make_cartography.py [--jobs N] [resources folder]

Writes, below the resources folder:

    Textures/Cartography/*.png             seamless fill textures (PNG)
    Borders/Frames/*.png                   border frames (tile along the line;
                                           rows run across it)
    Borders/Corners/*.png                  border corner pieces
    Features/Cartography/<category>/*.svg  feature symbols
    Backgrounds/DefaultMapImage.png        the map canvas's default image (the
                                           parchment fill)
    Backgrounds/DefaultLandImage.png       a landmass's default background
                                           image (the land fill)

Python 3 and its standard library are all it needs (PNG files are written
with zlib and struct; the code is in tools/art/cartography/). Everything is
drawn from formulas and fixed random seeds, so running the script again
reproduces the same files byte for byte. Files are independent of one
another and are made in parallel worker processes.
"""

import os
import sys

# The generator runs from the source tree (also from the tests): leave no
# byte-code caches behind in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import concurrent.futures  # noqa: E402

from cartography import borders, city_textures, png, textures  # noqa: E402
from cartography import sym_landmarks, sym_markers, sym_props, sym_relief, sym_settlements, sym_trees, sym_water  # noqa: E402,E501

SYMBOL_MODULES = (sym_relief, sym_trees, sym_settlements, sym_water, sym_landmarks, sym_props, sym_markers)

# The folders this script owns below the resources folder, and what goes in
# each.
TEXTURE_FOLDER = ("Textures", "Cartography")
FRAME_FOLDER = ("Borders", "Frames")
CORNER_FOLDER = ("Borders", "Corners")
SYMBOL_FOLDER = ("Features", "Cartography")
# The default background images: the map canvas's is the parchment fill, a
# landmass's the land fill.
BACKGROUND_FOLDER = ("Backgrounds",)
BACKGROUNDS = {"DefaultMapImage.png": "Parchment.png", "DefaultLandImage.png": "Land.png"}


# The textures of the set: the broad fills and those of a town.
TEXTURES = {**textures.TEXTURES, **city_textures.TEXTURES}


def symbols():
    table = {}
    for module in SYMBOL_MODULES:
        for name, make in module.SYMBOLS.items():
            assert name not in table, name
            table[name] = make
    return table


def jobs():
    """(relative path, kind, name) of every file, in a fixed order."""
    out = []
    for name in sorted(TEXTURES):
        out.append((os.path.join(*TEXTURE_FOLDER, name), "texture", name))
    for name in sorted(borders.FRAMES):
        out.append((os.path.join(*FRAME_FOLDER, name), "frame", name))
    for name in sorted(borders.CORNERS):
        out.append((os.path.join(*CORNER_FOLDER, name), "corner", name))
    for name in sorted(symbols()):
        out.append((os.path.join(*SYMBOL_FOLDER, *name.split("/")), "symbol", name))
    for name in sorted(BACKGROUNDS):
        out.append((os.path.join(*BACKGROUND_FOLDER, name), "background", BACKGROUNDS[name]))
    return out


def make(kind, name):
    """The bytes of one file."""
    if kind == "symbol":
        return symbols()[name]().svg().encode("utf-8")
    table = {"texture": TEXTURES, "background": TEXTURES, "frame": borders.FRAMES,
             "corner": borders.CORNERS}[kind]
    width, height, pixels = table[name]()
    return png.quantized_png(width, height, pixels)


def _work(job):
    path, kind, name = job
    return path, make(kind, name)


def main(argv):
    args = list(argv)
    workers = min(4, os.cpu_count() or 1)
    if "--jobs" in args:
        i = args.index("--jobs")
        workers = max(1, int(args[i + 1]))
        del args[i:i + 2]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    root = os.path.normpath(root)
    todo = jobs()
    # The slow textures first, so the workers finish together.
    todo.sort(key=lambda j: 0 if j[1] in ("texture", "background") else 1)
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        for path, data in pool.map(_work, todo):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    counts = {}
    for _, kind, _ in todo:
        counts[kind] = counts.get(kind, 0) + 1
    print("wrote %d textures, %d frames, %d corners and %d symbols under %s" %
          (counts.get("texture", 0), counts.get("frame", 0), counts.get("corner", 0), counts.get("symbol", 0), root))


if __name__ == "__main__":
    main(sys.argv[1:])
