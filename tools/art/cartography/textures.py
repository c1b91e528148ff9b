"""Fill textures: seamless tiles of 512 x 512 pixels.

Every texture is periodic by construction (periodic noise, wrap-around
stamps and cells, see raster.py). To keep the repeat from showing over a
large map, detail is spread evenly over the tile (no single blot or stain
that the eye could find again one tile further on) and the broad variation
is gentle.

The opaque textures (land, sea, parchment, ...) carry their own colours and
are drawn as they are; the ink textures (Dots, Waves, Hatch, Stipple) are
one ink colour on a clear ground, to be laid over fills and tinted.
"""

import math
import random

from . import raster
from .raster import clamp01, hex_rgb, mix

TOP = 1023

SIZE = 512
# The broad fills that cover whole maps (parchment, land, sea) repeat at
# twice that, so that even zoomed out over a large map no pattern of
# repeats builds up.
LARGE = 1024

INK = hex_rgb("#2b2118")
SEA_INK = hex_rgb("#1f4e6b")


# The octaves of an even fill (cells per tile, weight): little broad
# variation, most of it in the middle and fine octaves, so nothing stands
# out to be seen again one tile further on.
EVEN = [(3, 0.05), (7, 0.15), (13, 0.3), (29, 0.3), (61, 0.15)]


def _even_fill(n, rng, stops):
    """An even fill: the colour ramp of the stops over noise of the EVEN
    octaves."""
    return _from_tone(n, raster.noise_sum(n, n, EVEN, rng), raster.ramp(stops))


def _lumps(pic, rng, n, spacing, rx_range, ry_range, colour, shadow_colour, offset, shadow=0.45, skip=0.0):
    """Small lumps (pebbles, fallen leaves) strewn evenly, each over its own
    shadow thrown to the lower right; skip leaves that share of the places
    empty."""
    cover, shade = {}, {}
    for x, y in raster.scatter(n, n, spacing, rng):
        if skip and rng.random() < skip:
            continue
        rx, ry = rng.uniform(*rx_range), rng.uniform(*ry_range)
        a = rng.uniform(0, math.pi)
        raster.stamp_ellipse(shade, n, n, x + offset, y + offset, rx, ry, a, shadow)
        raster.stamp_ellipse(cover, n, n, x, y, rx, ry, a, 1.0)
    pic.paint(shade, shadow_colour)
    pic.paint(cover, colour)


def _grain(rng, n, amount):
    """Pixel grain: independent values around 1.0, softened a little so it
    reads as paper tooth rather than digital noise."""
    g = [rng.random() for _ in range(n * n)]
    g = raster.box_blur(g, n, n, 1)
    mean = sum(g) / len(g)
    return [1.0 + (v - mean) * amount * 6 for v in g]


def _cracks(pic, rng, n, spacing, segments, turn, step_range, radii, colour, strength=0.7):
    """Hairline cracks strewn evenly: each a few short segments that turn by
    up to turn radians at every joint, drawn with the radii at its start,
    middle and end."""
    cover = {}
    for x, y in raster.scatter(n, n, spacing, rng):
        a = rng.uniform(0, 2 * math.pi)
        pts = [(x, y)]
        for _ in range(segments):
            a += rng.uniform(-turn, turn)
            step = rng.uniform(*step_range)
            pts.append((pts[-1][0] + math.cos(a) * step, pts[-1][1] + math.sin(a) * step))
        raster.stamp_polyline(cover, n, n, pts, *radii, strength)
    pic.paint(cover, colour)


def _tone(fields, weights):
    out = [0.0] * len(fields[0])
    for f, w in zip(fields, weights):
        out = [o + w * v for o, v in zip(out, f)]
    return raster.normalize(out)


def _from_tone(n, tone, lut):
    return raster.Layered(n, n, raster.lookup(lut, tone))


# --- opaque textures ---------------------------------------------------------


