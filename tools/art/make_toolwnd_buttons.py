#!/usr/bin/python3
"""Generates the tool palette's images under resources/Toolwnd Buttons/.

    /usr/bin/python3 tools/art/make_toolwnd_buttons.py [resources folder]

It draws the 40 tool pictures at the three UI sizes, in the one colour set
the palette uses for every theme, 8-bit RGBA on a transparent ground:

    Toolwnd Buttons/<Name>.png      24 x 24 (small)
    Toolwnd Buttons/<Name>MD.png    32 x 32 (medium)
    Toolwnd Buttons/<Name>LG.png    48 x 48 (large)

The pictures are drawn on the 24-unit grid of make_toolbar_buttons.py with
its pen helpers (cairo, Debian's python3-cairo, run by the system Python),
and written by the PNG writer of make_cartography.py, so running the script
again reproduces the same files byte for byte.
"""

import math
import os
import sys

import cairo

sys.dont_write_bytecode = True  # no cache files beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_toolbar_buttons import Pen, render_with, rgb  # noqa: E402

SIZES = {"": 24, "MD": 32, "LG": 48}
# Stroke width in pixels at each size.
STROKE = {24: 1.4, 32: 1.8, 48: 2.5}

COLOURS = {
    "ink": "#1d2b3a",
    "main": "#2c6fbf",
    "light": "#a9cdf2",
    "paper": "#fbfdff",
    "mark": "#c62828",
    "land": "#c9a56a",
    "green": "#5b9a3c",
    "water": "#4a90d9",
    "stone": "#9a9a9a",
    "dark": "#5a4a3a",
    "road": "#e0b050",
    "brick": "#b5563a",
}


class ToolPen(Pen):
    """The toolbar images' pen with the palette's stroke widths."""

    def __init__(self, ctx, size, colours):  # pylint: disable=super-init-not-called
        self.c = ctx
        self.size = size
        self.k = {name: rgb(value) for name, value in colours.items()}
        self.lw = STROKE[size] * 24.0 / size
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def curve(self, pts, colour="ink", width=1.0, dash=None):
        """A smooth open curve through pts (Catmull-Rom as Bezier pieces)."""
        c = self.c
        c.move_to(*pts[0])
        for i in range(len(pts) - 1):
            p0 = pts[max(i - 1, 0)]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[min(i + 2, len(pts) - 1)]
            c.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                       p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])
        self.colour(colour)
        c.set_line_width(self.lw * width)
        if dash:
            c.set_dash([d * self.lw for d in dash])
        c.stroke()
        c.set_dash([])

    def blob(self, cx, cy, radii, fill="light", stroke="ink", width=1.0, turn=0.0):
        """A closed smooth shape around (cx, cy) through one radius per step."""
        n = len(radii)
        pts = [(cx + r * math.cos(turn + 2 * math.pi * i / n), cy + r * math.sin(turn + 2 * math.pi * i / n))
               for i, r in enumerate(radii)]
        c = self.c
        c.move_to(*pts[0])
        for i in range(n):
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
            c.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                       p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])
        c.close_path()
        self.fill_stroke(fill, stroke, width)

    def handle(self, x, y, s=1.6, fill="paper"):
        self.rect(x - s, y - s, 2 * s, 2 * s, fill=fill, width=0.7)


# --- the pictures ------------------------------------------------------------

def pointer(p, x, y, scale=1.0, fill="paper"):
    pts = [(0, 0), (0, 14), (3.5, 10.5), (6, 16), (8.5, 15), (6, 9.5), (11, 9.5)]
    p.poly([(x + a * scale, y + b * scale) for a, b in pts])
    p.fill_stroke(fill)


def draw_select(p):
    pointer(p, 6.5, 3, 1.0, "main")


def draw_box_select(p):
    p.rect(2.5, 2.5, 15, 12, fill="light", width=0.9)
    p.c.rectangle(2.5, 2.5, 15, 12)
    p.c.set_dash([1.8 * p.lw, 1.4 * p.lw])
    p.fill_stroke(None, "ink", 0.9)
    p.c.set_dash([])
    pointer(p, 12, 9, 0.85, "main")


