"""Settlements from hamlet to capital, castles, towers, ruins and ports, and
the round city marks of small-scale maps."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp, rect


def house(d, x, base, w, h, roof=P.ROOF, roof_shade=P.ROOF_SHADE, depth=None, door=True, chimney=False,
          weight=1.0):
    """A house seen from the front left: its gable end facing us, its long
    side (in shadow) running back to the right under the roof."""
    rng = d.rng
    depth = depth if depth is not None else w * rng.uniform(0.7, 1.0)
    dx, dy = depth * 0.62, depth * 0.36
    rh = w * rng.uniform(0.48, 0.62)
    apex = (x + w / 2, base - h - rh)
    eave = 1.0
    front = [(x, base), (x, base - h), apex, (x + w, base - h), (x + w, base)]
    side = [(x + w, base), (x + w, base - h), (x + w + dx, base - h - dy), (x + w + dx, base - dy)]
    roof_side = [(apex[0] - 0.4, apex[1] - 0.4), (apex[0] + dx, apex[1] - dy),
                 (x + w + dx + eave, base - h - dy + eave), (x + w + eave, base - h + eave)]
    d.fill(side, P.WALL_SHADE, smooth=False)
    d.hatch(side, 90, 1.7, 0.45 * weight, inset=0.6)
    d.fill(front, P.WALL, smooth=False)
    d.fill(roof_side, roof, smooth=False)
    # Roof courses: lines along the ridge direction.
    for k in range(1, 3):
        t = k / 3
        a = lerp(roof_side[0], roof_side[3], t)
        b = lerp(roof_side[1], roof_side[2], t)
        d.stroke(lerp(a, b, 0.06), lerp(a, b, 0.94), 0.45 * weight, taper=0.2)
    if chimney:
        cx = apex[0] + dx * 0.55
        cy = apex[1] - dy * 0.55 + rh * 0.25
        c = rect(cx, cy - 4, 2.4, 4.5)
        d.fill(c, P.STONE, smooth=False)
        d.line(c + [c[0]], 0.7, smooth=False, corners=True, taper=0)
    if door and w >= 6:
        dw = max(1.6, w * 0.26)
        dh = min(h * 0.62, dw * 1.8)
        d.fill(rect(x + w / 2 - dw / 2, base - dh, dw, dh), P.BARK_SHADE, smooth=False)
    elif w >= 5:
        d.fill(rect(x + w / 2 - 0.9, base - h * 0.65, 1.8, 1.8), P.BARK_SHADE, smooth=False)
    # Ink: the roof's edges, the walls.
    d.line(roof_side, 1.0 * weight, closed=True, smooth=False, corners=True, weight=0.5, wobble=0.08)
    d.line(front, 1.0 * weight, smooth=False, corners=True, taper=0.02, wobble=0.08)
    d.line([side[0], side[3], side[2]], 1.2 * weight, smooth=False, corners=True, taper=0.05, wobble=0.08)


def church(d, x, base, w, h, weight=1.0):
    """A church: a long house with a square tower and spire at its front."""
    house(d, x + w * 0.3, base, w * 0.7, h, door=False, weight=weight)
    tw = w * 0.42
    th = h * 1.7
    tower = rect(x, base - th, tw, th)
    d.fill(tower, P.WALL, smooth=False)
    side = [(x + tw, base), (x + tw, base - th), (x + tw + 2.5, base - th - 1.4), (x + tw + 2.5, base - 1.4)]
    d.fill(side, P.WALL_SHADE, smooth=False)
    d.hatch(side, 90, 1.5, 0.4)
    spire = [(x - 0.6, base - th), (x + tw / 2 + 0.6, base - th - tw * 1.6), (x + tw + 2.8, base - th - 1.2)]
    d.fill(spire, P.SLATE, smooth=False)
    d.fill([spire[1], spire[2], (x + tw / 2 + 0.6, base - th)], P.SLATE_SHADE, smooth=False)
    d.line(spire, 1.0, smooth=False, corners=True, taper=0.05)
    d.fill(ellipse(x + tw / 2, base - th * 0.7, 0.9, 1.3, 8), P.BARK_SHADE)
    d.fill(rect(x + tw / 2 - 1.0, base - 3.4, 2.0, 3.4), P.BARK_SHADE, smooth=False)
    d.line([(x, base), (x, base - th), (x + tw, base - th), (x + tw, base)], 1.0, smooth=False, corners=True,
           taper=0.02)
    d.line(side[1:], 1.1, smooth=False, corners=True, taper=0.05)
    top = spire[1]
    d.stroke((top[0], top[1]), (top[0], top[1] - 3), 0.6, taper=0.1)
    d.stroke((top[0] - 1.2, top[1] - 2), (top[0] + 1.2, top[1] - 2), 0.5, taper=0.1)


def round_tower(d, cx, base, r, h, roof=P.SLATE, weight=1.0, crenel=False, flag=False):
    """A round tower: a cylinder shaded on its right under a conical roof (or
    battlements)."""
    rng = d.rng
    ry = r * 0.35
    body = [(cx - r, base - h)] + [(cx + r * math.cos(a), base + ry * math.sin(a))
                                  for a in [math.pi * k / 10 for k in range(10, -1, -1)]] + [(cx + r, base - h)]
    body = [(cx - r, base)] + [(cx - r, base - h), (cx + r, base - h)] + \
        [(cx + r * math.cos(math.pi * k / 10), base + ry * math.sin(math.pi * k / 10)) for k in range(0, 11)]
    d.fill(body, P.WALL, smooth=False)
    shade = [(cx + r * 0.25, base - h), (cx + r, base - h)] + \
        [(cx + r * math.cos(math.pi * k / 10), base + ry * math.sin(math.pi * k / 10)) for k in range(0, 5)]
    d.fill(shade, P.WALL_SHADE, smooth=False)
    d.hatch(body, 90, 1.5, 0.42 * weight, where=lambda x, y: x > cx + r * 0.3)
    # Stone courses on the lit side.
    for k in range(1, int(h / 4)):
        y = base - k * 4 + rng.uniform(-0.3, 0.3)
        d.stroke((cx - r * 0.85, y + 0.4), (cx - r * 0.2, y + ry * 0.2), 0.35, taper=0.3, bend=0.05)
    d.fill(rect(cx - 0.9, base - h * 0.6, 1.8, 2.6), P.BARK_SHADE, smooth=False)
    if crenel:
        top = base - h
        merlons = 4
        pts = [(cx - r - 0.6, top)]
        for k in range(merlons):
            x0 = cx - r - 0.6 + (2 * r + 1.2) * k / merlons
            x1 = x0 + (2 * r + 1.2) / merlons * 0.55
            pts += [(x0, top - 2.6), (x1, top - 2.6), (x1, top)]
        pts += [(cx + r + 0.6, top - 2.6), (cx + r + 0.6, top)]
        d.fill(pts + [(cx + r + 0.6, top + 1), (cx - r - 0.6, top + 1)], P.WALL, smooth=False)
        d.line(pts, 0.9 * weight, smooth=False, corners=True, taper=0.02)
        d.line([(cx - r - 0.6, top), (cx - r - 0.6, top + 1), (cx + r + 0.6, top + 1), (cx + r + 0.6, top)], 0.8,
               smooth=False, corners=True, taper=0.02)
        peak = (cx, top - 2.6)
    else:
        peak = (cx + 0.3, base - h - r * 2.2)
        cone = [(cx - r - 1.0, base - h + 0.8), peak, (cx + r + 1.0, base - h + 0.8)]
        cone_base = [(cx + r + 1.0, base - h + 0.8), (cx, base - h + 1.8), (cx - r - 1.0, base - h + 0.8)]
        d.fill(cone + cone_base[1:], roof, smooth=False)
        d.fill([peak, (cx + r + 1.0, base - h + 0.8), (cx + r * 0.3, base - h + 1.6)], P.SLATE_SHADE
               if roof == P.SLATE else P.ROOF_SHADE, smooth=False)
        d.line(cone + cone_base[1:], 1.0 * weight, closed=True, smooth=False, corners=True, weight=0.5)
    d.line([(cx - r, base - h), (cx - r, base)], 0.9 * weight, taper=0.02)
    d.line([(cx + r, base - h), (cx + r, base)], 1.3 * weight, taper=0.02)
    d.line([(cx + r * math.cos(math.pi * k / 10), base + ry * math.sin(math.pi * k / 10)) for k in range(0, 11)],
           1.1 * weight, taper=0.05)
    if flag:
        pennant(d, peak[0], peak[1])


def pennant(d, x, y, colour=P.RED):
    d.stroke((x, y + 0.5), (x, y - 7), 0.6, taper=0.05)
    f = [(x, y - 7), (x + 5.5, y - 5.8), (x + 1.5, y - 5.2), (x + 4.5, y - 4.2), (x, y - 4.2)]
    d.fill(f, colour, smooth=False)
    d.line(f, 0.5, closed=True, smooth=False, corners=True, weight=0.3)


def wall_run(d, x0, x1, base, h, weight=1.0, gate=False):
    """A stretch of curtain wall with battlements, facing us."""
    top = base - h
    body = rect(x0, top, x1 - x0, h)
    d.fill(body, P.WALL, smooth=False)
    d.hatch(body, 90, 2.4, 0.35, where=lambda x, y: y > base - h * 0.35)
    pts = []
    step = 3.2
    x = x0
    while x < x1 - 0.5:
        pts += [(x, top), (x, top - 2.2), (min(x1, x + step * 0.55), top - 2.2), (min(x1, x + step * 0.55), top)]
        x += step
    d.fill(pts + [(x1, top), (x1, top + 0.5), (x0, top + 0.5)], P.WALL, smooth=False)
    d.line(pts + [(x1, top)], 0.8 * weight, smooth=False, corners=True, taper=0.02)
    d.line([(x0, base), (x1, base)], 1.2 * weight, taper=0.05)
    if gate:
        gx = (x0 + x1) / 2
        arch = [(gx - 2.4, base)] + [(gx + 2.4 * math.cos(a), top + h * 0.45 - 2.4 * math.sin(a))
                                      for a in [math.pi * (1 - k / 8) for k in range(9)]] + [(gx + 2.4, base)]
        d.fill(arch, P.BARK_SHADE, smooth=False)
        d.line(arch, 0.8, smooth=False, taper=0.05)


def cluster(d, spots, weight=1.0):
    """Houses at (x, base, w, h, roof) from the back to the front."""
    for x, base, w, h, roof in sorted(spots, key=lambda s: s[1]):
        shade = {P.ROOF: P.ROOF_SHADE, P.SLATE: P.SLATE_SHADE, P.ROOF_LIGHT: P.ROOF}.get(roof, P.ROOF_SHADE)
        house(d, x, base, w, h, roof, shade, weight=weight, chimney=d.rng.random() < 0.3)


def hamlet(d):
    cluster(d, [(0, 16, 9, 7, P.ROOF), (14, 19, 7, 6, P.ROOF_LIGHT)])


def village(d):
    cluster(d, [(0, 18, 9, 7, P.ROOF), (17, 14, 8, 6, P.SLATE), (8, 24, 9, 7, P.ROOF_LIGHT)])
    church(d, 24, 24, 14, 8)


def town(d):
    cluster(d, [(4, 12, 8, 7, P.ROOF), (16, 10, 8, 6, P.SLATE), (0, 22, 9, 7, P.ROOF_LIGHT),
                (12, 24, 9, 7, P.ROOF), (34, 15, 8, 6, P.ROOF), (40, 25, 9, 7, P.SLATE)])
    church(d, 24, 21, 15, 9)


def city(d):
    rng = d.rng
    spots = []
    for row in range(3):
        for k in range(5 - (row == 0)):
            x = 4 + k * 12 + (6 if row % 2 else 0) + rng.uniform(-1.5, 1.5)
            spots.append((x, 12 + row * 8, rng.uniform(7, 9), rng.uniform(6, 8),
                          rng.choice((P.ROOF, P.ROOF_LIGHT, P.SLATE))))
    cluster(d, spots)
    church(d, 30, 20, 15, 10)
    round_tower(d, 2, 40, 4, 12, crenel=True)
    wall_run(d, 6, 62, 40, 7, gate=True)
    round_tower(d, 66, 40, 4, 12, crenel=True)


def capital(d):
    rng = d.rng
    spots = []
    for row in range(3):
        for k in range(6):
            x = 2 + k * 12 + (6 if row % 2 else 0) + rng.uniform(-1.5, 1.5)
            if 24 < x < 48 and row < 2:
                continue
            spots.append((x, 20 + row * 8, rng.uniform(7, 9), rng.uniform(6, 8),
                          rng.choice((P.ROOF, P.ROOF_LIGHT, P.SLATE))))
    cluster(d, spots)
    keep(d, 28, 30, 18, 22)
    round_tower(d, 24, 30, 3.5, 20, roof=P.SLATE, flag=True)
    round_tower(d, 50, 30, 3.5, 20, roof=P.SLATE, flag=True)
    round_tower(d, 0, 48, 4.5, 13, crenel=True)
    wall_run(d, 4, 78, 48, 8, gate=True)
    round_tower(d, 82, 48, 4.5, 13, crenel=True)


def keep(d, x, base, w, h, weight=1.0):
    """A square keep with battlements, its right face in shadow."""
    dx, dy = w * 0.35, w * 0.2
    front = rect(x, base - h, w, h)
    side = [(x + w, base), (x + w, base - h), (x + w + dx, base - h - dy), (x + w + dx, base - dy)]
    d.fill(side, P.WALL_SHADE, smooth=False)
    d.hatch(side, 90, 1.6, 0.42)
    d.fill(front, P.WALL, smooth=False)
    top = [(x, base - h), (x + dx, base - h - dy), (x + w + dx, base - h - dy), (x + w, base - h)]
    d.fill(top, P.STONE, smooth=False)
    merlons = 5
    for k in range(merlons):
        mx = x + w * (k + 0.2) / merlons
        m = rect(mx, base - h - 2.4, w / merlons * 0.55, 2.4)
        d.fill(m, P.WALL, smooth=False)
        d.line(m[3:] + m[:3], 0.6, smooth=False, corners=True, taper=0.02)
    for k in range(2):
        d.fill(rect(x + w * (0.28 + 0.36 * k) - 0.8, base - h * 0.7, 1.6, 3.0), P.BARK_SHADE, smooth=False)
    arch = [(x + w / 2 - 2.6, base)] + [(x + w / 2 + 2.6 * math.cos(a), base - h * 0.3 - 2.6 * math.sin(a))
                                         for a in [math.pi * (1 - k / 8) for k in range(9)]] + [(x + w / 2 + 2.6, base)]
    d.fill(arch, P.BARK_SHADE, smooth=False)
    d.line(arch, 0.8, smooth=False, taper=0.05)
    d.line([(x, base), (x, base - h), (x + w, base - h)], 1.0, smooth=False, corners=True, taper=0.02)
    d.line([(x + w, base - h), (x + w + dx, base - h - dy), (x + w + dx, base - dy), (x + w, base), (x, base)], 1.3,
           smooth=False, corners=True, taper=0.02)
    d.line([(x, base - h), (x + dx, base - h - dy), (x + w + dx, base - h - dy)], 0.6, smooth=False, corners=True,
           taper=0.05)


def castle(d):
    keep(d, 14, 30, 16, 20)
    round_tower(d, 10, 30, 3.5, 16, flag=True)
    round_tower(d, 36, 30, 3.5, 16)
    round_tower(d, 4, 42, 4.5, 14, crenel=True)
    wall_run(d, 8, 42, 42, 9, gate=True)
    round_tower(d, 46, 42, 4.5, 14, crenel=True)


def fort(d):
    round_tower(d, 4, 30, 4, 12, crenel=True)
    wall_run(d, 8, 36, 30, 9, gate=True)
    round_tower(d, 40, 30, 4, 12, crenel=True, flag=True)


def tower(d):
    round_tower(d, 8, 44, 6, 30, flag=True)


def wizard_tower(d):
    round_tower(d, 8, 48, 5.5, 34, roof=P.BLUE)
    d.dot(8.3, 4, 0.8, colour=P.GOLD)


def ruin(d):
    rng = d.rng
    pieces = [(0, 28, 7, 17), (9, 28, 5, 9), (17, 30, 8, 22), (27, 30, 6, 7)]
    for x, base, w, h in pieces:
        top = []
        steps = 4
        for k in range(steps + 1):
            top.append((x + w * k / steps, base - h + (rng.uniform(0, h * 0.35) if 0 < k < steps else
                                                       rng.uniform(0, h * 0.2))))
        shape = [(x, base)] + top + [(x + w, base)]
        d.fill(shape, P.STONE_LIGHT, smooth=False)
        d.hatch(shape, 90, 1.6, 0.42, where=lambda px, py, x=x, w=w: px > x + w * 0.62)
        for k in range(1, int(h / 4)):
            y = base - k * 4
            d.stroke((x + 0.6, y), (x + w * 0.55, y + rng.uniform(-0.3, 0.3)), 0.35, taper=0.3)
        if w > 6 and h > 12:
            d.fill(rect(x + w / 2 - 1.1, base - h * 0.55, 2.2, 3.6), P.BARK_SHADE, smooth=False)
        d.line(shape, 1.0, smooth=False, corners=True, taper=0.02, facing=1, weight=0.5)
    for k in range(9):
        x = rng.uniform(0, 34)
        y = 30 + rng.uniform(0.5, 3)
        r = rng.uniform(0.8, 1.7)
        stone = ellipse(x, y, r * 1.3, r, 8)
        d.fill(stone, P.STONE)
        d.line(stone, 0.5, closed=True, weight=0.6)


def port(d):
    rng = d.rng
    cluster(d, [(0, 14, 8, 7, P.ROOF), (12, 12, 8, 6, P.SLATE), (6, 22, 9, 7, P.ROOF_LIGHT)])
    # Quay and pier.
    quay = [(-2, 24), (30, 24), (30, 26.5), (-2, 26.5)]
    d.fill(quay, P.STONE, smooth=False)
    d.line([(-2, 24), (30, 24)], 0.8, taper=0.05)
    d.line([(30, 26.5), (-2, 26.5)], 1.2, taper=0.05)
    pier = rect(22, 26.5, 4, 10)
    d.fill(pier, P.WOOD, smooth=False)
    for k in range(1, 5):
        d.stroke((22.3, 26.5 + k * 2), (25.7, 26.5 + k * 2), 0.4, taper=0.1)
    d.line([(22, 26.5), (22, 36.5), (26, 36.5), (26, 26.5)], 0.9, smooth=False, corners=True, taper=0.02)
    for px in (22, 26):
        d.fill(rect(px - 0.8, 36, 1.6, 2), P.WOOD_SHADE, smooth=False)
    boat(d, 36, 34, 14)
    for k in range(4):
        x = rng.uniform(0, 44)
        y = 30 + k * 2.5 + rng.uniform(-0.5, 0.5)
        d.line([(x, y), (x + 2, y - 0.8), (x + 4, y)], 0.5, taper=0.4, colour=P.BLUE_SHADE)


def boat(d, x, y, length, sail=True):
    """A small boat with a single sail, bows to the right."""
    hull = [(x - length / 2, y - 2.6), (x + length / 2 + 1.5, y - 3.2), (x + length / 2 - 1.5, y),
            (x - length / 2 + 1.5, y)]
    d.fill(hull, P.WOOD, smooth=False)
    d.hatch(hull, 0, 1.2, 0.35, where=lambda px, py: py > y - 1.3)
    d.line(hull, 0.9, closed=True, smooth=False, corners=True, weight=0.5)
    if sail:
        mast = x + 0.5
        d.stroke((mast, y - 2.8), (mast, y - length * 1.05), 0.7, taper=0.05)
        s = [(mast + 0.5, y - length * 1.0), (mast + length * 0.45, y - 4.2), (mast + 0.5, y - 3.8)]
        d.fill(s, P.PAPER, smooth=False)
        d.hatch(s, 80, 1.5, 0.35, where=lambda px, py: px > mast + length * 0.2)
        d.line(s, 0.8, closed=True, smooth=False, corners=True, weight=0.5)
        d.fill([(mast - 0.5, y - length * 0.8), (mast - length * 0.3, y - 3.8), (mast - 0.5, y - 3.8)], P.PAPER,
               smooth=False)
        d.line([(mast - 0.5, y - length * 0.8), (mast - length * 0.3, y - 3.8), (mast - 0.5, y - 3.8)], 0.7,
               closed=True, smooth=False, corners=True, weight=0.4)


def farm(d):
    rng = d.rng
    # Fields in rows behind the farmhouse.
    for k in range(5):
        y = 8 + k * 2.2
        d.stroke((14 + k * 1.5, y), (40 + k * 1.5, y + rng.uniform(-0.3, 0.3)), 0.45, taper=0.25,
                 colour=P.EARTH_SHADE)
    house(d, 0, 22, 9, 6, P.ROOF)
    house(d, 18, 24, 11, 7, P.WOOD, P.WOOD_SHADE, door=True)
    for k in range(3):
        x = 34 + k * 3
        d.line([(x, 24), (x, 20.5)], 0.5, taper=0.1)
    d.line([(33, 21.5), (42, 21.5)], 0.45, taper=0.1)


# --- city marks: the small dots and rings that stand for places on maps of
# a whole land.


def _ring(d, r, width, fill=None):
    pts = ellipse(0, 0, r, r * d.rng.uniform(0.96, 1.0), 28, d.rng.uniform(0, 6.3))
    if fill:
        d.fill(pts, fill)
    d.line(pts, width, closed=True, weight=0.35, wobble=0.06)


def city_circle(kind):
    def draw_mark(d):
        if kind == 1:
            d.dot(0, 0, 2.4)
        elif kind == 2:
            _ring(d, 4.2, 1.2, P.PAPER)
            d.dot(0, 0, 1.7)
        elif kind == 3:
            _ring(d, 5.6, 1.1, P.PAPER)
            _ring(d, 3.4, 0.9)
            d.dot(0, 0, 1.5)
        elif kind == 4:
            _ring(d, 5.2, 1.3, P.RED)
            _ring(d, 2.6, 0.8, P.PAPER)
        elif kind == 5:
            _ring(d, 6.2, 1.3, P.PAPER)
            _ring(d, 4.0, 0.8, P.RED)
            d.dot(0, 0, 1.3)
        elif kind == 6:
            # A capital: a ring with a star in it.
            _ring(d, 7.0, 1.3, P.PAPER)
            star = []
            for k in range(10):
                a = -math.pi / 2 + math.pi * k / 5
                r = 5.0 if k % 2 == 0 else 2.1
                star.append((r * math.cos(a), r * math.sin(a)))
            d.fill(star, P.RED, smooth=False)
            d.line(star, 0.6, closed=True, smooth=False, corners=True, weight=0.3)
    return draw_mark


def city_square(d):
    sq = [(-4, -4), (4, -4), (4, 4), (-4, 4)]
    d.fill(sq, P.PAPER, smooth=False)
    d.line(sq, 1.2, closed=True, smooth=False, corners=True, weight=0.4)
    d.fill([(-1.8, -1.8), (1.8, -1.8), (1.8, 1.8), (-1.8, 1.8)], P.INK, smooth=False)


def city_walled(d):
    _ring(d, 6.0, 1.6, P.PAPER)
    for k in range(8):
        a = 2 * math.pi * k / 8
        d.dot(6.0 * math.cos(a), 6.0 * math.sin(a), 1.3)
    d.dot(0, 0, 1.8)


SYMBOLS = {
    "Settlements/Hamlet.svg": symbol("Settlements/Hamlet.svg", hamlet),
    "Settlements/Village.svg": symbol("Settlements/Village.svg", village),
    "Settlements/Town.svg": symbol("Settlements/Town.svg", town),
    "Settlements/City.svg": symbol("Settlements/City.svg", city),
    "Settlements/Capital.svg": symbol("Settlements/Capital.svg", capital),
    "Settlements/Castle.svg": symbol("Settlements/Castle.svg", castle),
    "Settlements/Fort.svg": symbol("Settlements/Fort.svg", fort),
    "Settlements/Tower.svg": symbol("Settlements/Tower.svg", tower),
    "Settlements/Wizard Tower.svg": symbol("Settlements/Wizard Tower.svg", wizard_tower),
    "Settlements/Ruin.svg": symbol("Settlements/Ruin.svg", ruin),
    "Settlements/Port.svg": symbol("Settlements/Port.svg", port),
    "Settlements/Farm.svg": symbol("Settlements/Farm.svg", farm),
    "City Symbols/CityCircle1.svg": symbol("City Symbols/CityCircle1.svg", city_circle(1)),
    "City Symbols/CityCircle2.svg": symbol("City Symbols/CityCircle2.svg", city_circle(2)),
    "City Symbols/CityCircle3.svg": symbol("City Symbols/CityCircle3.svg", city_circle(3)),
    "City Symbols/CityCircle4.svg": symbol("City Symbols/CityCircle4.svg", city_circle(4)),
    "City Symbols/CityCircle5.svg": symbol("City Symbols/CityCircle5.svg", city_circle(5)),
    "City Symbols/CityCircle6.svg": symbol("City Symbols/CityCircle6.svg", city_circle(6)),
    "City Symbols/CitySquare.svg": symbol("City Symbols/CitySquare.svg", city_square),
    "City Symbols/CityWalled.svg": symbol("City Symbols/CityWalled.svg", city_walled),
}