def parchment():
    n = LARGE
    rng = random.Random(3101)
    tone = raster.noise_sum(n, n, [(5, 0.05), (13, 0.12), (27, 0.28), (59, 0.3), (121, 0.2)], rng)
    lut = raster.ramp([(0.0, "#f3e7c9"), (0.5, "#ecdcb6"), (1.0, "#dcc496")])
    pic = _from_tone(n, tone, lut)
    # Fibres: short faint strands in the paper, lighter and darker.
    for colour, count, strength in (((0.99, 0.96, 0.88), 4400, 0.4), ((0.62, 0.5, 0.33), 3200, 0.16)):
        cover = {}
        for _ in range(count):
            x, y = rng.uniform(0, n), rng.uniform(0, n)
            a = rng.uniform(0, math.pi)
            length = rng.uniform(4, 14)
            bend = rng.uniform(-0.4, 0.4)
            pts = []
            for k in range(5):
                t = k / 4
                pts.append((x + math.cos(a + bend * t) * length * t, y + math.sin(a + bend * t) * length * t))
            raster.stamp_polyline(cover, n, n, pts, 0.2, 0.45, 0.2, strength * rng.uniform(0.5, 1.0))
        pic.paint(cover, colour)
    # Foxing: small soft brown specks, spread evenly and faint.
    cover = {}
    for x, y in raster.scatter(n, n, 38, rng):
        r = rng.uniform(0.5, 1.8)
        raster.stamp_ellipse(cover, n, n, x, y, r, r * rng.uniform(0.6, 1.0), rng.uniform(0, math.pi),
                             rng.uniform(0.12, 0.35))
    pic.paint(cover, hex_rgb("#9b7447"))
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def land():
    """A painted land wash: tan and olive in soft pools with darker rims, as
    watercolour dries on paper."""
    n = LARGE
    rng = random.Random(3102)
    base = raster.noise_sum(n, n, [(5, 0.05), (11, 0.12), (23, 0.3), (47, 0.3), (93, 0.15)], rng)
    wx = raster.noise_sum(n, n, [(9, 1.0), (23, 0.5)], rng)
    wy = raster.noise_sum(n, n, [(9, 1.0), (23, 0.5)], rng)
    base = raster.warp(base, n, n, wx, wy, 30)
    hue = raster.noise_sum(n, n, [(17, 0.5), (35, 0.5), (63, 0.3)], rng)
    light = raster.ramp([(0.0, "#d6c699"), (1.0, "#bba977")])
    green = raster.ramp([(0.0, "#c2c290"), (1.0, "#a4a56f")])
    colours = []
    shade = []
    for t, h in zip(base, hue):
        g = clamp01((h - 0.4) * 1.6) * 0.75
        a, b = light[int(t * TOP)], green[int(t * TOP)]
        colours.append((a[0] + (b[0] - a[0]) * g, a[1] + (b[1] - a[1]) * g, a[2] + (b[2] - a[2]) * g))
        # Pools of pigment: a soft darker rim where the wash level crosses
        # a step.
        f = (t * 4.0) % 1.0
        shade.append(1.0 - 0.06 * math.exp(-((f - 0.1) / 0.06) ** 2))
    pic = raster.Layered(n, n, colours)
    pic.shade(shade)
    # Fine speckle of pigment grains.
    cover = {}
    for x, y in raster.scatter(n, n, 7, rng):
        raster.stamp_ellipse(cover, n, n, x, y, 0.5, 0.5, 0.0, rng.uniform(0.08, 0.3))
    pic.paint(cover, hex_rgb("#7c6a44"))
    pic.shade(_grain(rng, n, 0.045))
    return n, n, pic.pixels()