def draw_transform(p):
    p.rect(5, 5, 12, 12, fill="light", stroke="main", width=0.9)
    for x, y in ((5, 5), (17, 5), (5, 17), (17, 17), (11, 5), (11, 17), (5, 11), (17, 11)):
        p.handle(x, y, 1.4)
    p.c.new_sub_path()
    p.c.arc(11, 11, 10, -math.pi * 0.15, math.pi * 0.2)
    p.fill_stroke(None, "mark", 1.0)
    p.arrow_head((20.4, 14.4), math.pi * 0.7, 3.5, colour="mark")


def draw_points(p):
    p.curve([(3, 19), (8, 8), (15, 15), (21, 4)], "main", 1.6)
    for x, y in ((3, 19), (8, 8), (15, 15), (21, 4)):
        p.handle(x, y, 1.7)
    p.line([(8, 8), (4, 4)], "ink", 0.6)
    p.circle(4, 4, 1.2, fill="mark", stroke=None)


def draw_zoom(p):
    p.circle(9.5, 9.5, 6.5, fill="light", width=1.3)
    p.line([(14.3, 14.3), (21, 21)], "ink", 2.6)
    p.line([(6.5, 9.5), (12.5, 9.5)], "main", 1.2)
    p.line([(9.5, 6.5), (9.5, 12.5)], "main", 1.2)


def draw_pan(p):
    for angle in (0, math.pi / 2, math.pi, 3 * math.pi / 2):
        end = (12 + 9.5 * math.cos(angle), 12 + 9.5 * math.sin(angle))
        p.arrow((12, 12), end, colour="main", width=1.4, head=4.5)
    p.circle(12, 12, 2.4, fill="paper")


def draw_measure(p):
    p.c.save()
    p.c.translate(12, 12)
    p.c.rotate(-math.pi / 4)
    p.rect(-11, -3.5, 22, 7, fill="road", width=0.9)
    for i in range(9):
        x = -9 + i * 2.25
        p.line([(x, -3.5), (x, -3.5 + (3.0 if i % 2 == 0 else 1.7))], "ink", 0.6)
    p.c.restore()


def draw_fracture(p):
    p.rect(3, 4, 18, 16, fill="land")
    p.line([(3, 12), (8, 9.5), (11, 13.5), (15, 10), (21, 12.5)], "mark", 1.2)
    p.line([(11, 13.5), (12.5, 20)], "mark", 1.2)


def draw_label(p):
    p.poly([(5, 20), (10.5, 4), (13.5, 4), (19, 20), (15.7, 20), (14.4, 16), (9.6, 16), (8.3, 20)])
    p.fill_stroke("main", "ink", 0.8)
    p.poly([(10.5, 13), (13.5, 13), (12, 8.3)])
    p.fill_stroke("paper", None)


def draw_line(p):
    p.line([(4, 19), (20, 5)], "ink", 1.5)
    p.circle(4, 19, 2.2, fill="main")
    p.circle(20, 5, 2.2, fill="main")


def draw_shape(p):
    p.rect(2.5, 9, 10, 10, fill="light")
    p.circle(15, 9, 6, fill="main")
    p.poly([(13, 21.5), (17.5, 13), (22, 21.5)])
    p.fill_stroke("road")


def draw_link(p):
    for x, y in ((3.5, 10), (10.5, 7)):
        p.c.save()
        p.c.translate(x + 5, y + 3.5)
        p.c.rotate(-math.pi / 4)
        p.round_rect(-6, -3, 12, 6, 3, fill=None, stroke="main", width=1.6)
        p.c.restore()
    p.line([(9, 15), (15, 9)], "ink", 1.0)


def draw_feature(p):
    p.poly([(12, 2.5), (19, 14), (5, 14)])
    p.fill_stroke("green")
    p.poly([(12, 6.5), (20, 18), (4, 18)])
    p.fill_stroke("green")
    p.rect(10.5, 18, 3, 4, fill="dark", width=0.8)


