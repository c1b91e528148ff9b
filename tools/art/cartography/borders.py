"""Map border pictures: frames that run along the map's edges and corner
pieces.

A frame tile's columns run along the border and repeat every tile width
(periodic in x by construction); its rows run across the border. Frames are
drawn at 256 pixels across: a frame scale of 25 % gives a 64-pixel band that
stays sharp when the map is printed or exported at four times its size, and
larger scales give bolder frames. Where the frame leaves gaps, the tile is
clear, so the map or the border line shows through.

Corner pieces are square; the border draws one as it stands at the top left
and mirrors it into the other three corners.
"""

import math
import random

from . import raster
from .raster import hex_rgb

HEIGHT = 256

INK = hex_rgb("#2b2118")
PAPER = hex_rgb("#f3e9d2")
RED = hex_rgb("#a3473a")
GOLD = hex_rgb("#cfa750")
ROPE = hex_rgb("#b48a57")
ROPE_DARK = hex_rgb("#7a5734")
LEAF = hex_rgb("#7f9150")
LEAF_DARK = hex_rgb("#566b36")
STEM = hex_rgb("#6a5a36")


class Canvas:
    """A transparent picture painted in layers (straight alpha, over)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        n = width * height
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def paint(self, cover, colour, opacity=1.0):
        r, g, b, a = self.r, self.g, self.b, self.a
        cr, cg, cb = colour
        for i, c in cover.items():
            s = c * opacity
            if s <= 0:
                continue
            da = a[i]
            oa = s + da * (1 - s)
            if oa <= 0:
                continue
            k = s / oa
            r[i] += (cr - r[i]) * k
            g[i] += (cg - g[i]) * k
            b[i] += (cb - b[i]) * k
            a[i] = oa

    def pixels(self):
        def byte(v):
            return 0 if v <= 0 else 255 if v >= 1 else int(v * 255 + 0.5)

        out = []
        for r, g, b, a in zip(self.r, self.g, self.b, self.a):
            ab = byte(a)
            out.append((byte(r), byte(g), byte(b), ab) if ab else (0, 0, 0, 0))
        return out


def fill_polygon(cover, width, height, pts, wrap_x=True, strength=1.0):
    """Adds the polygon's area (even-odd) to a sparse coverage, antialiased
    with four sub-rows per pixel and exact coverage along each sub-row.
    Wraps around in x when asked; clips in y."""
    sub = 4
    ys = [p[1] for p in pts]
    top = max(0, int(math.floor(min(ys))))
    bottom = min(height - 1, int(math.ceil(max(ys))))
    edges = list(zip(pts, pts[1:] + pts[:1]))
    acc = {}
    for py in range(top, bottom + 1):
        for s in range(sub):
            y = py + (s + 0.5) / sub
            xs = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 > y) != (y1 > y):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                a, b = xs[k], xs[k + 1]
                ia, ib = int(math.floor(a)), int(math.floor(b))
                for px in range(ia, ib + 1):
                    left = max(a, px)
                    right = min(b, px + 1)
                    if right <= left:
                        continue
                    qx = raster.axis_position(px, width, wrap_x)
                    if qx is None:
                        continue
                    i = py * width + qx
                    acc[i] = acc.get(i, 0.0) + (right - left) / sub
    for i, c in acc.items():
        c = min(1.0, c) * strength
        if c > cover.get(i, 0.0):
            cover[i] = c


def stroke(cover, width, height, pts, r, taper=False, strength=1.0):
    """A pen stroke along the points, radius r (thinning to a third at both
    ends when tapered); wraps in x, clips in y."""
    end = r * 0.3 if taper else r
    raster.stamp_polyline(cover, width, height, pts, end, r, end, strength, True, False)


def leaf(layers, width, height, base, tip, breadth, power=0.8, ripple=0.0, edge=2.6, wrap_x=True):
    """A leaf or petal from base to tip, breadth wide on each side at its
    middle, into the coverage layers (fill, shade, ink): the half facing
    away from the light is shaded, both edges and the midrib inked."""
    fill, shade, ink = layers
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    a, b = [], []
    for j in range(13):
        t = j / 12
        px, py = base[0] + dx * t, base[1] + dy * t
        w = math.sin(math.pi * t) ** power * breadth * (1 + ripple * math.sin(t * 9))
        a.append((px + nx * w, py + ny * w))
        b.append((px - nx * w, py - ny * w))
    fill_polygon(fill, width, height, a + b[::-1], wrap_x)
    away = a if nx * 0.6 + ny * 0.8 > 0 else b
    fill_polygon(shade, width, height, [base] + away[1:], wrap_x)
    for side in (a, b):
        raster.stamp_polyline(ink, width, height, side, edge * 0.4, edge, edge * 0.4, 1.0, wrap_x, False)
    raster.stamp_polyline(ink, width, height, [base, tip], edge * 0.6, edge * 0.45, edge * 0.2, 1.0, wrap_x, False)


def rule(canvas, y, thickness, colour=INK):
    cover = {}
    w = canvas.width
    fill_polygon(cover, w, canvas.height, [(-1, y), (w + 1, y), (w + 1, y + thickness), (-1, y + thickness)])
    canvas.paint(cover, colour)


# --- frames -------------------------------------------------------------------


def double_line():
    """Two ink rules, a heavy one along the outside and a fine one inside,
    with a row of small diamonds between them."""
    w, h = 128, HEIGHT
    c = Canvas(w, h)
    rule(c, 24, 36)
    rule(c, 196, 12)
    cover = {}
    for k in range(2):
        cx = k * 64 + 32
        fill_polygon(cover, w, h, [(cx, 110), (cx + 22, 130), (cx, 150), (cx - 22, 130)])
    c.paint(cover, INK)
    return w, h, c.pixels()


def checker():
    """The graduated border of charts: alternate ink and paper blocks
    between two rules, blocks of two lengths."""
    w, h = 256, HEIGHT
    c = Canvas(w, h)
    paper = {}
    fill_polygon(paper, w, h, [(-1, 40), (w + 1, 40), (w + 1, 216), (-1, 216)])
    c.paint(paper, PAPER)
    ink = {}
    # Outer row of long blocks, inner row of short ones offset by half.
    for k in range(2):
        x0 = k * 128 + 20
        fill_polygon(ink, w, h, [(x0, 52), (x0 + 64, 52), (x0 + 64, 120), (x0, 120)])
    for k in range(4):
        x0 = k * 64 + 52
        fill_polygon(ink, w, h, [(x0, 136), (x0 + 32, 136), (x0 + 32, 204), (x0, 204)])
    c.paint(ink, INK)
    rule(c, 36, 16)
    rule(c, 122, 12)
    rule(c, 206, 14)
    return w, h, c.pixels()


def rope():
    """A laid rope: strands slanting across the band, each round in section
    (lit along its upper left, dark towards the next seam) and parted from
    the next by an inked seam; the silhouette dips at every seam."""
    w, h = 192, HEIGHT
    period = 48.0
    slant = 0.9
    top, bottom = 56.0, 200.0
    dip = 7.0
    light, dark = hex_rgb("#d2ab73"), hex_rgb("#6e4c2b")
    sub = 3
    out = []
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for j in range(sub):
                for i in range(sub):
                    px = x + (i + 0.5) / sub
                    py = y + (j + 0.5) / sub
                    s = ((px - (bottom - py) * slant) % period) / period
                    # The strand's own silhouette: round, so the rope's
                    # edge sinks towards each seam.
                    edge = dip * (1 - math.sin(math.pi * s) ** 0.5)
                    if py < top + edge or py > bottom - edge:
                        continue
                    v = (py - top - edge) / (bottom - top - 2 * edge)
                    lit = (1 - s) ** 0.8 * math.sin(math.pi * v) ** 0.35
                    col = [dark[k] + (light[k] - dark[k]) * lit for k in range(3)]
                    # Seam ink near s = 0, and a rim along the silhouette.
                    ink = max(raster.clamp01(1 - s * period / 4.5), raster.clamp01(1 - (1 - s) * period / 1.5),
                              raster.clamp01(1 - min(py - top - edge, bottom - edge - py) / 3.5))
                    col = [c + (INK[k] - c) * ink for k, c in enumerate(col)]
                    r += col[0]
                    g += col[1]
                    b += col[2]
                    a += 1
            if a:
                n = sub * sub
                out.append((int(r / a * 255 + 0.5), int(g / a * 255 + 0.5), int(b / a * 255 + 0.5),
                            int(a / n * 255 + 0.5)))
            else:
                out.append((0, 0, 0, 0))
    return w, h, out


def vine():
    """A climbing vine: a stem waving along the band with paired leaves,
    each leaf with a midrib and a shaded lower half."""
    w, h = 256, HEIGHT
    c = Canvas(w, h)
    mid = h / 2
    amp = 34

    def stem_y(x):
        return mid + amp * math.sin(2 * math.pi * x / w)

    leaves = {}
    leaf_shade = {}
    ink = {}
    stem = [(x, stem_y(x)) for x in range(-8, w + 9, 4)]
    stroke(ink, w, h, stem, 7.0)
    rng = random.Random(4104)
    for k in range(6):
        x = k * w / 6 + 12
        y = stem_y(x)
        side = 1 if k % 2 else -1
        angle = side * (1.25 + rng.uniform(-0.12, 0.12))
        length = 64
        dx, dy = math.cos(angle) * length * 0.75, side * length * 0.55
        leaf((leaves, leaf_shade, ink), w, h, (x, y), (x + dx, y + dy), 17, edge=3.0)
        # Tendril curling from the stem between leaves.
        tx = x + w / 12
        ty = stem_y(tx)
        curl = [(tx + 10 * math.cos(a) * (1 - a / 12), ty - side * 16 + 10 * math.sin(a) * (1 - a / 12))
                for a in [j * 0.5 for j in range(0, 16)]]
        stroke(ink, w, h, [(tx, ty)] + curl, 1.8, taper=True)
    c.paint(leaves, LEAF)
    c.paint(leaf_shade, LEAF_DARK, 0.8)
    c.paint(ink, INK)
    return w, h, c.pixels()


def greek_key():
    """A meander between two rules: one ink line turning in on itself every
    repeat."""
    w, h = 128, HEIGHT
    c = Canvas(w, h)
    rule(c, 30, 14)
    rule(c, 212, 14)
    ink = {}
    u = 16  # the meander's unit
    top, bottom = 64, 192
    # One repeat of a spiral meander, 128 wide, as a polyline.
    x0 = 0
    path = [(x0, bottom), (x0 + 6 * u, bottom), (x0 + 6 * u, top), (x0 + 2 * u, top), (x0 + 2 * u, top + 5 * u),
            (x0 + 4 * u, top + 5 * u), (x0 + 4 * u, top + 2 * u), (x0 + 3 * u, top + 2 * u)]
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        raster.stamp_segment(ink, w, h, ax, ay, bx, by, 7.0, 7.0, 1.0, True, False)
    raster.stamp_segment(ink, w, h, x0 + 6 * u, bottom, x0 + 8 * u, bottom, 7.0, 7.0, 1.0, True, False)
    c.paint(ink, INK)
    return w, h, c.pixels()


def braid():
    """Two cords braided over and under each other between fine rules."""
    w, h = 192, HEIGHT
    c = Canvas(w, h)
    mid = h / 2
    amp = 58
    period = w / 2
    rule(c, 40, 8)
    rule(c, 208, 8)

    def cord(phase):
        return [(x, mid + amp * math.sin(2 * math.pi * x / period + phase)) for x in
                [i * 2 for i in range(-4, w // 2 + 5)]]

    a = cord(0.0)
    b = cord(math.pi)
    # Each crossing: the cord on top alternates, so paint in pieces.
    pieces = []
    for k in range(4):
        x0 = k * period / 2 - period / 4
        x1 = x0 + period / 2
        top_cord = a if k % 2 == 0 else b
        low_cord = b if k % 2 == 0 else a
        pieces.append(([p for p in low_cord if x0 - 2 <= p[0] <= x1 + 2],
                       [p for p in top_cord if x0 - 2 <= p[0] <= x1 + 2]))
    for low, top in pieces:
        for seg in (low, top):
            body, edge = {}, {}
            stroke(edge, w, h, seg, 22.0)
            stroke(body, w, h, seg, 15.0)
            c.paint(edge, INK)
            c.paint(body, PAPER)
            shade = {}
            stroke(shade, w, h, [(x + 3, y + 4) for x, y in seg], 8.0, strength=0.5)
            for i in list(shade):
                if i not in body:
                    del shade[i]
            c.paint(shade, GOLD, 0.6)
    return w, h, c.pixels()


# --- corners ------------------------------------------------------------------


def _corner_canvas():
    return Canvas(HEIGHT, HEIGHT)


def _rings(c, cx, cy, radii, colour=INK):
    for r, width in radii:
        cover = {}
        pts = [(cx + r * math.cos(2 * math.pi * k / 160), cy + r * math.sin(2 * math.pi * k / 160)) for k in range(161)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            raster.stamp_segment(cover, c.width, c.height, ax, ay, bx, by, width, width, 1.0, False, False)
        c.paint(cover, colour)


def _disc(c, cx, cy, r, colour, opacity=1.0):
    cover = {}
    fill_polygon(cover, c.width, c.height,
                 [(cx + r * math.cos(2 * math.pi * k / 120), cy + r * math.sin(2 * math.pi * k / 120))
                  for k in range(120)], wrap_x=False)
    c.paint(cover, colour, opacity)


def rosette():
    """A round medallion: rings around an eight-petalled rose, each petal
    lit on its upper left."""
    c = _corner_canvas()
    cx = cy = HEIGHT / 2
    _disc(c, cx, cy, 118, PAPER)
    _rings(c, cx, cy, [(116, 6), (98, 3)])
    petals, shade, ink = {}, {}, {}
    for k in range(8):
        a = 2 * math.pi * k / 8
        leaf((petals, shade, ink), HEIGHT, HEIGHT, (cx, cy), (cx + math.cos(a) * 88, cy + math.sin(a) * 88), 26,
             power=0.7, wrap_x=False)
    c.paint(petals, RED)
    c.paint(shade, hex_rgb("#7d3328"), 0.7)
    c.paint(ink, INK)
    _disc(c, cx, cy, 22, GOLD)
    _rings(c, cx, cy, [(22, 3.5)])
    return HEIGHT, HEIGHT, c.pixels()


def block():
    """A square block with a sunk panel and a diamond, as carved frames
    turn their corners."""
    c = _corner_canvas()
    s = HEIGHT
    outer = {}
    fill_polygon(outer, s, s, [(8, 8), (s - 8, 8), (s - 8, s - 8), (8, s - 8)], wrap_x=False)
    c.paint(outer, INK)
    inner = {}
    fill_polygon(inner, s, s, [(30, 30), (s - 30, 30), (s - 30, s - 30), (30, s - 30)], wrap_x=False)
    c.paint(inner, PAPER)
    # The sunk panel's shaded lower and right walls.
    bevel = {}
    fill_polygon(bevel, s, s, [(s - 30, 30), (s - 30, s - 30), (30, s - 30), (50, s - 50), (s - 50, s - 50),
                               (s - 50, 50)], wrap_x=False)
    c.paint(bevel, GOLD, 0.7)
    diamond = {}
    fill_polygon(diamond, s, s, [(s / 2, 70), (s - 70, s / 2), (s / 2, s - 70), (70, s / 2)], wrap_x=False)
    c.paint(diamond, RED)
    ink = {}
    for (ax, ay), (bx, by) in zip([(s / 2, 70), (s - 70, s / 2), (s / 2, s - 70), (70, s / 2)],
                                  [(s - 70, s / 2), (s / 2, s - 70), (70, s / 2), (s / 2, 70)]):
        raster.stamp_segment(ink, s, s, ax, ay, bx, by, 3.0, 3.0, 1.0, False, False)
    c.paint(ink, INK)
    _disc(c, s / 2, s / 2, 14, INK)
    return s, s, c.pixels()


def fleuron():
    """A leafy ornament curling out of the corner along both edges."""
    c = _corner_canvas()
    s = HEIGHT
    leaves, shade, ink = {}, {}, {}
    rng = random.Random(4107)

    def sprig(base, angle, length, width):
        tip = (base[0] + math.cos(angle) * length, base[1] + math.sin(angle) * length)
        leaf((leaves, shade, ink), s, s, base, tip, width, ripple=0.15, edge=2.4, wrap_x=False)

    centre = (70, 70)
    _disc(c, centre[0], centre[1], 52, PAPER)
    for k, ang in enumerate((0.0, math.pi / 2)):
        for j in range(3):
            d = 60 + j * 58
            base = (centre[0] + math.cos(ang) * d, centre[1] + math.sin(ang) * d)
            off = 0.75 + rng.uniform(-0.1, 0.1)
            sprig(base, ang + off, 52 - j * 8, 16 - j * 2)
            sprig(base, ang - off, 48 - j * 8, 14 - j * 2)
        end = (centre[0] + math.cos(ang) * 230, centre[1] + math.sin(ang) * 230)
        raster.stamp_segment(ink, s, s, centre[0], centre[1], end[0], end[1], 5.0, 2.0, 1.0, False, False)
    c.paint(leaves, LEAF)
    c.paint(shade, LEAF_DARK, 0.8)
    c.paint(ink, INK)
    _disc(c, centre[0], centre[1], 40, RED)
    _rings(c, centre[0], centre[1], [(52, 5), (40, 3)])
    _disc(c, centre[0], centre[1], 12, GOLD)
    return s, s, c.pixels()


def arrow():
    """A corner flourish that points one way: a shaft along the top edge
    ending in an arrow head, its tail bent down the left edge. Turned or
    mirrored, it shows which way."""
    c = _corner_canvas()
    s = HEIGHT
    ink = {}
    raster.stamp_segment(ink, s, s, 44, 48, s - 70, 48, 9.0, 9.0, 1.0, False, False)
    raster.stamp_segment(ink, s, s, 44, 48, 44, 150, 9.0, 5.0, 1.0, False, False)
    c.paint(ink, INK)
    head = {}
    fill_polygon(head, s, s, [(s - 16, 48), (s - 86, 14), (s - 70, 48), (s - 86, 82)], wrap_x=False)
    c.paint(head, RED)
    _disc(c, 44, 48, 20, GOLD)
    _rings(c, 44, 48, [(20, 3.5)])
    return s, s, c.pixels()


FRAMES = {
    "Braid.png": braid,
    "Checker.png": checker,
    "Double Line.png": double_line,
    "Greek Key.png": greek_key,
    "Rope.png": rope,
    "Vine.png": vine,
}

CORNERS = {
    "Arrow.png": arrow,
    "Block.png": block,
    "Fleuron.png": fleuron,
    "Rosette.png": rosette,
}
