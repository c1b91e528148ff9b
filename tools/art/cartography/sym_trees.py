"""Trees and forests: broadleaf, pine, palm, jungle and dead trees, alone
and in stands."""

import math

from . import palette as P
from .ink import symbol, ellipse, lerp


def crown_outline(cx, cy, rx, ry, bumps, rng, rough=0.13):
    """A leafy crown: an oval broken into rounded lobes with small notches
    between them."""
    pts = []
    count = bumps * 6
    phase = rng.uniform(0, math.pi)
    sizes = [rng.uniform(0.75, 1.25) for _ in range(bumps)]
    for k in range(count):
        a = 2 * math.pi * k / count + phase
        lobe = k // 6
        f = abs(math.sin(math.pi * (k % 6) / 6))
        r = 1 - rough + rough * f ** 0.5 * sizes[lobe] * 1.4
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def lit_test(cx, cy, rx, ry):
    """True inside an oval shifted towards the light: what is not lit is in
    shadow."""
    ox, oy = cx - rx * 0.32, cy - ry * 0.36

    def lit(x, y):
        return ((x - ox) / (rx * 1.02)) ** 2 + ((y - oy) / (ry * 1.02)) ** 2 < 1
    return lit


def glow(d, cx, cy, rx, ry, colour):
    """The lit side of a rounded mass: light washes laid one inside the
    other towards the top left, so the light fades out instead of ending at
    an edge."""
    for k, f in enumerate((0.78, 0.6, 0.42)):
        d.fill(ellipse(cx - rx * (0.12 + 0.22 * (1 - f)), cy - ry * (0.14 + 0.24 * (1 - f)), rx * f, ry * f, 18),
               colour, opacity=0.4)


def trunk(d, x, top, bottom, width, colour=P.BARK):
    pts = [(x - width / 2, bottom), (x - width * 0.35, top), (x + width * 0.35, top), (x + width / 2, bottom)]
    d.fill(pts, colour, smooth=False)
    d.line([(x + width * 0.1, top + 1), (x + width * 0.2, bottom - 0.5)], 0.5, taper=0.3)
    d.line(pts[:2], 0.8, smooth=False, taper=0.2)
    d.line(pts[2:], 1.1, smooth=False, taper=0.2)


def broadleaf(d, cx, base, size, light=P.LEAF_LIGHT, mid=P.LEAF, weight=1.0):
    """A round-crowned tree standing on base, size tall."""
    rng = d.rng
    rx = size * 0.42 * rng.uniform(0.92, 1.08)
    ry = size * 0.36 * rng.uniform(0.92, 1.08)
    cy = base - size + ry + 1
    trunk(d, cx, cy + ry * 0.5, base, max(2.0, size * 0.1))
    crown = crown_outline(cx, cy, rx, ry, rng.randint(6, 8), rng)
    lit = lit_test(cx, cy, rx, ry)
    d.fill(crown, mid)
    glow(d, cx, cy, rx, ry, light)
    d.hatch(crown, 55, max(1.7, size * 0.06), 0.5 * weight, where=lambda x, y: not lit(x, y), shorten=0.3)
    # Inner lobes: a few short arcs inside the crown.
    for k in range(rng.randint(2, 3)):
        a = rng.uniform(0, 2 * math.pi)
        px = cx + math.cos(a) * rx * 0.45
        py = cy + math.sin(a) * ry * 0.45
        d.line([(px - rx * 0.22, py), (px, py + ry * 0.15), (px + rx * 0.2, py - ry * 0.02)], 0.55 * weight,
               taper=0.45)
    d.outline(crown, 1.2 * weight, weight=0.7, wobble=0.12)