def sea():
    """Open water: muted blue-green, deeper in slow swells, with long faint
    streaks of lighter water running with the wind."""
    n = LARGE
    rng = random.Random(3103)
    swell = raster.noise_sum(n, n, [(5, 0.03), (11, 0.06), (19, 0.2), (39, 0.3), (83, 0.25), (167, 0.1)], rng)
    wx = raster.noise_sum(n, n, [(7, 1.0), (19, 0.5)], rng)
    wy = raster.noise_sum(n, n, [(7, 1.0), (19, 0.5)], rng)
    streak = raster.noise_sum(n, n, [(5, 0.3), (11, 0.5), (19, 0.4)], rng, aspect=6.0)
    streak = raster.warp(streak, n, n, wx, wy, 40)
    lut = raster.ramp([(0.0, "#668e97"), (0.5, "#6f97a0"), (1.0, "#7ba2a8")])
    pic = _from_tone(n, swell, lut)
    pic.paint([clamp01((s - 0.64) * 3.5) * 0.3 for s in streak], hex_rgb("#a4c2c2"))
    pic.paint([clamp01((0.33 - s) * 3.0) * 0.25 for s in streak], hex_rgb("#4c7682"))
    pic.shade(_grain(rng, n, 0.03))
    return n, n, pic.pixels()


def sand():
    n = SIZE
    rng = random.Random(3104)
    broad = raster.noise_sum(n, n, [(3, 0.06), (7, 0.15), (13, 0.3), (29, 0.3), (61, 0.15)], rng)
    wx = raster.fbm(n, n, 3, 3, rng)
    wy = raster.fbm(n, n, 3, 3, rng)
    # Wind ripples: a wave with a whole number of crests across the tile in
    # each direction, bent by noise so the crests wander.
    ripple = []
    for y in range(n):
        for x in range(n):
            i = y * n + x
            u = (x * 5 + y * 23) / n * 2 * math.pi + 9.0 * (wx[i] - 0.5) + 6.0 * (wy[i] - 0.5)
            s = math.sin(u)
            # Sharp crest, long gentle back.
            ripple.append((s + 1) / 2 if s > 0 else (s + 1) / 2 * 0.7)
    ramp = raster.ramp([(0.0, "#cdb283"), (0.5, "#dcc497"), (1.0, "#e8d5ac")])
    tone = [0.65 * b + 0.35 * r for b, r in zip(broad, ripple)]
    pic = _from_tone(n, raster.normalize(tone), ramp)
    # Grains: light and dark specks, and a few pebbles.
    for colour, spacing, r, strength in ((hex_rgb("#f4e6c6"), 5, 0.5, 0.5), (hex_rgb("#8d7350"), 6, 0.5, 0.4)):
        cover = {}
        for x, y in raster.scatter(n, n, spacing, rng):
            raster.stamp_ellipse(cover, n, n, x, y, r, r, 0.0, rng.uniform(0.3, 1.0) * strength)
        pic.paint(cover, colour)
    _lumps(pic, rng, n, 40, (1.2, 2.4), (0.9, 1.6), hex_rgb("#b9a07a"), hex_rgb("#8c7352"), 0.8)
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def grass():
    n = SIZE
    rng = random.Random(3105)
    pic = _even_fill(n, rng, [(0.0, "#617339"), (0.5, "#6e8043"), (1.0, "#808e4d")])
    # Blades: short tapered strokes leaning a little either way, in tufts.
    dark = {}
    light = {}
    for x, y in raster.scatter(n, n, 9, rng):
        blades = rng.randint(3, 6)
        for _ in range(blades):
            bx = x + rng.uniform(-2.5, 2.5)
            by = y + rng.uniform(-1.5, 1.5)
            a = rng.uniform(-0.55, 0.55)
            length = rng.uniform(5, 10)
            bend = rng.uniform(-0.35, 0.35)
            pts = [(bx + math.sin(a + bend * t * t) * length * t, by - math.cos(a + bend * t * t) * length * t)
                   for t in (0, 0.34, 0.67, 1.0)]
            target = dark if rng.random() < 0.55 else light
            raster.stamp_polyline(target, n, n, pts, 0.75, 0.5, 0.12, rng.uniform(0.5, 0.9))
    pic.paint(dark, hex_rgb("#42552a"))
    pic.paint(light, hex_rgb("#9aa860"))
    pic.shade(_grain(rng, n, 0.04))
    return n, n, pic.pixels()


