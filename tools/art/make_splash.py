#!/usr/bin/env python3
"""Generates the splash picture resources/Logos/SplashLogo.png.

    python3 tools/art/make_splash.py [resources folder]

A 480 x 300 parchment card with a compass rose and a faint coastline; the
start-up draws the loading step and the version onto its lower band. Drawn
from formulas, so running the script again reproduces the file byte for
byte.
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
    return colour + (255,)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    path = os.path.join(os.path.normpath(root), "Logos", "SplashLogo.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pixels = [pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
    with open(path, "wb") as f:
        f.write(png.rgba_png(WIDTH, HEIGHT, pixels))
    print("wrote", path)


if __name__ == "__main__":
    main()