def draw_light_source(p):
    for i in range(8):
        a = i * math.pi / 4
        p.line([(12 + 6.5 * math.cos(a), 12 + 6.5 * math.sin(a)),
                (12 + 10 * math.cos(a), 12 + 10 * math.sin(a))], "road", 1.3)
    p.circle(12, 12, 4.8, fill="road")


def draw_windrose(p):
    for i in range(4):
        a = i * math.pi / 2 - math.pi / 2
        tip = (12 + 10.5 * math.cos(a), 12 + 10.5 * math.sin(a))
        l = (12 + 2.8 * math.cos(a - math.pi / 2), 12 + 2.8 * math.sin(a - math.pi / 2))
        r = (12 + 2.8 * math.cos(a + math.pi / 2), 12 + 2.8 * math.sin(a + math.pi / 2))
        p.poly([tip, l, (12, 12)])
        p.fill_stroke("mark" if i == 0 else "main", "ink", 0.7)
        p.poly([tip, r, (12, 12)])
        p.fill_stroke("paper", "ink", 0.7)
    p.circle(12, 12, 1.3, fill="ink", stroke=None)


def draw_river(p):
    p.curve([(2, 5), (8, 8), (12, 14), (17, 16), (22, 21)], "ink", 4.4)
    p.curve([(2, 5), (8, 8), (12, 14), (17, 16), (22, 21)], "water", 3.0)


def draw_road(p):
    pts = [(2, 19), (8, 14), (14, 13), (22, 6)]
    p.curve(pts, "ink", 5.2)
    p.curve(pts, "road", 3.8)
    p.curve(pts, "ink", 0.6, dash=[2, 2])


def draw_searoute(p):
    p.rect(0, 0, 24, 24, fill="light", stroke=None)
    p.curve([(3, 20), (8, 12), (15, 14), (20, 5)], "mark", 1.2, dash=[2.2, 1.8])
    p.arrow_head((20.5, 4), -math.pi / 2.6, 4, colour="mark")
    p.circle(3, 20, 1.6, fill="mark", stroke=None)


def draw_railroad(p):
    p.line([(3, 20), (21, 4)], "ink", 1.1)
    for i in range(7):
        t = 0.1 + i * 0.13
        x, y = 3 + 18 * t, 20 - 16 * t
        p.line([(x - 2.4, y - 2.7), (x + 2.4, y + 2.7)], "dark", 1.1)
    p.line([(3, 20), (21, 4)], "ink", 1.1)


def draw_landmass(p):
    p.rect(0, 0, 24, 24, fill="light", stroke=None)
    p.blob(12, 12, [9, 7, 10, 8, 6.5, 9.5, 7, 8.5, 10, 6], fill="land", turn=0.3)
    p.circle(10, 10, 1.6, fill="green", stroke=None)
    p.circle(14, 14, 1.4, fill="green", stroke=None)


def draw_lake(p):
    p.blob(12, 12, [9.5, 8, 9, 7, 8.5, 9.5, 7.5, 9], fill="water", turn=0.2)
    p.line([(7, 10), (10, 9), (13, 10)], "paper", 0.8)
    p.line([(11, 14.5), (14, 13.5), (17, 14.5)], "paper", 0.8)


def draw_region(p):
    p.blob(12, 12, [9, 8, 10, 7.5, 9, 8.5], fill="light", stroke=None, turn=0.5)
    p.blob(12, 12, [9, 8, 10, 7.5, 9, 8.5], fill=None, stroke="main", width=1.0, turn=0.5)
    p.blob(12, 12, [5, 4.5, 5.5, 4], fill="main", stroke=None, turn=0.1)


def draw_boundary(p):
    p.c.set_dash([3.2 * p.lw, 1.2 * p.lw, 0.4 * p.lw, 1.2 * p.lw])
    p.blob(12, 12, [9.5, 8.5, 10, 8, 9.5, 9], fill=None, stroke="mark", width=1.3, turn=0.2)
    p.c.set_dash([])
    p.circle(12, 12, 1.6, fill="ink", stroke=None)


