"""Landmarks: caves, mines, temples, monuments, bridges, standing stones
and other single sights of the land."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp, rect
from .sym_relief import ground
from .sym_settlements import house, pennant, round_tower


def rock_mound(d, x0, x1, base, height):
    """A low rounded mass of rock, lit from the top left."""
    w = x1 - x0
    pts = [(x0, base), (x0 + w * 0.12, base - height * 0.6), (x0 + w * 0.35, base - height),
           (x0 + w * 0.62, base - height * 0.95), (x0 + w * 0.85, base - height * 0.55), (x1, base)]
    d.fill(pts, P.STONE_LIGHT)
    cx, cy = x0 + w * 0.38, base - height * 0.75
    d.hatch(pts, 70, 2.0, 0.5, where=lambda x, y: ((x - cx) / (w * 0.42)) ** 2 + ((y - cy) / height) ** 2 > 1)
    d.line(pts, 1.4, taper=0.08, facing=1, weight=0.6)
    return pts


def cave(d):
    rock_mound(d, 0, 44, 30, 24)
    mouth = [(14, 30)] + [(22 + 8 * math.cos(a), 30 - 13 * math.sin(a)) for a in
                          [math.pi * (1 - k / 12) for k in range(13)]] + [(30, 30)]
    d.fill(mouth, P.INK)
    d.line(mouth, 1.1, taper=0.05)
    for k in range(3):
        d.stroke((15 + k * 2, 29.5 - k * 3), (18 + k * 2.5, 27 - k * 3), 0.45, taper=0.3, colour=P.STONE_SHADE)
    ground(d, -1, 45, 31)


def mine(d):
    rock_mound(d, 0, 46, 30, 22)
    # A timbered adit.
    d.fill(rect(17, 17, 12, 13), P.INK, smooth=False)
    for x in (16, 28):
        post = rect(x, 16, 2.2, 14)
        d.fill(post, P.WOOD, smooth=False)
        d.line(post, 0.8, closed=True, smooth=False, corners=True, weight=0.4)
    lintel = rect(14.5, 14.5, 17, 2.6)
    d.fill(lintel, P.WOOD, smooth=False)
    d.line(lintel, 0.8, closed=True, smooth=False, corners=True, weight=0.4)
    # Rails running out, and a cart.
    d.line([(20, 30), (14, 36)], 0.6, taper=0.05)
    d.line([(26, 30), (24, 36)], 0.6, taper=0.05)
    for k in range(3):
        y = 31.5 + k * 1.6
        d.stroke((19.5 - k * 1.3, y), (25.7 - k * 0.4, y), 0.45, taper=0.1)
    cart = [(31, 27), (40, 27), (39, 32), (32, 32)]
    d.fill(cart, P.IRON_LIGHT, smooth=False)
    d.hatch(cart, 90, 1.5, 0.4, where=lambda x, y: x > 36)
    d.line(cart, 0.9, closed=True, smooth=False, corners=True, weight=0.5)
    d.fill(ellipse(36, 26.5, 4, 1.6, 10), P.STONE_DARK)
    for x in (33.5, 37.5):
        wheel = ellipse(x, 32.6, 1.3, 1.3, 10)
        d.fill(wheel, P.IRON)
        d.line(wheel, 0.5, closed=True, weight=0.3)
    ground(d, -1, 47, 31)


def gable(d, x0, x1, base, rise, colour, shade, width):
    """A triangular gable or pediment over base, its right half in shade."""
    mid = (x0 + x1) / 2
    d.fill([(x0, base), (mid, base - rise), (x1, base)], colour, smooth=False)
    d.fill([(mid, base - rise), (x1, base), (mid, base)], shade, smooth=False)
    d.line([(x0, base), (mid, base - rise), (x1, base), (x0, base)], width, smooth=False, corners=True, taper=0.02)


def temple(d):
    """A columned temple front under a pediment, on steps."""
    base = 40
    steps = [rect(0, base - 2, 40, 2), rect(2, base - 4, 36, 2)]
    for s in steps:
        d.fill(s, P.STONE_LIGHT, smooth=False)
        d.line([s[3], s[0], s[1], s[2]], 0.8, smooth=False, corners=True, taper=0.02)
    inner = rect(5, base - 22, 30, 18)
    d.fill(inner, P.STONE_DARK, smooth=False)
    for k in range(5):
        x = 5 + k * 7.0
        col = rect(x, base - 22, 3.2, 18)
        d.fill(col, P.STONE_LIGHT, smooth=False)
        d.hatch(col, 90, 1.0, 0.35, where=lambda px, py, x=x: px > x + 2.0)
        d.line([col[0], col[3]], 0.7, taper=0.02)
        d.line([col[1], col[2]], 0.9, taper=0.02)
    entab = rect(3, base - 25, 34, 3)
    d.fill(entab, P.STONE_LIGHT, smooth=False)
    d.line(entab, 0.9, closed=True, smooth=False, corners=True, weight=0.4)
    gable(d, 2, 38, base - 25, 8, P.STONE, P.STONE_SHADE, 1.1)
    d.dot(20, base - 28, 1.0)


def shrine(d):
    base = 30
    plinth = rect(2, base - 3, 20, 3)
    d.fill(plinth, P.STONE_LIGHT, smooth=False)
    d.line(plinth, 0.9, closed=True, smooth=False, corners=True, weight=0.4)
    for x in (4, 18):
        col = rect(x, base - 15, 2.2, 12)
        d.fill(col, P.STONE_LIGHT, smooth=False)
        d.line(col, 0.7, closed=True, smooth=False, corners=True, weight=0.5)
    gable(d, 0, 24, base - 15, 8, P.ROOF, P.ROOF_SHADE, 1.0)
    flame = [(12, base - 11), (13.6, base - 7), (12, base - 5), (10.4, base - 7)]
    d.fill(flame, P.FLAME)
    d.line(flame, 0.5, closed=True, weight=0.3)
    altar = rect(9, base - 5, 6, 2)
    d.fill(altar, P.STONE, smooth=False)
    d.line(altar, 0.6, closed=True, smooth=False, corners=True)


def obelisk(d):
    base = 46
    plinth = rect(0, base - 4, 14, 4)
    d.fill(plinth, P.STONE_LIGHT, smooth=False)
    d.line(plinth, 0.9, closed=True, smooth=False, corners=True, weight=0.4)
    shaft = [(2.5, base - 4), (4.5, base - 38), (7, base - 43), (9.5, base - 38), (11.5, base - 4)]
    d.fill(shaft, P.STONE_LIGHT, smooth=False)
    face = [(7, base - 43), (9.5, base - 38), (11.5, base - 4), (7.5, base - 4)]
    d.fill(face, P.STONE, smooth=False)
    d.hatch(face, 88, 1.3, 0.4)
    for k in range(4):
        y = base - 12 - k * 6
        d.stroke((4.5, y), (6.5, y - 0.3), 0.5, taper=0.2)
    d.line(shaft, 1.1, smooth=False, corners=True, taper=0.02, facing=1, weight=0.5)
    ground(d, -2, 16, base + 0.5)


def statue(d):
    """A robed figure on a pedestal, arm raised."""
    base = 48
    ped = rect(1, base - 10, 14, 10)
    d.fill(ped, P.STONE_LIGHT, smooth=False)
    d.hatch(ped, 90, 1.4, 0.4, where=lambda x, y: x > 10.5)
    d.line(ped, 1.0, closed=True, smooth=False, corners=True, weight=0.5)
    cap = rect(0, base - 12, 16, 2)
    d.fill(cap, P.STONE, smooth=False)
    d.line(cap, 0.8, closed=True, smooth=False, corners=True)
    robe = [(3, base - 12), (5, base - 24), (6.5, base - 30), (9.5, base - 30), (11, base - 24), (13, base - 12)]
    d.fill(robe, P.STONE_LIGHT, smooth=False)
    d.hatch(robe, 80, 1.3, 0.4, where=lambda x, y: x > 9)
    for k in range(3):
        d.stroke((6 + k * 1.5, base - 22), (5 + k * 2, base - 13), 0.4, taper=0.3)
    d.line(robe, 1.0, smooth=False, corners=True, taper=0.02, facing=1, weight=0.4)
    head = ellipse(8, base - 32.5, 2.3, 2.6, 12)
    d.fill(head, P.STONE_LIGHT)
    d.line(head, 0.8, closed=True, weight=0.5)
    arm = [(10, base - 28), (13, base - 33), (14, base - 38)]
    d.line(arm, 1.6, taper=0.0)
    d.line([(14, base - 38), (14, base - 43)], 0.7, taper=0.1)


def stone_bridge(d):
    base = 22
    deck = [(0, 8), (48, 8), (48, 11), (0, 11)]
    body = [(0, 8), (48, 8), (48, base), (0, base)]
    d.fill(body, P.STONE_LIGHT, smooth=False)
    for cx in (12, 36):
        arch = [(cx - 8, base)] + [(cx + 8 * math.cos(a), base - 9 * math.sin(a)) for a in
                                    [math.pi * (1 - k / 12) for k in range(13)]] + [(cx + 8, base)]
        d.fill(arch, P.WATER_SHADE)
        d.hatch(arch, 0, 1.4, 0.4, colour=P.BLUE_SHADE)
        d.line(arch[1:-1], 1.0, taper=0.05)
        # Voussoirs.
        for k in range(1, 6):
            a = math.pi * k / 6
            p = (cx + 8 * math.cos(a), base - 9 * math.sin(a))
            q = (cx + 10.5 * math.cos(a), base - 11.5 * math.sin(a))
            d.stroke(p, q, 0.45, taper=0.1)
    d.fill(deck, P.STONE, smooth=False)
    d.line([(0, 8), (48, 8)], 1.0, taper=0.02)
    d.line([(0, 11), (48, 11)], 0.8, taper=0.02)
    d.line([(0, 8), (0, base)], 1.0, taper=0.02)
    d.line([(48, 8), (48, base)], 1.3, taper=0.02)
    for k in range(1, 8):
        d.stroke((k * 6, 8.3), (k * 6, 10.7), 0.4, taper=0.1)


def wooden_bridge(d):
    deck = [(0, 10), (50, 10), (50, 13), (0, 13)]
    for x in (6, 18, 32, 44):
        post = rect(x, 13, 2.4, 11)
        d.fill(post, P.WOOD, smooth=False)
        d.line(post, 0.8, closed=True, smooth=False, corners=True, weight=0.5)
        d.line([(x - 1, 24), (x + 3.4, 24)], 0.5, taper=0.3, colour=P.BLUE_SHADE)
    d.fill(deck, P.WOOD_LIGHT, smooth=False)
    for k in range(1, 17):
        d.stroke((k * 3, 10.3), (k * 3, 12.7), 0.4, taper=0.1)
    d.line(deck, 1.0, closed=True, smooth=False, corners=True, weight=0.5)
    for x in range(0, 51, 10):
        d.line([(x, 10), (x, 4)], 0.8, taper=0.05)
    d.line([(0, 4.5), (50, 4.5)], 0.8, taper=0.02)
    d.line([(0, 7), (50, 7)], 0.5, taper=0.02)


def standing_stones(d):
    """A ring of standing stones seen at a slant, the far ones smaller."""
    rng = d.rng
    count = 9
    stones = []
    for k in range(count):
        a = 2 * math.pi * k / count + 0.2
        x = 26 + 22 * math.cos(a)
        y = 22 + 8 * math.sin(a)
        s = 0.75 + 0.25 * (math.sin(a) + 1) / 2
        stones.append((y, x, s))
    d.fill(ellipse(26, 24, 24, 9, 30), P.GRASS_LIGHT, opacity=0.6)
    for y, x, s in sorted(stones):
        h = 12 * s * rng.uniform(0.85, 1.1)
        w = 4.2 * s
        stone = [(x - w / 2, y), (x - w / 2 - 0.3, y - h * 0.7), (x - w * 0.2, y - h), (x + w * 0.3, y - h * 0.95),
                 (x + w / 2, y - h * 0.6), (x + w / 2 + 0.2, y)]
        d.fill(stone, P.STONE_LIGHT, smooth=False)
        d.hatch(stone, 85, 1.2, 0.4, where=lambda px, py, x=x: px > x + 0.3)
        d.line(stone, 0.9, smooth=False, corners=True, taper=0.05, facing=1, weight=0.5)
        d.stroke((x - w * 0.8, y + 0.3), (x + w * 0.9, y + 0.3), 0.5, taper=0.4)


def dolmen(d):
    base = 24
    for x in (4, 24):
        post = [(x, base), (x + 0.5, base - 13), (x + 5, base - 13.5), (x + 5.5, base)]
        d.fill(post, P.STONE_LIGHT, smooth=False)
        d.hatch(post, 88, 1.2, 0.4, where=lambda px, py, x=x: px > x + 3.5)
        d.line(post, 1.0, smooth=False, corners=True, taper=0.03, facing=1, weight=0.5)
    d.fill(rect(9.5, base - 12, 14.5, 12), P.INK, smooth=False, opacity=0.85)
    cap = [(0, base - 13), (3, base - 17), (26, base - 18), (32, base - 14), (28, base - 11.5), (2, base - 11.5)]
    d.fill(cap, P.STONE_LIGHT, smooth=False)
    d.hatch(cap, 10, 1.3, 0.4, where=lambda x, y: y > base - 13)
    d.line(cap, 1.2, closed=True, smooth=False, corners=True, weight=0.5)
    ground(d, -1, 33, base + 0.5)


def lighthouse(d):
    base = 50
    rock_mound(d, 0, 28, base, 8)
    body = [(8, base - 6), (10, base - 34), (18, base - 34), (20, base - 6)]
    d.fill(body, P.WALL, smooth=False)
    for k in range(3):
        y0 = base - 10 - k * 8
        band = [(8.3 + k * 0.6, y0), (8.6 + k * 0.6, y0 - 3.5), (19.4 - k * 0.6, y0 - 3.5), (19.7 - k * 0.6, y0)]
        d.fill(band, P.RED, smooth=False)
    d.hatch(body, 88, 1.4, 0.4, where=lambda x, y: x > 16)
    d.line(body, 1.1, smooth=False, corners=True, taper=0.02, facing=1, weight=0.5)
    gallery = rect(8, base - 36, 12, 2)
    d.fill(gallery, P.STONE, smooth=False)
    d.line(gallery, 0.8, closed=True, smooth=False, corners=True)
    lamp = rect(10.5, base - 41, 7, 5)
    d.fill(lamp, P.FLAME_LIGHT, smooth=False)
    d.line(lamp, 0.8, closed=True, smooth=False, corners=True)
    cap = [(9.5, base - 41), (14, base - 45), (18.5, base - 41)]
    d.fill(cap, P.RED_SHADE, smooth=False)
    d.line(cap + [cap[0]], 0.9, smooth=False, corners=True, taper=0.02)
    for s in (-1, 1):
        d.stroke((14 + s * 6, base - 38.5), (14 + s * 12, base - 39.5 - s * 0.5), 0.5, taper=0.4)
        d.stroke((14 + s * 6, base - 37.5), (14 + s * 11, base - 35.5), 0.45, taper=0.4)


def barrow(d):
    """A long grassy mound with a stone-framed door."""
    base = 22
    mound = [(0, base), (6, base - 9), (20, base - 13), (36, base - 10), (44, base)]
    d.fill(mound, P.GRASS_LIGHT)
    d.hatch(mound, 60, 2.2, 0.45, where=lambda x, y: x > 26 or y > base - 4)
    d.line(mound, 1.3, taper=0.06, facing=1, weight=0.5)
    door = [(15, base), (15, base - 7), (17.5, base - 9), (20.5, base - 9), (23, base - 7), (23, base)]
    d.fill(door, P.INK)
    frame = [(14, base), (14, base - 8), (24, base - 8), (24, base)]
    d.line(frame, 1.3, smooth=False, corners=True, taper=0.02, colour=P.STONE_DARK)
    ground(d, -1, 45, base + 0.5)


def windmill(d):
    base = 44
    body = [(6, base), (8, base - 22), (18, base - 22), (20, base)]
    d.fill(body, P.WALL, smooth=False)
    d.hatch(body, 88, 1.5, 0.4, where=lambda x, y: x > 15)
    d.fill(rect(11.5, base - 6, 3, 6), P.BARK_SHADE, smooth=False)
    d.line(body, 1.1, smooth=False, corners=True, taper=0.02, facing=1, weight=0.5)
    cap = [(6.5, base - 22), (13, base - 30), (19.5, base - 22)]
    d.fill(cap, P.ROOF, smooth=False)
    d.line(cap + [cap[0]], 1.0, smooth=False, corners=True, taper=0.02)
    hub = (13, base - 24)
    for k in range(4):
        a = math.radians(25 + 90 * k)
        tip = (hub[0] + math.cos(a) * 17, hub[1] + math.sin(a) * 17)
        nx, ny = -math.sin(a), math.cos(a)
        near = lerp(hub, tip, 0.25)
        sail = [near, tip, (tip[0] + nx * 4, tip[1] + ny * 4), (near[0] + nx * 4, near[1] + ny * 4)]
        d.fill(sail, P.PAPER, smooth=False)
        for j in range(1, 4):
            d.stroke(lerp(sail[0], sail[3], j / 4), lerp(sail[1], sail[2], j / 4), 0.35, taper=0.1)
        d.line(sail, 0.7, closed=True, smooth=False, corners=True, weight=0.3)
        d.line([hub, tip], 0.8, taper=0.05)
    d.dot(hub[0], hub[1], 1.1)


def signpost(d):
    d.line([(8, 30), (8.3, 4)], 1.4, taper=0.02)
    for y, s in ((7, 1), (13, -1), (19, 1)):
        board = [(8, y), (8 + s * 12, y), (8 + s * 14.5, y + 2), (8 + s * 12, y + 4), (8, y + 4)]
        d.fill(board, P.WOOD_LIGHT, smooth=False)
        d.stroke((8 + s * 2, y + 2), (8 + s * 10, y + 2), 0.4, taper=0.3)
        d.line(board, 0.8, closed=True, smooth=False, corners=True, weight=0.5)
    ground(d, 2, 14, 30.5)


def watchtower(d):
    round_tower(d, 8, 44, 5, 26, crenel=True)
    pennant(d, 8, 11)


SYMBOLS = {
    "Landmarks/Cave.svg": symbol("Landmarks/Cave.svg", cave),
    "Landmarks/Mine.svg": symbol("Landmarks/Mine.svg", mine),
    "Landmarks/Temple.svg": symbol("Landmarks/Temple.svg", temple),
    "Landmarks/Shrine.svg": symbol("Landmarks/Shrine.svg", shrine),
    "Landmarks/Obelisk.svg": symbol("Landmarks/Obelisk.svg", obelisk),
    "Landmarks/Monument.svg": symbol("Landmarks/Monument.svg", statue),
    "Landmarks/Stone Bridge.svg": symbol("Landmarks/Stone Bridge.svg", stone_bridge),
    "Landmarks/Wooden Bridge.svg": symbol("Landmarks/Wooden Bridge.svg", wooden_bridge),
    "Landmarks/Standing Stones.svg": symbol("Landmarks/Standing Stones.svg", standing_stones),
    "Landmarks/Dolmen.svg": symbol("Landmarks/Dolmen.svg", dolmen),
    "Landmarks/Lighthouse.svg": symbol("Landmarks/Lighthouse.svg", lighthouse),
    "Landmarks/Barrow.svg": symbol("Landmarks/Barrow.svg", barrow),
    "Landmarks/Windmill.svg": symbol("Landmarks/Windmill.svg", windmill),
    "Landmarks/Signpost.svg": symbol("Landmarks/Signpost.svg", signpost),
    "Landmarks/Watchtower.svg": symbol("Landmarks/Watchtower.svg", watchtower),
}
