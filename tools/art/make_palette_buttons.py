#!/usr/bin/env python3
"""Generates the colour palette dialog's own images under resources/.

    python3 tools/art/make_palette_buttons.py [resources folder]

For each icon colour set ("Blue" and "Orange"), 16 x 16 pixels, 8-bit RGBA
on a transparent ground:

    Dialog Buttons/<set>/remove.png       a minus sign: remove the palette (and a
                                          folder, in the art manager)
    Dialog Buttons/<set>/eyedropper.png   a pipette, tip at the bottom left:
                                          take a colour from the screen

and, once, the eyedropper's mouse cursor, 32 x 32:

    Cursors/EyeDropper.png                a black-rimmed white pipette whose
                                          tip is the bottom-left pixel (the
                                          cursor's hot spot)

The dialog's other two images, "Add" and "DeleteItem", come from
make_dialog_buttons.py, whose drawing helpers and colour sets this script
shares. Everything is drawn from formulas, so running the script again
reproduces the same files byte for byte.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartography.png import rgba_png  # noqa: E402
from cartography.raster import hex_rgb  # noqa: E402
from make_dialog_buttons import PLUS_ARM, PLUS_BAR, PLUS_RIM, SETS, SIZE, bar_distance, render, write_file  # noqa: E402

CURSOR_SIZE = 32
CLEAR = (0.0, 0.0, 0.0, 0.0)


def minus(colours):
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])

    def at(x, y):
        edge = bar_distance(x, y, PLUS_ARM, PLUS_BAR)
        if edge > 0:
            return CLEAR
        if edge > -PLUS_RIM:
            return rim + (1.0,)
        return fill + (1.0,)

    return render(SIZE, SIZE, at)


def segment_distance(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (a[0] + t * dx), y - (a[1] + t * dy))


def pipette(size, rim, body, bulb, tip):
    """A pipette lying from the bottom-left corner to the top right: a thin
    glass tube with its tip in the corner pixel, a collar and a rubber bulb.
    Sizes are on a 16-unit grid scaled to size."""
    k = size / 16.0
    tip_at = (0.5 * k, size - 0.5 * k)
    tube_end = (9.5 * k, 6.5 * k)
    bulb_centre = (12.2 * k, 3.8 * k)

    def at(x, y):
        d_bulb = math.hypot(x - bulb_centre[0], y - bulb_centre[1]) - 3.0 * k
        d_collar = segment_distance(x, y, (8.3 * k, 5.3 * k), (10.7 * k, 7.7 * k)) - 1.2 * k
        d_tube = segment_distance(x, y, tip_at, tube_end) - 1.25 * k
        d = min(d_bulb, d_collar, d_tube)
        if d > 0:
            # The tip pixel itself is always drawn: it is the hot spot.
            if x < k and y > size - k:
                return tip + (1.0,)
            return CLEAR
        if d > -0.9 * k:
            return rim + (1.0,)
        if d_bulb <= 0 or d_collar <= 0:
            return bulb + (1.0,)
        return body + (1.0,)

    return render(size, size, at)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    root = os.path.normpath(root)
    for name, colours in SETS.items():
        folder = os.path.join(root, "Dialog Buttons", name)
        write_file(os.path.join(folder, "remove.png"), rgba_png(SIZE, SIZE, minus(colours)))
        rim = hex_rgb(colours["rim"])
        write_file(os.path.join(folder, "eyedropper.png"),
                   rgba_png(SIZE, SIZE, pipette(SIZE, rim, (0.92, 0.95, 1.0), hex_rgb(colours["iris"]), rim)))
    black = (0.0, 0.0, 0.0)
    cursor = pipette(CURSOR_SIZE, black, (1.0, 1.0, 1.0), (0.75, 0.75, 0.75), black)
    write_file(os.path.join(root, "Cursors", "EyeDropper.png"), rgba_png(CURSOR_SIZE, CURSOR_SIZE, cursor))
    print("wrote", 2 * len(SETS) + 1, "images under", root)


if __name__ == "__main__":
    main()
