#!/usr/bin/env python3
"""Generates the dialog button images under resources/Dialog Buttons/.

    python3 tools/art/make_dialog_buttons.py [resources folder]

For each icon colour set ("Blue" and "Orange") it writes, 16 x 16 pixels,
8-bit RGBA on a transparent ground:

    Dialog Buttons/<set>/EyeLayer.png     an open eye: the layer is shown
    Dialog Buttons/<set>/NoeyeLayer.png   the same eye dimmed and crossed
                                          out: the layer is hidden
    Dialog Buttons/<set>/Save{,MD,LG}.png a diskette: save a preset (the
                                          property panels' top button), at
                                          16, 24 and 32 pixels

and the layers pane's three buttons in three sizes each, 16 x 16 (no
suffix), 24 x 24 ("MD") and 32 x 32 ("LG"):

    Dialog Buttons/<set>/CopyLayer<suffix>.png    two overlapping sheets
    Dialog Buttons/<set>/PasteLayer<suffix>.png   a sheet on a clipboard
    Dialog Buttons/<set>/DeleteItem<suffix>.png   a diagonal cross

the buttons of the save-preset dialog, the art manager and the preset
palette in the same three sizes:

    Dialog Buttons/<set>/Add<suffix>.png          a plus sign: make something
                                                  new (a theme)
    Dialog Buttons/<set>/Move<suffix>.png         an arrow out of a sheet:
                                                  move art or a preset
    Dialog Buttons/<set>/bookmark<suffix>.png     a ribbon with a notched end
    Dialog Buttons/<set>/remove<suffix>.png       a minus sign, MD and LG only
                                                  (remove.png is drawn by
                                                  make_palette_buttons.py)

and the feature panel's "Let Light Through" toggle in the same three sizes:

    Dialog Buttons/<set>/Light<suffix>.png        a light bulb

and the cells of the map setup dialog's anchor grid, 32 x 32 ("-2x"):

    Dialog Buttons/<set>/arrow-placeholder-2x.png   a small dot: a cell the
                                                    map does not move from
    Dialog Buttons/<set>/arrow-<way>-2x.png         an arrow pointing left,
                                                    right, top, bottom,
                                                    top-left, top-right,
                                                    bottom-left or
                                                    bottom-right

and the label panel's toggles, 16 x 16: the text styles "bold" (a heavy
B), "italic" (a slanted I), "underline" (a U over a bar), the alignments
"justify-left", "justify-center" and "justify-right" (lines of text flush
left, centred, flush right), and the text's place against its path
"TPAbove copy", "TPOver" and "TPBelow" (a line of text above, across and
below a path line)

and the note editor's tools, 16 x 16: "cut" (scissors), "SelectAll" (lines
of text in a dashed frame), "fontColor" (a letter A over a red bar),
"backColor" (a letter A on a yellow block), "list" (three bulleted lines),
"increase-indent" and "decrease-indent" (lines of text, the middle ones
moved in, with a triangle pointing right or left)

Everything is drawn from formulas, so running the script again reproduces
the same files byte for byte. The PNG writer and the colour parser come from
the cartography package beside this script.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartography.png import rgba_png  # noqa: E402
from cartography.raster import hex_rgb  # noqa: E402

SIZE = 16
CENTRE = (8.0, 8.0)
HALF_WIDTH = 7.0  # of the eye, from the centre to either corner
HALF_HEIGHT = 4.6  # of the eye's opening
OUTLINE = 1.3  # stroke width of the eye's rim
IRIS = 2.9
PUPIL = 1.2
SLASH = 1.6  # width of the crossing stroke
GAP = 1.1  # transparent margin along both sides of the stroke
PLUS_ARM = 6.0  # from the centre to the end of each bar
PLUS_BAR = 1.9  # half the thickness of a bar
PLUS_RIM = 1.0  # width of the plus sign's outline

# Rim, iris and the hidden state's colours of each set.
SETS = {
    "Blue": {"rim": "#1f4e8c", "iris": "#3b82d6", "pupil": "#10243f", "slash": "#c62828"},
    "Orange": {"rim": "#9a4a0c", "iris": "#f08a24", "pupil": "#3d1d05", "slash": "#1f1f1f"},
}
WHITE = (1.0, 1.0, 1.0)
GREY = (0.62, 0.62, 0.62)

# The opening is the lens between two circles of equal radius that meet at
# the eye's corners.
_RADIUS = (HALF_WIDTH ** 2 + HALF_HEIGHT ** 2) / (2 * HALF_HEIGHT)
_UPPER = (CENTRE[0], CENTRE[1] - HALF_HEIGHT + _RADIUS)  # centre of the upper lid's circle
_LOWER = (CENTRE[0], CENTRE[1] + HALF_HEIGHT - _RADIUS)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def render(width, height, coverage, samples=4):
    """Supersampled drawing: coverage(x, y) gives (r, g, b, a) in 0-1 floats
    at a point; each pixel averages samples x samples points (colour weighted
    by alpha). Returns the pixels row by row as (r, g, b, a) of 0-255."""
    pixels = []
    for py in range(height):
        for px in range(width):
            sr = sg = sb = sa = 0.0
            for j in range(samples):
                for i in range(samples):
                    r, g, b, a = coverage(px + (i + 0.5) / samples, py + (j + 0.5) / samples)
                    sr += r * a
                    sg += g * a
                    sb += b * a
                    sa += a
            n = samples * samples
            if sa <= 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append((clamp8(255 * sr / sa), clamp8(255 * sg / sa), clamp8(255 * sb / sa),
                               clamp8(255 * sa / n)))
    return pixels


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def lens_distance(x, y):
    """Signed distance to the lens's edge (negative inside)."""
    upper = math.hypot(x - _UPPER[0], y - _UPPER[1]) - _RADIUS
    lower = math.hypot(x - _LOWER[0], y - _LOWER[1]) - _RADIUS
    return max(upper, lower)