def forest_floor():
    n = SIZE
    rng = random.Random(3106)
    pic = _even_fill(n, rng, [(0.0, "#4a4029"), (0.5, "#574b30"), (1.0, "#635638")])
    moss = raster.noise_sum(n, n, [(9, 0.5), (19, 0.4), (41, 0.2)], rng)
    pic.paint([clamp01((m - 0.62) * 3.0) * 0.5 for m in moss], hex_rgb("#5e6a33"))
    leaf_colours = [hex_rgb(c) for c in ("#7a5a2e", "#8c6a34", "#6b5a2b", "#9a7a3f", "#5d4a26", "#76713a")]
    # Leaves fall in layers; each casts a small shadow towards the lower right.
    for layer in range(3):
        for colour in leaf_colours:
            _lumps(pic, rng, n, 30 - layer * 4, (2.2, 4.2), (1.1, 2.0),
                   mix(colour, (0.5, 0.45, 0.3), rng.uniform(0, 0.25)), hex_rgb("#2e2718"), 1.0, 0.5, skip=0.55)
    # Twigs and needles.
    cover = {}
    for x, y in raster.scatter(n, n, 22, rng):
        a = rng.uniform(0, math.pi)
        length = rng.uniform(5, 16)
        pts = [(x, y), (x + math.cos(a) * length * 0.5 + rng.uniform(-1, 1), y + math.sin(a) * length * 0.5),
               (x + math.cos(a) * length, y + math.sin(a) * length)]
        raster.stamp_polyline(cover, n, n, pts, 0.55, 0.5, 0.3, rng.uniform(0.6, 1.0))
    pic.paint(cover, hex_rgb("#3a2c1a"))
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def _slab_rows(rng, n, count, spread):
    """count row heights (or widths) that add up to n, each within spread
    of the mean."""
    sizes = [1.0 + rng.uniform(-spread, spread) for _ in range(count)]
    total = sum(sizes)
    edges = [0.0]
    for s in sizes:
        edges.append(edges[-1] + s / total * n)
    edges[-1] = float(n)
    return edges


# Where a pattern of straight joints begins within its tile: off the edge,
# so the repeat never lands on a joint.
COURSE_SHIFT = 21


def slab_at(slabs, n, px, py):
    """The slab of courses [(top, bottom, [column edges], [tones])] under a
    point whose py lies within the tile: (u, left, right, top, bottom, tone),
    u and the column edges measured from the course's first joint."""
    for top, bottom, cols, tones in slabs:
        if top <= py < bottom:
            break
    shift = cols[0]
    u = (px - shift) % n
    k = 0
    while k < len(cols) - 2 and u >= cols[k + 1] - shift:
        k += 1
    return u, cols[k] - shift, cols[k + 1] - shift, top, bottom, tones[k]