def pine(d, cx, base, size, weight=1.0, colour=P.PINE, light=P.PINE_LIGHT):
    """A conifer: tiers of drooping boughs on a short trunk."""
    rng = d.rng
    width = size * 0.5 * rng.uniform(0.9, 1.1)
    top = base - size
    trunk_top = base - size * 0.16
    trunk(d, cx, trunk_top - 1, base, max(1.8, size * 0.08))
    tiers = 3 if size < 40 else 4
    left, right = [], []
    for k in range(tiers + 1):
        t = k / tiers
        y = top + (trunk_top - top) * t
        half = width / 2 * (0.18 + 0.82 * t)
        if k > 0:
            # Bough tips flick outwards and down; the next tier starts inside.
            left.append((cx - half, y))
            left.append((cx - half * 0.55, y - (trunk_top - top) / tiers * 0.3))
            right.append((cx + half, y))
            right.append((cx + half * 0.55, y - (trunk_top - top) / tiers * 0.3))
    left = left[:-1]
    right = right[:-1]
    outline = [(cx, top)] + right + [(cx + width * 0.1, trunk_top + 0.5), (cx - width * 0.1, trunk_top + 0.5)] + \
        left[::-1]
    outline = d.jitter(outline, 0.2)
    d.fill(outline, colour, smooth=False)
    d.fill([(cx, top)] + [p for p in left] + [(cx - width * 0.05, trunk_top)], light, smooth=False, opacity=0.8)
    d.hatch(outline, 80, max(1.6, size * 0.05), 0.5 * weight, where=lambda x, y: x > cx + 0.5, shorten=0.2)
    d.line([(cx, top + 2), (cx + 0.3, trunk_top - 1)], 0.5 * weight, taper=0.4)
    d.line(outline, 1.1 * weight, closed=True, smooth=False, corners=True, weight=0.7, wobble=0.1)


def palm(d, cx, base, size, lean=0.2, weight=1.0):
    """A palm: a curving ringed trunk under a crown of arching fronds."""
    rng = d.rng
    top = (cx + size * lean, base - size * 0.7)
    ctrl = (cx + size * lean * 0.1, base - size * 0.38)

    def spine(t):
        a = lerp((cx, base), ctrl, t)
        b = lerp(ctrl, top, t)
        return lerp(a, b, t)

    centre = [spine(k / 8) for k in range(9)]
    half = [1.8 - 0.8 * k / 8 for k in range(9)]
    left = [(x - h, y) for (x, y), h in zip(centre, half)]
    right = [(x + h, y) for (x, y), h in zip(centre, half)]
    d.fill(left + right[::-1], P.BARK, smooth=False)
    for k in range(1, 8):
        (x, y), h = centre[k], half[k]
        d.stroke((x - h, y + 0.4), (x + h, y - 0.3), 0.45, taper=0.15, bend=0.15)
    d.line(left, 0.8 * weight, taper=0.1)
    d.line(right, 1.1 * weight, taper=0.1)
    fronds = rng.randint(6, 7)
    for k in sorted(range(fronds), key=lambda k: -abs(k - (fronds - 1) / 2)):
        # s runs from -1 (out to the left) to 1: the middle fronds rise, the
        # outer ones arch over and droop.
        s = -1 + 2 * k / (fronds - 1) + rng.uniform(-0.08, 0.08)
        reach = size * rng.uniform(0.38, 0.46)
        tip = (top[0] + s * reach, top[1] + reach * (0.75 * s * s - 0.35))
        mid = (top[0] + s * reach * 0.5, top[1] - reach * (0.32 - 0.12 * s * s))
        rib = [top, mid, tip]
        nx, ny = -(tip[1] - top[1]), tip[0] - top[0]
        nl = math.hypot(nx, ny) or 1
        nx, ny = nx / nl, ny / nl
        if nx * 0 + ny > 0:
            nx, ny = -nx, -ny  # leaflets hang below the rib
        wide = size * 0.08
        blade_top, blade_low = [], []
        for j in range(9):
            t = j / 8
            p = lerp(lerp(top, mid, t), lerp(mid, tip, t), t)
            w = wide * math.sin(math.pi * min(1.0, t * 1.1)) + 0.2
            blade_top.append((p[0] + nx * w * 0.25, p[1] + ny * w * 0.25))
            blade_low.append((p[0] - nx * w, p[1] - ny * w))
        shaded = s > 0.15
        d.fill(blade_top + blade_low[::-1], P.JUNGLE_SHADE if shaded else P.JUNGLE, smooth=False)
        # Leaflets: short strokes combed back from the rib.
        for j in range(1, 8):
            t = j / 8
            p = lerp(lerp(top, mid, t), lerp(mid, tip, t), t)
            w = wide * math.sin(math.pi * min(1.0, t * 1.1)) + 0.4
            q = (p[0] - nx * w * 1.1 - (tip[0] - top[0]) * 0.06, p[1] - ny * w * 1.1 - (tip[1] - top[1]) * 0.06)
            d.stroke(p, q, 0.45 * weight, taper=0.5)
        d.line(rib, 0.85 * weight, taper=0.35, wobble=0.08)


