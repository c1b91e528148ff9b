"""Pen-and-ink drawing into SVG for the feature symbols.

A symbol is drawn as an engraver would: flat washes of muted colour, then
hatching on the side away from the light (which comes from the top left),
then the contours in ink. Every ink line is a filled outline rather than an
SVG stroke, so that its width can swell and thin like a dip pen's: lines
taper at their ends, wobble slightly, and contours run heavier where they
face the lower right (the shadow side) than where they face the light.

Coordinates are the drawing's own units, the same for every symbol, so
line widths are comparable from one symbol to the next. A unit comes out as
LAND_SIZE pixels of the symbol (the SVG's view box equals its size): a
mountain is drawn a few dozen units high and stands well over a hundred
pixels high on the map, which reads on a map of a few thousand pixels seen
whole. All randomness comes from a generator seeded with the symbol's name,
so every run draws the same lines.
"""

import math
import random
import zlib

INK = "#2b2118"
# The pixels of the symbol's natural size (its size at feature scale 1) that
# one unit of the drawing comes out as.
LAND_SIZE = 3
# The direction the light comes from is the top left; shadows fall towards
# LIGHT_AWAY.
LIGHT_AWAY = (0.6, 0.8)


# --- small geometry ------------------------------------------------------------


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def signed_area(pts):
    s = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        s += x0 * y1 - x1 * y0
    return s / 2


def ellipse(cx, cy, rx, ry, count=24, start=0.0, rotate=0.0):
    c, s = math.cos(rotate), math.sin(rotate)
    pts = []
    for k in range(count):
        a = start + 2 * math.pi * k / count
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def arc(cx, cy, rx, ry, a0, a1, count=12):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * k / count), cy + ry * math.sin(a0 + (a1 - a0) * k / count))
            for k in range(count + 1)]


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def catmull_rom(pts, closed, step=1.0):
    """A smooth curve through the points, sampled about every step units."""
    n = len(pts)
    if n < 3:
        return resample(pts, closed, step)
    out = []
    segments = n if closed else n - 1
    for i in range(segments):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        length = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        count = max(1, int(length / step))
        for k in range(count):
            t = k / count
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    if not closed:
        out.append(pts[-1])
    return out


def resample(pts, closed, step=1.0):
    """Straight runs between the points, sampled about every step units
    (for outlines with corners)."""
    out = []
    n = len(pts)
    segments = n if closed else n - 1
    for i in range(segments):
        a, b = pts[i], pts[(i + 1) % n]
        count = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        for k in range(count):
            out.append(lerp(a, b, k / count))
    if not closed:
        out.append(pts[-1])
    return out


def clip_convex(subject, clip):
    """Sutherland-Hodgman: the part of the subject polygon inside the convex
    clip polygon."""
    if signed_area(clip) < 0:
        clip = clip[::-1]
    out = list(subject)
    for (ax, ay), (bx, by) in zip(clip, clip[1:] + clip[:1]):
        if not out:
            break

        def inside(p):
            return (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) >= 0

        src, out = out, []
        for i, p in enumerate(src):
            q = src[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(_cross(q, p, (ax, ay), (bx, by)))
                out.append(p)
            elif inside(q):
                out.append(_cross(q, p, (ax, ay), (bx, by)))
    return out


def _cross(p, q, a, b):
    dx, dy = q[0] - p[0], q[1] - p[1]
    ex, ey = b[0] - a[0], b[1] - a[1]
    den = dx * ey - dy * ex
    if den == 0:
        return p
    t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
    return (p[0] + dx * t, p[1] + dy * t)


def span_at(pts, y):
    """The leftmost and rightmost crossings of the polygon's outline with the
    horizontal line at y."""
    xs = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y):
            xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return (min(xs), max(xs)) if xs else (0.0, 0.0)


def inside_polygon(pts, x, y):
    c = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


# --- the drawing -----------------------------------------------------------------