def stone_floor():
    """Flagstones in courses of different heights, each slab its own tone,
    with worn bevels lit from the top left and dark joints."""
    n = SIZE
    rng = random.Random(3107)
    wx = raster.fbm(n, n, 8, 3, rng)
    wy = raster.fbm(n, n, 8, 3, rng)
    grain = raster.fbm(n, n, 16, 3, rng)
    broad = raster.fbm(n, n, 3, 4, rng)
    rows = _slab_rows(rng, n, 6, 0.3)
    slabs = []  # (top, bottom, [column edges], [tones])
    for r in range(len(rows) - 1):
        cols = _slab_rows(rng, n, rng.choice((4, 5, 5, 6)), 0.35)
        shift = rng.uniform(0, n)
        slabs.append((rows[r], rows[r + 1], [c + shift for c in cols], [rng.random() for _ in cols]))
    ramp = raster.ramp([(0.0, "#7f7a70"), (0.5, "#9a9486"), (1.0, "#b4ad9c")])
    joint = hex_rgb("#3f3a33")
    out = []
    for y in range(n):
        for x in range(n):
            i = y * n + x
            px = x + 0.5 + (wx[i] - 0.5) * 5
            # Courses start a little below the tile's top, so that no joint
            # runs along the edge where the tile repeats.
            py = y + 0.5 + (wy[i] - 0.5) * 5 + COURSE_SHIFT
            py %= n
            u, left, right, top, bottom, tone = slab_at(slabs, n, px, py)
            # Distances to the slab's four edges.
            dl, dr, dt, db = u - left, right - u, py - top, bottom - py
            edge = min(dl, dr, dt, db)
            t = 0.55 * tone + 0.3 * grain[i] + 0.15 * broad[i]
            c = ramp[int(clamp01(t) * TOP)]
            bevel = 3.5
            if edge < bevel:
                # Lit from the top left: top and left bevels light, the
                # others dark.
                lit = 0.12 if min(dl, dt) <= min(dr, db) else -0.18
                c = tuple(v * (1 + lit * (1 - edge / bevel)) for v in c)
            j = clamp01((1.3 - edge) / 1.0)
            out.append(mix(c, joint, j))
    pic = raster.Layered(n, n, out)
    # Hairline cracks.
    _cracks(pic, rng, n, 90, 5, 0.7, (3, 7), (0.45, 0.4, 0.15), hex_rgb("#4a443b"))
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def cobbles():
    """Rounded cobbles set in dark earth, each shaded as a dome lit from the
    top left."""
    n = SIZE
    rng = random.Random(3108)
    points = raster.scatter(n, n, 19, rng)
    f1, f2, ids = raster.worley(n, n, points)
    tones = [rng.random() for _ in points]
    radii = [rng.uniform(9.5, 12.5) for _ in points]
    grain = raster.noise_sum(n, n, [(24, 0.6), (53, 0.4)], rng)
    dirt = raster.noise_sum(n, n, [(6, 0.4), (13, 0.6)], rng)
    lut = raster.ramp([(0.0, "#6f685c"), (0.5, "#8c8473"), (1.0, "#aaa18c")])
    earth = raster.ramp([(0.0, "#3a3326"), (1.0, "#5a4e38")])
    lx, ly = -0.62, -0.78
    out = []
    for y in range(n):
        for x in range(n):
            i = y * n + x
            k = ids[i]
            px, py = points[k]
            dx = raster.wrap_delta(x + 0.5 - px, n)
            dy = raster.wrap_delta(y + 0.5 - py, n)
            # A stone is the part of its cell near its centre: rounded
            # where cells meet, with earth showing at the corners.
            edge = min((f2[i] - f1[i]) * 0.5, radii[k] - f1[i])
            h = clamp01(edge / 5.0)
            d = f1[i] or 1.0
            slope = 1.0 - h
            light = (dx / d * lx + dy / d * ly) * slope
            c = lut[int(clamp01(0.6 * tones[k] + 0.4 * grain[i]) * TOP)]
            f = 1 + 0.35 * light - 0.12 * slope * slope
            m = clamp01((edge - 0.6) / 1.2)
            e = earth[int(dirt[i] * TOP)]
            out.append((e[0] + (c[0] * f - e[0]) * m, e[1] + (c[1] * f - e[1]) * m, e[2] + (c[2] * f - e[2]) * m))
    pic = raster.Layered(n, n, out)
    pic.shade(_grain(rng, n, 0.05))
    return n, n, pic.pixels()


def _joints(rng, n, count, gap):
    """count positions around a loop of n, at least gap apart and clear of
    the tile's own edge."""
    while True:
        joints = sorted(rng.uniform(12, n - 12) for _ in range(count))
        if all(b - a >= gap for a, b in zip(joints, joints[1:] + [joints[0] + n])):
            return joints


