"""Periodic raster drawing for textures and borders.

Everything here works on a torus: a field is a flat list of floats of
width x height values, row by row, and every noise, distance and stamp wraps
around both edges, so a tile drawn with these tools repeats without a seam
by construction. Fields are plain lists so that whole rows can be combined
with list comprehensions, which keeps pure Python fast enough for tiles of
a quarter of a million pixels.
"""

import math


def smooth_weights(count, period, phase=0.0):
    """For each of count positions along an axis of period lattice cells,
    the lattice shifted by phase cells: (cell, next cell, weight of next)
    with a quintic fade between them."""
    result = []
    for i in range(count):
        f = (i + 0.5) / count * period + phase
        c = int(math.floor(f))
        t = f - c
        t = t * t * t * (t * (t * 6 - 15) + 10)
        result.append((c % period, (c + 1) % period, t))
    return result


def value_noise(width, height, cells_x, cells_y, rng):
    """Smooth periodic noise in [0, 1]: random values on a cells_x x cells_y
    lattice (at a random phase), interpolated with a quintic fade. Any whole
    number of cells tiles."""
    lattice = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]
    wx = smooth_weights(width, cells_x, rng.random())
    wy = smooth_weights(height, cells_y, rng.random())
    # Each lattice row interpolated along x first.
    rows = [[row[a] + (row[b] - row[a]) * t for a, b, t in wx] for row in lattice]
    out = []
    for a, b, t in wy:
        ra, rb = rows[a], rows[b]
        out.extend([p + (q - p) * t for p, q in zip(ra, rb)])
    return out


def noise_sum(width, height, octaves, rng, aspect=1.0):
    """A sum of value noise layers given as (cells, weight), stretched to
    [0, 1]. Cell counts that are not multiples of each other (5, 11, 23,
    ...) keep the lattices from lining up into a visible grid."""
    total = None
    for cells, weight in octaves:
        layer = value_noise(width, height, max(1, int(cells)), max(1, int(round(cells * aspect))), rng)
        if total is None:
            total = [weight * v for v in layer]
        else:
            total = [s + weight * v for s, v in zip(total, layer)]
    return normalize(total)


def fbm(width, height, cells, octaves, rng, gain=0.5, aspect=1.0):
    """Fractal noise: octaves of value noise, each with a little over twice
    the cells of the last and gain times its weight, stretched to [0, 1]."""
    layers = []
    c, w = float(cells), 1.0
    for _ in range(octaves):
        layers.append((int(round(c)), w))
        c = c * 2 + 1
        w *= gain
    return noise_sum(width, height, layers, rng, aspect)


def normalize(field, low=0.0, high=1.0):
    lo, hi = min(field), max(field)
    scale = (high - low) / (hi - lo) if hi > lo else 0.0
    return [low + (v - lo) * scale for v in field]


def sample(field, width, height, x, y):
    """Bilinear sample of a periodic field at a point (pixel centres at
    integer + 0.5)."""
    x -= 0.5
    y -= 0.5
    x0 = int(math.floor(x))
    y0 = int(math.floor(y))
    tx, ty = x - x0, y - y0
    x0 %= width
    y0 %= height
    x1 = (x0 + 1) % width
    y1 = (y0 + 1) % height
    r0 = y0 * width
    r1 = y1 * width
    a = field[r0 + x0] + (field[r0 + x1] - field[r0 + x0]) * tx
    b = field[r1 + x0] + (field[r1 + x1] - field[r1 + x0]) * tx
    return a + (b - a) * ty


def warp(field, width, height, dx, dy, amount):
    """The field sampled at each pixel moved by amount x (dx - 0.5, dy - 0.5)
    (dx, dy: fields in [0, 1])."""
    out = []
    for y in range(height):
        row = y * width
        for x in range(width):
            i = row + x
            out.append(sample(field, width, height, x + 0.5 + amount * (dx[i] - 0.5),
                              y + 0.5 + amount * (dy[i] - 0.5)))
    return out


def box_blur(field, width, height, radius):
    """Periodic box blur, rows then columns, radius in whole pixels."""
    if radius <= 0:
        return list(field)
    n = 2 * radius + 1
    tmp = [0.0] * (width * height)
    for y in range(height):
        row = field[y * width:(y + 1) * width]
        s = sum(row[(x) % width] for x in range(-radius, radius + 1))
        base = y * width
        for x in range(width):
            tmp[base + x] = s / n
            s += row[(x + radius + 1) % width] - row[(x - radius) % width]
    out = [0.0] * (width * height)
    for x in range(width):
        col = tmp[x::width]
        s = sum(col[y % height] for y in range(-radius, radius + 1))
        for y in range(height):
            out[y * width + x] = s / n
            s += col[(y + radius + 1) % height] - col[(y - radius) % height]
    return out


