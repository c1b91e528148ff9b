"""Markers and map furniture: compass roses, stars, flags, pins and the
signs for battles, dangers, camps, treasure and ships."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp, rect


def _star_points(cx, cy, r_out, r_in, points, turn=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        a = turn + math.pi * k / points
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def compass_rose(d):
    """An eight-pointed rose: each point split into a lit and an inked half,
    inside two rings, with a fleur at north."""
    c = 34
    for r, w in ((27, 1.1), (24.5, 0.6)):
        ring = ellipse(c, c, r, r, 60)
        d.line(ring, w, closed=True, weight=0.3, wobble=0.05)
    for k in range(32):
        a = 2 * math.pi * k / 32
        d.stroke((c + math.cos(a) * 24.8, c + math.sin(a) * 24.8), (c + math.cos(a) * 26.7, c + math.sin(a) * 26.7),
                 0.5, taper=0.05, wobble=0.02)
    for long_, count, turn in ((14, 4, math.pi / 4), (31, 4, 0.0)):
        r_in = 4.5 if long_ > 20 else 3.2
        for k in range(count):
            a = turn + k * math.pi / 2 - math.pi / 2
            tip = (c + math.cos(a) * long_, c + math.sin(a) * long_)
            left = (c + math.cos(a - math.pi / 4) * r_in, c + math.sin(a - math.pi / 4) * r_in)
            right = (c + math.cos(a + math.pi / 4) * r_in, c + math.sin(a + math.pi / 4) * r_in)
            d.fill([(c, c), left, tip], P.PAPER, smooth=False)
            d.fill([(c, c), tip, right], P.INK if long_ > 20 else P.STONE_SHADE, smooth=False)
            d.line([left, tip, right], 0.8, smooth=False, corners=True, taper=0.02)
            d.line([(c, c), tip], 0.5, taper=0.05)
    # The fleur at north.
    top = c - 31
    fleur = [(c, top - 7), (c + 2.2, top - 3.5), (c + 1.0, top - 1), (c, top + 0.5), (c - 1.0, top - 1),
             (c - 2.2, top - 3.5)]
    d.fill(fleur, P.RED, smooth=True)
    d.line(fleur, 0.7, closed=True, weight=0.4)
    for s in (-1, 1):
        petal = [(c + s * 1.0, top - 1), (c + s * 4.5, top - 4), (c + s * 5, top - 1), (c + s * 2.5, top + 0.5)]
        d.fill(petal, P.RED, smooth=True)
        d.line(petal, 0.6, closed=True, weight=0.4)
    d.dot(c, c, 1.4)


def star(d):
    pts = _star_points(16, 16, 15, 6.2, 5)
    d.fill([(x + 1.2, y + 1.5) for x, y in pts], P.INK, smooth=False, opacity=0.2)
    d.fill(pts, P.GOLD, smooth=False)
    # Each arm's shaded half.
    for k in range(5):
        tip = pts[2 * k]
        inner = pts[2 * k + 1]
        d.fill([(16, 16), tip, inner], P.GOLD_SHADE, smooth=False)
    d.line(pts, 1.1, closed=True, smooth=False, corners=True, weight=0.5)


def flag(d):
    d.line([(3, 34), (3.3, 2)], 1.3, taper=0.02)
    d.dot(3.2, 2, 1.3)
    cloth = [(3.5, 3.5), (10, 2), (17, 4.5), (24, 3), (23, 12), (17, 14), (10, 11.5), (3.5, 13)]
    d.fill(cloth, P.RED)
    d.hatch(cloth, 80, 1.5, 0.4, where=lambda x, y: 14 < x < 19 or y > 11.5)
    d.line(cloth, 1.0, closed=True, weight=0.5)
    d.stroke((0, 34.2), (7, 34.2), 0.8, taper=0.4)


def pin(d):
    head = ellipse(8, 8, 7, 7, 24)
    body = [(2.2, 10.5), (8, 25), (13.8, 10.5)]
    d.fill([(x + 1.2, y + 1.5) for x, y in body + head[6:19]], P.INK, smooth=False, opacity=0.2)
    d.fill(body, P.RED_SHADE, smooth=False)
    d.fill(head, P.RED)
    d.fill(ellipse(6, 6, 2.4, 2.4, 12), P.PAPER, opacity=0.8)
    d.line(head[5:20], 1.0, taper=0.1)
    d.line(body, 1.1, smooth=False, corners=True, taper=0.05, facing=1)
    d.dot(8, 8, 1.6)


def x_mark(d):
    """A red cross painted over a darker ink cross, so it reads on any
    ground."""
    for a, b in (((2, 2), (22, 22)), ((22, 2), (2, 22))):
        d.line([a, lerp(a, b, 0.5), b], 4.4, taper=0.3, colour=P.INK, wobble=0.0)
    for a, b in (((2, 2), (22, 22)), ((22, 2), (2, 22))):
        d.line([lerp(a, b, 0.04), lerp(a, b, 0.5), lerp(a, b, 0.96)], 2.4, taper=0.3, colour=P.RED, wobble=0.0)


def skull(d):
    cranium = [(2, 10), (3, 3.5), (9, 0.5), (15, 3.5), (16, 10), (13.5, 13), (13, 17), (5, 17), (4.5, 13)]
    d.fill(cranium, P.PAPER)
    d.hatch(cranium, 60, 1.4, 0.4, where=lambda x, y: x > 12 or y > 14)
    for x in (6, 12):
        d.fill(ellipse(x, 9, 2.2, 2.5, 10), P.INK)
    d.fill([(9, 11), (10.2, 13.5), (7.8, 13.5)], P.INK, smooth=False)
    for k in range(3):
        x = 7.2 + k * 1.8
        d.stroke((x, 14.8), (x, 17), 0.45, taper=0.1)
    d.line(cranium, 1.1, closed=True, weight=0.5)
    for s in (-1, 1):
        d.line([(9 - s * 9, 24), (9 + s * 9, 19)], 2.0, taper=0.15)
        d.dot(9 - s * 9.5, 24.5, 1.4)
        d.dot(9 + s * 9.5, 18.6, 1.4)


def crossed_swords(d):
    for s in (-1, 1):
        a = (14 - s * 12, 26)
        b = (14 + s * 11, 2)
        blade = [lerp(a, b, 0.22), b]
        n = (b[1] - a[1], -(b[0] - a[0]))
        ln = math.hypot(*n)
        n = (n[0] / ln, n[1] / ln)
        edge = [(blade[0][0] + n[0] * 1.4, blade[0][1] + n[1] * 1.4), (b[0], b[1]),
                (blade[0][0] - n[0] * 1.4, blade[0][1] - n[1] * 1.4)]
        d.fill(edge, P.IRON_LIGHT, smooth=False)
        d.line(edge, 0.8, closed=True, smooth=False, corners=True, weight=0.4)
        d.line([lerp(a, b, 0.24), lerp(a, b, 0.9)], 0.4, taper=0.2)
        guard = lerp(a, b, 0.22)
        d.line([(guard[0] - n[0] * 4, guard[1] - n[1] * 4), (guard[0] + n[0] * 4, guard[1] + n[1] * 4)], 1.5,
               taper=0.1)
        d.line([a, guard], 1.9, taper=0.05, colour=P.BARK)
        d.dot(a[0], a[1], 1.4, colour=P.GOLD_SHADE)


def campsite(d):
    """A small tent with a campfire beside it."""
    tent = [(0, 20), (9, 3), (18, 20)]
    d.fill(tent, P.PAPER, smooth=False)
    d.fill([(9, 3), (18, 20), (11, 20)], P.WALL_SHADE, smooth=False)
    d.hatch([(9, 3), (18, 20), (11, 20)], 75, 1.5, 0.4)
    d.fill([(6.5, 20), (9, 12), (11, 20)], P.INK, smooth=False)
    d.line(tent, 1.1, smooth=False, corners=True, taper=0.03)
    d.line([(-1, 20.3), (19, 20.3)], 0.8, taper=0.3)
    for s in (-1, 1):
        d.stroke((24 - s * 3, 20.5), (24 + s * 3, 18.5), 0.9, taper=0.1, colour=P.BARK)
    fire = [(24, 11), (26.2, 15.5), (25.5, 19), (22.5, 19), (21.8, 15.5)]
    d.fill(fire, P.FLAME)
    d.fill([(24, 14.5), (25, 17), (24, 18.7), (23, 17)], P.FLAME_LIGHT)
    d.line(fire, 0.7, closed=True, weight=0.3)


def anchor(d):
    d.line(ellipse(10, 3.5, 2.6, 2.6, 14), 1.1, closed=True, weight=0.2)
    d.line([(10, 6), (10, 26)], 1.8, taper=0.02)
    d.line([(4.5, 10), (15.5, 10)], 1.4, taper=0.1)
    curve = [(1.5, 18), (3, 23), (7, 26.5), (10, 27), (13, 26.5), (17, 23), (18.5, 18)]
    d.line(curve, 1.8, taper=0.05)
    for x, s in ((1.5, -1), (18.5, 1)):
        d.fill([(x - s * 0.8, 18.5), (x + s * 1.6, 17.5), (x - s * 0.2, 15.5)], P.INK, smooth=False)


def ship(d):
    """A sailing ship: a round-bellied hull, two masts with bellied sails and
    a pennant."""
    hull = [(0, 22), (30, 22), (27, 28), (4, 28)]
    d.fill(hull, P.WOOD, smooth=False)
    d.hatch(hull, 0, 1.3, 0.4, where=lambda x, y: y > 25)
    d.line([(1.5, 24.5), (28.5, 24.5)], 0.5, taper=0.05)
    d.line(hull, 1.1, closed=True, smooth=False, corners=True, weight=0.5)
    for mx, top, wide in ((11, 3, 8), (21, 7, 6.5)):
        d.line([(mx, 22), (mx, top)], 0.9, taper=0.02)
        for k, (y0, y1) in enumerate(((top + 2, top + 9), (top + 10, 20))):
            s = [(mx - wide, y0), (mx + wide, y0), (mx + wide * 0.9 + 1.5, (y0 + y1) / 2), (mx + wide, y1),
                 (mx - wide, y1), (mx - wide * 0.9 + 1.5, (y0 + y1) / 2)]
            d.fill(s, P.PAPER)
            d.hatch(s, 80, 1.4, 0.35, where=lambda x, y, mx=mx: x > mx + wide * 0.3)
            d.line(s, 0.8, closed=True, weight=0.4)
    d.fill([(11, 3), (17, 4), (11, 5)], P.RED, smooth=False)
    for k in range(4):
        x = -2 + k * 9
        d.line([(x, 30), (x + 2.5, 29), (x + 5, 30)], 0.5, taper=0.4, colour=P.BLUE_SHADE)


def sea_serpent(d):
    """Three coils of a serpent breaking the water, its head reared."""
    rng = d.rng
    for k, x in enumerate((6, 18)):
        coil = [(x - 5, 18)] + [(x + 5 * math.cos(a), 18 - 7 * math.sin(a)) for a in
                                 [math.pi * (1 - j / 10) for j in range(11)]] + [(x + 5, 18), (x + 2.6, 18)] + \
            [(x + 2.6 * math.cos(a), 18 - 4 * math.sin(a)) for a in [math.pi * j / 10 for j in range(11)]] + \
            [(x - 2.6, 18)]
        d.fill(coil, P.LEAF_SHADE, smooth=False)
        d.hatch(coil, 80, 1.2, 0.35, where=lambda px, py, x=x: px > x + 1.5)
        d.line(coil, 0.9, closed=True, smooth=False, weight=0.5)
    neck = [(26, 18), (27, 10), (30, 5), (34, 4), (36.5, 6), (33.5, 7), (31.5, 10), (30.5, 18)]
    d.fill(neck, P.LEAF_SHADE, smooth=True)
    d.hatch(neck, 80, 1.2, 0.35, where=lambda x, y: x > 29.5 and y > 8)
    d.line(neck, 1.0, closed=True, weight=0.5)
    d.dot(32.5, 5.3, 0.6, colour=P.GOLD)
    for k in range(3):
        d.stroke((28 + k * 0.6, 8 + k * 2.5), (26 + k * 0.5, 7 + k * 2.5), 0.6, taper=0.2, colour=P.RED_SHADE)
    for k in range(5):
        x = -2 + k * 9 + rng.uniform(-1, 1)
        d.line([(x, 19), (x + 2.5, 18), (x + 5, 19)], 0.5, taper=0.4, colour=P.BLUE_SHADE)


def treasure(d):
    """A heap of coins with a gem or two."""
    rng = d.rng
    heap = [(0, 14), (4, 8), (10, 5), (16, 8), (20, 14)]
    d.fill(heap, P.GOLD)
    d.hatch(heap, 60, 1.3, 0.4, where=lambda x, y: x > 12)
    for k in range(10):
        x = rng.uniform(3, 17)
        y = rng.uniform(8, 13)
        coin = ellipse(x, y, 1.5, 0.9, 10)
        d.fill(coin, P.GOLD)
        d.line(coin, 0.45, closed=True, weight=0.3)
    gem = [(8, 6), (10, 4.5), (12, 6), (10, 8.5)]
    d.fill(gem, P.RED, smooth=False)
    d.line(gem, 0.6, closed=True, smooth=False, corners=True)
    d.line(heap, 1.1, taper=0.05, facing=1, weight=0.5)
    d.line([(-1, 14.2), (21, 14.2)], 0.9, taper=0.3)


def battle(d):
    """A battle site: crossed swords over a star of strife."""
    pts = _star_points(14, 14, 13, 7, 8)
    d.fill(pts, P.RED, smooth=False, opacity=0.85)
    d.line(pts, 0.7, closed=True, smooth=False, corners=True, weight=0.3)
    crossed_swords(d)


def question(d):
    """A question mark on a paper disc: an unknown place."""
    disc = ellipse(7.5, 10.5, 11, 11, 30)
    d.fill(disc, P.PAPER)
    d.line(disc, 1.0, closed=True, weight=0.4)
    q = [(3, 6.5), (4.5, 2.5), (8.5, 1.2), (12, 3), (12.3, 6.5), (9.8, 9.3), (7.8, 11.3), (7.6, 14.5)]
    d.line(q, 2.4, taper=0.15, colour=P.BLUE_SHADE)
    d.dot(7.6, 18.3, 1.6, colour=P.BLUE_SHADE)


SYMBOLS = {
    "Markers/Compass Rose.svg": symbol("Markers/Compass Rose.svg", compass_rose),
    "Markers/Star.svg": symbol("Markers/Star.svg", star),
    "Markers/Flag.svg": symbol("Markers/Flag.svg", flag),
    "Markers/Pin.svg": symbol("Markers/Pin.svg", pin),
    "Markers/X Mark.svg": symbol("Markers/X Mark.svg", x_mark),
    "Markers/Skull.svg": symbol("Markers/Skull.svg", skull),
    "Markers/Crossed Swords.svg": symbol("Markers/Crossed Swords.svg", crossed_swords),
    "Markers/Battle.svg": symbol("Markers/Battle.svg", battle),
    "Markers/Campsite.svg": symbol("Markers/Campsite.svg", campsite),
    "Markers/Anchor.svg": symbol("Markers/Anchor.svg", anchor),
    "Markers/Ship.svg": symbol("Markers/Ship.svg", ship),
    "Markers/Sea Serpent.svg": symbol("Markers/Sea Serpent.svg", sea_serpent),
    "Markers/Treasure.svg": symbol("Markers/Treasure.svg", treasure),
    "Markers/Question.svg": symbol("Markers/Question.svg", question),
}
