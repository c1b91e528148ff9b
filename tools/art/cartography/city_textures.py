"""Fill textures of a town: roofs (clay tiles, slate, thatch) and the
paving of streets and squares (setts, plaza flags).

Seamless tiles of 256 x 256 pixels, smaller than the broad fills of
textures.py: they cover a building's roof or a square, never a whole map,
and are seen at the scale of a town plan. Each is built on the same
periodic helpers (raster.py) as the other textures; rows of shingles and
slabs start a little below the tile's top so that the repeat never lands
on a joint.
"""

import math
import random

from . import raster
from .raster import clamp01, hex_rgb, mix
from .textures import COURSE_SHIFT, TOP, _grain, _slab_rows, slab_at

SIZE = 256


def _courses(rng, n, rows, per_row, spread):
    """Rows of pieces laid like shingles: [(top, bottom, [edges], [tones])],
    each row's joints shifted from the row above."""
    edges = _slab_rows(rng, n, rows, 0.12)
    out = []
    for r in range(rows):
        cols = _slab_rows(rng, n, per_row, spread)
        shift = (r % 2) * n / per_row / 2 + rng.uniform(-3, 3)
        out.append((edges[r], edges[r + 1], [c + shift for c in cols], [rng.random() for _ in cols]))
    return out


def _laid(seed, rows, per_row, spread, stops, joint, warp, colour):
    """Pieces laid in courses over the tile, each pixel coloured by
    colour(base, joint, u, v, side, height): base the piece's colour from the
    ramp by its tone and the grain, u across the piece (0-1), v down its row
    (0-1), side the distance to its side joints and height its row's, in
    pixels. Rows and joints waver a little (warp pixels)."""
    n = SIZE
    rng = random.Random(seed)
    courses = _courses(rng, n, rows, per_row, spread)
    wx = raster.fbm(n, n, 8, 3, rng)
    wy = raster.fbm(n, n, 8, 3, rng)
    grain = raster.fbm(n, n, 16, 3, rng)
    ramp = raster.ramp(stops)
    joint = hex_rgb(joint)
    out = []
    for y in range(n):
        for x in range(n):
            i = y * n + x
            px = x + 0.5 + (wx[i] - 0.5) * warp
            py = (y + 0.5 + (wy[i] - 0.5) * warp + COURSE_SHIFT) % n
            u, left, right, top, bottom, tone = slab_at(courses, n, px, py)
            base = ramp[int(clamp01(0.6 * tone + 0.4 * grain[i]) * TOP)]
            out.append(colour(base, joint, (u - left) / (right - left), (py - top) / (bottom - top),
                              min(u - left, right - u), bottom - top))
    pic = raster.Layered(n, n, out)
    pic.shade(_grain(rng, n, 0.04))
    return n, n, pic.pixels()


def _shingled(seed, rows, per_row, spread, stops, joint, across, warp=2.0):
    """A roof of courses: each piece shaded across its width by across(u)
    and darkened under the course above (the top of each row lies in the
    shadow of the row that overlaps it)."""

    def colour(base, joint, u, v, side, height):
        f = across(u) * (0.72 + 0.28 * clamp01(v * 3.0))
        c = tuple(ch * f for ch in base)
        return mix(c, joint, max(clamp01((1.2 - side) / 1.0), clamp01((0.09 - (1.0 - v)) / 0.09) * 0.85))

    return _laid(seed, rows, per_row, spread, stops, joint, warp, colour)


def roof_tiles():
    """Clay pantiles: rounded tiles in courses, each lit on its left flank
    and shaded on its right, in warm reds and browns."""
    return _shingled(4101, 10, 11, 0.08, [(0.0, "#8a3d26"), (0.5, "#a8523a"), (1.0, "#c0704d")], "#4a2316",
                     lambda u: 0.82 + 0.3 * math.sin(math.pi * u) - 0.1 * u)


def slate():
    """Slate: flat blue-grey slates of uneven widths in courses, each its
    own tone, with crisp joints."""
    return _shingled(4102, 12, 8, 0.3, [(0.0, "#4b535c"), (0.5, "#626b74"), (1.0, "#7d868d")], "#23272b",
                     lambda u: 1.0 - 0.06 * u, warp=1.0)


def thatch():
    """Thatch: straw laid in courses, thousands of short strands running
    down the roof, golden and grey-brown, darker where a course ends."""
    n = SIZE
    rng = random.Random(4103)
    tone = raster.noise_sum(n, n, [(4, 0.2), (9, 0.4), (21, 0.4)], rng)
    lut = raster.ramp([(0.0, "#8c7440"), (0.5, "#a88c50"), (1.0, "#c2a765")])
    pic = raster.Layered(n, n, raster.lookup(lut, tone))
    # Course shadows: soft dark bands where a layer of straw ends.
    rows = _slab_rows(rng, n, 7, 0.15)
    shade = []
    for y in range(n):
        py = (y + 0.5 + COURSE_SHIFT) % n
        k = max(i for i in range(len(rows) - 1) if rows[i] <= py)
        v = (py - rows[k]) / (rows[k + 1] - rows[k])
        shade.append(0.78 + 0.22 * clamp01(v * 2.5))
    pic.shade([shade[i // n] for i in range(n * n)])
    for colour, count, strength in ((hex_rgb("#dcc487"), 2600, 0.55), (hex_rgb("#5e4b27"), 2200, 0.45)):
        cover = {}
        for _ in range(count):
            x, y = rng.uniform(0, n), rng.uniform(0, n)
            a = math.pi / 2 + rng.uniform(-0.18, 0.18)
            length = rng.uniform(7, 15)
            pts = [(x + math.cos(a) * length * t, y + math.sin(a) * length * t) for t in (0, 0.5, 1)]
            raster.stamp_polyline(cover, n, n, pts, 0.35, 0.5, 0.25, strength * rng.uniform(0.6, 1.0))
        pic.paint(cover, colour)
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def _flags(seed, rows, per_row, spread, stops, joint, bevel, warp):
    """Stone laid flat in courses (no overlap): each stone its own tone, its
    bevels lit from the top left, dark joints between."""

    def colour(base, joint, u, v, side, height):
        top, bottom = v * height, (1 - v) * height
        edge = min(side, top, bottom)
        c = base
        if edge < bevel:
            lit = 0.12 if top <= min(bottom, side) or u < 0.5 and side <= bottom else -0.18
            c = tuple(ch * (1 + lit * (1 - edge / bevel)) for ch in c)
        return mix(c, joint, clamp01((1.3 - edge) / 1.0))

    return _laid(seed, rows, per_row, spread, stops, joint, warp, colour)


def setts():
    """Street setts: small squared stones in close rows, grey and worn, for
    the streets and lanes of a town."""
    return _flags(4104, 16, 12, 0.25, [(0.0, "#6e695f"), (0.5, "#87816f"), (1.0, "#a09884")], "#3a342a", 2.0,
                  1.6)


def plaza_paving():
    """Plaza paving: large pale flags in even courses, for a market square
    or a temple court."""
    return _flags(4105, 5, 4, 0.2, [(0.0, "#a39a87"), (0.5, "#b9b09b"), (1.0, "#cfc7b1")], "#5b5446", 3.0,
                  2.5)


TEXTURES = {
    "Plaza Paving.png": plaza_paving,
    "Roof Tiles.png": roof_tiles,
    "Setts.png": setts,
    "Slate.png": slate,
    "Thatch.png": thatch,
}
