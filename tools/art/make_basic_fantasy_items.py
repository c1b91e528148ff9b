#!/usr/bin/env python3
"""Draws the "Basic Fantasy Items" art set's default feature picture,
resources/Features/Basic Fantasy Items/Other Symbols/Fire.png: the picture a
new feature shows. A 64 x 64 campfire, three tongues of flame over two
crossed logs, on a transparent ground. Drawn from formulas with supersampling,
so running the script again reproduces the file byte for byte.

    python3 tools/art/make_basic_fantasy_items.py [resources folder]
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartography import png  # noqa: E402

SIZE = 64
SAMPLES = 4
LOG = (110, 70, 36)
LOG_DARK = (70, 42, 20)
OUTER = (214, 64, 22)
MIDDLE = (246, 150, 30)
INNER = (255, 226, 120)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def flame(px, py, cx, base, height, width):
    """Inside a tongue of flame: a drop shape pointing up, its tip leaning."""
    if py > base or py < base - height:
        return False
    t = (base - py) / height  # 0 at the base, 1 at the tip
    half = width * math.sin(math.pi * (0.15 + 0.85 * (1 - t))) * (1 - t) ** 0.6
    lean = 3.0 * math.sin(t * 2.2)
    return abs(px - (cx + lean)) <= half


def colour_at(x, y):
    """The colour of a point, or None where the ground shows."""
    for cx, base, height, width, colour in (
        (32, 50, 44, 15, OUTER),
        (32, 49, 32, 10, MIDDLE),
        (32, 48, 18, 5.5, INNER),
    )[::-1]:
        if flame(x, y, cx, base, height, width):
            return colour
    for ax, ay, bx, by in ((10, 58, 54, 48), (10, 48, 54, 58)):
        d = segment_distance(x, y, ax, ay, bx, by)
        if d <= 4.0:
            return LOG_DARK if d > 3.0 else LOG
    return None


def render():
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            total = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c:
                        hits += 1
                        for i in range(3):
                            total[i] += c[i]
            if hits:
                pixels.append(tuple(int(round(v / hits)) for v in total) + (int(round(255 * hits / SAMPLES**2)),))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                               "resources")
    folder = os.path.join(root, "Features", "Basic Fantasy Items", "Other Symbols")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Fire.png"), "wb") as out:
        out.write(png.rgba_png(SIZE, SIZE, render()))


if __name__ == "__main__":
    main()