def slash_distance(x, y):
    """Distance from the stroke from the bottom-left to the top-right corner."""
    ax, ay, bx, by = 2.0, 14.0, 14.0, 2.0
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def dim(colour, amount):
    """The colour moved amount of the way to grey."""
    return tuple(c + (g - c) * amount for c, g in zip(colour, GREY))


def eye(colours, open_eye):
    rim = hex_rgb(colours["rim"])
    iris = hex_rgb(colours["iris"])
    pupil = hex_rgb(colours["pupil"])
    slash = hex_rgb(colours["slash"])
    fade = 0.0 if open_eye else 0.55

    def at(x, y):
        if not open_eye:
            d = slash_distance(x, y)
            if d <= SLASH / 2:
                return slash + (1.0,)
            if d <= SLASH / 2 + GAP:
                return (0.0, 0.0, 0.0, 0.0)
        edge = lens_distance(x, y)
        if abs(edge) <= OUTLINE / 2:
            return dim(rim, fade) + (1.0,)
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        r = math.hypot(x - CENTRE[0], y - CENTRE[1])
        if r <= PUPIL:
            return dim(pupil, fade) + (1.0,)
        if r <= IRIS:
            return dim(iris, fade) + (1.0,)
        return WHITE + (1.0,)

    return render(SIZE, SIZE, at)


def bar_distance(x, y, half_length, half_width):
    """Signed distance to a bar centred on the icon (negative inside)."""
    qx = abs(x - CENTRE[0]) - half_length
    qy = abs(y - CENTRE[1]) - half_width
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0)


def bars(colours, size, with_upright):
    """The plus sign (with_upright) or the minus sign alone, drawn on the
    16-unit grid and scaled to size pixels."""
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])

    def at(x, y):
        edge = bar_distance(x, y, PLUS_ARM, PLUS_BAR)
        if with_upright:
            edge = min(edge, bar_distance(x, y, PLUS_BAR, PLUS_ARM))
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -PLUS_RIM:
            return rim + (1.0,)
        return fill + (1.0,)

    return scaled(size, at)


def plus(colours, size=SIZE):
    return bars(colours, size, True)