def _fmt(v):
    """A coordinate in tenths (an int) as short text."""
    s = "-" if v < 0 else ""
    v = abs(v)
    whole, tenth = divmod(v, 10)
    if tenth:
        return s + (str(whole) if whole else "") + "." + str(tenth)
    return s + str(whole)


def path_data(polygons, size=1):
    """SVG path data for closed polygons: absolute first point, then
    relative moves in tenths of a unit (so nothing drifts). The points are
    rounded to tenths first and then enlarged by the whole number size, so
    a symbol comes out with the same shapes at every size."""
    parts = []
    for pts in polygons:
        if len(pts) < 3:
            continue
        q = [(int(round(x * 10)) * size, int(round(y * 10)) * size) for x, y in pts]
        # Drop repeats that rounding made.
        dedup = [q[0]]
        for p in q[1:]:
            if p != dedup[-1]:
                dedup.append(p)
        if len(dedup) < 3:
            continue
        text = ["M" + _fmt(dedup[0][0]) + " " + _fmt(dedup[0][1]) + "l"]
        prev = dedup[0]
        for p in dedup[1:]:
            dx, dy = p[0] - prev[0], p[1] - prev[1]
            sx, sy = _fmt(dx), _fmt(dy)
            text.append((sx if sx.startswith("-") or text[-1].endswith("l") else " " + sx) +
                        (sy if sy.startswith("-") else " " + sy))
            prev = p
        text.append("z")
        parts.append("".join(text))
    return "".join(parts)


def symbol(name, draw_it, *args, scale=1.0, size=LAND_SIZE, **kwargs):
    """The maker of one symbol: a fresh drawing seeded by the symbol's name,
    filled by draw_it(drawing, *args, **kwargs)."""
    def make():
        d = Drawing(name, scale, size)
        draw_it(d, *args, **kwargs)
        return d
    return make


