#!/usr/bin/env python3
"""Draws link-broken-4x.png beside this script: the broken-link icon that is
tiled over items whose image file is missing. Two chain links pulled apart,
with sparks in the gap; white with a dark rim on a transparent ground, so
the red under the tiles shows through.

Needs Python 3 alone (the PNG is written with zlib). Run it from anywhere:
    python3 "resources/Item Hints/link-broken-4x.py"
"""
import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per pixel and axis
WHITE = (255, 255, 255)
DARK = (40, 40, 40)
RIM = 1.5

AXIS = (1 / math.sqrt(2), -1 / math.sqrt(2))  # along the chain
ACROSS = (1 / math.sqrt(2), 1 / math.sqrt(2))

# Links: centre, half-length of the straight part, radius of the ends and
# thickness of the ring.
LINKS = [((45.0, 19.0), 4.0, 7.0, 4.5), ((19.0, 45.0), 4.0, 7.0, 4.5)]
# Sparks in the gap: segments of a given thickness.
SPARKS = []
for angle in (-22, 0, 22):
    a = math.radians(angle)
    d = (ACROSS[0] * math.cos(a) - ACROSS[1] * math.sin(a), ACROSS[0] * math.sin(a) + ACROSS[1] * math.cos(a))
    for sign in (1, -1):
        inner = (32 + sign * d[0] * 6, 32 + sign * d[1] * 6)
        outer = (32 + sign * d[0] * 11, 32 + sign * d[1] * 11)
        SPARKS.append((inner, outer, 1.8))


def segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + ay * ay
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / length2))
    dx, dy = p[0] - (a[0] + t * ax), p[1] - (a[1] + t * ay)
    return math.hypot(dx, dy)


def shape_distance(p):
    """How far p lies outside the white shape (0 or less: inside)."""
    best = float("inf")
    for centre, half, radius, thickness in LINKS:
        a = (centre[0] - AXIS[0] * half, centre[1] - AXIS[1] * half)
        b = (centre[0] + AXIS[0] * half, centre[1] + AXIS[1] * half)
        ring = abs(segment_distance(p, a, b) - radius) - thickness / 2
        best = min(best, ring)
    for a, b, thickness in SPARKS:
        best = min(best, segment_distance(p, a, b) - thickness / 2)
    return best


def render():
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    d = shape_distance((x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES))
                    colour = WHITE if d <= 0 else DARK if d <= RIM else None
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "link-broken-4x.png"), render())
