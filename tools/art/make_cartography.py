#!/usr/bin/env python3
"""Generates the "Cartography" art set under resources/.

    python3 tools/art/make_cartography.py [resources folder]

Writes seamless textures and border images as PNG files (8-bit RGBA, written
with zlib and struct only) and feature symbols as SVG text:

    Textures/Cartography/*.png      fill textures (tile in both directions)
    Borders/Cartography/*.png       border images (tile along the line; rows
                                    run across it)
    Features/Cartography/<category>/*.svg   feature symbols

Everything is drawn from formulas and a fixed random seed, so running the
script again reproduces the same files byte for byte.
"""

import math
import os
import random
import struct
import sys
import zlib

# --- PNG writing -------------------------------------------------------------


def png_bytes(width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples of 0-255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def render(width, height, coverage, samples=4):
    """Supersampled drawing: coverage(x, y) gives (r, g, b, a) in 0-1 floats
    at a point; each pixel averages samples x samples points (colour weighted
    by alpha)."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            sr = sg = sb = sa = 0.0
            for j in range(samples):
                for i in range(samples):
                    r, g, b, a = coverage(px + (i + 0.5) / samples, py + (j + 0.5) / samples)
                    sr += r * a
                    sg += g * a
                    sb += b * a
                    sa += a
            n = samples * samples
            if sa <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((clamp8(255 * sr / sa), clamp8(255 * sg / sa), clamp8(255 * sb / sa),
                            clamp8(255 * sa / n)))
        rows.append(row)
    return rows


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def wrap_delta(d, period):
    """The shortest signed distance on a circle of the given period."""
    d = math.fmod(d, period)
    if d > period / 2:
        d -= period
    elif d < -period / 2:
        d += period
    return d


def soft(distance, half_width):
    """Coverage of a stroke of the given half width at a distance, with a
    short linear edge."""
    return max(0.0, min(1.0, half_width + 0.5 - distance))


# --- textures ----------------------------------------------------------------

INK = hex_rgb("#2b2118")
SEA_INK = hex_rgb("#1f4e6b")


def texture_dots():
    size = 32
    centres = [(8, 8), (24, 24)]

    def at(x, y):
        a = 0.0
        for cx, cy in centres:
            d = math.hypot(wrap_delta(x - cx, size), wrap_delta(y - cy, size))
            a = max(a, soft(d, 2.5))
        return (*INK, a)

    return size, size, render(size, size, at)


def texture_waves():
    width, height = 64, 32
    amplitude = 3.0

    def at(x, y):
        a = 0.0
        for base in (8, 24):
            phase = 0 if base == 8 else math.pi
            f = base + amplitude * math.sin(2 * math.pi * x / width + phase)
            slope = amplitude * 2 * math.pi / width * math.cos(2 * math.pi * x / width + phase)
            d = abs(wrap_delta(y - f, height)) / math.sqrt(1 + slope * slope)
            a = max(a, soft(d, 0.8))
        return (*SEA_INK, a)

    return width, height, render(width, height, at)


def texture_hatch():
    size = 32
    spacing = 8

    def at(x, y):
        # Distance to the diagonals x - y = k * spacing.
        d = abs(wrap_delta(x - y, spacing)) / math.sqrt(2)
        return (*INK, soft(d, 0.6))

    return size, size, render(size, size, at)


def texture_stipple():
    size = 64
    rng = random.Random(1207)
    dots = [(rng.uniform(0, size), rng.uniform(0, size), rng.uniform(0.6, 1.2)) for _ in range(70)]

    def at(x, y):
        a = 0.0
        for cx, cy, r in dots:
            d = math.hypot(wrap_delta(x - cx, size), wrap_delta(y - cy, size))
            if d < r + 1:
                a = max(a, soft(d, r))
        return (*INK, a)

    return size, size, render(size, size, at, samples=3)


def periodic_noise(size, octaves, seed):
    """Value noise on a size x size torus: a sum of octaves of smoothly
    interpolated random lattices whose cell counts divide the size."""
    rng = random.Random(seed)
    layers = []
    for o in range(octaves):
        cells = 4 * (2 ** o)
        lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
        layers.append((cells, lattice, 0.5 ** o))
    total = sum(w for _, _, w in layers)

    def at(x, y):
        v = 0.0
        for cells, lattice, w in layers:
            fx = x / size * cells
            fy = y / size * cells
            ix, iy = int(math.floor(fx)), int(math.floor(fy))
            tx, ty = fx - ix, fy - iy
            tx = tx * tx * (3 - 2 * tx)
            ty = ty * ty * (3 - 2 * ty)
            a = lattice[iy % cells][ix % cells]
            b = lattice[iy % cells][(ix + 1) % cells]
            c = lattice[(iy + 1) % cells][ix % cells]
            d = lattice[(iy + 1) % cells][(ix + 1) % cells]
            v += w * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
        return v / total

    return at


def texture_parchment():
    size = 128
    noise = periodic_noise(size, 4, 31)
    light = hex_rgb("#f3e6c4")
    dark = hex_rgb("#d6bf8e")
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            t = noise(x + 0.5, y + 0.5)
            row.append(tuple(clamp8(255 * (light[i] * (1 - t) + dark[i] * t)) for i in range(3)) + (255,))
        rows.append(row)
    return size, size, rows


def texture_grass():
    size = 64
    rng = random.Random(4242)
    # Tufts: three short blades fanning up from a root point.
    blades = []
    for _ in range(14):
        rx, ry = rng.uniform(0, size), rng.uniform(0, size)
        for angle in (-0.45, 0.0, 0.45):
            length = rng.uniform(4.0, 6.5)
            a = angle + rng.uniform(-0.1, 0.1)
            blades.append((rx, ry, rx + length * math.sin(a), ry - length * math.cos(a)))
    green = hex_rgb("#3d5a24")

    def at(x, y):
        cover = 0.0
        for x0, y0, x1, y1 in blades:
            dx = wrap_delta(x - x0, size)
            dy = wrap_delta(y - y0, size)
            vx, vy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, (dx * vx + dy * vy) / (vx * vx + vy * vy)))
            d = math.hypot(dx - t * vx, dy - t * vy)
            if d < 2:
                cover = max(cover, soft(d, 0.6 * (1 - 0.6 * t)))
        return (*green, cover)

    return size, size, render(size, size, at, samples=3)


TEXTURES = {
    "Dots.png": texture_dots,
    "Waves.png": texture_waves,
    "Hatch.png": texture_hatch,
    "Stipple.png": texture_stipple,
    "Parchment.png": texture_parchment,
    "Grass.png": texture_grass,
}

# --- border images -----------------------------------------------------------
# Columns run along the border line and repeat every image width; rows run
# across it.


def border_checker():
    width, height = 32, 10

    def at(x, y):
        if y < 1 or y >= height - 1:
            return (*INK, 1.0)
        if x < width / 2:
            return (*INK, 1.0)
        return (1.0, 1.0, 1.0, 1.0)

    return width, height, render(width, height, at, samples=1)


def border_double_line():
    width, height = 8, 8

    def at(x, y):
        a = max(soft(abs(y - 1.5), 1.0), soft(abs(y - 6.0), 0.5))
        return (*INK, a)

    return width, height, render(width, height, at)


def border_rope():
    width, height = 24, 12
    brown = hex_rgb("#7a5230")
    light = hex_rgb("#b98b5a")

    def at(x, y):
        # Strands slanting across the band, one every 8 pixels.
        u = wrap_delta(x + (y - height / 2) * 0.8, 8)
        strand = 1 - abs(u) / 4  # 1 on the strand's middle, 0 between strands
        inside = soft(abs(y - height / 2), height / 2 - 1.0)
        shade = [light[i] * strand + brown[i] * (1 - strand) for i in range(3)]
        edge = soft(abs(u), 3.3)
        return (*shade, inside * max(edge, 0.35))

    return width, height, render(width, height, at)


def border_vine():
    width, height = 64, 16
    green = hex_rgb("#3f6b2a")
    leaf = hex_rgb("#5d8f3a")
    mid = height / 2

    def stem(x):
        return mid + 3 * math.sin(2 * math.pi * x / width)

    leaves = [(16, -1), (48, 1)]

    def at(x, y):
        slope = 3 * 2 * math.pi / width * math.cos(2 * math.pi * x / width)
        d = abs(y - stem(x)) / math.sqrt(1 + slope * slope)
        a = soft(d, 0.9)
        colour = green
        for lx, side in leaves:
            # An ellipse leaning away from the stem.
            cx, cy = lx + 4, stem(lx) + side * 3.5
            ux, uy = x - cx, y - cy
            c, s = math.cos(0.6 * side), math.sin(0.6 * side)
            ex, ey = (ux * c + uy * s) / 5.0, (-ux * s + uy * c) / 2.4
            r = math.hypot(ex, ey)
            if r < 1.2:
                la = max(0.0, min(1.0, (1.0 - r) * 6 + 0.5))
                if la > a:
                    a, colour = la, leaf
        return (*colour, a)

    return width, height, render(width, height, at)


BORDERS = {
    "Checker.png": border_checker,
    "Double Line.png": border_double_line,
    "Rope.png": border_rope,
    "Vine.png": border_vine,
}

# --- feature symbols ---------------------------------------------------------

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">\n'


def svg(body):
    return SVG_HEAD + body + "</svg>\n"


SYMBOLS = {
    "Mountains/Mountain.svg": svg(
        '  <path d="M 4 56 L 26 14 L 36 30 L 42 22 L 60 56 Z" fill="#d9cbb0" stroke="#2b2118" '
        'stroke-width="2" stroke-linejoin="round"/>\n'
        '  <path d="M 26 14 L 30 34 L 24 44 L 28 56 L 4 56 Z" fill="#a8977a"/>\n'
        '  <path d="M 20 25 L 26 14 L 31 24 L 27 22 L 24 27 Z" fill="#ffffff" stroke="#2b2118" '
        'stroke-width="1"/>\n'),
    "Mountains/Hill.svg": svg(
        '  <path d="M 4 52 C 14 24 50 24 60 52 Z" fill="#c9d39a" stroke="#2b2118" stroke-width="2"/>\n'
        '  <path d="M 20 42 C 24 36 30 34 34 35" fill="none" stroke="#2b2118" stroke-width="1.5" '
        'stroke-linecap="round"/>\n'),
    "Mountains/Volcano.svg": svg(
        '  <path d="M 4 58 L 24 20 L 40 20 L 60 58 Z" fill="#8c7b6b" stroke="#2b2118" stroke-width="2" '
        'stroke-linejoin="round"/>\n'
        '  <path d="M 24 20 Q 32 26 40 20 L 36 30 Q 32 26 28 31 Z" fill="#d2491f"/>\n'
        '  <path d="M 30 16 C 26 10 34 8 30 2 M 36 15 C 40 9 34 7 38 3" fill="none" stroke="#6b6b6b" '
        'stroke-width="2" stroke-linecap="round"/>\n'),
    "Trees/Pine.svg": svg(
        '  <rect x="29" y="48" width="6" height="12" fill="#6b4a2b"/>\n'
        '  <path d="M 32 4 L 48 28 L 40 28 L 54 50 L 10 50 L 24 28 L 16 28 Z" fill="#2f5d34" '
        'stroke="#1b2f1d" stroke-width="2" stroke-linejoin="round"/>\n'),
    "Trees/Broadleaf.svg": svg(
        '  <rect x="29" y="40" width="6" height="20" fill="#6b4a2b"/>\n'
        '  <circle cx="32" cy="26" r="18" fill="#4f7d36" stroke="#1b2f1d" stroke-width="2"/>\n'
        '  <circle cx="25" cy="21" r="6" fill="#6a9a48"/>\n'),
    "Trees/Palm.svg": svg(
        '  <path d="M 30 60 Q 28 40 34 22 L 37 22 Q 32 40 35 60 Z" fill="#7a5a35"/>\n'
        '  <path d="M 35 22 Q 20 10 6 22 Q 20 16 35 24 Q 50 10 60 22 Q 48 16 35 24 Q 40 6 26 4 '
        'Q 36 12 35 22 Z" fill="#3f7d3a" stroke="#1b2f1d" stroke-width="1.5" stroke-linejoin="round"/>\n'),
    "Settlements/Village.svg": svg(
        '  <path d="M 6 58 L 6 38 L 18 28 L 30 38 L 30 58 Z" fill="#e8dcc0" stroke="#2b2118" '
        'stroke-width="2" stroke-linejoin="round"/>\n'
        '  <path d="M 4 39 L 18 26 L 32 39" fill="none" stroke="#9c3b23" stroke-width="4" '
        'stroke-linejoin="round"/>\n'
        '  <path d="M 34 58 L 34 32 L 46 22 L 58 32 L 58 58 Z" fill="#e8dcc0" stroke="#2b2118" '
        'stroke-width="2" stroke-linejoin="round"/>\n'
        '  <path d="M 32 33 L 46 20 L 60 33" fill="none" stroke="#9c3b23" stroke-width="4" '
        'stroke-linejoin="round"/>\n'
        '  <rect x="42" y="44" width="8" height="14" fill="#6b4a2b"/>\n'),
    "Settlements/Castle.svg": svg(
        '  <path d="M 6 60 L 6 22 L 12 22 L 12 28 L 18 28 L 18 22 L 24 22 L 24 30 L 40 30 L 40 22 '
        'L 46 22 L 46 28 L 52 28 L 52 22 L 58 22 L 58 60 Z" fill="#cfc6b6" stroke="#2b2118" '
        'stroke-width="2" stroke-linejoin="miter"/>\n'
        '  <path d="M 26 60 L 26 48 Q 32 40 38 48 L 38 60 Z" fill="#4a3a2a"/>\n'
        '  <path d="M 32 30 L 32 8" stroke="#2b2118" stroke-width="2"/>\n'
        '  <path d="M 32 8 L 44 12 L 32 16 Z" fill="#b0302a"/>\n'),
    "Settlements/Tower.svg": svg(
        '  <path d="M 22 60 L 24 18 L 40 18 L 42 60 Z" fill="#cfc6b6" stroke="#2b2118" stroke-width="2"/>\n'
        '  <path d="M 20 20 L 32 2 L 44 20 Z" fill="#5b6f8c" stroke="#2b2118" stroke-width="2" '
        'stroke-linejoin="round"/>\n'
        '  <rect x="29" y="30" width="6" height="9" fill="#4a3a2a"/>\n'),
    "Markers/Star.svg": svg(
        '  <path d="M 32 4 L 39 24 L 60 24 L 43 37 L 49 58 L 32 45 L 15 58 L 21 37 L 4 24 L 25 24 Z" '
        'fill="#e0b43a" stroke="#2b2118" stroke-width="2" stroke-linejoin="round"/>\n'),
    "Markers/Compass Rose.svg": svg(
        '  <circle cx="32" cy="32" r="22" fill="none" stroke="#2b2118" stroke-width="1.5"/>\n'
        '  <path d="M 32 2 L 37 27 L 62 32 L 37 37 L 32 62 L 27 37 L 2 32 L 27 27 Z" fill="#f3e6c4" '
        'stroke="#2b2118" stroke-width="1.5" stroke-linejoin="round"/>\n'
        '  <path d="M 32 2 L 37 27 L 32 32 Z M 62 32 L 37 37 L 32 32 Z M 32 62 L 27 37 L 32 32 Z '
        'M 2 32 L 27 27 L 32 32 Z" fill="#2b2118"/>\n'),
    "Markers/Ruin.svg": svg(
        '  <path d="M 8 58 L 8 30 L 14 26 L 16 34 L 16 58 Z M 26 58 L 26 18 L 34 14 L 34 58 Z '
        'M 44 58 L 44 36 L 50 32 L 56 40 L 56 58 Z" fill="#bdb3a3" stroke="#2b2118" stroke-width="2" '
        'stroke-linejoin="round"/>\n'
        '  <path d="M 4 58 L 60 58" stroke="#2b2118" stroke-width="2"/>\n'),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    root = os.path.normpath(root)
    for name, make in TEXTURES.items():
        width, height, pixels = make()
        write_file(os.path.join(root, "Textures", "Cartography", name), png_bytes(width, height, pixels))
    for name, make in BORDERS.items():
        width, height, pixels = make()
        write_file(os.path.join(root, "Borders", "Cartography", name), png_bytes(width, height, pixels))
    for name, text in SYMBOLS.items():
        write_file(os.path.join(root, "Features", "Cartography", *name.split("/")), text)
    print("wrote", len(TEXTURES), "textures,", len(BORDERS), "borders and", len(SYMBOLS), "symbols under", root)


if __name__ == "__main__":
    main()