def wood():
    """Floor boards running across the tile, butt-jointed at random, with
    long grain, the odd knot and nail heads at the joints."""
    n = SIZE
    rng = random.Random(3109)
    rows = 8
    height = n / rows
    grain_fields = []
    for _ in range(3):
        grain_fields.append(raster.fbm(n, n, 1, 6, rng, gain=0.6, aspect=12.0))
    wobble = raster.fbm(n, n, 2, 3, rng, aspect=4.0)
    boards = []
    for r in range(rows):
        joints = _joints(rng, n, rng.choice((2, 3, 3, 4)), 70)
        boards.append((joints, [rng.random() for _ in joints], [rng.randrange(3) for _ in joints]))
    ramp = raster.ramp([(0.0, "#6e4a2a"), (0.45, "#8a6238"), (1.0, "#a87c4a")])
    gap_colour = hex_rgb("#2e1f12")
    knots = [(x, y, rng.uniform(3, 6)) for x, y in raster.scatter(n, n, 150, rng)]
    out = []
    for y in range(n):
        yy = (y + COURSE_SHIFT) % n
        r = int(yy / height)
        v = yy - r * height
        joints, tones, fields = boards[r]
        for x in range(n):
            i = y * n + x
            k = 0
            while k < len(joints) and x >= joints[k]:
                k += 1
            k = (k - 1) % len(joints)
            g = grain_fields[fields[k]][i]
            # Stripes of grain: rings cut lengthwise.
            ring = math.sin((g * 14 + wobble[i] * 3) * math.pi)
            t = 0.45 * tones[k] + 0.35 * g + 0.2 * (ring * 0.5 + 0.5)
            for kx, ky, kr in knots:
                dx = raster.wrap_delta(x + 0.5 - kx, n)
                dy = raster.wrap_delta(y + 0.5 - ky, n)
                d = math.hypot(dx * 0.6, dy)
                if d < kr * 2.5:
                    t -= 0.35 * math.exp(-(d / kr) ** 2) + 0.08 * math.sin(d * 2.2) * math.exp(-d / kr)
            c = ramp[int(clamp01(t) * TOP)]
            # Board edges: a dark gap, a lit top edge and a shaded bottom.
            dj = min(abs(raster.wrap_delta(x + 0.5 - j, n)) for j in joints)
            edge = min(v, height - v)
            if v < 3.0:
                c = tuple(val * (1 + 0.1 * (1 - v / 3.0)) for val in c)
            elif height - v < 3.0:
                c = tuple(val * (1 - 0.15 * (1 - (height - v) / 3.0)) for val in c)
            gap = max(clamp01(1.2 - edge), clamp01(1.1 - dj))
            out.append(mix(c, gap_colour, gap))
    pic = raster.Layered(n, n, out)
    # Nail heads near each joint.
    cover = {}
    for r, (joints, _, _) in enumerate(boards):
        for j in joints:
            for side in (-5.0, 5.0):
                for yy in (0.28, 0.72):
                    raster.stamp_ellipse(cover, n, n, j + side, (r + yy) * height - COURSE_SHIFT, 1.2, 1.2, 0.0, 0.8)
    pic.paint(cover, hex_rgb("#3b2a1a"))
    pic.shade(_grain(rng, n, 0.04))
    return n, n, pic.pixels()