def minus(colours, size):
    return bars(colours, size, False)


# The bookmark: a ribbon hanging from the top with a notch cut into its end.
RIBBON = (4.0, 1.0, 12.0, 15.0)
NOTCH = 4.0  # depth of the notch, from the ribbon's end


def bookmark_icon(colours, size):
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])
    left, top, right, bottom = RIBBON
    middle = (left + right) / 2
    slope = NOTCH / ((right - left) / 2)

    def at(x, y):
        # The notch is the V above the ribbon's end whose point lies NOTCH
        # units up, in the middle: inside it counts as outside the ribbon.
        notch_line = bottom - NOTCH + abs(x - middle) * slope
        edge = max(box_distance(x, y, left, top, right, bottom), (y - notch_line) / math.hypot(1.0, slope))
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -SHEET_RIM:
            return rim + (1.0,)
        return fill + (1.0,)

    return scaled(size, at)


MOVE_SHEET = (1.5, 1.5, 9.5, 12.5)  # the sheet the arrow leaves
MOVE_TIP = 15.0  # x of the arrow's point, on the centre line
MOVE_SHAFT = 1.2  # half the thickness of the arrow's shaft
MOVE_HEAD = 4.0  # length of the head
MOVE_HEAD_HALF = 3.6  # half the width of the head's base


def move(colours, size=SIZE):
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])

    def arrow_at(x, y):
        dy = abs(y - 9.0)
        base = MOVE_TIP - MOVE_HEAD
        if base <= x <= MOVE_TIP and dy <= MOVE_HEAD_HALF * (MOVE_TIP - x) / MOVE_HEAD:
            return True
        return 5.0 <= x <= base and dy <= MOVE_SHAFT

    def at(x, y):
        if arrow_at(x, y):
            return fill + (1.0,)
        return sheet(x, y, MOVE_SHEET, rim, WHITE) or (0.0, 0.0, 0.0, 0.0)

    return scaled(size, at)


# The layers pane's buttons are drawn on a 16-unit grid and scaled.
BUTTON_SIZES = (("", 16), ("MD", 24), ("LG", 32))
SHEET_RIM = 1.1  # width of a sheet's outline, in grid units
CROSS_ARM = 5.6  # from the centre to the end of each stroke of the cross
CROSS_HALF = 1.5  # half the thickness of a stroke of the cross


