"""Mountains, ranges, volcanoes and hills."""

import math

from . import palette as P
from .ink import symbol, clip_convex, ellipse, lerp, rect, span_at


def _profile(d, x0, x1, base, peak, shoulders):
    """The outline of one peak from the left foot over the top to the right
    foot: each flank bends through a shoulder or two and breaks into small
    rock steps, so no two mountains share a profile."""
    rng = d.rng
    px, py = peak
    height = base - py
    left = [(x0, base)]
    for k in range(shoulders):
        t = (k + 1) / (shoulders + 1)
        x = x0 + (px - x0) * t + rng.uniform(-1, 1) * (px - x0) * 0.07
        # Flanks swell a little outwards, then steepen near the top.
        y = base - height * (t ** 0.8) + rng.uniform(-1, 1) * height * 0.05
        left.append((x, y))
    left.append(peak)
    right = [peak]
    for k in range(shoulders):
        t = (k + 1) / (shoulders + 1)
        x = px + (x1 - px) * t + rng.uniform(-1, 1) * (x1 - px) * 0.07
        y = py + height * (t ** 1.2) + rng.uniform(-1, 1) * height * 0.05
        right.append((x, y))
    right.append((x1, base))
    return _steps(d, left, height) + _steps(d, right, height)[1:]


def _steps(d, pts, height):
    """Breaks each run of the flank into a couple of small rock steps."""
    rng = d.rng
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        for k in range(1, 3):
            if rng.random() < 0.55:
                t = k / 3 + rng.uniform(-0.08, 0.08)
                p = lerp(a, b, t)
                dx, dy = b[0] - a[0], b[1] - a[1]
                ln = math.hypot(dx, dy) or 1
                jag = height * rng.uniform(0.025, 0.05)
                out.append((p[0] - dy / ln * jag * 0.5, p[1] + dx / ln * jag * 0.5))
                out.append(lerp(a, b, t + 0.04))
        out.append(b)
    return out


def _ridge(d, peak, base, foot_x):
    """The ridge line from the summit down to the foot that parts the lit
    face from the shaded one, with a kink or two."""
    rng = d.rng
    px, py = peak
    pts = [peak]
    steps = 3
    for k in range(1, steps):
        t = k / steps
        x = px + (foot_x - px) * t + rng.uniform(-1, 1) * (base - py) * 0.05
        pts.append((x, py + (base - py) * t))
    pts.append((foot_x, base))
    return pts


def draw_peak(d, x0, x1, base, height, peak_at=0.5, snow=False, weight=1.0, hatch_gap=2.3):
    """One peak on the ground line base between x0 and x1."""
    rng = d.rng
    width = x1 - x0
    peak = (x0 + width * peak_at, base - height)
    outline = _profile(d, x0, x1, base, peak, 2 if width > 30 else 1)
    top = outline.index(peak)
    ridge = _ridge(d, peak, base, peak[0] + width * rng.uniform(0.08, 0.18))
    shaded = ridge[::-1][:-1] + outline[top:]
    # Washes: the whole mountain lit, then the face away from the light.
    d.fill(outline, P.SNOW if snow else P.STONE_LIGHT, smooth=False)
    d.fill(shaded, P.SNOW_SHADE if snow else P.STONE, smooth=False)
    if snow:
        # Bare rock below a ragged snow line.
        line_y = base - height * rng.uniform(0.4, 0.52)
        xl, xr = span_at(outline, line_y)
        teeth = []
        steps = 7
        for k in range(steps + 1):
            x = xl + (xr - xl) * k / steps
            teeth.append((x, line_y + (rng.uniform(2.5, 5) if k % 2 else rng.uniform(-1.5, 0.5))))
        teeth[0] = (xl, line_y)
        teeth[-1] = (xr, line_y)
        rock = ([p for p in outline[:top] if p[1] > line_y] + teeth +
                [p for p in outline[top + 1:] if p[1] > line_y])
        d.fill(rock, P.STONE_LIGHT, smooth=False)
        below = clip_convex(shaded, rect(x0 - 5, line_y + 2.5, width + 10, height))
        d.fill(below, P.STONE, smooth=False)
        d.line(teeth[1:-1], 0.55, smooth=False, corners=True, taper=0.3)
    # Hatching on the shaded face, the strokes running down the slope.
    slope = math.degrees(math.atan2(base - peak[1], (x1 - peak[0]) * 0.9))
    d.hatch(shaded, slope + 8, hatch_gap, 0.55 * weight, inset=0.9, shorten=0.3)
    # A few creases on the lit face, short strokes falling from the ridge.
    for k in range(rng.randint(1, 3)):
        t = rng.uniform(0.3, 0.75)
        a = lerp(ridge[0], ridge[-1], t)
        b = (a[0] - width * rng.uniform(0.12, 0.22), a[1] + height * rng.uniform(0.12, 0.22))
        d.stroke(a, b, 0.6 * weight, bend=rng.uniform(-0.12, 0.12))
    # Ink: the ridge, then the silhouette (heavier on its shadow side).
    d.line(ridge, 1.0 * weight, taper=0.45, wobble=0.2)
    d.line(outline, 1.5 * weight, smooth=False, corners=True, taper=0.08, wobble=0.18, facing=1, weight=0.6)