def jungle(d, cx, base, size, weight=1.0):
    """A jungle tree: a broad, heavy crown of big leaves with lianas hanging
    from it."""
    rng = d.rng
    rx = size * 0.48
    ry = size * 0.3
    cy = base - size + ry + 1
    trunk(d, cx, cy + ry * 0.4, base, max(2.2, size * 0.12))
    # Buttress roots.
    for s in (-1, 1):
        d.stroke((cx + s * size * 0.05, base - size * 0.12), (cx + s * size * 0.16, base), 0.8, taper=0.3)
    lobes = []
    for k in range(5):
        a = math.pi * (1.1 + 0.8 * k / 4)
        lobes.append((cx + math.cos(a) * rx * 0.55, cy + math.sin(a) * ry * 0.5 + ry * 0.15,
                      rx * rng.uniform(0.5, 0.62), ry * rng.uniform(0.62, 0.8)))
    lobes.sort(key=lambda l: l[1])
    lit = lit_test(cx, cy, rx, ry)
    for lx, ly, lrx, lry in lobes:
        crown = crown_outline(lx, ly, lrx, lry, 5, rng, rough=0.2)
        d.fill(crown, P.JUNGLE)
        glow(d, lx, ly, lrx, lry, P.JUNGLE_LIGHT)
        d.hatch(crown, 50, max(1.7, size * 0.05), 0.48 * weight, where=lambda x, y: not lit(x, y), shorten=0.3)
        d.outline(crown, 1.0 * weight, weight=0.7, wobble=0.1)
    for k in range(rng.randint(2, 3)):
        x = cx + rng.uniform(-rx * 0.7, rx * 0.7)
        y = cy + ry * 0.55
        d.line([(x, y), (x + rng.uniform(-1.5, 1.5), y + size * 0.12), (x + rng.uniform(-1, 1), y + size * 0.22)],
               0.5, taper=0.3)


def dead_tree(d, cx, base, size, weight=1.0):
    """Bare branches forking from a leaning trunk."""
    rng = d.rng

    def branch(x, y, angle, length, width, depth):
        ex = x + math.cos(angle) * length
        ey = y + math.sin(angle) * length
        mx = (x + ex) / 2 + rng.uniform(-1, 1) * length * 0.12
        my = (y + ey) / 2 + rng.uniform(-1, 1) * length * 0.12
        d.line([(x, y), (mx, my), (ex, ey)], width, taper=0.0 if depth == 0 else 0.5, wobble=0.1)
        if depth >= 3 or length < size * 0.1:
            return
        forks = 2 if depth > 0 else 3
        for k in range(forks):
            spread = rng.uniform(0.35, 0.7) * (1 if k % 2 else -1) + (0 if forks == 2 else (k - 1) * 0.4)
            branch(ex, ey, angle + spread, length * rng.uniform(0.55, 0.72), width * 0.62, depth + 1)

    trunk_pts = [(cx - size * 0.06, base), (cx - size * 0.04, base - size * 0.35), (cx + size * 0.04, base - size * 0.35),
                 (cx + size * 0.07, base)]
    d.fill(trunk_pts, P.DEAD, smooth=False)
    d.hatch(trunk_pts, 90, 1.5, 0.45, where=lambda x, y: x > cx + 0.2)
    d.line(trunk_pts, 1.0 * weight, smooth=False, corners=True, taper=0.1)
    branch(cx, base - size * 0.34, -math.pi / 2 + rng.uniform(-0.15, 0.15), size * 0.34, 1.5 * weight, 0)
    d.stroke((cx - size * 0.2, base), (cx + size * 0.22, base + 0.3), 0.7, taper=0.45)


def bush(d, cx, base, size, weight=1.0):
    rng = d.rng
    rx, ry = size * 0.5, size * 0.34
    cy = base - ry
    crown = crown_outline(cx, cy, rx, ry, 5, rng, rough=0.18)
    lit = lit_test(cx, cy, rx, ry)
    d.fill(crown, P.LEAF)
    glow(d, cx, cy, rx, ry, P.LEAF_LIGHT)
    d.hatch(crown, 55, 1.8, 0.45 * weight, where=lambda x, y: not lit(x, y), shorten=0.3)
    d.outline(crown, 1.0 * weight, weight=0.7, wobble=0.1)


