#!/usr/bin/env python3
"""Generates the program's logos: resources/Logos/SplashLogo.png and
resources/Logos/LargeLogo.png.

    python3 tools/art/make_splash.py [resources folder]

The splash: a 480 x 300 parchment card with a compass rose and a faint
coastline, between two dark ink bands; the start-up draws the version in
white onto the top band and the loading step onto the bottom one. The large
logo (of the about box and the start-up dialog): a 160 x 160 round parchment
medallion with the same rose and coastline, and LargeLogo-2x.png, the same
drawn with twice the pixels each way for screens at scale 2. Drawn from
formulas, so running the script again reproduces the files byte for byte.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartography import png  # noqa: E402

WIDTH, HEIGHT = 480, 300
PAPER = (236, 224, 196)
EDGE = (196, 174, 132)
INK = (74, 54, 30)
SEA = (150, 178, 190)
BAND = (46, 34, 20)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def coast(x, y):
    """Signed distance-like value of a wavy coastline across the card."""
    return y - (150 + 40 * math.sin(x / 53.0) + 18 * math.sin(x / 17.0 + 1.3))


def rose(x, y, cx=360.0, cy=120.0, r=70.0):
    """Ink coverage of an eight-pointed compass rose."""
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if d > r:
        return 0.0
    a = math.atan2(dy, dx)
    long_arm = abs(math.cos(2 * a)) ** 12 * r
    short_arm = abs(math.cos(2 * a + math.pi / 2)) ** 12 * r * 0.6
    reach = max(long_arm, short_arm, r * 0.12)
    ring = 1.0 if abs(d - r * 0.75) < 1.2 else 0.0
    return max(1.0 if d < reach else 0.0, ring)


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    border = min(px, py, WIDTH - px, HEIGHT - py)
    colour = PAPER
    c = coast(px, py)
    if c > 0:
        colour = mix(PAPER, SEA, min(1.0, 0.35 + c / 300.0))
    elif c > -2.0:
        colour = INK
    if rose(px, py) > 0:
        colour = mix(colour, INK, 0.85)
    if border < 10:
        colour = mix(EDGE, colour, border / 10.0)
    if abs(border - 6) < 0.8:
        colour = INK
    if py < 26 or py > HEIGHT - 32:
        colour = mix(colour, BAND, 0.9)
    return colour + (255,)


LOGO = 160


def logo_pixel(x, y, scale=1):
    """The medallion: the card's coast and rose scaled into a disc, in a
    picture of scale pixels to each of the logo's units."""
    px, py = (x + 0.5) / scale, (y + 0.5) / scale
    cx = cy = LOGO / 2.0
    d = math.hypot(px - cx, py - cy)
    outer = LOGO / 2.0 - 1.0
    if d > outer:
        alpha = max(0.0, 1.0 - (d - outer) * scale)
        return INK + (int(round(255 * alpha)),)
    colour = PAPER
    c = py - (95 + 14 * math.sin(px / 19.0) + 6 * math.sin(px / 7.0 + 1.3))
    if c > 0:
        colour = mix(PAPER, SEA, min(1.0, 0.35 + c / 120.0))
    elif c > -1.5:
        colour = INK
    if rose(px, py, cx, cy - 10, 48.0) > 0:
        colour = mix(colour, INK, 0.85)
    if outer - d < 7:
        colour = mix(EDGE, colour, (outer - d) / 7.0)
    if abs(outer - d - 4) < 0.8 or outer - d < 1.2:
        colour = INK
    return colour + (255,)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    path = os.path.join(os.path.normpath(root), "Logos", "SplashLogo.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pixels = [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
    with open(path, "wb") as f:
        f.write(png.rgba_png(WIDTH, HEIGHT, pixels))
    print("wrote", path)
    for scale, name in ((1, "LargeLogo.png"), (2, "LargeLogo-2x.png")):
        path = os.path.join(os.path.normpath(root), "Logos", name)
        side = LOGO * scale
        pixels = [logo_pixel(x, y, scale) for y in range(side) for x in range(side)]
        with open(path, "wb") as f:
            f.write(png.rgba_png(side, side, pixels))
        print("wrote", path)


if __name__ == "__main__":
    main()