def ground(d, x0, x1, y, weight=1.0):
    """A few short strokes where the foot of a hill or mountain meets the
    ground, spilling out past either side."""
    rng = d.rng
    for side in (0, 1):
        x = x0 + rng.uniform(-1, 3) if side == 0 else x1 - rng.uniform(-1, 3)
        for k in range(rng.randint(1, 2)):
            length = rng.uniform(4, 9)
            a = x - (length if side else 0) * 0.3
            b = a + length * (1 if side == 0 else -1)
            a, b = (a, b) if a < b else (b, a)
            if side == 0:
                a -= 3
                b -= 3
            else:
                a += 3
                b += 3
            yy = y + k * 1.8 + rng.uniform(-0.3, 0.3)
            d.stroke((a, yy), (b, yy + rng.uniform(-0.4, 0.4)), 0.8 * weight, taper=0.45)
            x += (length * 0.6) * (1 if side == 0 else -1)
    # A faint line under the middle.
    mid = (x0 + x1) / 2
    span = (x1 - x0) * rng.uniform(0.2, 0.35)
    d.stroke((mid - span, y + 0.5), (mid + span, y + 0.5 + rng.uniform(-0.4, 0.4)), 0.55 * weight, taper=0.5)


def mountain(d, w, h, snow=False, peak_at=None):
    at = peak_at if peak_at is not None else d.rng.uniform(0.4, 0.55)
    draw_peak(d, 3, w - 3, h - 5, h - 9, at, snow)
    ground(d, 1, w - 1, h - 4)


def range_of(d, w, h, peaks, snow=0.0):
    """Several peaks overlapping, the tallest towards the middle, drawn from
    the back to the front."""
    rng = d.rng
    base = h - 5
    span = (w - 6) / (peaks * 0.62 + 0.38)
    layout = []
    for k in range(peaks):
        x0 = 3 + k * span * 0.62
        mid = 1 - abs((k + 0.5) / peaks - 0.5) * 1.4
        height = (h - 9) * (0.62 + 0.38 * mid) * rng.uniform(0.88, 1.0)
        layout.append((x0, height, mid))
    # Back row first: the lower peaks behind, drawn a little higher up.
    order = sorted(range(peaks), key=lambda k: layout[k][1])
    for k in order:
        x0, height, mid = layout[k]
        drop = (1 - mid) * 3
        draw_peak(d, x0, x0 + span, base - drop, height - drop, rng.uniform(0.42, 0.55),
                  snow > 0 and mid > 1 - snow)
    ground(d, 1, w - 1, h - 4)


def volcano(d, w, h, smoke=True):
    rng = d.rng
    base = h - 5
    top = h * 0.42
    rim_l, rim_r = w * 0.38, w * 0.6
    outline = [(3, base), (w * 0.2, base - (base - top) * 0.45), (rim_l, top), (rim_r, top + 1),
               (w * 0.8, base - (base - top) * 0.5), (w - 3, base)]
    d.fill(outline, P.STONE_SHADE, smooth=False)
    shaded = [(rim_r - 3, top + 1), (rim_r, top + 1), (w * 0.8, base - (base - top) * 0.5), (w - 3, base),
              (w * 0.6, base)]
    d.fill(shaded, P.STONE_DARK, smooth=False)
    d.hatch(shaded, 68, 2.2, 0.55)
    # Lava running from the crater down the lit flank.
    lava = [(rim_l + 2, top + 1), (rim_l + 6, top + 2), (rim_l + 4, top + 9), (rim_l + 7, top + 16),
            (rim_l + 2, top + 19), (rim_l + 1, top + 10)]
    d.fill(lava, P.FLAME, smooth=True)
    d.line(lava[1:5], 0.6, taper=0.4)
    # Crater mouth.
    mouth = ellipse((rim_l + rim_r) / 2, top + 0.5, (rim_r - rim_l) / 2, 2.2, 16)
    d.fill(mouth, P.RED_SHADE)
    d.line(mouth, 0.8, closed=True, weight=0.2)
    for k in range(rng.randint(2, 3)):
        t = rng.uniform(0.3, 0.7)
        a = lerp(outline[1], outline[2], t)
        d.stroke(a, (a[0] + 2, a[1] + rng.uniform(5, 9)), 0.55)
    d.line(outline, 1.5, smooth=False, corners=True, taper=0.08, facing=1, weight=0.6)
    if smoke:
        cx = (rim_l + rim_r) / 2
        for k, r in enumerate((3.2, 4.2, 5.0)):
            y = top - 5 - k * 7
            x = cx + (k * 3 - 2) + rng.uniform(-1, 1)
            puff = ellipse(x, y, r * 1.25, r, 14)
            d.fill(puff, P.SNOW_SHADE)
            d.line(puff, 0.7, closed=True, weight=0.4, wobble=0.2)
    ground(d, 1, w - 1, h - 4)