def single(d, w, h, kind, **kw):
    kind(d, w / 2, h - 2.5, h - 4, **kw)


def stand(d, w, h, kind, count, size=None, mixed=None):
    """Several trees of a kind, set out in two or three ragged rows and
    drawn from the back."""
    rng = d.rng
    tree = size or h * 0.55
    rows = 2 if count <= 5 else 3
    spots = []
    per_row = [count // rows + (1 if r < count % rows else 0) for r in range(rows)]
    for r in range(rows):
        n = per_row[r]
        y = h - 2.5 - (rows - 1 - r) * (h - tree - 3) / max(1, rows - 1)
        for k in range(n):
            x = tree * 0.45 + (w - tree * 0.9) * (k + (0.5 if r % 2 else 0.2)) / max(1, n - 0.4)
            spots.append((min(w - tree * 0.42, x + rng.uniform(-2, 2)), y + rng.uniform(-1.5, 1)))
    spots.sort(key=lambda s: s[1])
    for x, y in spots:
        k = kind
        if mixed and rng.random() < 0.45:
            k = mixed
        k(d, x, y, tree * rng.uniform(0.85, 1.05))


SYMBOLS = {
    "Trees/Broadleaf.svg": symbol("Trees/Broadleaf.svg", single, 30, 36, broadleaf),
    "Trees/Broadleaf 2.svg": symbol("Trees/Broadleaf 2.svg", single, 28, 34, broadleaf),
    "Trees/Broadleaf 3.svg": symbol("Trees/Broadleaf 3.svg", single, 34, 40, broadleaf),
    "Trees/Pine.svg": symbol("Trees/Pine.svg", single, 24, 40, pine),
    "Trees/Pine 2.svg": symbol("Trees/Pine 2.svg", single, 22, 36, pine),
    "Trees/Pine 3.svg": symbol("Trees/Pine 3.svg", single, 26, 46, pine),
    "Trees/Palm.svg": symbol("Trees/Palm.svg", single, 36, 40, palm),
    "Trees/Palm 2.svg": symbol("Trees/Palm 2.svg", single, 34, 38, palm, lean=-0.15),
    "Trees/Jungle Tree.svg": symbol("Trees/Jungle Tree.svg", single, 38, 38, jungle),
    "Trees/Jungle Tree 2.svg": symbol("Trees/Jungle Tree 2.svg", single, 34, 34, jungle),
    "Trees/Dead Tree.svg": symbol("Trees/Dead Tree.svg", single, 30, 36, dead_tree),
    "Trees/Dead Tree 2.svg": symbol("Trees/Dead Tree 2.svg", single, 26, 32, dead_tree),
    "Trees/Bush.svg": symbol("Trees/Bush.svg", single, 20, 14, bush),
    "Forests/Broadleaf Forest.svg": symbol("Forests/Broadleaf Forest.svg", stand, 80, 54, broadleaf, 7, 28),
    "Forests/Broadleaf Grove.svg": symbol("Forests/Broadleaf Grove.svg", stand, 52, 42, broadleaf, 3, 28),
    "Forests/Pine Forest.svg": symbol("Forests/Pine Forest.svg", stand, 78, 60, pine, 8, 34),
    "Forests/Pine Grove.svg": symbol("Forests/Pine Grove.svg", stand, 50, 46, pine, 4, 32),
    "Forests/Mixed Forest.svg": symbol("Forests/Mixed Forest.svg", stand, 84, 58, broadleaf, 8, 30, mixed=pine),
    "Forests/Palm Grove.svg": symbol("Forests/Palm Grove.svg", stand, 70, 50, palm, 4, 36),
    "Forests/Jungle.svg": symbol("Forests/Jungle.svg", stand, 84, 56, jungle, 6, 32, mixed=palm),
    "Forests/Dead Forest.svg": symbol("Forests/Dead Forest.svg", stand, 70, 48, dead_tree, 5, 30),
    "Forests/Thicket.svg": symbol("Forests/Thicket.svg", stand, 44, 24, bush, 5, 14),
}