def wrap_delta(d, period):
    """The shortest signed distance on a circle of the given period."""
    d = math.fmod(d, period)
    if d > period / 2:
        d -= period
    elif d < -period / 2:
        d += period
    return d


def scatter(width, height, spacing, rng, tries=8):
    """Points spread evenly but irregularly over the torus (dart throwing
    on a grid of cells): no two closer than spacing, so nothing clumps and
    nothing leaves a hole that the eye would catch repeating."""
    gx = max(1, int(width / spacing))
    gy = max(1, int(height / spacing))
    grid = {}
    points = []
    limit = spacing * spacing
    for _ in range(int(width * height / limit * tries)):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        cx, cy = int(x / width * gx), int(y / height * gy)
        ok = True
        for j in (-1, 0, 1):
            for i in (-1, 0, 1):
                for (px, py) in grid.get(((cx + i) % gx, (cy + j) % gy), ()):
                    if wrap_delta(px - x, width) ** 2 + wrap_delta(py - y, height) ** 2 < limit:
                        ok = False
                        break
                if not ok:
                    break
            if not ok:
                break
        if ok:
            grid.setdefault((cx, cy), []).append((x, y))
            points.append((x, y))
    return points


def worley(width, height, points):
    """For every pixel the distances to the nearest and second nearest
    point (on the torus) and the index of the nearest. Points should be
    spread evenly (scatter) so that a small search window suffices."""
    n = len(points)
    cell = math.sqrt(width * height / max(1, n))
    gx = max(1, int(width / cell))
    gy = max(1, int(height / cell))
    grid = {}
    for k, (x, y) in enumerate(points):
        grid.setdefault((int(x / width * gx) % gx, int(y / height * gy) % gy), []).append(k)
    f1 = [0.0] * (width * height)
    f2 = [0.0] * (width * height)
    ids = [0] * (width * height)
    reach = 2
    for cy in range(gy):
        y0 = int(cy * height / gy)
        y1 = int((cy + 1) * height / gy)
        for cx in range(gx):
            x0 = int(cx * width / gx)
            x1 = int((cx + 1) * width / gx)
            near = []
            for j in range(-reach, reach + 1):
                for i in range(-reach, reach + 1):
                    near.extend(grid.get(((cx + i) % gx, (cy + j) % gy), ()))
            cand = [(k, points[k][0], points[k][1]) for k in near]
            for y in range(y0, y1):
                py = y + 0.5
                row = y * width
                for x in range(x0, x1):
                    px = x + 0.5
                    d1 = d2 = 1e18
                    best = 0
                    for k, qx, qy in cand:
                        dx = px - qx
                        if dx > width / 2:
                            dx -= width
                        elif dx < -width / 2:
                            dx += width
                        dy = py - qy
                        if dy > height / 2:
                            dy -= height
                        elif dy < -height / 2:
                            dy += height
                        d = dx * dx + dy * dy
                        if d < d1:
                            d2 = d1
                            d1 = d
                            best = k
                        elif d < d2:
                            d2 = d
                    f1[row + x] = math.sqrt(d1)
                    f2[row + x] = math.sqrt(d2)
                    ids[row + x] = best
    return f1, f2, ids


# --- stamping strokes onto a periodic coverage field ---------------------
# Coverage of strokes is sparse: a dict from pixel index to coverage (0-1),
# each stamp keeping the larger value where strokes overlap.

def axis_position(p, size, wrap):
    """Pixel p on an axis of size pixels: wrapped round when the axis is
    periodic, else itself, or None beyond the edge."""
    if wrap:
        return p % size
    return p if 0 <= p < size else None


def stamp_segment(cover, width, height, x0, y0, x1, y1, r0, r1, strength=1.0, wrap_x=True, wrap_y=True):
    """Adds a tapered capsule from (x0, y0) radius r0 to (x1, y1) radius r1
    to a coverage field (taking the maximum), with a one-pixel soft edge.
    Wraps around the edges that are periodic; others clip."""
    rmax = max(r0, r1) + 1.0
    left = int(math.floor(min(x0, x1) - rmax))
    right = int(math.ceil(max(x0, x1) + rmax))
    top = int(math.floor(min(y0, y1) - rmax))
    bottom = int(math.ceil(max(y0, y1) + rmax))
    vx, vy = x1 - x0, y1 - y0
    ll = vx * vx + vy * vy
    for py in range(top, bottom + 1):
        ry = axis_position(py, height, wrap_y)
        if ry is None:
            continue
        row = ry * width
        cy = py + 0.5 - y0
        for px in range(left, right + 1):
            rx = axis_position(px, width, wrap_x)
            if rx is None:
                continue
            cx = px + 0.5 - x0
            t = (cx * vx + cy * vy) / ll if ll > 0 else 0.0
            if t < 0:
                t = 0.0
            elif t > 1:
                t = 1.0
            dx = cx - t * vx
            dy = cy - t * vy
            d = math.sqrt(dx * dx + dy * dy)
            r = r0 + (r1 - r0) * t
            c = r + 0.5 - d
            if c <= 0:
                continue
            if c > 1:
                c = 1.0
            c *= strength
            i = row + rx
            if c > cover.get(i, 0.0):
                cover[i] = c