class Drawing:
    def __init__(self, name, scale=1.0, size=LAND_SIZE):
        self.width = 0
        self.height = 0
        # Everything drawn is enlarged by scale on output, pen widths too:
        # for symbols meant for maps of a closer scale (dungeon and city
        # plans), drawn in the same units as the rest.
        self.scale = scale
        # The pixels a unit of the drawing comes out as, once the drawing is
        # rounded (path_data): the symbol's natural size on the map.
        self.size = size
        self.rng = random.Random(zlib.crc32(name.encode("utf-8")))
        # Layers of (colour, opacity, [polygons]); consecutive shapes of one
        # colour share a path element.
        self.layers = []

    # --- output

    def _add(self, colour, opacity, polygon):
        if len(polygon) < 3:
            return
        # One winding for all, so shapes merged into one path never cancel.
        if signed_area(polygon) < 0:
            polygon = polygon[::-1]
        if self.layers and self.layers[-1][0] == colour and self.layers[-1][1] == opacity:
            self.layers[-1][2].append(polygon)
        else:
            self.layers.append((colour, opacity, [polygon]))

    def svg(self, margin=1.0):
        """The SVG text. The view box is fitted around everything drawn
        (with a margin) and moved to the origin, and the size equals the
        view box: a unit drawn at scale 1 is size pixels of the symbol."""
        k = self.scale
        layers = [(colour, opacity, [[(x * k, y * k) for x, y in pts] for pts in polygons])
                  for colour, opacity, polygons in self.layers]
        xs = [x for _, _, polygons in layers for pts in polygons for x, _ in pts]
        ys = [y for _, _, polygons in layers for pts in polygons for _, y in pts]
        x0 = math.floor(min(xs) - margin)
        y0 = math.floor(min(ys) - margin)
        w = int(math.ceil(max(xs) + margin - x0))
        h = int(math.ceil(max(ys) + margin - y0))
        # The program takes a picture to be one pixel larger than its view
        # box: the enlarged box is padded on the right and below so that
        # the symbol comes out exactly size times as large as the drawing.
        w, h = w * self.size + self.size - 1, h * self.size + self.size - 1
        self.width, self.height = w, h
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (w, h, w, h)]
        for colour, opacity, polygons in layers:
            d = path_data([[(x - x0, y - y0) for x, y in pts] for pts in polygons], self.size)
            if not d:
                continue
            extra = "" if opacity >= 1 else ' fill-opacity="%s"' % ("%.2f" % opacity).rstrip("0").rstrip(".")
            lines.append('<path fill="%s"%s d="%s"/>' % (colour, extra, d))
        lines.append("</svg>")
        return "\n".join(lines) + "\n"

    # --- hand

    def jitter(self, pts, amount):
        return [(x + self.rng.gauss(0, amount), y + self.rng.gauss(0, amount)) for x, y in pts]

    def _wave(self, count):
        """A smooth random variation along a line: count values around 0,
        within about +-1."""
        phases = [self.rng.uniform(0, 2 * math.pi) for _ in range(3)]
        freqs = [self.rng.uniform(0.5, 1.5), self.rng.uniform(2, 3.5), self.rng.uniform(5, 8)]
        amps = [0.5, 0.3, 0.2]
        return [sum(a * math.sin(f * 2 * math.pi * k / max(1, count - 1) + p)
                    for a, f, p in zip(amps, freqs, phases)) for k in range(count)]

    # --- washes

    def fill(self, pts, colour, opacity=1.0, smooth=True, wobble=0.0):
        """A flat wash inside the outline through the points."""
        if wobble:
            pts = self.jitter(pts, wobble)
        shape = catmull_rom(pts, True, 1.2) if smooth else list(pts)
        self._add(colour, opacity, shape)
        return shape

    # --- ink lines

    def line(self, pts, width, closed=False, smooth=True, taper=0.3, wobble=0.25, weight=0.45, colour=INK,
             opacity=1.0, corners=False, vary=0.18, facing=0):
        """An ink line through the points. width is the full width at its
        heaviest; open lines taper over taper of their length at each end;
        weight makes an outline heavier where it faces the shadow side (a
        closed line knows its outside; an open one is told by facing: 1 when
        the shape lies to the right of its direction, -1 when to the left,
        0 for no such weighting); vary is the pen's own unevenness."""
        if wobble:
            pts = self.jitter(pts, wobble)
        if corners:
            path = resample(pts, closed, 0.8)
        elif smooth:
            path = catmull_rom(pts, closed, 0.8)
        else:
            path = resample(pts, closed, 0.8)
        n = len(path)
        if n < 2:
            return
        wave = self._wave(n)
        outward = float(facing)
        if closed:
            # Screen coordinates (y down): a positive area runs clockwise,
            # and the left-hand normal then points outwards.
            outward = 1.0 if signed_area(path) > 0 else -1.0
        left, right = [], []
        for i in range(n):
            if closed:
                a, b = path[i - 1], path[(i + 1) % n]
            else:
                a, b = path[max(0, i - 1)], path[min(n - 1, i + 1)]
            tx, ty = b[0] - a[0], b[1] - a[1]
            tl = math.hypot(tx, ty) or 1.0
            tx, ty = tx / tl, ty / tl
            nx, ny = ty, -tx  # left-hand normal
            w = width * (1 + vary * wave[i])
            if outward:
                w *= 1 + weight * (nx * LIGHT_AWAY[0] + ny * LIGHT_AWAY[1]) * outward
            if not closed:
                t = i / (n - 1)
                if taper > 0:
                    f = min(1.0, t / taper, (1 - t) / taper)
                    w *= 0.22 + 0.78 * math.sin(min(1.0, f) * math.pi / 2)
            w = max(w, 0.12)
            p = path[i]
            left.append((p[0] + nx * w / 2, p[1] + ny * w / 2))
            right.append((p[0] - nx * w / 2, p[1] - ny * w / 2))
        if closed:
            # Outer and inner edges as one ring each: the band between them
            # (the inner ring wound the other way).
            self._add_ring(colour, opacity, left, right)
        else:
            self._add(colour, opacity, left + right[::-1])

    def _add_ring(self, colour, opacity, a, b):
        # A closed band is drawn as four overlapping open pieces so that its
        # outline never winds back over itself.
        n = len(a)
        pieces = 4
        for k in range(pieces):
            i0 = k * n // pieces
            i1 = (k + 1) * n // pieces + 2
            idx = [(i) % n for i in range(i0, i1)]
            self._add(colour, opacity, [a[i] for i in idx] + [b[i] for i in reversed(idx)])

    def outline(self, pts, width, smooth=True, weight=0.5, wobble=0.25, corners=False, colour=INK):
        self.line(pts, width, closed=True, smooth=smooth, weight=weight, wobble=wobble, corners=corners,
                  colour=colour)

    def stroke(self, a, b, width, taper=0.35, wobble=0.15, bend=0.0, colour=INK, opacity=1.0):
        """A single straight-ish pen stroke from a to b, bowed by bend
        (a fraction of its length, to its left)."""
        mid = lerp(a, b, 0.5)
        dx, dy = b[0] - a[0], b[1] - a[1]
        pts = [a, (mid[0] + dy * bend, mid[1] - dx * bend), b]
        self.line(pts, width, taper=taper, wobble=wobble, colour=colour, opacity=opacity)

    def dot(self, x, y, r, colour=INK, opacity=1.0):
        self._add(colour, opacity, ellipse(x, y, r, r * self.rng.uniform(0.85, 1.0), 10, self.rng.uniform(0, 6.3)))

    # --- hatching

    def hatch(self, region, angle, spacing, width, where=None, inset=0.7, jitter=0.35, colour=INK, opacity=0.9,
              shorten=0.15, bend=0.04):
        """Parallel pen strokes across the region (a polygon) at angle
        degrees, spacing apart, kept where where(x, y) holds (everywhere
        without it), each stroke a little short of the edges and a little
        uneven."""
        a = math.radians(angle)
        d = (math.cos(a), math.sin(a))
        m = (-d[1], d[0])
        proj = [p[0] * m[0] + p[1] * m[1] for p in region]
        lo, hi = min(proj), max(proj)
        o = lo + spacing * self.rng.uniform(0.3, 0.7)
        edges = list(zip(region, region[1:] + region[:1]))
        while o < hi:
            oo = o + self.rng.uniform(-jitter, jitter) * spacing * 0.5
            ts = []
            for p, q in edges:
                s1 = p[0] * m[0] + p[1] * m[1] - oo
                s2 = q[0] * m[0] + q[1] * m[1] - oo
                if (s1 < 0) != (s2 < 0):
                    c = lerp(p, q, s1 / (s1 - s2))
                    ts.append(c[0] * d[0] + c[1] * d[1])
            ts.sort()
            for k in range(0, len(ts) - 1, 2):
                for t0, t1 in self._kept(ts[k] + inset, ts[k + 1] - inset, oo, d, m, where):
                    length = t1 - t0
                    if length < 1.2:
                        continue
                    t0 += length * self.rng.uniform(0, shorten)
                    t1 -= length * self.rng.uniform(0, shorten)
                    p0 = (d[0] * t0 + m[0] * oo, d[1] * t0 + m[1] * oo)
                    p1 = (d[0] * t1 + m[0] * oo, d[1] * t1 + m[1] * oo)
                    self.stroke(p0, p1, width * self.rng.uniform(0.8, 1.15), taper=0.3, wobble=0.08,
                                bend=self.rng.uniform(-bend, bend), colour=colour, opacity=opacity)
            o += spacing
        return self

    @staticmethod
    def _kept(t0, t1, o, d, m, where):
        """The runs of [t0, t1] along the line where the predicate holds."""
        if t1 <= t0:
            return []
        if where is None:
            return [(t0, t1)]
        runs = []
        step = 0.5
        start = None
        t = t0
        while t <= t1:
            x, y = d[0] * t + m[0] * o, d[1] * t + m[1] * o
            if where(x, y):
                if start is None:
                    start = t
            elif start is not None:
                runs.append((start, t))
                start = None
            t += step
        if start is not None:
            runs.append((start, t1))
        return runs
