#!/usr/bin/env python3
"""Draws LockedItem.png beside this script: the padlock badge that the item
preview of a property panel draws in its bottom right corner when the items
it shows have locked properties. A closed padlock, gold with a dark rim, on
a transparent ground, 20 x 20 pixels.

Needs Python 3 alone (the PNG is written with zlib). Run it from anywhere:
    python3 "resources/Item Hints/LockedItem.py"
"""
import importlib.util
import math
import os

SIZE = 20
SAMPLES = 4  # per pixel and axis
BODY = (226, 178, 52)
SHACKLE = (190, 190, 196)
DARK = (40, 40, 40)
RIM = 1.2

# The body: a rounded rectangle; the shackle: half a ring above it with two
# legs down into the body; the keyhole: a dot and a slot.
BODY_BOX = (3.5, 9.0, 16.5, 18.5)
BODY_RADIUS = 2.0
SHACKLE_CENTRE = (10.0, 8.0)
SHACKLE_RADIUS = 4.2
SHACKLE_WIDTH = 2.0
KEYHOLE = ((10.0, 12.8), 1.4)
SLOT = ((10.0, 13.0), (10.0, 16.0), 0.9)


def rounded_box_distance(p, box, radius):
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    hx, hy = (box[2] - box[0]) / 2 - radius, (box[3] - box[1]) / 2 - radius
    qx, qy = abs(p[0] - cx) - hx, abs(p[1] - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + ay * ay
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / length2))
    return math.hypot(p[0] - (a[0] + t * ax), p[1] - (a[1] + t * ay))


def shackle_distance(p):
    cx, cy = SHACKLE_CENTRE
    if p[1] <= cy:
        d = abs(math.hypot(p[0] - cx, p[1] - cy) - SHACKLE_RADIUS)
    else:
        d = min(abs(p[0] - (cx - SHACKLE_RADIUS)), abs(p[0] - (cx + SHACKLE_RADIUS)))
        d = max(d, p[1] - (BODY_BOX[1] + 1.0)) if p[1] > BODY_BOX[1] + 1.0 else d
    return d - SHACKLE_WIDTH / 2


def colour_at(p):
    """The colour of the badge at p, or None outside it."""
    body = rounded_box_distance(p, BODY_BOX, BODY_RADIUS)
    hole = min(math.hypot(p[0] - KEYHOLE[0][0], p[1] - KEYHOLE[0][1]) - KEYHOLE[1],
               segment_distance(p, SLOT[0], SLOT[1]) - SLOT[2])
    if body <= 0:
        return DARK if hole <= 0 or body > -RIM else BODY
    shackle = shackle_distance(p)
    if shackle <= 0:
        return SHACKLE if shackle < -RIM / 2 else DARK
    if min(body, shackle) <= RIM / 2:
        return DARK
    return None


def render():
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES))
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
        rows.append(bytes(row))
    return b"".join(rows)


def png_writer():
    """The PNG writer of the broken-link script beside this one."""
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location("link_broken", os.path.join(here, "link-broken-4x.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.SIZE = SIZE
    return module.write_png


if __name__ == "__main__":
    png_writer()(os.path.join(os.path.dirname(os.path.abspath(__file__)), "LockedItem.png"), render())