def box_distance(x, y, left, top, right, bottom):
    """Signed distance to an axis-aligned rectangle (negative inside)."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    qx = abs(x - cx) - (right - left) / 2
    qy = abs(y - cy) - (bottom - top) / 2
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0)


def save(colours, size):
    """A diskette drawn on a 16-unit grid scaled to size pixels: the body
    with its rim and a cut corner, the shutter at the top and the white
    label below."""
    rim = hex_rgb(colours["rim"])
    body = hex_rgb(colours["iris"])
    dark = hex_rgb(colours["pupil"])
    unit = size / 16.0

    def at(px, py):
        x, y = px / unit, py / unit
        edge = box_distance(x, y, 1.5, 1.5, 14.5, 14.5)
        # The top-right corner is cut off.
        edge = max(edge, (x - 14.5) + (1.5 - y) + 2.5)
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -1.0:
            return rim + (1.0,)
        if box_distance(x, y, 4.5, 1.5, 10.5, 6.0) <= 0:
            if box_distance(x, y, 8.0, 2.5, 9.5, 5.0) <= 0:
                return body + (1.0,)
            return dark + (1.0,)
        if box_distance(x, y, 3.5, 8.5, 12.5, 14.0) <= 0:
            return WHITE + (1.0,)
        return body + (1.0,)

    return render(size, size, at)


def sheet(x, y, box, rim, fill):
    """A sheet of paper: its colour at a point, or None outside it."""
    edge = box_distance(x, y, *box)
    if edge > 0:
        return None
    if edge > -SHEET_RIM:
        return rim + (1.0,)
    return fill + (1.0,)


def scaled(size, at):
    """Renders a drawing made on the 16-unit grid at size x size pixels."""
    k = 16.0 / size
    return render(size, size, lambda x, y: at(x * k, y * k))


def copy_icon(colours, size):
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])
    back = (1.5, 1.5, 10.5, 11.5)
    front = (5.5, 4.5, 14.5, 14.5)

    def at(x, y):
        return sheet(x, y, front, rim, WHITE) or sheet(x, y, back, rim, fill) or (0.0, 0.0, 0.0, 0.0)

    return scaled(size, at)


def paste_icon(colours, size):
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])
    board = (1.5, 2.5, 11.5, 14.5)
    clip = (4.0, 1.0, 9.0, 4.0)
    paper = (6.5, 6.5, 14.5, 15.0)

    def at(x, y):
        return (sheet(x, y, paper, rim, WHITE) or sheet(x, y, clip, rim, rim) or sheet(x, y, board, rim, fill)
                or (0.0, 0.0, 0.0, 0.0))

    return scaled(size, at)


def delete_icon(colours, size):
    cross = hex_rgb(colours["slash"])
    rim = hex_rgb(colours["rim"])

    def at(x, y):
        # The cross is two bars turned by 45 degrees about the centre.
        u = (x - CENTRE[0] + y - CENTRE[1]) / math.sqrt(2)
        v = (x - CENTRE[0] - y + CENTRE[1]) / math.sqrt(2)
        edge = min(max(abs(u) - CROSS_ARM, abs(v) - CROSS_HALF), max(abs(v) - CROSS_ARM, abs(u) - CROSS_HALF))
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -0.8:
            return rim + (1.0,)
        return cross + (1.0,)

    return scaled(size, at)


BULB = (8.0, 6.6)  # centre of the bulb's glass
BULB_RADIUS = 4.3
BULB_RIM = 1.0
BASE = (6.0, 10.8, 10.0, 14.2)  # the screw base
GLOW = "#ffd23f"


def light_icon(colours, size):
    """A light bulb: the round glass in a warm yellow with the set's rim,
    the screw base below it in the set's dark colour, two bands across."""
    rim = hex_rgb(colours["rim"])
    dark = hex_rgb(colours["pupil"])
    glow = hex_rgb(GLOW)

    def at(x, y):
        base = box_distance(x, y, *BASE)
        if base <= 0:
            if base > -0.7 or abs(y - 12.5) < 0.45:
                return dark + (1.0,)
            return rim + (1.0,)
        edge = math.hypot(x - BULB[0], y - BULB[1]) - BULB_RADIUS
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -BULB_RIM:
            return rim + (1.0,)
        return glow + (1.0,)

    return scaled(size, at)


# The anchor grid's images are drawn on the 16-unit grid at 32 pixels.
ARROW_SIZE = 32
ARROW_WAYS = {
    "left": (-1, 0), "right": (1, 0), "top": (0, -1), "bottom": (0, 1),
    "top-left": (-1, -1), "top-right": (1, -1), "bottom-left": (-1, 1), "bottom-right": (1, 1),
}
ARROW_LENGTH = 5.6  # from the centre to the tip
ARROW_SHAFT = 1.1  # half the thickness of the shaft
ARROW_HEAD = 3.4  # length of the head along the arrow
ARROW_HEAD_HALF = 3.3  # half the width of the head's base
PLACEHOLDER = 1.8  # radius of the dot


def arrow(colours, way):
    """An arrow through the centre pointing the way (dx, dy)."""
    rim = hex_rgb(colours["rim"])
    fill = hex_rgb(colours["iris"])
    dx, dy = ARROW_WAYS[way]
    norm = math.hypot(dx, dy)
    ux, uy = dx / norm, dy / norm

    def at(x, y):
        # Coordinates along (u) and across (v) the arrow.
        u = (x - CENTRE[0]) * ux + (y - CENTRE[1]) * uy
        v = -(x - CENTRE[0]) * uy + (y - CENTRE[1]) * ux
        base = ARROW_LENGTH - ARROW_HEAD
        shaft = max(abs(v) - ARROW_SHAFT, -ARROW_LENGTH - u, u - base)
        # The head: a triangle from its base to the tip.
        head = max(base - u, abs(v) - ARROW_HEAD_HALF * (ARROW_LENGTH - u) / ARROW_HEAD)
        edge = min(shaft, head)
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -0.7:
            return rim + (1.0,)
        return fill + (1.0,)

    return scaled(ARROW_SIZE, at)


