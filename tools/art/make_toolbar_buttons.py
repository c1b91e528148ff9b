#!/usr/bin/python3
"""Generates the main toolbar images under resources/Toolbar Buttons/.

    /usr/bin/python3 tools/art/make_toolbar_buttons.py [resources folder]

For each icon colour set ("Blue", the menu's "Cool", and "Orange", its
"Warm") it draws the toolbar images (the main toolbar's, the points edit
toolbar's, the drawing tools', the building tool's, the feature tool's,
the transform toolbar's and the label tool's) at the three UI sizes, 8-bit
RGBA on a transparent ground:

    Toolbar Buttons/<set>/<Name>.png      16 x 16 (small)
    Toolbar Buttons/<set>/<Name>MD.png    24 x 24 (medium)
    Toolbar Buttons/<set>/<Name>LG.png    32 x 32 (large)

Every picture is drawn on a 24-unit grid with cairo (Debian's python3-cairo,
run by the system Python) and scaled to the size; strokes keep a width in
whole-ish pixels at each size so that the small images stay sharp. The PNG
writer is the one of make_cartography.py beside this script, so running the
script again reproduces the same files byte for byte.
"""

import math
import os
import sys

import cairo

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartography.png import rgba_png  # noqa: E402

SIZES = {"": 16, "MD": 24, "LG": 32}
# Stroke width in pixels at each size.
STROKE = {16: 1.25, 24: 1.6, 32: 2.0}

# The colours of each set: ink for outlines, the set's main colour, a light
# tint of it, paper for sheets and a contrasting mark for "off" states.
SETS = {
    "Blue": {"ink": "#183a66", "main": "#2c6fbf", "light": "#9cc6f0", "paper": "#fbfdff", "mark": "#c62828"},
    "Orange": {"ink": "#5e2a07", "main": "#d8661a", "light": "#f6bd84", "paper": "#fffaf3", "mark": "#1f1f1f"},
}