def mesa(d, w, h):
    base = h - 5
    top = h * 0.45
    outline = [(3, base), (8, base - 4), (11, top + 3), (13, top), (w - 14, top + 0.5), (w - 11, top + 4),
               (w - 8, base - 5), (w - 3, base)]
    d.fill(outline, P.EARTH_LIGHT, smooth=False)
    face = [(w - 14, top + 0.5), (w - 11, top + 4), (w - 8, base - 5), (w - 3, base), (w - 16, base)]
    d.fill(face, P.EARTH, smooth=False)
    d.hatch(face, 90, 2.0, 0.55)
    # Strata across the cliff.
    for k in range(3):
        y = top + (base - top) * (0.28 + 0.22 * k)
        d.stroke((12 + k, y), (w - 12 - k, y + d.rng.uniform(-1, 1)), 0.55, taper=0.3, bend=0.02)
    d.line(outline, 1.5, smooth=False, corners=True, taper=0.06, facing=1, weight=0.6)
    ground(d, 1, w - 1, h - 4)


def crag(d, w, h):
    """A jagged rocky spire with broken faces."""
    rng = d.rng
    base = h - 5
    pts = [(4, base), (9, base - h * 0.3), (13, base - h * 0.35), (w * 0.38, 6), (w * 0.46, 11),
           (w * 0.55, 4 + rng.uniform(0, 2)), (w * 0.66, base - h * 0.45), (w * 0.74, base - h * 0.4),
           (w - 4, base)]
    d.fill(pts, P.STONE_LIGHT, smooth=False)
    face = [(w * 0.55, pts[5][1]), (w * 0.66, base - h * 0.45), (w * 0.74, base - h * 0.4), (w - 4, base),
            (w * 0.52, base), (w * 0.5, base - h * 0.4)]
    d.fill(face, P.STONE, smooth=False)
    d.hatch(face, 75, 1.9, 0.55)
    d.hatch(face, 20, 3.0, 0.45, where=lambda x, y: y > base - h * 0.35)
    d.line([(w * 0.55, pts[5][1]), (w * 0.5, base - h * 0.4), (w * 0.52, base)], 0.9, taper=0.4)
    d.line([(w * 0.38, 6), (w * 0.33, base - h * 0.3), (w * 0.36, base)], 0.6, taper=0.4)
    d.line(pts, 1.5, smooth=False, corners=True, taper=0.06, facing=1, weight=0.6)
    ground(d, 1, w - 1, h - 4)


# --- hills -----------------------------------------------------------------


def draw_hill(d, x0, x1, base, height, weight=1.0, grass=True):
    rng = d.rng
    w = x1 - x0
    top_x = x0 + w * rng.uniform(0.4, 0.55)
    pts = [(x0, base), (x0 + w * 0.18, base - height * 0.55), (top_x - w * 0.12, base - height * 0.95),
           (top_x, base - height), (top_x + w * 0.15, base - height * 0.9), (x1 - w * 0.16, base - height * 0.5),
           (x1, base)]
    d.fill(pts, P.GRASS_LIGHT if grass else P.EARTH_LIGHT)
    cx, cy = top_x - w * 0.16, base - height * 0.9

    def lit(x, y):
        return ((x - cx) / (w * 0.55)) ** 2 + ((y - cy) / (height * 0.95)) ** 2 < 1

    # The shaded side: hatched in short strokes that follow the curve.
    region = [(x, y) for x, y in pts]
    d.hatch(region, 62, 2.4 / weight, 0.5 * weight, where=lambda x, y: not lit(x, y), shorten=0.25)
    d.line(pts, 1.4 * weight, taper=0.12, wobble=0.2, facing=1, weight=0.6)
    # A tuft or two on the crest.
    for k in range(rng.randint(1, 2)):
        x = top_x - w * rng.uniform(-0.15, 0.25)
        y = base - height * 0.78 + k * 3
        d.stroke((x, y), (x - 1.5, y - 2.5), 0.5)
        d.stroke((x + 1.5, y), (x + 2.5, y - 2.4), 0.5)


