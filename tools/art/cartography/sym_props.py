"""Props for dungeon and city plans, seen from above: doors, stairs,
furniture, containers, wells and market things. Each throws a soft shadow
to the lower right, as the light comes from the top left."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp, rect
from .sym_trees import crown_outline, glow, lit_test

SHADOW = (1.4, 1.8)
# Props are drawn in the units of the other symbols at twice their size, and
# a unit comes out as one pixel: dungeon and city plans are drawn at a
# closer scale, to go with the corridors, rooms and walls of such a plan
# (a door fits the factory corridor).
PLAN_SCALE = 2.0


def plan(name, draw_it):
    return symbol(name, draw_it, scale=PLAN_SCALE, size=1)


def shadow(d, pts, opacity=0.22):
    d.fill([(x + SHADOW[0], y + SHADOW[1]) for x, y in pts], P.INK, opacity=opacity, smooth=False)


def box(d, x, y, w, h, colour, shade, weight=1.0, boards=0, vertical=False):
    """A flat-topped object seen from above, its right and lower edges
    bevelled into shade."""
    top = rect(x, y, w, h)
    shadow(d, top)
    d.fill(top, colour, smooth=False)
    bevel = [(x + w, y), (x + w, y + h), (x, y + h), (x + 1.2, y + h - 1.2), (x + w - 1.2, y + h - 1.2),
             (x + w - 1.2, y + 1.2)]
    d.fill(bevel, shade, smooth=False)
    for k in range(1, boards):
        if vertical:
            xx = x + w * k / boards
            d.stroke((xx, y + 0.4), (xx + d.rng.uniform(-0.2, 0.2), y + h - 0.4), 0.45, taper=0.15)
        else:
            yy = y + h * k / boards
            d.stroke((x + 0.4, yy), (x + w - 0.4, yy + d.rng.uniform(-0.2, 0.2)), 0.45, taper=0.15)
    d.line(top, 1.0 * weight, closed=True, smooth=False, corners=True, weight=0.5, wobble=0.08)
    return top


def disc(d, cx, cy, r, colour, shade, weight=1.0):
    pts = ellipse(cx, cy, r, r, 28)
    shadow(d, pts)
    d.fill(pts, colour)
    d.hatch(pts, 45, 1.3, 0.4, where=lambda x, y: (x - cx + r * 0.35) ** 2 + (y - cy + r * 0.35) ** 2 > (r * 1.05) ** 2)
    d.line(pts, 1.0 * weight, closed=True, weight=0.5, wobble=0.08)
    return pts


# --- dungeon -----------------------------------------------------------------


def wall_stub(d, x, y, w, h):
    stub = rect(x, y, w, h)
    d.fill(stub, P.STONE_DARK, smooth=False)
    d.hatch(stub, 45, 1.2, 0.45)
    d.line(stub, 0.9, closed=True, smooth=False, corners=True, weight=0.3)


def door(d):
    wall_stub(d, 0, 0, 5, 8)
    wall_stub(d, 25, 0, 5, 8)
    box(d, 5, 1.5, 20, 5, P.WOOD_LIGHT, P.WOOD, boards=4, vertical=True)
    for x in (8, 22):
        d.line([(x, 2.2), (x, 5.8)], 0.8, taper=0.05, colour=P.IRON)
    d.dot(19.5, 4, 0.7)


def double_door(d):
    wall_stub(d, 0, 0, 5, 8)
    wall_stub(d, 37, 0, 5, 8)
    box(d, 5, 1.5, 16, 5, P.WOOD_LIGHT, P.WOOD, boards=3, vertical=True)
    box(d, 21, 1.5, 16, 5, P.WOOD_LIGHT, P.WOOD, boards=3, vertical=True)
    d.dot(19.5, 4, 0.6)
    d.dot(22.5, 4, 0.6)


def secret_door(d):
    wall_stub(d, 0, 0, 30, 8)
    d.line([(9, 1), (9, 7)], 0.6, taper=0.1, colour=P.PAPER)
    d.line([(21, 1), (21, 7)], 0.6, taper=0.1, colour=P.PAPER)
    # The S of a secret door, drawn as a pen flourish.
    s = [(17.5, 2.2), (15, 1.6), (13, 2.6), (14.5, 4.0), (16, 4.4), (17, 5.6), (15, 6.6), (12.5, 5.8)]
    d.line(s, 1.0, taper=0.2, colour=P.PAPER)


def portcullis(d):
    wall_stub(d, 0, 0, 5, 8)
    wall_stub(d, 27, 0, 5, 8)
    for k in range(8):
        x = 6.2 + k * 2.8
        d.line([(x, 2.5), (x, 5.5)], 0.9, taper=0.05, colour=P.IRON)
    d.line([(5, 3), (27, 3)], 0.8, taper=0.02)
    d.line([(5, 5), (27, 5)], 0.8, taper=0.02)


def stairs(d):
    """Stairs going down from the top: treads darkening with depth."""
    w, steps, depth = 18, 8, 3.2
    outer = rect(0, 0, w, steps * depth)
    shadow(d, outer, 0.15)
    for k in range(steps):
        y = k * depth
        tread = rect(0, y, w, depth)
        shade = k / (steps - 1)
        colour = P.STONE_LIGHT if shade < 0.35 else P.STONE if shade < 0.7 else P.STONE_SHADE
        d.fill(tread, colour, smooth=False)
        if shade > 0.5:
            d.hatch(tread, 0 if k % 2 else 180, 1.0, 0.35, inset=0.5)
        d.stroke((0.3, y + depth), (w - 0.3, y + depth + d.rng.uniform(-0.2, 0.2)), 0.7, taper=0.05)
    d.line([(0, 0), (0, steps * depth)], 1.2, taper=0.02)
    d.line([(w, 0), (w, steps * depth)], 1.2, taper=0.02)
    d.line([(0, 0), (w, 0)], 0.8, taper=0.02)
    # Arrow down the flight.
    d.line([(w / 2, 3), (w / 2, steps * depth - 4)], 0.6, taper=0.05)
    d.line([(w / 2 - 2, steps * depth - 6.5), (w / 2, steps * depth - 4), (w / 2 + 2, steps * depth - 6.5)], 0.6,
           smooth=False, corners=True, taper=0.1)


def spiral_stairs(d):
    r = 13
    cx = cy = r
    outer = ellipse(cx, cy, r, r, 40)
    shadow(d, outer, 0.15)
    d.fill(outer, P.STONE_LIGHT)
    steps = 10
    for k in range(steps):
        a0 = 2 * math.pi * k / steps
        a1 = a0 + 2 * math.pi / steps
        wedge = [(cx + 2 * math.cos(a0), cy + 2 * math.sin(a0)), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                 (cx + r * math.cos((a0 + a1) / 2), cy + r * math.sin((a0 + a1) / 2)),
                 (cx + r * math.cos(a1), cy + r * math.sin(a1)), (cx + 2 * math.cos(a1), cy + 2 * math.sin(a1))]
        if k > steps * 0.6:
            d.fill(wedge, P.STONE_SHADE, smooth=False)
        d.line([wedge[0], wedge[1]], 0.6, taper=0.05)
    core = ellipse(cx, cy, 2.2, 2.2, 12)
    d.fill(core, P.STONE)
    d.line(core, 0.8, closed=True)
    d.line(outer, 1.3, closed=True, weight=0.5)


def trapdoor(d):
    top = box(d, 0, 0, 16, 16, P.WOOD_LIGHT, P.WOOD, boards=4)
    d.line([(2, 3), (14, 3)], 0.9, taper=0.05, colour=P.IRON)
    d.line([(2, 13), (14, 13)], 0.9, taper=0.05, colour=P.IRON)
    ring = ellipse(8, 8, 1.6, 1.6, 10)
    d.line(ring, 0.6, closed=True, weight=0.2)
    del top


def chest(d):
    box(d, 0, 0, 20, 12, P.WOOD_LIGHT, P.WOOD, boards=3, vertical=True)
    for x in (2.5, 17.5):
        d.line([(x, 0.4), (x, 11.6)], 1.0, taper=0.02, colour=P.IRON)
    lock = rect(8.5, 9.5, 3, 2.2)
    d.fill(lock, P.GOLD, smooth=False)
    d.line(lock, 0.5, closed=True, smooth=False, corners=True)


def open_chest(d):
    # The lid stands open behind the body; coins within.
    lid = rect(0, 0, 20, 5)
    d.fill(lid, P.WOOD_SHADE, smooth=False)
    d.line(lid, 0.9, closed=True, smooth=False, corners=True, weight=0.4)
    body = box(d, 0, 5, 20, 11, P.WOOD_LIGHT, P.WOOD)
    inside = rect(1.5, 6.5, 17, 8)
    d.fill(inside, P.GOLD, smooth=False)
    for k in range(9):
        d.dot(d.rng.uniform(3, 17), d.rng.uniform(8, 13.5), 0.9, colour=P.GOLD_SHADE)
    d.line(inside, 0.7, closed=True, smooth=False, corners=True)
    del body


def treasure(d):
    """A heap of coins spilt on the floor, a goblet and a gem among them."""
    heap = ellipse(13, 10, 12.5, 8.5, 30)
    shadow(d, heap)
    d.fill(heap, P.GOLD)
    d.line(heap, 0.8, closed=True, weight=0.4, wobble=0.12)
    for k in range(26):
        a = d.rng.uniform(0, 2 * math.pi)
        t = math.sqrt(d.rng.random())
        x, y = 13 + math.cos(a) * 10.5 * t, 10 + math.sin(a) * 6.8 * t
        coin = ellipse(x, y, 1.6, 1.2, 10)
        d.fill(coin, P.GOLD_SHADE if k % 3 else P.GOLD)
        d.line(coin, 0.35, closed=True)
    for x, y in ((26.5, 16.5), (2.0, 16.0), (24.0, 2.5)):
        coin = ellipse(x, y, 1.6, 1.2, 10)
        d.fill(coin, P.GOLD)
        d.line(coin, 0.4, closed=True)
    cup = ellipse(17.5, 7, 2.6, 2.6, 16)
    d.fill(cup, P.IRON_LIGHT)
    d.line(cup, 0.6, closed=True)
    d.line(ellipse(17.5, 7, 1.3, 1.3, 12), 0.4, closed=True)
    gem = [(8, 6), (10, 8), (8, 10.5), (6, 8)]
    d.fill(gem, P.WATER_SHADE, smooth=False)
    d.line(gem, 0.5, closed=True, smooth=False, corners=True)


def table(d):
    box(d, 0, 0, 30, 16, P.WOOD_LIGHT, P.WOOD, boards=4)
    for x, y in ((4, 4.5), (12, 4.5), (22, 9), (8, 11)):
        cup = ellipse(x, y, 1.4, 1.4, 10)
        d.fill(cup, P.IRON_LIGHT)
        d.line(cup, 0.5, closed=True)


def round_table(d):
    disc(d, 12, 12, 11, P.WOOD_LIGHT, P.WOOD)
    for k in range(6):
        a = 2 * math.pi * k / 6 + 0.3
        x, y = 12 + math.cos(a) * 15, 12 + math.sin(a) * 15
        stool = ellipse(x, y, 2.6, 2.6, 12)
        shadow(d, stool)
        d.fill(stool, P.WOOD)
        d.line(stool, 0.7, closed=True, weight=0.4)


def chair(d):
    box(d, 0, 3, 11, 10, P.WOOD_LIGHT, P.WOOD)
    back = rect(0, 0, 11, 3)
    d.fill(back, P.WOOD_SHADE, smooth=False)
    d.line(back, 0.9, closed=True, smooth=False, corners=True)


def bed(d):
    frame = box(d, 0, 0, 16, 28, P.WOOD, P.WOOD_SHADE)
    blanket = rect(1.5, 8, 13, 18.5)
    d.fill(blanket, P.RED, smooth=False)
    d.hatch(blanket, 45, 1.6, 0.4, where=lambda x, y: x > 9)
    d.line(blanket, 0.8, closed=True, smooth=False, corners=True)
    pillow = [(2.5, 1.8), (13.5, 1.8), (13.5, 6.5), (2.5, 6.5)]
    d.fill(pillow, P.PAPER, smooth=True)
    d.line(pillow, 0.7, closed=True, weight=0.4)
    d.line([(1.5, 11), (14.5, 11)], 0.6, taper=0.05)
    del frame


def barrel(d):
    pts = disc(d, 8, 8, 7.5, P.WOOD_LIGHT, P.WOOD)
    for r in (6.2, 3.2):
        ring = ellipse(8, 8, r, r, 20)
        d.line(ring, 0.5, closed=True, weight=0.3, colour=P.IRON)
    for k in range(4):
        a = math.pi * k / 4
        d.stroke((8 + math.cos(a) * 3.2, 8 + math.sin(a) * 3.2), (8 + math.cos(a) * 6.2, 8 + math.sin(a) * 6.2),
                 0.35, taper=0.1)
    d.dot(8, 8, 0.7)
    del pts


def crate(d):
    box(d, 0, 0, 14, 14, P.WOOD_LIGHT, P.WOOD)
    d.line([(1, 1), (13, 13)], 0.8, taper=0.05)
    d.line([(13, 1), (1, 13)], 0.8, taper=0.05)
    d.line(rect(1.6, 1.6, 10.8, 10.8), 0.5, closed=True, smooth=False, corners=True, weight=0.2)


def statue_top(d):
    """A statue on a square plinth, seen from above: the figure's head and
    shoulders and outflung arm."""
    box(d, 0, 0, 20, 20, P.STONE_LIGHT, P.STONE)
    body = ellipse(10, 11, 5.5, 3.6, 18)
    d.fill(body, P.STONE_LIGHT)
    d.hatch(body, 45, 1.1, 0.35, where=lambda x, y: x + y > 22)
    d.line(body, 0.9, closed=True, weight=0.5)
    arm = [(13, 10), (16, 6), (17, 3.5)]
    d.line(arm, 1.6, taper=0.0)
    head = ellipse(10, 10, 2.4, 2.4, 12)
    d.fill(head, P.STONE_LIGHT)
    d.line(head, 0.8, closed=True, weight=0.5)


def pillar(d):
    base = rect(0, 0, 14, 14)
    shadow(d, base)
    d.fill(base, P.STONE, smooth=False)
    d.line(base, 0.8, closed=True, smooth=False, corners=True)
    disc(d, 7, 7, 5.2, P.STONE_LIGHT, P.STONE)


def altar(d):
    box(d, 0, 0, 24, 12, P.STONE_LIGHT, P.STONE)
    cloth = rect(8, -1, 8, 14)
    d.fill(cloth, P.RED, smooth=False)
    d.line(cloth, 0.7, closed=True, smooth=False, corners=True)
    for x in (3.5, 20.5):
        candle = ellipse(x, 6, 1.2, 1.2, 8)
        d.fill(candle, P.PAPER)
        d.line(candle, 0.5, closed=True)
        d.dot(x, 6, 0.5, colour=P.FLAME)


def sarcophagus(d):
    outline = [(3, 0), (11, 0), (14, 6), (13, 26), (1, 26), (0, 6)]
    shadow(d, outline)
    d.fill(outline, P.STONE_LIGHT, smooth=False)
    d.hatch(outline, 45, 1.4, 0.4, where=lambda x, y: x > 10 or y > 23)
    inner = [(4, 2), (10, 2), (12, 7), (11, 24), (3, 24), (2, 7)]
    d.line(inner, 0.5, closed=True, smooth=False, corners=True, weight=0.2)
    d.line([(7, 5), (7, 20)], 0.6, taper=0.1)
    d.line([(4, 9), (10, 9)], 0.6, taper=0.1)
    d.line(outline, 1.1, closed=True, smooth=False, corners=True, weight=0.5)


def bookshelf(d):
    box(d, 0, 0, 28, 7, P.WOOD, P.WOOD_SHADE)
    x = 1.2
    colours = [P.RED, P.BLUE, P.GOLD_SHADE, P.LEAF_SHADE, P.RED_SHADE, P.BLUE_SHADE]
    k = 0
    while x < 26:
        w = d.rng.uniform(1.2, 2.2)
        book = rect(x, 1.2, w, 4.2)
        d.fill(book, colours[k % len(colours)], smooth=False)
        d.line([(x + w, 1.3), (x + w, 5.3)], 0.35, taper=0.05)
        x += w + 0.15
        k += 1


def brazier(d):
    bowl = disc(d, 8, 8, 7, P.IRON_LIGHT, P.IRON)
    coals = ellipse(8, 8, 4.6, 4.6, 16)
    d.fill(coals, P.RED_SHADE)
    flame = crown_outline(8, 7.5, 3.6, 3.6, 5, d.rng, rough=0.3)
    d.fill(flame, P.FLAME)
    d.fill(ellipse(7.5, 7, 1.8, 1.8, 10), P.FLAME_LIGHT)
    d.line(flame, 0.5, closed=True, weight=0.3)
    del bowl


def rubble(d):
    rng = d.rng
    for k in range(12):
        x, y = rng.uniform(0, 22), rng.uniform(0, 14)
        r = rng.uniform(1.0, 2.8)
        stone = [(x + r * math.cos(a) * rng.uniform(0.8, 1.1), y + r * math.sin(a) * rng.uniform(0.8, 1.1))
                 for a in [2 * math.pi * j / 5 + rng.uniform(0, 1) for j in range(5)]]
        shadow(d, stone, 0.18)
        d.fill(stone, P.STONE if k % 3 else P.STONE_LIGHT, smooth=False)
        d.line(stone, 0.6, closed=True, smooth=False, corners=True, weight=0.5)


# --- city --------------------------------------------------------------------


def well(d):
    r = 9
    outer = ellipse(r, r, r, r, 30)
    shadow(d, outer)
    d.fill(outer, P.STONE_LIGHT)
    # Stones of the rim.
    for k in range(12):
        a = 2 * math.pi * k / 12
        d.stroke((r + math.cos(a) * 5.8, r + math.sin(a) * 5.8), (r + math.cos(a) * 8.8, r + math.sin(a) * 8.8),
                 0.45, taper=0.1)
    water = ellipse(r, r, 5.6, 5.6, 24)
    d.fill(water, P.WATER_SHADE)
    d.hatch(water, 0, 1.3, 0.35, colour=P.BLUE_SHADE, where=lambda x, y: y < r + 1)
    d.line(water, 0.9, closed=True, weight=-0.5)
    d.line(outer, 1.2, closed=True, weight=0.5)
    # The winch beam across it.
    beam = rect(-1.5, r - 1.1, 2 * r + 3, 2.2)
    shadow(d, beam, 0.2)
    d.fill(beam, P.WOOD, smooth=False)
    d.line(beam, 0.8, closed=True, smooth=False, corners=True, weight=0.4)


def fountain(d):
    r = 14
    basin = ellipse(r, r, r, r, 40)
    shadow(d, basin)
    d.fill(basin, P.STONE_LIGHT)
    water = ellipse(r, r, r - 2.5, r - 2.5, 36)
    d.fill(water, P.WATER)
    for k in range(3):
        ring = ellipse(r, r, 4 + k * 2.8, 4 + k * 2.8, 24)
        n = len(ring)
        d.line(ring[k * 3:k * 3 + n // 2], 0.45, taper=0.4, colour=P.BLUE_SHADE)
    d.line(water, 0.8, closed=True, weight=-0.5)
    d.line(basin, 1.3, closed=True, weight=0.5)
    disc(d, r, r, 3.2, P.STONE_LIGHT, P.STONE)


def market_stall(d):
    """A stall under a striped awning."""
    rng = d.rng
    awning = rect(0, 0, 24, 14)
    shadow(d, awning)
    stripes = 6
    for k in range(stripes):
        s = rect(24 * k / stripes, 0, 24 / stripes, 14)
        d.fill(s, P.RED if k % 2 == 0 else P.PAPER, smooth=False)
    d.hatch(awning, 45, 1.6, 0.35, where=lambda x, y: y > 9)
    d.line([(12, 0), (12, 14)], 0.6, taper=0.05)
    d.line(awning, 1.1, closed=True, smooth=False, corners=True, weight=0.5)
    # Goods in front.
    for k in range(5):
        x = 3 + k * 4.5
        basket = ellipse(x, 17.5, 1.8, 1.8, 10)
        d.fill(basket, P.WOOD_LIGHT)
        d.dot(x + rng.uniform(-0.4, 0.4), 17.3, 1.0, colour=rng.choice((P.RED, P.GOLD, P.LEAF)))
        d.line(basket, 0.5, closed=True, weight=0.3)


def cart(d):
    bed_ = box(d, 0, 2, 22, 12, P.WOOD_LIGHT, P.WOOD, boards=4, vertical=True)
    for y in (0, 14):
        wheel = rect(5, y, 6, 2.2)
        d.fill(wheel, P.WOOD_SHADE, smooth=False)
        d.line(wheel, 0.6, closed=True, smooth=False, corners=True)
    for y in (5, 11):
        d.line([(22, y), (32, y - (0.8 if y < 8 else -0.8))], 0.9, taper=0.1)
    del bed_


def haystack(d):
    pts = crown_outline(11, 11, 10, 10, 7, d.rng, rough=0.15)
    shadow(d, pts)
    d.fill(pts, P.GOLD)
    lit = lit_test(11, 11, 10, 10)
    for k in range(16):
        a = 2 * math.pi * k / 16
        d.stroke((11 + math.cos(a) * 2, 11 + math.sin(a) * 2), (11 + math.cos(a) * 9, 11 + math.sin(a) * 9), 0.4,
                 taper=0.3, colour=P.GOLD_SHADE)
    d.hatch(pts, 45, 1.5, 0.4, where=lambda x, y: not lit(x, y))
    d.line(pts, 1.0, closed=True, weight=0.5)


def tree_top(d):
    """A tree seen from above: a lobed crown with its shadow."""
    rng = d.rng
    crown = crown_outline(14, 14, 13, 13, 8, rng, rough=0.14)
    shadow(d, [(x + 1.5, y + 1.5) for x, y in crown], 0.25)
    d.fill(crown, P.LEAF)
    glow(d, 14, 14, 13, 13, P.LEAF_LIGHT)
    lit = lit_test(14, 14, 13, 13)
    d.hatch(crown, 45, 1.8, 0.45, where=lambda x, y: not lit(x, y), shorten=0.3)
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.4
        d.line([(14 + math.cos(a) * 3, 14 + math.sin(a) * 3), (14 + math.cos(a + 0.3) * 8, 14 + math.sin(a + 0.3) * 8)],
               0.5, taper=0.4)
    d.outline(crown, 1.1, weight=0.7, wobble=0.1)


def bench(d):
    box(d, 0, 0, 24, 6, P.WOOD_LIGHT, P.WOOD, boards=2)


def lamp_post(d):
    base = ellipse(5, 5, 2.4, 2.4, 12)
    shadow(d, base)
    d.fill(base, P.IRON)
    d.line(base, 0.7, closed=True)
    glow_pts = ellipse(5, 5, 5, 5, 20)
    d.fill(glow_pts, P.FLAME_LIGHT, opacity=0.35)
    d.fill(ellipse(5, 5, 1.5, 1.5, 10), P.FLAME_LIGHT)


def crates(d):
    for x, y, s in ((0, 4, 12), (11, 0, 10), (9, 11, 11)):
        box(d, x, y, s, s, P.WOOD_LIGHT, P.WOOD)
        d.line([(x + 1, y + 1), (x + s - 1, y + s - 1)], 0.6, taper=0.05)


def tent(d):
    """A round tent from above: its cloth pulled to a peak in the middle."""
    r = 12
    pts = [(r + r * math.cos(2 * math.pi * k / 8), r + r * math.sin(2 * math.pi * k / 8)) for k in range(8)]
    shadow(d, pts)
    for k in range(8):
        a, b = pts[k], pts[(k + 1) % 8]
        face = [(r, r), a, b]
        mid = lerp(a, b, 0.5)
        lit = (mid[0] - r) * -0.6 + (mid[1] - r) * -0.8 > 0
        d.fill(face, P.PAPER if lit else P.WALL_SHADE, smooth=False)
        if not lit:
            d.hatch(face, 45, 1.5, 0.35)
        d.line([(r, r), a], 0.6, taper=0.1)
    d.line(pts, 1.1, closed=True, smooth=False, corners=True, weight=0.5)
    d.dot(r, r, 1.0)


SYMBOLS = {
    "Dungeon/Door.svg": plan("Dungeon/Door.svg", door),
    "Dungeon/Double Door.svg": plan("Dungeon/Double Door.svg", double_door),
    "Dungeon/Secret Door.svg": plan("Dungeon/Secret Door.svg", secret_door),
    "Dungeon/Portcullis.svg": plan("Dungeon/Portcullis.svg", portcullis),
    "Dungeon/Stairs.svg": plan("Dungeon/Stairs.svg", stairs),
    "Dungeon/Spiral Stairs.svg": plan("Dungeon/Spiral Stairs.svg", spiral_stairs),
    "Dungeon/Trapdoor.svg": plan("Dungeon/Trapdoor.svg", trapdoor),
    "Dungeon/Chest.svg": plan("Dungeon/Chest.svg", chest),
    "Dungeon/Open Chest.svg": plan("Dungeon/Open Chest.svg", open_chest),
    "Dungeon/Treasure.svg": plan("Dungeon/Treasure.svg", treasure),
    "Dungeon/Table.svg": plan("Dungeon/Table.svg", table),
    "Dungeon/Round Table.svg": plan("Dungeon/Round Table.svg", round_table),
    "Dungeon/Chair.svg": plan("Dungeon/Chair.svg", chair),
    "Dungeon/Bed.svg": plan("Dungeon/Bed.svg", bed),
    "Dungeon/Barrel.svg": plan("Dungeon/Barrel.svg", barrel),
    "Dungeon/Crate.svg": plan("Dungeon/Crate.svg", crate),
    "Dungeon/Statue.svg": plan("Dungeon/Statue.svg", statue_top),
    "Dungeon/Pillar.svg": plan("Dungeon/Pillar.svg", pillar),
    "Dungeon/Altar.svg": plan("Dungeon/Altar.svg", altar),
    "Dungeon/Sarcophagus.svg": plan("Dungeon/Sarcophagus.svg", sarcophagus),
    "Dungeon/Bookshelf.svg": plan("Dungeon/Bookshelf.svg", bookshelf),
    "Dungeon/Brazier.svg": plan("Dungeon/Brazier.svg", brazier),
    "Dungeon/Rubble.svg": plan("Dungeon/Rubble.svg", rubble),
    "City/Well.svg": plan("City/Well.svg", well),
    "City/Fountain.svg": plan("City/Fountain.svg", fountain),
    "City/Market Stall.svg": plan("City/Market Stall.svg", market_stall),
    "City/Cart.svg": plan("City/Cart.svg", cart),
    "City/Haystack.svg": plan("City/Haystack.svg", haystack),
    "City/Tree.svg": plan("City/Tree.svg", tree_top),
    "City/Bench.svg": plan("City/Bench.svg", bench),
    "City/Lamp Post.svg": plan("City/Lamp Post.svg", lamp_post),
    "City/Crates.svg": plan("City/Crates.svg", crates),
    "City/Tent.svg": plan("City/Tent.svg", tent),
}