def draw_contour(p):
    p.blob(12, 12, [10, 9, 10.5, 8.5, 9.5, 10], fill="green", turn=0.2)
    p.blob(12.5, 11.5, [7, 6, 7.5, 6, 6.5, 7], fill="land", turn=0.4)
    p.blob(13, 11, [3.5, 3, 4, 3, 3.5, 3.2], fill="paper", turn=0.6)


def draw_corridor(p):
    p.rect(2, 8, 14, 8, fill="paper", stroke=None)
    p.rect(8, 2, 8, 14, fill="paper", stroke=None)
    p.line([(2, 8), (8, 8), (8, 2)], "ink", 1.6)
    p.line([(2, 16), (16, 16), (16, 2)], "ink", 1.6)
    p.rect(16, 2, 6, 20, fill="stone", stroke=None)
    p.rect(2, 16, 14, 6, fill="stone", stroke=None)


def draw_room(p):
    p.rect(3, 3, 18, 18, fill="paper", stroke="ink", width=2.2)
    p.line([(9, 21), (15, 21)], "paper", 2.6)
    p.line([(3, 12), (21, 12)], "stone", 0.5)
    p.line([(12, 3), (12, 21)], "stone", 0.5)


def draw_cave(p):
    p.rect(0, 0, 24, 24, fill="dark", stroke=None)
    p.blob(12, 12, [8, 6, 9, 5.5, 8.5, 7, 9.5, 6], fill="land", turn=0.2)


def draw_wall(p):
    for row in range(4):
        y = 5 + row * 3.5
        offset = 0 if row % 2 == 0 else 2.5
        for col in range(4):
            x = 2 + offset + col * 5
            if x + 4.5 > 22.5:
                continue
            p.rect(x, y, 4.5, 3, fill="brick", width=0.6)


def draw_structural(p):
    p.rect(4, 4, 16, 16, fill="stone", width=1.2)
    p.line([(4, 4), (20, 20)], "ink", 0.8)
    p.line([(20, 4), (4, 20)], "ink", 0.8)
    p.circle(12, 12, 3, fill="paper")


def draw_stair(p):
    pts = [(3, 21), (3, 17), (7.5, 17), (7.5, 12.5), (12, 12.5), (12, 8), (16.5, 8), (16.5, 3.5), (21, 3.5),
           (21, 21)]
    p.poly(pts)
    p.fill_stroke("stone")


def draw_pool(p):
    p.rect(2.5, 2.5, 19, 19, fill="stone", width=0.8)
    p.round_rect(5.5, 5.5, 13, 13, 2.5, fill="water")
    p.line([(8, 11), (11, 10), (14, 11)], "paper", 0.8)


def draw_doorwin(p):
    p.line([(2, 20), (8, 20)], "ink", 2.4)
    p.line([(18, 20), (22, 20)], "ink", 2.4)
    p.line([(8, 20), (8, 10)], "main", 1.6)
    p.c.new_sub_path()
    p.c.arc(8, 20, 10, -math.pi / 2, 0)
    p.fill_stroke(None, "ink", 0.7)
    p.rect(6, 3, 12, 4, fill="light", width=0.8)


def draw_area(p):
    p.rect(3, 3, 18, 18, fill="paper", stroke="main", width=1.0)
    p.c.save()
    p.c.rectangle(3, 3, 18, 18)
    p.c.clip()
    for i in range(-4, 10):
        x = i * 3.5
        p.line([(x, 21), (x + 18, 3)], "main", 0.7)
    p.c.restore()


def draw_path(p):
    p.curve([(3, 21), (6, 14), (13, 13), (16, 7), (21, 3)], "dark", 1.4, dash=[0.2, 2.1])


def draw_stream(p):
    p.curve([(2, 3), (7, 7), (5, 12), (12, 15), (14, 20), (21, 21)], "water", 1.6)