def hill(d, w, h, grass=True):
    draw_hill(d, 3, w - 3, h - 4, h - 8, grass=grass)
    ground(d, 1, w - 1, h - 3.5)


def hills(d, w, h, count):
    rng = d.rng
    base = h - 4
    span = (w - 6) / (count * 0.65 + 0.35)
    items = []
    for k in range(count):
        x0 = 3 + k * span * 0.65
        height = (h - 8) * rng.uniform(0.7, 1.0)
        items.append((x0, height, k % 2))
    # Alternate ones sit a little behind.
    for x0, height, back in sorted(items, key=lambda it: -it[2]):
        drop = 3 if back else 0
        draw_hill(d, x0, x0 + span, base - drop, height - drop)
    ground(d, 1, w - 1, h - 3.5)


def downs(d, w, h):
    """Rolling downland: rows of long low swells, each washed and shaded on
    its far side."""
    rng = d.rng
    for k in range(3):
        base = 12 + k * (h - 12) / 2.6
        x0 = 3 + rng.uniform(0, 8) + (k % 2) * 6
        bumps = 3 - (k % 2)
        span = (w - 6 - (k % 2) * 12) / bumps
        for j in range(bumps):
            a = x0 + j * span
            draw_hill(d, a, a + span * 1.15, base, 7 + rng.uniform(0, 2.5), weight=0.8)


SYMBOLS = {
    "Mountains/Mountain.svg": symbol("Mountains/Mountain.svg", mountain, 64, 56),
    "Mountains/Mountain 2.svg": symbol("Mountains/Mountain 2.svg", mountain, 60, 58, peak_at=0.42),
    "Mountains/Mountain 3.svg": symbol("Mountains/Mountain 3.svg", mountain, 72, 52, peak_at=0.55),
    "Mountains/Mountain 4.svg": symbol("Mountains/Mountain 4.svg", mountain, 52, 56, peak_at=0.47),
    "Mountains/Snowcapped Mountain.svg": symbol("Mountains/Snowcapped Mountain.svg", mountain, 66, 62, snow=True),
    "Mountains/Snowcapped Mountain 2.svg": symbol("Mountains/Snowcapped Mountain 2.svg", mountain, 58, 60, snow=True,
                                                    peak_at=0.44),
    "Mountains/Range.svg": symbol("Mountains/Range.svg", range_of, 120, 62, 3),
    "Mountains/Range 2.svg": symbol("Mountains/Range 2.svg", range_of, 160, 66, 4, snow=0.3),
    "Mountains/Long Range.svg": symbol("Mountains/Long Range.svg", range_of, 200, 64, 6),
    "Mountains/Snowy Range.svg": symbol("Mountains/Snowy Range.svg", range_of, 150, 70, 4, snow=1.0),
    "Mountains/Volcano.svg": symbol("Mountains/Volcano.svg", volcano, 68, 64),
    "Mountains/Quiet Volcano.svg": symbol("Mountains/Quiet Volcano.svg", volcano, 64, 46, smoke=False),
    "Mountains/Mesa.svg": symbol("Mountains/Mesa.svg", mesa, 70, 40),
    "Mountains/Crag.svg": symbol("Mountains/Crag.svg", crag, 44, 56),
    "Hills/Hill.svg": symbol("Hills/Hill.svg", hill, 48, 28),
    "Hills/Hill 2.svg": symbol("Hills/Hill 2.svg", hill, 40, 26),
    "Hills/Hill 3.svg": symbol("Hills/Hill 3.svg", hill, 56, 30),
    "Hills/Barren Hill.svg": symbol("Hills/Barren Hill.svg", hill, 46, 28, grass=False),
    "Hills/Hills.svg": symbol("Hills/Hills.svg", hills, 72, 34, 2),
    "Hills/Hills 2.svg": symbol("Hills/Hills 2.svg", hills, 96, 36, 3),
    "Hills/Hill Range.svg": symbol("Hills/Hill Range.svg", hills, 130, 38, 4),
    "Hills/Downs.svg": symbol("Hills/Downs.svg", downs, 64, 34),
}
