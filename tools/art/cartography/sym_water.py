"""Water features: lakes, ponds, marshes, waterfalls, reefs and the like."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp
from .sym_relief import ground
from .sym_trees import dead_tree, palm


def blob(d, cx, cy, rx, ry, lobes=5, rough=0.18):
    """An irregular rounded outline, as a pond or lake shore."""
    rng = d.rng
    pts = []
    count = 36
    amps = [rng.uniform(0, rough) for _ in range(lobes)]
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(lobes)]
    for k in range(count):
        a = 2 * math.pi * k / count
        r = 1.0 + sum(amp * math.sin((j + 2) * a + ph) for j, (amp, ph) in enumerate(zip(amps, phases))) / 2
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def water_body(d, shore, cx, cy, rx, ry, rings=2):
    """Water inside a shore: a wash, a few ripple lines following the shore
    inside it, and the shore inked heavier on its lit side (where the bank
    throws its shadow onto the water)."""
    d.fill(shore, P.WATER)
    d.hatch(shore, 0, 2.2, 0.4, colour=P.BLUE_SHADE, opacity=0.55,
            where=lambda x, y: ((x - cx + rx * 0.25) / rx) ** 2 + ((y - cy + ry * 0.3) / ry) ** 2 < 0.55)
    for k in range(1, rings + 1):
        f = 1 - 0.22 * k
        inner = [(cx + (x - cx) * f, cy + (y - cy) * f) for x, y in shore]
        # Only pieces of each ring, as a pen would draw them.
        n = len(inner)
        start = d.rng.randrange(n)
        for j in range(2):
            a = (start + j * n // 2) % n
            piece = [inner[(a + i) % n] for i in range(n // 3)]
            d.line(piece, 0.45, taper=0.4, colour=P.BLUE_SHADE)
    # The bank is inked heavier on the top left, where it shades the water.
    d.line(shore, 1.3, closed=True, weight=-0.5, wobble=0.12)


def lake(d, w, h):
    shore = blob(d, w / 2, h / 2, w * 0.45, h * 0.42)
    water_body(d, shore, w / 2, h / 2, w * 0.45, h * 0.42, 2)


def reeds(d, x, y, size=6.0):
    rng = d.rng
    for k in range(rng.randint(3, 5)):
        a = -math.pi / 2 + rng.uniform(-0.45, 0.45)
        length = size * rng.uniform(0.6, 1.0)
        tip = (x + k * 0.9 - 1.5 + math.cos(a) * length, y + math.sin(a) * length)
        d.line([(x + k * 0.9 - 1.5, y), lerp((x + k * 0.9 - 1.5, y), tip, 0.5), tip], 0.55, taper=0.5,
               colour=P.INK)
    if rng.random() < 0.6:
        cx = x + rng.uniform(-1, 1)
        top = y - size * 0.95
        head = ellipse(cx, top + 1.6, 0.7, 1.6, 8)
        d.fill(head, P.BARK)
        d.line(head, 0.4, closed=True, weight=0.3)
    d.stroke((x - 3, y + 0.3), (x + 3.5, y + 0.3), 0.5, taper=0.4)


def marsh(d, w, h, trees=False):
    rng = d.rng
    pools = [(w * 0.3, h * 0.55, w * 0.2, h * 0.14), (w * 0.68, h * 0.4, w * 0.16, h * 0.11),
             (w * 0.62, h * 0.78, w * 0.18, h * 0.1)]
    for cx, cy, rx, ry in pools:
        shore = blob(d, cx, cy, rx, ry, 4, 0.2)
        d.fill(shore, P.WATER)
        d.line(shore, 0.9, closed=True, weight=-0.5, wobble=0.1)
        d.stroke((cx - rx * 0.5, cy), (cx + rx * 0.3, cy + 0.2), 0.4, taper=0.4, colour=P.BLUE_SHADE)
    # Short dashes of wet ground between the pools.
    for k in range(7):
        x = rng.uniform(w * 0.05, w * 0.9)
        y = rng.uniform(h * 0.2, h * 0.95)
        d.stroke((x, y), (x + rng.uniform(3, 6), y + rng.uniform(-0.3, 0.3)), 0.5, taper=0.45)
    spots = [(w * 0.12, h * 0.45), (w * 0.5, h * 0.5), (w * 0.86, h * 0.62), (w * 0.35, h * 0.86),
             (w * 0.88, h * 0.3), (w * 0.2, h * 0.75)]
    if trees:
        dead_tree(d, w * 0.45, h * 0.35, h * 0.5)
        dead_tree(d, w * 0.85, h * 0.92, h * 0.45)
    for x, y in spots:
        reeds(d, x, y)


def waterfall(d, w, h):
    rng = d.rng
    # A cliff with the river coming over its lip.
    cliff = [(0, h * 0.3), (w * 0.3, h * 0.26), (w * 0.36, h * 0.3), (w * 0.36, h * 0.78), (0, h * 0.8)]
    cliff_r = [(w * 0.64, h * 0.3), (w * 0.7, h * 0.26), (w, h * 0.3), (w, h * 0.8), (w * 0.64, h * 0.78)]
    for c, side in ((cliff, 0), (cliff_r, 1)):
        d.fill(c, P.STONE_LIGHT if side == 0 else P.STONE, smooth=False)
        d.hatch(c, 95, 2.0 if side else 2.8, 0.5)
        d.line(c, 1.2, closed=True, smooth=False, corners=True, weight=0.5)
    river = [(w * 0.3, h * 0.05), (w * 0.7, h * 0.05), (w * 0.66, h * 0.28), (w * 0.34, h * 0.28)]
    d.fill(river, P.WATER, smooth=False)
    for k in range(3):
        x = w * (0.38 + 0.1 * k)
        d.stroke((x, h * 0.1), (x + 1, h * 0.22), 0.45, taper=0.4, colour=P.BLUE_SHADE)
    fall = [(w * 0.34, h * 0.28), (w * 0.66, h * 0.28), (w * 0.66, h * 0.8), (w * 0.34, h * 0.8)]
    d.fill(fall, P.WATER_LIGHT, smooth=False)
    for k in range(7):
        x = w * (0.37 + 0.04 * k) + rng.uniform(-0.4, 0.4)
        d.line([(x, h * 0.29), (x + rng.uniform(-0.5, 0.5), h * 0.55), (x, h * 0.78)], 0.5, taper=0.35,
               colour=P.BLUE_SHADE)
    d.line([(w * 0.3, h * 0.05), (w * 0.34, h * 0.28)], 0.9, smooth=False, taper=0.1)
    d.line([(w * 0.7, h * 0.05), (w * 0.66, h * 0.28)], 1.1, smooth=False, taper=0.1)
    # Pool and spray at the foot.
    pool = blob(d, w / 2, h * 0.88, w * 0.42, h * 0.1, 4, 0.12)
    d.fill(pool, P.WATER)
    d.line(pool, 1.1, closed=True, weight=-0.4)
    for k in range(5):
        cx = w * (0.36 + 0.07 * k)
        puff = ellipse(cx, h * 0.8, 2.2, 1.6, 10)
        d.fill(puff, P.PAPER)
        d.line(puff, 0.5, closed=True, weight=0.4)


def reef(d, w, h, rocks=7):
    rng = d.rng
    for k in range(rocks):
        x = w * (0.1 + 0.8 * k / max(1, rocks - 1)) + rng.uniform(-2, 2)
        y = h * 0.5 + math.sin(k * 1.3) * h * 0.18 + rng.uniform(-1.5, 1.5)
        r = rng.uniform(2.4, 4.0)
        rock = [(x - r * 1.3, y), (x - r * 0.7, y - r * 0.9), (x - r * 0.1, y - r * 1.2), (x + r * 0.6, y - r * 0.8),
                (x + r * 1.3, y)]
        foam = [(x - r * 2.0, y + 0.8), (x - r * 1.2, y - r * 0.5), (x, y - r * 0.9), (x + r * 1.3, y - r * 0.4),
                (x + r * 2.0, y + 0.8)]
        d.fill(foam, P.PAPER, opacity=0.8)
        d.fill(rock, P.STONE_LIGHT, smooth=False)
        d.hatch(rock, 80, 1.3, 0.4, where=lambda px, py, x=x: px > x)
        d.line(rock, 1.0, smooth=False, corners=True, taper=0.1, facing=1, weight=0.5)
        # Breakers: arcs of surf round the rock.
        for s in (-1, 1):
            d.line([(x + s * r * 1.6, y + 1.4), (x + s * r * 2.4, y - 0.2), (x + s * r * 3.1, y + 1.2)], 0.7,
                   taper=0.4, colour=P.BLUE_SHADE)
        d.line([(x - r * 1.6, y + 2.6), (x, y + 2.0), (x + r * 1.6, y + 2.6)], 0.55, taper=0.4,
               colour=P.BLUE_SHADE)


def sea_rocks(d, w, h):
    rng = d.rng
    for x, y, s in ((w * 0.3, h * 0.7, 1.0), (w * 0.7, h * 0.75, 0.7), (w * 0.55, h * 0.9, 0.5)):
        top = y - h * 0.6 * s
        stack = [(x - 6 * s, y), (x - 5 * s, top + 4 * s), (x - 1 * s, top), (x + 3 * s, top + 2 * s),
                 (x + 6 * s, y)]
        d.fill(stack, P.STONE_LIGHT, smooth=False)
        face = [(x - 1 * s, top), (x + 3 * s, top + 2 * s), (x + 6 * s, y), (x + 0.5 * s, y)]
        d.fill(face, P.STONE, smooth=False)
        d.hatch(face, 85, 1.5, 0.45)
        d.line(stack, 1.2, smooth=False, corners=True, taper=0.05, facing=1, weight=0.5)
        d.line([(x - 8 * s, y + 0.5), (x + 8 * s, y + 0.5 + rng.uniform(-0.3, 0.3))], 0.6, taper=0.4,
               colour=P.BLUE_SHADE)


def whirlpool(d, r):
    pts = []
    turns = 2.6
    for k in range(80):
        t = k / 79
        a = t * turns * 2 * math.pi
        rr = r * (0.1 + 0.9 * t)
        pts.append((r + rr * math.cos(a), r + rr * math.sin(a) * 0.55))
    d.fill(ellipse(r, r, r * 1.02, r * 0.58, 30), P.WATER)
    d.line(pts, 1.1, taper=0.3, colour=P.BLUE_SHADE)
    d.line(pts[10:60], 0.5, taper=0.3, colour=P.INK)


def oasis(d):
    shore = blob(d, 20, 30, 14, 6, 4, 0.12)
    sand = [(x + (x - 20) * 0.25, y + (y - 30) * 0.5) for x, y in shore]
    d.fill(sand, P.EARTH_LIGHT)
    d.line(sand, 0.6, closed=True, weight=0.3, wobble=0.1)
    water_body(d, shore, 20, 30, 14, 6, 1)
    palm(d, 8, 28, 26, lean=-0.15)
    palm(d, 30, 26, 30, lean=0.18)


def spring(d):
    shore = blob(d, 12, 12, 9, 5, 3, 0.1)
    ring = [(x + (x - 12) * 0.35, y + (y - 12) * 0.5) for x, y in shore]
    d.fill(ring, P.STONE_LIGHT)
    d.hatch(ring, 90, 1.6, 0.4, where=lambda x, y: x > 15 or y > 15)
    d.line(ring, 1.1, closed=True, weight=0.5)
    water_body(d, shore, 12, 12, 9, 5, 1)
    for k in range(3):
        x = 9 + k * 3
        d.line([(x, 11), (x - 0.8, 7), (x + 0.4, 4.5)], 0.5, taper=0.4, colour=P.BLUE_SHADE)


SYMBOLS = {
    "Water/Lake.svg": symbol("Water/Lake.svg", lake, 60, 38),
    "Water/Lake 2.svg": symbol("Water/Lake 2.svg", lake, 46, 34),
    "Water/Pond.svg": symbol("Water/Pond.svg", lake, 26, 16),
    "Water/Marsh.svg": symbol("Water/Marsh.svg", marsh, 56, 30),
    "Water/Swamp.svg": symbol("Water/Swamp.svg", marsh, 60, 40, trees=True),
    "Water/Waterfall.svg": symbol("Water/Waterfall.svg", waterfall, 40, 52),
    "Water/Reef.svg": symbol("Water/Reef.svg", reef, 60, 20),
    "Water/Reef 2.svg": symbol("Water/Reef 2.svg", reef, 40, 22, 5),
    "Water/Sea Rocks.svg": symbol("Water/Sea Rocks.svg", sea_rocks, 40, 30),
    "Water/Whirlpool.svg": symbol("Water/Whirlpool.svg", whirlpool, 18),
    "Water/Oasis.svg": symbol("Water/Oasis.svg", oasis),
    "Water/Spring.svg": symbol("Water/Spring.svg", spring),
}