def stamp_polyline(cover, width, height, points, r_start, r_mid, r_end, strength=1.0, wrap_x=True, wrap_y=True):
    """A stroke along the points whose radius runs from r_start through r_mid
    (half way along) to r_end."""
    n = len(points) - 1
    for k in range(n):
        t0, t1 = k / n, (k + 1) / n

        def radius(t):
            if t < 0.5:
                return r_start + (r_mid - r_start) * t * 2
            return r_mid + (r_end - r_mid) * (t - 0.5) * 2

        (ax, ay), (bx, by) = points[k], points[k + 1]
        stamp_segment(cover, width, height, ax, ay, bx, by, radius(t0), radius(t1), strength, wrap_x, wrap_y)


def stamp_ellipse(cover, width, height, cx, cy, rx, ry, angle, strength=1.0):
    """A filled ellipse with a soft one-pixel edge, wrapping around."""
    c, s = math.cos(angle), math.sin(angle)
    reach = max(rx, ry) + 1.5
    m = min(rx, ry)
    for py in range(int(math.floor(cy - reach)), int(math.ceil(cy + reach)) + 1):
        row = (py % height) * width
        dy = py + 0.5 - cy
        for px in range(int(math.floor(cx - reach)), int(math.ceil(cx + reach)) + 1):
            dx = px + 0.5 - cx
            u = (dx * c + dy * s) / rx
            v = (-dx * s + dy * c) / ry
            # Distance outside the ellipse, roughly in pixels.
            d = (math.sqrt(u * u + v * v) - 1.0) * m
            cov = 0.5 - d
            if cov <= 0:
                continue
            if cov > 1:
                cov = 1.0
            cov *= strength
            i = row + px % width
            if cov > cover.get(i, 0.0):
                cover[i] = cov


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def ramp(stops, steps=1024):
    """A colour ramp from (position, "#rrggbb") stops, as a table of steps
    colours; look it up with lut[int(t * (steps - 1))]."""
    stops = [(p, hex_rgb(c) if isinstance(c, str) else c) for p, c in stops]
    lut = []
    for s in range(steps):
        t = s / (steps - 1)
        if t <= stops[0][0]:
            lut.append(stops[0][1])
            continue
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                lut.append(mix(c0, c1, (t - p0) / (p1 - p0)))
                break
        else:
            lut.append(stops[-1][1])
    return lut


def lookup(lut, field):
    """The ramp's colour for each value (0-1) of a field."""
    top = len(lut) - 1
    return [lut[0 if t <= 0 else top if t >= 1 else int(t * top)] for t in field]


class Layered:
    """An opaque colour picture built up in layers: a colour per pixel, then
    colours painted over it through coverage (a dense list or a sparse
    dict)."""

    def __init__(self, width, height, colours):
        self.width = width
        self.height = height
        self.r = [c[0] for c in colours]
        self.g = [c[1] for c in colours]
        self.b = [c[2] for c in colours]

    def paint(self, cover, colour, opacity=1.0):
        """Paints a colour (or, given a list, a colour per pixel) over the
        picture in proportion to the coverage."""
        r, g, b = self.r, self.g, self.b
        per_pixel = isinstance(colour, list)
        items = cover.items() if isinstance(cover, dict) else enumerate(cover)
        for i, c in items:
            if c <= 0:
                continue
            a = c * opacity
            col = colour[i] if per_pixel else colour
            r[i] += (col[0] - r[i]) * a
            g[i] += (col[1] - g[i]) * a
            b[i] += (col[2] - b[i]) * a

    def shade(self, factor):
        """Multiplies every pixel by a per-pixel factor."""
        self.r = [v * f for v, f in zip(self.r, factor)]
        self.g = [v * f for v, f in zip(self.g, factor)]
        self.b = [v * f for v, f in zip(self.b, factor)]

    def pixels(self):
        def byte(v):
            return 0 if v <= 0 else 255 if v >= 1 else int(v * 255 + 0.5)

        return [(byte(r), byte(g), byte(b), 255) for r, g, b in zip(self.r, self.g, self.b)]


def ink_pixels(width, height, cover, colour, opacity=1.0):
    """A transparent picture: one colour, alpha from a sparse coverage."""
    rgb = tuple(0 if v <= 0 else 255 if v >= 1 else int(v * 255 + 0.5) for v in colour)
    out = [(0, 0, 0, 0)] * (width * height)
    for i, c in cover.items():
        a = c * opacity
        ab = 0 if a <= 0 else 255 if a >= 1 else int(a * 255 + 0.5)
        if ab:
            out[i] = rgb + (ab,)
    return out