def water_ripples():
    """Still water seen from close by: blue-green with rings of ripples and
    light glints, for ponds, pools and fountains."""
    n = SIZE
    rng = random.Random(3110)
    pic = _even_fill(n, rng, [(0.0, "#55858e"), (0.5, "#5d8d95"), (1.0, "#69979c")])
    light = {}
    dark = {}
    for x, y in raster.scatter(n, n, 44, rng):
        rings = rng.randint(2, 4)
        start = rng.uniform(0, 2 * math.pi)
        for k in range(rings):
            radius = 4 + k * rng.uniform(4.0, 5.5)
            span = rng.uniform(1.2, 2.6)
            a0 = start + rng.uniform(-0.6, 0.6)
            pts = [(x + math.cos(a0 + span * t / 8) * radius * 1.4, y + math.sin(a0 + span * t / 8) * radius * 0.7)
                   for t in range(9)]
            raster.stamp_polyline(light, n, n, pts, 0.2, 0.75, 0.2, 0.7 - 0.1 * k)
            pts = [(px + 0.8, py + 1.2) for px, py in pts]
            raster.stamp_polyline(dark, n, n, pts, 0.2, 0.6, 0.2, 0.45 - 0.08 * k)
    pic.paint(dark, hex_rgb("#3f6c77"))
    pic.paint(light, hex_rgb("#a9c9c6"))
    pic.shade(_grain(rng, n, 0.025))
    return n, n, pic.pixels()


# --- ink textures --------------------------------------------------------------


def cave_floor():
    """Rough cave floor: uneven grey-brown rock in broad worn hollows, strewn
    with grit and small stones, crossed by dark hairline fissures."""
    n = SIZE
    rng = random.Random(3115)
    tone = _tone([raster.fbm(n, n, 4, 4, rng), raster.fbm(n, n, 12, 3, rng), raster.fbm(n, n, 32, 2, rng)],
                 [0.35, 0.45, 0.2])
    # The hollows: a cellular field whose rims read as low ridges.
    f1, f2, _ = raster.worley(n, n, raster.scatter(n, n, 70, rng))
    ridge = raster.normalize([b - a for a, b in zip(f1, f2)])
    ramp = raster.ramp([(0.0, "#5f574c"), (0.45, "#7b7263"), (0.8, "#958b79"), (1.0, "#a69c88")])
    out = raster.lookup(ramp, [clamp01(0.7 * t + 0.3 * r) for t, r in zip(tone, ridge)])
    pic = raster.Layered(n, n, out)
    _lumps(pic, rng, n, 15, (0.8, 2.2), (0.6, 1.6), hex_rgb("#8e8472"), hex_rgb("#40392f"), 0.9, shadow=0.5,
           skip=0.35)
    _cracks(pic, rng, n, 75, 7, 0.9, (3, 8), (0.3, 0.6, 0.2), hex_rgb("#3a332b"), strength=0.75)
    pic.shade(_grain(rng, n, 0.06))
    return n, n, pic.pixels()


def dots():
    """Ink dots, evenly but irregularly spaced, of slightly varied size."""
    n = SIZE
    rng = random.Random(3111)
    cover = {}
    for x, y in raster.scatter(n, n, 11, rng):
        r = rng.uniform(1.1, 1.9)
        raster.stamp_ellipse(cover, n, n, x, y, r, r * rng.uniform(0.8, 1.0), rng.uniform(0, math.pi),
                             rng.uniform(0.75, 1.0))
    return n, n, raster.ink_pixels(n, n, cover, INK)


def waves():
    """Little engraved waves: two or three shallow arcs side by side, each
    a tapered pen stroke, strewn evenly over clear ground."""
    n = SIZE
    rng = random.Random(3112)
    cover = {}
    for x, y in raster.scatter(n, n, 30, rng):
        arcs = rng.choice((2, 2, 3))
        width = rng.uniform(6.0, 8.5)
        depth = rng.uniform(1.6, 2.6)
        tilt = rng.uniform(-0.12, 0.12)
        left = x - arcs * width / 2
        for k in range(arcs):
            pts = []
            for s in range(9):
                t = s / 8
                px = left + (k + t) * width
                py = y - depth * math.sin(math.pi * t) + (px - x) * tilt
                pts.append((px, py))
            raster.stamp_polyline(cover, n, n, pts, 0.25, 0.85, 0.25, 1.0)
    return n, n, raster.ink_pixels(n, n, cover, SEA_INK)