def rgb(hex_colour):
    v = hex_colour.lstrip("#")
    return tuple(int(v[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Pen:
    """Drawing helpers on the 24-unit grid."""

    def __init__(self, ctx, size, colours):
        self.c = ctx
        self.size = size
        self.k = {name: rgb(value) for name, value in colours.items()}
        self.lw = STROKE[size] * 24.0 / size  # stroke width in grid units
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def colour(self, name):
        self.c.set_source_rgb(*self.k[name])

    def fill_stroke(self, fill, stroke="ink", width=1.0):
        if fill:
            self.colour(fill)
            self.c.fill_preserve()
        if stroke:
            self.colour(stroke)
            self.c.set_line_width(self.lw * width)
            self.c.stroke()
        else:
            self.c.new_path()

    def poly(self, pts, close=True):
        self.c.move_to(*pts[0])
        for p in pts[1:]:
            self.c.line_to(*p)
        if close:
            self.c.close_path()

    def rect(self, x, y, w, h, fill="paper", stroke="ink", width=1.0):
        self.c.rectangle(x, y, w, h)
        self.fill_stroke(fill, stroke, width)

    def round_rect(self, x, y, w, h, r, fill="paper", stroke="ink", width=1.0):
        c = self.c
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()
        self.fill_stroke(fill, stroke, width)

    def circle(self, x, y, r, fill="paper", stroke="ink", width=1.0):
        self.c.new_sub_path()
        self.c.arc(x, y, r, 0, 2 * math.pi)
        self.fill_stroke(fill, stroke, width)

    def line(self, pts, colour="ink", width=1.0, dash=None):
        self.poly(pts, close=False)
        self.colour(colour)
        self.c.set_line_width(self.lw * width)
        if dash:
            self.c.set_dash([d * self.lw for d in dash])
        self.c.stroke()
        self.c.set_dash([])

    def arrow_head(self, tip, angle, length=4.5, spread=0.55, colour="ink"):
        """A filled arrow head pointing along angle (radians) to tip."""
        x, y = tip
        a = (x - length * math.cos(angle - spread), y - length * math.sin(angle - spread))
        b = (x - length * math.cos(angle + spread), y - length * math.sin(angle + spread))
        self.poly([tip, a, b])
        self.colour(colour)
        self.c.fill_preserve()
        self.c.set_line_width(self.lw * 0.6)
        self.c.stroke()

    def arrow(self, start, end, colour="ink", width=1.0, head=4.5):
        angle = math.atan2(end[1] - start[1], end[0] - start[0])
        shaft_end = (end[0] - head * 0.6 * math.cos(angle), end[1] - head * 0.6 * math.sin(angle))
        self.line([start, shaft_end], colour, width)
        self.arrow_head(end, angle, head, colour=colour)


# --- the pictures ------------------------------------------------------------

def page(p, x, y, w, h, fold=4.0, fill="paper"):
    p.poly([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)])
    p.fill_stroke(fill)
    p.line([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], width=0.8)


def draw_new(p):
    page(p, 4, 2.5, 13, 18)
    p.circle(17, 17, 5, fill="main")
    p.line([(17, 14), (17, 20)], "paper", 1.3)
    p.line([(14, 17), (20, 17)], "paper", 1.3)


def draw_open_file(p):
    p.poly([(2.5, 5), (9, 5), (11, 7.5), (19.5, 7.5), (19.5, 19.5), (2.5, 19.5)])
    p.fill_stroke("main")
    p.poly([(5.5, 11), (22.5, 11), (19.5, 19.5), (2.5, 19.5)])
    p.fill_stroke("light")


def draw_save(p):
    p.poly([(3, 3), (18, 3), (21, 6), (21, 21), (3, 21)])
    p.fill_stroke("main")
    p.rect(7, 3, 9, 6, fill="light", width=0.8)
    p.rect(12.5, 4.3, 2, 3.4, fill="ink", stroke=None)
    p.rect(6, 13, 12, 8, fill="paper", width=0.8)
    p.line([(8.5, 16), (15.5, 16)], "light", 0.9)
    p.line([(8.5, 18.5), (15.5, 18.5)], "light", 0.9)


def draw_print(p):
    p.rect(6.5, 2.5, 11, 7, fill="paper")
    p.round_rect(2.5, 8.5, 19, 9, 2, fill="main")
    p.rect(6.5, 14, 11, 7.5, fill="paper")
    p.line([(8.5, 17), (15.5, 17)], "light", 0.9)
    p.line([(8.5, 19.3), (13.5, 19.3)], "light", 0.9)
    p.circle(18.5, 11.5, 0.9, fill="light", stroke=None)


def folded_map(p, x, y, w, h):
    third = w / 3.0
    pts = [(x, y + 1.5), (x + third, y), (x + 2 * third, y + 1.5), (x + w, y),
           (x + w, y + h - 1.5), (x + 2 * third, y + h), (x + third, y + h - 1.5), (x, y + h)]
    p.poly(pts)
    p.fill_stroke("light")
    p.line([(x + third, y), (x + third, y + h - 1.5)], width=0.8)
    p.line([(x + 2 * third, y + 1.5), (x + 2 * third, y + h)], width=0.8)


def draw_export_map(p):
    folded_map(p, 2, 3, 14, 15)
    p.arrow((11, 16.5), (22, 16.5), colour="main", width=1.8, head=6)


def draw_cut(p):
    p.line([(7.5, 15), (17, 2.5)], width=1.4)
    p.line([(16.5, 15), (7, 2.5)], width=1.4)
    p.circle(7, 18.5, 3.5, fill="main")
    p.circle(17, 18.5, 3.5, fill="main")
    p.circle(7, 18.5, 1.3, fill="paper", stroke=None)
    p.circle(17, 18.5, 1.3, fill="paper", stroke=None)
    p.circle(12, 9.2, 1.0, fill="ink", stroke=None)


def draw_copy(p):
    page(p, 2.5, 2.5, 12, 15, fold=3.5, fill="light")
    page(p, 9.5, 6.5, 12, 15, fold=3.5)
    for y in (12.5, 15, 17.5):
        p.line([(12, y), (19, y)], "main", 0.8)


def draw_paste(p):
    p.round_rect(3, 4, 15, 18, 1.5, fill="main")
    p.round_rect(7, 2, 7, 4.5, 1.2, fill="light")
    page(p, 10, 9, 11.5, 13, fold=3.5)
    for y in (14, 16.5, 19):
        p.line([(12.5, y), (18.5, y)], "main", 0.8)


def draw_flip(p, horizontal):
    def t(x, y):
        return (x, y) if horizontal else (y, x)
    p.line([t(12, 2), t(12, 22)], "ink", 0.9, dash=[1.5, 1.8])
    p.poly([t(9.5, 5), t(9.5, 19), t(2.5, 19)])
    p.fill_stroke("main")
    p.poly([t(14.5, 5), t(14.5, 19), t(21.5, 19)])
    p.fill_stroke("paper")


def draw_rotate(p, clockwise):
    """Three quarters of a ring turning the small square, the arrow head at
    the ring's end on the right (clockwise) or the left."""
    c = p.c
    radius = 7.0
    start = 120.0 if clockwise else 60.0
    sweep = 270.0 if clockwise else -270.0
    end = math.radians(start + sweep)
    c.new_sub_path()
    if clockwise:
        c.arc(12, 12, radius, math.radians(start), end)
    else:
        c.arc_negative(12, 12, radius, math.radians(start), end)
    p.colour("main")
    c.set_line_width(p.lw * 2.2)
    c.set_line_cap(cairo.LINE_CAP_BUTT)
    c.stroke()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    direction = end + (math.pi / 2 if clockwise else -math.pi / 2)
    tip = (12 + radius * math.cos(end) + 3.2 * math.cos(direction),
           12 + radius * math.sin(end) + 3.2 * math.sin(direction))
    p.arrow_head(tip, direction, length=6.5, spread=0.6, colour="ink")
    p.rect(9.5, 9.5, 5, 5, fill="light", width=0.8)


def draw_align(p, side):
    """Two bars against a line: side is 'left', 'right', 'top', 'bottom',
    'middle' (vertical centres: a level line) or 'centre' (horizontal
    centres: an upright line)."""
    upright = side in ("left", "right", "centre")

    def t(along, across):  # along the bars, across them
        return (along, across) if upright else (across, along)

    near, far = side in ("left", "top"), side in ("right", "bottom")
    for across, length in ((5.5, 15), (13, 9)):
        along = 4 if near else 20 - length if far else 12 - length / 2.0
        x, y = t(along, across - 2.5)
        w, h = t(length, 5)
        p.rect(x, y, w, h, fill="main" if length > 10 else "light")
    line = 3 if near else 21 if far else 12
    p.line([t(line, 2), t(line, 22)], "ink", 1.3)


def draw_center(p, horizontal):
    p.rect(2.5, 3.5, 19, 17, fill="paper", width=0.9)
    p.rect(9, 9, 6, 6, fill="main")
    if horizontal:
        p.arrow((8, 12), (3.8, 12), width=1.0, head=3.2)
        p.arrow((16, 12), (20.2, 12), width=1.0, head=3.2)
    else:
        p.arrow((12, 8), (12, 4.8), width=1.0, head=3.2)
        p.arrow((12, 16), (12, 19.2), width=1.0, head=3.2)


def chain_link(p, cx, cy, angle, fill):
    c = p.c
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    p.round_rect(-6, -3, 12, 6, 3, fill=None, stroke="ink", width=2.6)
    p.round_rect(-6, -3, 12, 6, 3, fill=None, stroke=fill, width=1.2)
    c.restore()


def draw_link(p):
    chain_link(p, 8.5, 15.5, -math.pi / 4, "main")
    chain_link(p, 15.5, 8.5, -math.pi / 4, "light")


def draw_link_off(p):
    chain_link(p, 7, 17, -math.pi / 4, "main")
    chain_link(p, 17, 7, -math.pi / 4, "light")
    for a, b in (((10.5, 7), (11.5, 9.5)), ((7, 10.5), (9.5, 11.5)), ((13.5, 17), (12.5, 14.5)),
                 ((17, 13.5), (14.5, 12.5))):
        p.line([a, b], "mark", 1.1)


def padlock(p, x, y, scale=1.0, fill="main"):
    c = p.c
    c.save()
    c.translate(x, y)
    c.scale(scale, scale)
    c.new_sub_path()
    c.arc(0, -1, 3.2, math.pi, 2 * math.pi)
    c.line_to(3.2, 1)
    c.move_to(-3.2, 1)
    c.line_to(-3.2, -1)
    p.colour("ink")
    c.set_line_width(p.lw * 1.5 / scale)
    c.stroke()
    p.round_rect(-5, 1, 10, 8, 1.2, fill=fill, width=1.0 / scale)
    p.circle(0, 4.6, 1.1, fill="paper", stroke=None)
    c.restore()


def draw_lock_position(p):
    # Four-way arrows: the item cannot move.
    p.arrow((9, 9), (9, 1.8), colour="main", width=1.2, head=3.4)
    p.arrow((9, 9), (1.8, 9), colour="main", width=1.2, head=3.4)
    p.arrow((9, 9), (16.2, 9), colour="main", width=1.2, head=3.4)
    p.arrow((9, 9), (9, 16.2), colour="main", width=1.2, head=3.4)
    padlock(p, 16.5, 13.5, 1.0, fill="light")


def draw_lock_properties(p):
    # A brush over colour swatches: the style cannot change.
    p.rect(2.5, 3, 5, 5, fill="main", width=0.8)
    p.rect(8.5, 3, 5, 5, fill="light", width=0.8)
    p.rect(2.5, 9, 5, 5, fill="light", width=0.8)
    p.rect(8.5, 9, 5, 5, fill="paper", width=0.8)
    padlock(p, 16.5, 13.5, 1.0, fill="main")


def draw_lock(p):
    # The transform toolbar's "Lock Proportions": a closed padlock.
    padlock(p, 12, 8, 1.6, fill="main")


def draw_rulers(p):
    c = p.c
    c.save()
    c.translate(12, 12)
    c.rotate(-math.pi / 4)
    p.rect(-11, -4, 22, 8, fill="light")
    for i in range(-8, 9, 2):
        length = 3.2 if i % 4 == 0 else 1.8
        p.line([(i, -4), (i, -4 + length)], "ink", 0.8)
    c.restore()


def draw_guideline(p):
    p.rect(2.5, 2.5, 19, 4, fill="light", width=0.9)
    for x in range(5, 21, 3):
        p.line([(x, 2.5), (x, 4.6)], "ink", 0.7)
    p.line([(12, 8.5), (12, 22)], "main", 1.5, dash=[2.0, 1.6])
    p.poly([(9.5, 6.5), (14.5, 6.5), (12, 9.5)])
    p.fill_stroke("main", width=0.7)


def magnifier(p, mark):
    p.line([(14.5, 14.5), (21, 21)], "ink", 2.6)
    p.circle(10, 10, 7, fill="paper", width=1.2)
    if mark in ("plus", "minus"):
        p.line([(6.5, 10), (13.5, 10)], "main", 1.6)
    if mark == "plus":
        p.line([(10, 6.5), (10, 13.5)], "main", 1.6)
    if mark == "choose":
        for x in (7, 10, 13):
            p.circle(x, 10, 1.05, fill="main", stroke=None)


def draw_show_grid(p):
    p.rect(3, 3, 18, 18, fill="paper", width=1.1)
    for v in (9, 15):
        p.line([(v, 3), (v, 21)], "main", 0.9)
        p.line([(3, v), (21, v)], "main", 0.9)


def draw_show_projection(p):
    c = p.c
    p.circle(12, 12, 9.5, fill="light", width=1.1)
    c.save()
    c.translate(12, 12)
    c.scale(0.45, 1.0)
    c.new_sub_path()
    c.arc(0, 0, 9.5, 0, 2 * math.pi)
    c.restore()
    p.colour("main")
    c.set_line_width(p.lw * 0.9)
    c.stroke()
    p.line([(12, 2.5), (12, 21.5)], "main", 0.9)
    for y, half in ((7.5, 7.9), (12, 9.5), (16.5, 7.9)):
        p.line([(12 - half, y), (12 + half, y)], "main", 0.9)


def blob(p, scale, fill, stroke, width):
    c = p.c
    c.save()
    c.translate(12, 12.5)
    c.scale(scale, scale)
    c.move_to(-5, -4)
    c.curve_to(-2, -7, 3, -6, 5, -3.5)
    c.curve_to(7, -1, 5, 3, 3, 4.5)
    c.curve_to(0, 7, -5, 6, -6, 2.5)
    c.curve_to(-7, -0.5, -7, -2.5, -5, -4)
    c.close_path()
    c.restore()
    p.fill_stroke(fill, stroke, width)


def draw_shore_lines(p):
    blob(p, 1.65, None, "main", 0.8)
    blob(p, 1.32, None, "main", 0.9)
    blob(p, 1.0, "light", "ink", 1.1)


def draw_borders(p):
    p.rect(3, 3, 18, 18, fill="main", width=1.0)
    p.rect(7, 7, 10, 10, fill="paper", width=1.0)
    for x, y in ((3, 3), (17, 3), (3, 17), (17, 17)):
        p.rect(x, y, 4, 4, fill="light", width=0.8)


def draw_angle_snap(p):
    vertex = (4, 20)
    p.line([vertex, (21, 20)], "ink", 1.3)
    p.line([vertex, (4 + 17 * math.cos(math.radians(45)), 20 - 17 * math.sin(math.radians(45)))], "ink", 1.3)
    c = p.c
    c.new_sub_path()
    c.arc_negative(vertex[0], vertex[1], 10, 0, -math.radians(45))
    p.colour("main")
    c.set_line_width(p.lw * 1.2)
    c.stroke()
    for deg in (0, 15, 30, 45, 60, 75, 90):
        a = math.radians(deg)
        p.circle(vertex[0] + 14 * math.cos(a), vertex[1] - 14 * math.sin(a), 1.05,
                 fill="main" if deg % 45 == 0 else "light", stroke=None)


def draw_art_manager(p):
    p.rect(2.5, 3.5, 19, 17, fill="main", width=1.0)
    p.rect(5, 6, 14, 12, fill="paper", width=0.8)
    p.poly([(5, 18), (10, 11), (13, 14.5), (15, 12.5), (19, 18)])
    p.fill_stroke("light", width=0.8)
    p.circle(15.5, 9, 1.6, fill="main", width=0.7)


# --- the points edit toolbar ------------------------------------------------

def node(p, x, y, fill="main", half=1.7):
    """An edit point: a small square on the path."""
    p.rect(x - half, y - half, 2 * half, 2 * half, fill=fill, width=0.7)


def handle(p, x, y):
    """The round end of a Bezier control line."""
    p.circle(x, y, 1.5, fill="light", width=0.7)


def badge(p, plus, x=17.5, y=17.5):
    """A round plus or minus sign in the corner."""
    p.circle(x, y, 4.6, fill="main")
    p.line([(x - 2.6, y), (x + 2.6, y)], "paper", 1.3)
    if plus:
        p.line([(x, y - 2.6), (x, y + 2.6)], "paper", 1.3)


def branch(p, colour="ink", cut=False):
    """A path that forks in two, with its ends and the junction marked."""
    p.line([(3, 20), (10, 12)], colour, 1.3)
    p.line([(10, 12), (19, 9)], colour, 1.3)
    if cut:
        p.line([(10, 12), (12, 3.5)], "mark", 1.1, dash=[1.4, 1.4])
    else:
        p.line([(10, 12), (12, 3.5)], colour, 1.3)
    for x, y in ((3, 20), (19, 9)) + (() if cut else ((12, 3.5),)):
        node(p, x, y, fill="light", half=1.4)
    node(p, 10, 12)


def jagged(p, pts, colour="ink", width=1.1):
    p.line(pts, colour, width)


ZIGZAG = [(2.5, 15), (5, 11), (7, 14.5), (9.5, 8.5), (12, 13), (14.5, 7.5), (16.5, 12), (19, 9), (21.5, 12.5)]


def draw_path_points(p):
    blob(p, 1.45, "light", "ink", 1.0)
    for x, y in ((4.8, 7.5), (12, 3.5), (19.5, 8), (18.5, 17.5), (11, 21.5), (3.5, 15.5)):
        node(p, x, y, half=1.5)


def draw_control_points(p):
    corners = [(3.5, 17), (7, 4), (18, 5), (20.5, 18)]
    p.line(corners, "main", 0.8, dash=[1.5, 1.5])
    c = p.c
    c.move_to(*corners[0])
    c.curve_to(5, 9, 10, 5, 12.5, 6)
    c.curve_to(16, 7, 19.5, 11, 20.5, 18)
    p.fill_stroke(None, "ink", 1.2)
    for x, y in corners:
        node(p, x, y, half=1.9)


def draw_branch_points(p):
    branch(p)


def draw_select_mode(p):
    p.poly([(6, 2.5), (6, 19), (10, 15), (13, 21.5), (15.5, 20.3), (12.5, 14), (18, 14)])
    p.fill_stroke("paper", "ink", 1.1)


def draw_move_point(p):
    for end in ((12, 2.5), (12, 21.5), (2.5, 12), (21.5, 12)):
        p.arrow((12, 12), end, colour="main", width=1.1, head=3.6)
    node(p, 12, 12, fill="light", half=2.4)


def point_on_line(p):
    p.line([(2.5, 14), (9, 6), (16, 12)], "ink", 1.2)
    node(p, 9, 6)


def draw_plus_point(p):
    point_on_line(p)
    badge(p, True)


def draw_minus_point(p):
    point_on_line(p)
    badge(p, False)


def draw_make_line(p):
    c = p.c
    c.move_to(3, 18)
    c.curve_to(5, 4, 19, 4, 21, 18)
    p.fill_stroke(None, "light", 0.9)
    p.line([(3, 18), (21, 18)], "ink", 1.4)
    node(p, 3, 18)
    node(p, 21, 18)


def draw_make_curve(p):
    p.line([(3, 18), (21, 18)], "light", 0.9)
    c = p.c
    c.move_to(3, 18)
    c.curve_to(5, 4, 19, 4, 21, 18)
    p.fill_stroke(None, "ink", 1.4)
    node(p, 3, 18)
    node(p, 21, 18)


def bezier_point(p, linked):
    c = p.c
    c.move_to(2.5, 19)
    c.curve_to(4, 12, 8, 12, 12, 12)
    c.curve_to(16, 12, 20, 12, 21.5, 19)
    p.fill_stroke(None, "ink", 1.1)
    if linked:
        ends = ((4.5, 7.5), (19.5, 16.5))
        p.line([ends[0], ends[1]], "main", 0.9)
    else:
        ends = ((5, 6), (20, 6.5))
        p.line([ends[0], (12, 12), ends[1]], "main", 0.9)
    for x, y in ends:
        handle(p, x, y)
    node(p, 12, 12)


def draw_bezier_unlink(p):
    bezier_point(p, False)


def draw_bezier_link(p):
    bezier_point(p, True)


def draw_show_all_bezier(p):
    c = p.c
    c.move_to(2.5, 17)
    c.curve_to(5, 6, 10, 6, 12, 12)
    c.curve_to(14, 18, 19, 18, 21.5, 7)
    p.fill_stroke(None, "ink", 1.1)
    for (ax, ay), (bx, by), (nx, ny) in (((0.5, 10), (5, 21.5), (2.5, 17)), ((8.5, 4.5), (15.5, 19.5), (12, 12)),
                                         ((20, 18.5), (22.5, 2.5), (21.5, 7))):
        p.line([(ax, ay), (bx, by)], "main", 0.8)
        handle(p, ax, ay)
        handle(p, bx, by)
        node(p, nx, ny, half=1.5)


def draw_plus_branch_point(p):
    branch(p)
    badge(p, True, 18, 18.5)


def draw_minus_branch_point(p):
    branch(p)
    badge(p, False, 18, 18.5)


def draw_minus_branch(p):
    branch(p, cut=True)


def draw_random_fractal(p):
    jagged(p, ZIGZAG)
    # Two dice pips: chance.
    p.round_rect(13.5, 14, 8, 8, 1.5, fill="main", width=0.9)
    p.circle(15.8, 16.3, 0.9, fill="paper", stroke=None)
    p.circle(19.2, 19.7, 0.9, fill="paper", stroke=None)


def draw_fractalize(p):
    p.line([(2.5, 18), (21.5, 18)], "light", 1.0)
    jagged(p, ZIGZAG, "main", 1.0)
    fine = []
    for (ax, ay), (bx, by) in zip(ZIGZAG, ZIGZAG[1:]):
        fine += [(ax, ay), ((2 * ax + bx) / 3 + 0.8, (2 * ay + by) / 3 - 0.8), ((ax + 2 * bx) / 3 - 0.8, (ay + 2 * by) / 3 + 0.8)]
    fine.append(ZIGZAG[-1])
    jagged(p, fine, "ink", 0.8)


def draw_defractalize(p):
    jagged(p, [(x, y - 4) for x, y in ZIGZAG], "light", 1.0)
    p.arrow((12, 11.5), (12, 16), colour="main", width=1.1, head=3.2)
    p.line([(2.5, 19.5), (21.5, 19.5)], "ink", 1.4)
    node(p, 2.5, 19.5, half=1.4)
    node(p, 21.5, 19.5, half=1.4)


# --- the drawing toolbars ---------------------------------------------------

def draw_new_item(p):
    blob(p, 1.45, "light", "ink", 1.1)
    badge(p, True)


def draw_add_to_item(p):
    p.circle(9, 12, 6.5, fill="light", width=1.1)
    p.circle(15, 12, 6.5, fill="main", width=1.1)
    p.line([(15, 8.5), (15, 15.5)], "paper", 1.3)
    p.line([(11.5, 12), (18.5, 12)], "paper", 1.3)


def draw_sub_from_item(p):
    p.circle(9.5, 12, 7, fill="light", width=1.1)
    p.circle(16.5, 12, 6, fill="paper", width=1.0)
    p.line([(13.5, 12), (19.5, 12)], "main", 1.4)


def draw_fill_item(p):
    p.rect(2.5, 3.5, 19, 17, fill="paper", width=1.0)
    for cx, cy, s in ((7, 8.5, 0.5), (15.5, 9, 0.6), (9.5, 16, 0.45), (17, 16.5, 0.35)):
        c = p.c
        c.save()
        c.translate(cx - 12 * s, cy - 12.5 * s)
        c.scale(s, s)
        blob(p, 1.0, "light", "ink", 1.6)
        c.restore()


def draw_free_shape(p):
    c = p.c
    c.move_to(4, 17)
    c.curve_to(3, 9, 9, 3, 14, 5)
    c.curve_to(20, 7, 22, 14, 17, 18)
    c.curve_to(13, 21, 8, 20, 4, 17)
    c.close_path()
    p.fill_stroke("light", "ink", 1.1)
    p.poly([(15, 13), (21, 19), (19.5, 20.5), (13.5, 14.5)])
    p.fill_stroke("main", "ink", 0.8)


def draw_ellipse_shape(p):
    c = p.c
    c.save()
    c.translate(12, 12)
    c.scale(9.5, 6.5)
    c.arc(0, 0, 1, 0, 6.283185307179586)
    c.restore()
    p.fill_stroke("light", "ink", 1.1)
    node(p, 2.5, 12, half=1.4)
    node(p, 21.5, 12, half=1.4)


# --- the feature tool's placements and stacking orders ------------------------

def tree(p, x, y, s=1.0, fill="light"):
    """A small symbol: a conifer of height 9 s standing at (x, y)."""
    p.line([(x, y), (x, y - 2.2 * s)], "ink", 1.0)
    p.poly([(x, y - 9 * s), (x + 3.2 * s, y - 2.2 * s), (x - 3.2 * s, y - 2.2 * s)])
    p.fill_stroke(fill, "ink", 0.9)


def draw_single_feature(p):
    tree(p, 12, 21, 2.0, "main")


def draw_tile_feature(p):
    for x in (7, 17):
        for y in (11, 21):
            tree(p, x, y, 0.95)


def draw_brick_feature(p):
    for x in (5.5, 13.5, 21.5):
        tree(p, x, 11, 0.9)
    for x in (9.5, 17.5):
        tree(p, x, 21, 0.9)


def draw_scatter_feature(p):
    for x, y, s in ((6, 9.5, 0.8), (16.5, 7.5, 0.65), (11, 16, 0.9), (19.5, 18.5, 0.75), (4.5, 21.5, 0.6)):
        tree(p, x, y, s)


def draw_path_feature(p):
    p.line([(2, 20), (8, 14), (15, 16), (22, 8)], "main", 0.9, dash=[1.5, 1.5])
    for x, y in ((4.5, 18.5), (11.5, 15.5), (19, 12)):
        tree(p, x, y, 0.85)


def draw_fill_feature(p):
    c = p.c
    c.move_to(3, 12)
    c.curve_to(3, 4, 14, 1.5, 19, 5)
    c.curve_to(23, 8, 22.5, 17, 18, 20.5)
    c.curve_to(12, 23.5, 3, 20, 3, 12)
    c.close_path()
    p.fill_stroke("paper", "ink", 1.0)
    for x, y in ((8.5, 12), (15.5, 11), (11.5, 19.5), (18, 17.5)):
        tree(p, x, y, 0.7)


def stack(p, front):
    """Three sheets one behind the other; front says which one is new (drawn
    in the set's colour): 'top', 'bottom' or 'depth' (each by its place)."""
    sheets = [(10, 2.5), (6, 7.5), (2, 12.5)]
    for i, (x, y) in enumerate(sheets):
        new = (front == "top" and i == 2) or (front == "bottom" and i == 0)
        p.rect(x, y, 11.5, 9, fill="main" if new else "paper", width=1.0)
    if front == "depth":
        p.arrow((22, 20), (22, 4), "mark", 0.9, head=3.5)
        p.arrow((18.5, 4), (18.5, 20), "mark", 0.9, head=3.5)

def draw_rectangle_shape(p):
    p.rect(3, 5.5, 18, 13, fill="light", stroke="ink", width=1.1)
    for x, y in ((3, 5.5), (21, 5.5), (21, 18.5), (3, 18.5)):
        node(p, x, y, half=1.4)


def draw_polygon_shape(p):
    # A regular pentagon with a node at each corner.
    corners = [(12 + 9.5 * math.sin(k * 2 * math.pi / 5), 12.8 - 9.5 * math.cos(k * 2 * math.pi / 5))
               for k in range(5)]
    p.poly(corners)
    p.fill_stroke("light", "ink", 1.1)
    for x, y in corners:
        node(p, x, y, half=1.4)


# --- the open shapes of the city wall tool: the dragged outline drawn as a
# band (an inked rim, a light body), open at one end ----------------------

def wall_band(p, pts):
    p.line(pts, "ink", 4.2)
    p.line(pts, "light", 2.4)


def draw_rect_open_shape(p):
    corners = [(3, 18.5), (3, 5.5), (21, 5.5), (21, 18.5)]
    wall_band(p, corners)
    for x, y in corners:
        node(p, x, y, half=1.4)


def draw_ellipse_open_shape(p):
    pts = [(12 + 9.5 * math.cos(a / 24.0 * 2 * math.pi), 12 + 6.5 * math.sin(a / 24.0 * 2 * math.pi))
           for a in range(8, 29)]
    wall_band(p, pts)
    node(p, 2.5, 12, half=1.4)
    node(p, 21.5, 12, half=1.4)


def draw_polygon_open_shape(p):
    corners = [(12 + 9.5 * math.sin(k * 2 * math.pi / 5), 12.8 - 9.5 * math.cos(k * 2 * math.pi / 5))
               for k in range(5)]
    wall_band(p, corners)
    for x, y in corners:
        node(p, x, y, half=1.4)


# --- the joined shapes of the building tool: a roof plan of the outline
# (light roof, inked eaves) with its ridge, the special ends on the left ---

def building(p, outline, ridge):
    p.poly(outline)
    p.fill_stroke("light", "ink", 1.1)
    p.line(ridge, "ink", 1.0)


def draw_join_building(p):
    # The pointed end joins another building's side.
    building(p, [(2, 12), (8, 6), (22, 6), (22, 18), (8, 18)], [(2, 12), (22, 12)])


def draw_join_double_building(p):
    building(p, [(2, 12), (8, 6), (16, 6), (22, 12), (16, 18), (8, 18)], [(2, 12), (22, 12)])


def draw_miter_building(p):
    # The end cut at 45 degrees meets another building's cut end.
    building(p, [(14, 6), (22, 6), (22, 18), (2, 18)], [(8, 12), (22, 12)])


def draw_miter_double_building(p):
    building(p, [(8, 6), (16, 6), (22, 18), (2, 18)], [(8, 12), (16, 12)])


def letter_a(p, x, y, h, angle=0.0, colour="ink"):
    """A capital A standing on (x, y), h high, turned by angle (radians)."""
    c, s = math.cos(angle), math.sin(angle)

    def t(u, v):  # u along the baseline, v up
        return (x + u * c + v * s, y + u * s - v * c)

    w = h * 0.38
    p.line([t(-w, 0), t(0, h), t(w, 0)], colour, 1.0)
    p.line([t(-w * 0.5, h * 0.42), t(w * 0.5, h * 0.42)], colour, 0.9)


def draw_along_line(p):
    # Text standing on a straight line: the label placed at a point.
    p.line([(2.5, 18.5), (21.5, 18.5)], "main", 1.1)
    for x in (6.5, 12.0, 17.5):
        letter_a(p, x, 16.0, 10.0)


def curve_point(t):
    """A point of the picture's placement curve and its direction."""
    p0, p1, p2, p3 = (2.5, 19.5), (7.0, 6.0), (17.0, 6.0), (21.5, 19.5)
    u = 1.0 - t
    x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
    y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    return (x, y), math.atan2(dy, dx)


def draw_along_path(p):
    # Text following a drawn curve: the label placed along a path.
    p.c.move_to(2.5, 19.5)
    p.c.curve_to(7.0, 6.0, 17.0, 6.0, 21.5, 19.5)
    p.colour("main")
    p.c.set_line_width(p.lw * 1.1)
    p.c.stroke()
    for t in (0.22, 0.5, 0.78):
        (x, y), angle = curve_point(t)
        # Lifted a little off the curve, on its outer side.
        letter_a(p, x + 1.2 * math.sin(angle), y - 1.2 * math.cos(angle), 7.0, angle)


# --- the stairs tool's three kinds of staircase, seen from above: treads
# in the set's light tint, their edges inked, the top step in its colour --

def draw_stairs(p):
    # A straight flight of five treads between two stringers.
    p.rect(6, 2.5, 12, 19, fill="light", stroke="ink", width=1.1)
    for k in range(1, 5):
        y = 2.5 + k * 19 / 5.0
        p.line([(6, y), (18, y)], "ink", 0.8)
    p.rect(6, 2.5, 12, 19 / 5.0, fill="main", stroke="ink", width=1.1)


def draw_spiral_stairs(p):
    # Wedge treads fanning three quarters round a central post.
    cx, cy, outer, inner = 12, 12, 10, 2.6
    start, sweep, treads = -math.pi / 2, 1.5 * math.pi, 7
    for k in range(treads):
        a0 = start + sweep * k / treads
        a1 = start + sweep * (k + 1) / treads
        c = p.c
        c.new_sub_path()
        c.arc(cx, cy, outer, a0, a1)
        c.arc_negative(cx, cy, inner, a1, a0)
        c.close_path()
        p.fill_stroke("main" if k == treads - 1 else "light", "ink", 0.9)
    p.circle(cx, cy, inner, fill="paper", stroke="ink", width=1.0)


def draw_platform_stairs(p):
    # Concentric half-ring steps down from a half-round landing.
    cx, cy = 12, 17.5
    for r, fill in ((10.5, "light"), (7.5, "light"), (4.5, "main")):
        c = p.c
        c.new_sub_path()
        c.arc(cx, cy, r, math.pi, 2 * math.pi)
        c.close_path()
        p.fill_stroke(fill, "ink", 0.9)


PICTURES = {
    "New": draw_new,
    "OpenFile": draw_open_file,
    "Save": draw_save,
    "Print": draw_print,
    "ExportMap": draw_export_map,
    "Cut": draw_cut,
    "Copy": draw_copy,
    "Paste": draw_paste,
    "FlipHorz": lambda p: draw_flip(p, True),
    "FlipVert": lambda p: draw_flip(p, False),
    "RotateCW": lambda p: draw_rotate(p, True),
    "RotateCCW": lambda p: draw_rotate(p, False),
    "AlignLeft": lambda p: draw_align(p, "left"),
    "AlignRight": lambda p: draw_align(p, "right"),
    "AlignTop": lambda p: draw_align(p, "top"),
    "AlignBottom": lambda p: draw_align(p, "bottom"),
    "AlignVert": lambda p: draw_align(p, "middle"),
    "AlignHorzt": lambda p: draw_align(p, "centre"),
    "CenterHorz": lambda p: draw_center(p, True),
    "CenterVert": lambda p: draw_center(p, False),
    "Link": draw_link,
    "LinkOff": draw_link_off,
    "LockPosition": draw_lock_position,
    "LockProperties": draw_lock_properties,
    "Lock": draw_lock,
    "Rulers": draw_rulers,
    "Guideline": draw_guideline,
    "ZoomIn": lambda p: magnifier(p, "plus"),
    "ZoomOut": lambda p: magnifier(p, "minus"),
    "ZoomChoose": lambda p: magnifier(p, "choose"),
    "ShowGrid": draw_show_grid,
    "ShowProjection": draw_show_projection,
    "ShoreLines": draw_shore_lines,
    "Borders": draw_borders,
    "AngleSnap": draw_angle_snap,
    "ArtManager": draw_art_manager,
    "PathPointsEdit": draw_path_points,
    "ControlPointsEdit": draw_control_points,
    "BranchPointsEdit": draw_branch_points,
    "selectMode": draw_select_mode,
    "MovePoint": draw_move_point,
    "PlusPoint": draw_plus_point,
    "MinusPoint": draw_minus_point,
    "MakeLine": draw_make_line,
    "MakeCurve": draw_make_curve,
    "BezierUnlinkPoint": draw_bezier_unlink,
    "BezierLinkPoint": draw_bezier_link,
    "ShowAllBezierControls": draw_show_all_bezier,
    "PlusBranchPoint": draw_plus_branch_point,
    "MinusBranchPoint": draw_minus_branch_point,
    "MinusBranch": draw_minus_branch,
    "RandomFractal": draw_random_fractal,
    "Fractalize": draw_fractalize,
    "Defractalize": draw_defractalize,
    "DrawNewItem": draw_new_item,
    "AddToItem": draw_add_to_item,
    "SubFromItem": draw_sub_from_item,
    "FillItem": draw_fill_item,
    "FreeShape": draw_free_shape,
    "EllipseShape": draw_ellipse_shape,
    "SingleFeature": draw_single_feature,
    "TileFeature": draw_tile_feature,
    "BrickFeature": draw_brick_feature,
    "ScatterFeature": draw_scatter_feature,
    "PathFeature": draw_path_feature,
    "FillFeature": draw_fill_feature,
    "FeatureNewOnTop": lambda p: stack(p, "top"),
    "FeatureNewOnBottom": lambda p: stack(p, "bottom"),
    "FeatureAutoOrder": lambda p: stack(p, "depth"),
    "RectangleShape": draw_rectangle_shape,
    "PolygonShape": draw_polygon_shape,
    "RectOpenShape": draw_rect_open_shape,
    "EllipseOpenShape": draw_ellipse_open_shape,
    "PolygonOpenShape": draw_polygon_open_shape,
    "JoinBuilding": draw_join_building,
    "JoinDoubleBuilding": draw_join_double_building,
    "MiterBuilding": draw_miter_building,
    "MiterDoubleBuilding": draw_miter_double_building,
    "AlongLine": draw_along_line,
    "AlongPath": draw_along_path,
    "Stairs": draw_stairs,
    "SpiralStairs": draw_spiral_stairs,
    "PlatformStairs": draw_platform_stairs,
}


def render_with(make_pen, draw, size):
    """PNG bytes of a size x size picture drawn on a 24-unit grid with the
    pen make_pen(ctx, size) gives."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / 24.0, size / 24.0)
    draw(make_pen(ctx, size))
    surface.flush()
    data = surface.get_data()
    stride = surface.get_stride()
    pixels = []
    for y in range(size):
        row = data[y * stride:y * stride + 4 * size]
        for x in range(size):
            b, g, r, a = row[4 * x:4 * x + 4]  # premultiplied, little-endian ARGB
            if a == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(min(255, (v * 255 + a // 2) // a) for v in (r, g, b)) + (a,))
    return rgba_png(size, size, pixels)


def render(draw, size, colours):
    return render_with(lambda ctx, s: Pen(ctx, s, colours), draw, size)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    count = 0
    for set_name, colours in SETS.items():
        folder = os.path.join(resources, "Toolbar Buttons", set_name)
        os.makedirs(folder, exist_ok=True)
        for name, draw in PICTURES.items():
            for suffix, size in SIZES.items():
                with open(os.path.join(folder, name + suffix + ".png"), "wb") as out:
                    out.write(render(draw, size, colours))
                count += 1
    print("wrote %d toolbar images" % count)


if __name__ == "__main__":
    main()