def draw_plots(p):
    p.rect(2.5, 2.5, 19, 19, fill="green", width=0.9)
    p.rect(2.5, 2.5, 9, 11, fill="land", width=0.9)
    p.rect(11.5, 2.5, 10, 7, fill="paper", width=0.9)
    p.rect(11.5, 9.5, 10, 12, fill="land", width=0.9)


def draw_building(p):
    p.poly([(4, 11), (12, 3.5), (20, 11)])
    p.fill_stroke("brick")
    p.rect(6, 11, 12, 10, fill="paper")
    p.rect(10.5, 15, 3, 6, fill="dark", width=0.7)


def draw_castle_wall(p):
    p.poly([(2, 21), (2, 8), (5, 8), (5, 11), (8, 11), (8, 8), (11, 8), (11, 11), (14, 11), (14, 8),
            (17, 8), (17, 11), (20, 11), (20, 8), (22, 8), (22, 21)])
    p.fill_stroke("stone")
    p.line([(2, 16), (22, 16)], "ink", 0.5)


def draw_wall_tower(p):
    p.circle(12, 12, 9.5, fill="stone")
    p.circle(12, 12, 5.5, fill="paper")
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        p.rect(12 + 7.5 * math.cos(a) - 1.2, 12 + 7.5 * math.sin(a) - 1.2, 2.4, 2.4, fill="ink", stroke=None)


def draw_bridge(p):
    p.rect(0, 15, 24, 9, fill="water", stroke=None)
    p.rect(1.5, 9, 21, 3, fill="road", width=0.9)
    p.c.new_sub_path()
    p.c.arc(12, 21, 8, math.pi, 2 * math.pi)
    p.fill_stroke(None, "dark", 1.2)
    p.line([(4, 12), (4, 21)], "dark", 1.2)
    p.line([(20, 12), (20, 21)], "dark", 1.2)


PICTURES = {
    "SelectTool": draw_select,
    "BoxselectTool": draw_box_select,
    "TransformTool": draw_transform,
    "PointsTool": draw_points,
    "ZoomTool": draw_zoom,
    "PanTool": draw_pan,
    "MeasureTool": draw_measure,
    "FractureTool": draw_fracture,
    "LabelTool": draw_label,
    "LineTool": draw_line,
    "ShapeTool": draw_shape,
    "LinkTool": draw_link,
    "FeatureTool": draw_feature,
    "LightSourceTool": draw_light_source,
    "WindroseTool": draw_windrose,
    "RiverTool": draw_river,
    "RoadTool": draw_road,
    "SearouteTool": draw_searoute,
    "RailroadTool": draw_railroad,
    "LandmassTool": draw_landmass,
    "LakeTool": draw_lake,
    "RegionTool": draw_region,
    "BoundaryTool": draw_boundary,
    "ContourTool": draw_contour,
    "CorridorTool": draw_corridor,
    "RoomTool": draw_room,
    "CaveTool": draw_cave,
    "WallTool": draw_wall,
    "StructuralTool": draw_structural,
    "StairTool": draw_stair,
    "PoolTool": draw_pool,
    "DoorWinTool": draw_doorwin,
    "AreaTool": draw_area,
    "PathTool": draw_path,
    "StreamTool": draw_stream,
    "PlotsTool": draw_plots,
    "BuildingTool": draw_building,
    "CastleWallTool": draw_castle_wall,
    "WallTowerTool": draw_wall_tower,
    "BridgeTool": draw_bridge,
}


def render(draw, size):
    return render_with(lambda ctx, s: ToolPen(ctx, s, COLOURS), draw, size)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    folder = os.path.join(resources, "Toolwnd Buttons")
    os.makedirs(folder, exist_ok=True)
    count = 0
    for name, draw in PICTURES.items():
        for suffix, size in SIZES.items():
            with open(os.path.join(folder, name + suffix + ".png"), "wb") as out:
                out.write(render(draw, size))
            count += 1
    print("wrote %d tool palette images" % count)


if __name__ == "__main__":
    main()