def hatch():
    """Diagonal pen hatching: lines every 8 pixels, each drawn in a few
    strokes that wander slightly and vary in weight."""
    n = SIZE
    rng = random.Random(3113)
    spacing = 8
    cover = {}
    lines = n // spacing
    wander = raster.fbm(n, n, 8, 2, rng)
    for k in range(lines):
        # The line x - y = k * spacing, walked along its full period.
        length = n * math.sqrt(2)
        start = rng.uniform(0, length)
        pos, stop = start, start + length
        while True:
            end = min(pos + rng.uniform(40, 110), stop - rng.uniform(1.5, 4.0))
            if end - pos < 3:
                break
            steps = max(2, int((end - pos) / 6))
            pts = []
            for s in range(steps + 1):
                t = (pos + (end - pos) * s / steps) / math.sqrt(2)
                x = k * spacing + t
                y = t
                off = (raster.sample(wander, n, n, x % n, y % n) - 0.5) * 2.0
                pts.append((x + off * 0.7, y - off * 0.7))
            w = rng.uniform(0.45, 0.75)
            raster.stamp_polyline(cover, n, n, pts, w * 0.6, w, w * 0.6, rng.uniform(0.8, 1.0))
            pos = end + rng.uniform(1.5, 4.0)
    return n, n, raster.ink_pixels(n, n, cover, INK)


def stipple():
    """Pen stipple: fine dots, denser in soft patches."""
    n = SIZE
    rng = random.Random(3114)
    density = raster.fbm(n, n, 4, 3, rng)
    cover = {}
    for x, y in raster.scatter(n, n, 5.5, rng):
        d = raster.sample(density, n, n, x, y)
        if rng.random() > 0.25 + 0.75 * d:
            continue
        r = rng.uniform(0.45, 0.95)
        raster.stamp_ellipse(cover, n, n, x, y, r, r, 0.0, rng.uniform(0.7, 1.0))
    return n, n, raster.ink_pixels(n, n, cover, INK)


def rock_hatch():
    """The hatching round the walls of a dungeon plan: the solid rock drawn
    as little bundles of three to five parallel pen strokes, each bundle
    turned its own way, packed edge to edge so that no ground shows in
    broad patches."""
    n = SIZE
    rng = random.Random(3119)
    cover = {}
    for x, y in raster.scatter(n, n, 19, rng):
        a = rng.uniform(0, math.pi)
        ux, uy = math.cos(a), math.sin(a)
        count = rng.randrange(3, 6)
        length = rng.uniform(16, 24)
        gap = rng.uniform(3.2, 4.2)
        for k in range(count):
            off = (k - (count - 1) / 2) * gap
            half = length * 0.5 * rng.uniform(0.8, 1.0)
            cx, cy = x - uy * off, y + ux * off
            bend = rng.uniform(-0.8, 0.8)
            pts = [(cx - ux * half, cy - uy * half), (cx - uy * bend, cy + ux * bend), (cx + ux * half, cy + uy * half)]
            w = rng.uniform(0.5, 0.8)
            raster.stamp_polyline(cover, n, n, pts, w * 0.5, w, w * 0.5, rng.uniform(0.8, 1.0))
    return n, n, raster.ink_pixels(n, n, cover, INK)


TEXTURES = {
    "Cave Floor.png": cave_floor,
    "Cobbles.png": cobbles,
    "Dots.png": dots,
    "Forest Floor.png": forest_floor,
    "Grass.png": grass,
    "Hatch.png": hatch,
    "Land.png": land,
    "Parchment.png": parchment,
    "Rock Hatch.png": rock_hatch,
    "Sand.png": sand,
    "Sea.png": sea,
    "Stipple.png": stipple,
    "Stone Floor.png": stone_floor,
    "Water Ripples.png": water_ripples,
    "Waves.png": waves,
    "Wood.png": wood,
}