def placeholder(colours):
    rim = hex_rgb(colours["rim"])

    def at(x, y):
        if math.hypot(x - CENTRE[0], y - CENTRE[1]) <= PLACEHOLDER:
            return rim + (1.0,)
        return (0.0, 0.0, 0.0, 0.0)

    return scaled(ARROW_SIZE, at)


# The label panel's toggles, drawn on the 16-unit grid as thick strokes.
def segment_distance(x, y, a, b):
    """Distance from the segment a-b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / length))
    return math.hypot(x - (a[0] + t * dx), y - (a[1] + t * dy))


def right_arc_distance(x, y, cx, cy, r):
    """Distance from the right half of the circle about (cx, cy)."""
    if x >= cx:
        return abs(math.hypot(x - cx, y - cy) - r)
    return min(math.hypot(x - cx, y - (cy - r)), math.hypot(x - cx, y - (cy + r)))


def lower_arc_distance(x, y, cx, cy, r):
    """Distance from the lower half of the circle about (cx, cy)."""
    if y >= cy:
        return abs(math.hypot(x - cx, y - cy) - r)
    return min(math.hypot(x - (cx - r), y - cy), math.hypot(x - (cx + r), y - cy))


def strokes(colours, parts):
    """A picture of strokes: parts is a list of (distance(x, y), half width,
    colour name)."""
    def at(x, y):
        for distance, half, name in parts:
            if distance(x, y) <= half:
                return hex_rgb(colours[name]) + (1.0,)
        return (0.0, 0.0, 0.0, 0.0)

    return render(SIZE, SIZE, at)


def seg(a, b):
    return lambda x, y: segment_distance(x, y, a, b)


def bold_icon(colours):
    return strokes(colours, [
        (seg((5.0, 2.5), (5.0, 13.5)), 1.4, "pupil"),
        (seg((5.0, 2.5), (8.5, 2.5)), 1.3, "pupil"),
        (seg((5.0, 7.8), (9.0, 7.8)), 1.3, "pupil"),
        (seg((5.0, 13.5), (9.0, 13.5)), 1.3, "pupil"),
        (lambda x, y: right_arc_distance(x, y, 8.5, 5.15, 2.65), 1.3, "pupil"),
        (lambda x, y: right_arc_distance(x, y, 9.0, 10.65, 2.85), 1.3, "pupil"),
    ])


def italic_icon(colours):
    return strokes(colours, [
        (seg((9.8, 2.5), (6.2, 13.5)), 0.8, "pupil"),
        (seg((7.8, 2.5), (12.0, 2.5)), 0.7, "pupil"),
        (seg((4.0, 13.5), (8.2, 13.5)), 0.7, "pupil"),
    ])


def underline_icon(colours):
    return strokes(colours, [
        (seg((4.5, 2.0), (4.5, 8.0)), 0.85, "pupil"),
        (seg((11.5, 2.0), (11.5, 8.0)), 0.85, "pupil"),
        (lambda x, y: lower_arc_distance(x, y, 8.0, 8.0, 3.5), 0.85, "pupil"),
        (seg((3.0, 14.3), (13.0, 14.3)), 0.7, "iris"),
    ])


# The lines of text of the alignment pictures: their lengths, top to bottom.
JUSTIFY_LENGTHS = (12.0, 8.0, 11.0, 7.0)


def justify_icon(colours, side):
    parts = []
    for row, length in enumerate(JUSTIFY_LENGTHS):
        y = 3.0 + row * 3.3
        if side == "left":
            left = 2.0
        elif side == "right":
            left = 14.0 - length
        else:
            left = 8.0 - length / 2
        parts.append((seg((left, y), (left + length, y)), 0.75, "pupil" if row % 2 == 0 else "iris"))
    return strokes(colours, parts)


def text_on_path_icon(colours, place):
    """A path line across the picture and a block of text above it, across
    it or below it."""
    path_y = 8.0
    text_y = {"above": 4.0, "over": 8.0, "below": 12.0}[place]
    parts = [(seg((4.0, text_y - 1.2), (12.0, text_y - 1.2)), 0.7, "pupil"),
             (seg((4.0, text_y + 1.2), (12.0, text_y + 1.2)), 0.7, "pupil")]
    parts.append((seg((1.0, path_y), (15.0, path_y)), 0.55, "iris"))
    return strokes(colours, parts)


def dot(cx, cy):
    return lambda x, y: math.hypot(x - cx, y - cy)


def triangle(tip_x, base_x, cy, half):
    """Inside (0) or outside (a large distance) the triangle whose base,
    2 x half high, stands at base_x and whose point lies at (tip_x, cy)."""
    def distance(x, y):
        lo, hi = min(tip_x, base_x), max(tip_x, base_x)
        if not lo <= x <= hi:
            return 99.0
        reach = half * abs(x - tip_x) / abs(base_x - tip_x)
        return 0.0 if abs(y - cy) <= reach else 99.0
    return distance


def ring(cx, cy, r):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r)


def cut_icon(colours):
    return strokes(colours, [
        (ring(4.8, 12.2, 2.1), 0.7, "pupil"),
        (ring(11.2, 12.2, 2.1), 0.7, "pupil"),
        (seg((6.2, 10.4), (11.0, 1.8)), 0.75, "rim"),
        (seg((9.8, 10.4), (5.0, 1.8)), 0.75, "rim"),
    ])


def select_all_icon(colours):
    def dashed_frame(x, y):
        edge = abs(box_distance(x, y, 1.5, 1.5, 14.5, 14.5))
        # Dashes two units long with gaps of one, counted along the edge.
        along = x + y
        return edge if (along % 3.0) < 2.0 else 99.0

    return strokes(colours, [
        (dashed_frame, 0.55, "rim"),
        (seg((4.5, 5.5), (11.5, 5.5)), 0.7, "pupil"),
        (seg((4.5, 8.0), (11.5, 8.0)), 0.7, "iris"),
        (seg((4.5, 10.5), (9.5, 10.5)), 0.7, "pupil"),
    ])


FONT_BAR = "#d32f2f"
BACK_BLOCK = "#ffd23f"


def letter_a(top, bottom):
    middle = (top + bottom) / 2 + 1.0
    return [
        (seg((8.0, top), (4.2, bottom)), 0.9, "pupil"),
        (seg((8.0, top), (11.8, bottom)), 0.9, "pupil"),
        (seg((5.8, middle), (10.2, middle)), 0.7, "pupil"),
    ]


def font_color_icon(colours):
    parts = letter_a(1.5, 11.0)
    bar = hex_rgb(FONT_BAR)

    def at(x, y):
        for distance, half, name in parts:
            if distance(x, y) <= half:
                return hex_rgb(colours[name]) + (1.0,)
        if box_distance(x, y, 2.0, 12.8, 14.0, 15.0) <= 0:
            return bar + (1.0,)
        return (0.0, 0.0, 0.0, 0.0)

    return render(SIZE, SIZE, at)


def back_color_icon(colours):
    parts = letter_a(3.0, 12.5)
    block = hex_rgb(BACK_BLOCK)
    rim = hex_rgb(colours["rim"])

    def at(x, y):
        for distance, half, name in parts:
            if distance(x, y) <= half:
                return hex_rgb(colours[name]) + (1.0,)
        edge = box_distance(x, y, 1.0, 1.0, 15.0, 15.0)
        if edge > 0:
            return (0.0, 0.0, 0.0, 0.0)
        if edge > -0.9:
            return rim + (1.0,)
        return block + (1.0,)

    return render(SIZE, SIZE, at)


def list_icon(colours):
    parts = []
    for row in range(3):
        y = 3.5 + row * 4.5
        parts.append((dot(3.0, y), 1.4, "rim"))
        parts.append((seg((6.5, y), (14.0, y)), 0.75, "pupil" if row % 2 == 0 else "iris"))
    return strokes(colours, parts)


def indent_icon(colours, more):
    parts = [(seg((2.0, 2.5), (14.0, 2.5)), 0.7, "pupil")]
    for y in (6.2, 9.8):
        parts.append((seg((7.0, y), (14.0, y)), 0.7, "iris"))
    parts.append((seg((2.0, 13.5), (14.0, 13.5)), 0.7, "pupil"))
    if more:
        parts.append((triangle(5.2, 1.5, 8.0, 2.6), 0.0, "rim"))
    else:
        parts.append((triangle(1.5, 5.2, 8.0, 2.6), 0.0, "rim"))
    return strokes(colours, parts)


NOTE_TOOLS = {
    "cut": cut_icon,
    "SelectAll": select_all_icon,
    "fontColor": font_color_icon,
    "backColor": back_color_icon,
    "list": list_icon,
    "increase-indent": lambda c: indent_icon(c, True),
    "decrease-indent": lambda c: indent_icon(c, False),
}


TOGGLES = {
    "bold": bold_icon,
    "italic": italic_icon,
    "underline": underline_icon,
    "justify-left": lambda c: justify_icon(c, "left"),
    "justify-center": lambda c: justify_icon(c, "centre"),
    "justify-right": lambda c: justify_icon(c, "right"),
    "TPAbove copy": lambda c: text_on_path_icon(c, "above"),
    "TPOver": lambda c: text_on_path_icon(c, "over"),
    "TPBelow": lambda c: text_on_path_icon(c, "below"),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    root = os.path.normpath(root)
    for name, colours in SETS.items():
        folder = os.path.join(root, "Dialog Buttons", name)
        for file_name, open_eye in (("EyeLayer.png", True), ("NoeyeLayer.png", False)):
            write_file(os.path.join(folder, file_name), rgba_png(SIZE, SIZE, eye(colours, open_eye)))
        for suffix, size in BUTTON_SIZES:
            write_file(os.path.join(folder, "Add" + suffix + ".png"), rgba_png(size, size, plus(colours, size)))
            write_file(os.path.join(folder, "Move" + suffix + ".png"), rgba_png(size, size, move(colours, size)))
            write_file(os.path.join(folder, "bookmark" + suffix + ".png"),
                       rgba_png(size, size, bookmark_icon(colours, size)))
            # remove.png (16 pixels) comes from make_palette_buttons.py.
            if suffix:
                write_file(os.path.join(folder, "remove" + suffix + ".png"),
                           rgba_png(size, size, minus(colours, size)))
            write_file(os.path.join(folder, "Save" + suffix + ".png"), rgba_png(size, size, save(colours, size)))
            for stem, draw in (("CopyLayer", copy_icon), ("PasteLayer", paste_icon), ("DeleteItem", delete_icon),
                               ("Light", light_icon)):
                write_file(os.path.join(folder, stem + suffix + ".png"), rgba_png(size, size, draw(colours, size)))
        write_file(os.path.join(folder, "arrow-placeholder-2x.png"),
                   rgba_png(ARROW_SIZE, ARROW_SIZE, placeholder(colours)))
        for way in ARROW_WAYS:
            write_file(os.path.join(folder, "arrow-" + way + "-2x.png"),
                       rgba_png(ARROW_SIZE, ARROW_SIZE, arrow(colours, way)))
        for stem, draw in list(TOGGLES.items()) + list(NOTE_TOOLS.items()):
            write_file(os.path.join(folder, stem + ".png"), rgba_png(SIZE, SIZE, draw(colours)))
    count = (2 + 9 * len(BUTTON_SIZES) - 1 + 1 + len(ARROW_WAYS) + len(TOGGLES) + len(NOTE_TOOLS)) * len(SETS)
    print("wrote", count, "images under", os.path.join(root, "Dialog Buttons"))


if __name__ == "__main__":
    main()
