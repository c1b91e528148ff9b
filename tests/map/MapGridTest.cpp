// Snapping points to the grid's lines, edges and dots, and to cell centres,
// for every grid type.
#include "records/MapArchive.h"
#include "map/MapGrid.h"
#include "render/Utilities.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

// Both the width of an isometric cell over its height and the width of a pointy hex over its
// radius. It is kept in double so that the expected values are rounded to float just once, at the
// end.
constexpr double kSqrt3 = 1.7320508075688772;

// A 600 x 400 grid centred in a 1000 x 800 map: its area runs from (200, 200)
// to (800, 600).
const wxSize kMap(1000, 800);

// Row height, column width, unit height and line width stay as a default CMapGrid has them. The
// worked numbers in the tests take these to be 100, 100, 100 and 4, so a change of those defaults
// breaks the expected points and not the snapping.
CMapGrid MakeGrid(int type, int orientation = 0)
{
    CMapGrid grid;
    grid.Type = type;
    grid.HexOrientation = orientation;
    grid.SetGridSize(600, 400);
    return grid;
}

// One table row. Both points are in map coordinates, so 200 has to be taken off each to get the
// place in the grid. An empty setUp means the base grid is used as it is.
struct SnapCase {
    std::string name;
    std::function<void(CMapGrid&)> setUp;
    PointF point;
    PointF expected;
};

// Runs each case on its own copy of the base grid, so a setting changed by one setUp can't leak
// into the next case. A failed EXPECT lets the loop go on, and the case name tells which rows
// failed.
void ExpectSnaps(const CMapGrid& base, const std::vector<SnapCase>& cases, bool cellCentre = false)
{
    for (const auto& c : cases) {
        CMapGrid grid = base;
        // Calling an empty std::function throws, and many rows give {} here.
        if (c.setUp)
            c.setUp(grid);
        // The last argument is the bypass flag. It must be false here, since with true the point
        // would come back untouched.
        const PointF result =
            cellCentre ? grid.SnapToCellCenter(c.point, kMap, false) : grid.SnapToGrid(c.point, kMap, false);
        EXPECT_TRUE(PointNear(result, c.expected, 1e-3)) << c.name;
    }
}

// --- hand-computed answers ------------------------------------------------------

TEST(MapGridSnap, RectangleSnapsEachAxisToItsLinesWithinTolerance)
{
    // Spacing 100 both ways, line width 4: tolerance 22.
    ExpectSnaps(MakeGrid(GRID_RECTANGLE),
                {
                    {"3 px from a horizontal line, 40 from the vertical ones: y only", {}, {240, 303}, {240, 300}},
                    {"near a crossing: both axes", {}, {315, 390}, {300, 400}},
                    {"in mid-cell: nothing in reach", {}, {250, 250}, {250, 250}},
                    {"just inside the left border snaps onto the edge line", {}, {200.5f, 250}, {200, 250}},
                    {"the line on the far right edge is no target", {}, {790, 350}, {790, 350}},
                    {"the line on the far bottom edge is no target", {}, {350, 595}, {350, 595}},
                    // Columns 50 wide: tolerance 12 in x, still 22 in y.
                    {"x uses the column width",
                     [](CMapGrid& g) { g.VertSpace = 50; },
                     {261, 379},
                     {250, 400}},
                    {"13 px from a column line is out of reach",
                     [](CMapGrid& g) { g.VertSpace = 50; },
                     {263, 379},
                     {263, 400}},
                    // Line width 200: tolerance 120 reaches the next line from
                    // each line, so the point runs on to the last line.
                    {"overlapping tolerances: the last line in reach wins",
                     [](CMapGrid& g) { g.LineWidth = 200; },
                     {250, 230},
                     {700, 500}},
                });
}

// The boxes are a fifth of the spacing on each axis and take no account of the line width. Point
// (318, 255) is (118, 55) in the grid, 18 and 5 away from the dot at (100, 50), so it moves to
// (300, 250). At (318, 262) the x distance still fits but 12 exceeds 10, and both axes stay: a dot
// is taken whole or not at all.
TEST(MapGridSnap, DotGridTakesTheDotWhoseToleranceBoxHoldsThePoint)
{
    // Dots 100 apart across, 50 down: boxes of +-20 by +-10.
    const auto setUp = [](CMapGrid& g) {
        // In a dot grid HorSpace is the step across and VertSpace the step down. In a rectangle
        // grid it is the other way round: HorSpace is the height of a row and VertSpace the width
        // of a column.
        g.HorSpace = 100;
        g.VertSpace = 50;
    };
    const std::vector<SnapCase> cases = {
        {"in the box", setUp, {318, 255}, {300, 250}},
        {"12 px below the dot row is outside the box", setUp, {318, 262}, {318, 262}},
        {"the top-left dot", setUp, {219, 209}, {200, 200}},
        {"no dot on the far right edge", setUp, {790, 300}, {790, 300}},
        {"no dot row on the far bottom edge", setUp, {219, 595}, {219, 595}},
    };
    // The same table serves both calls, because for a dot grid the cell centre is the dot itself,
    // with the same reach.
    ExpectSnaps(MakeGrid(GRID_DOT), cases, false);
    ExpectSnaps(MakeGrid(GRID_DOT), cases, true);
}

TEST(MapGridSnap, PointyHexMovesOntoTheStrictlyNearestEdgeOfItsHalf)
{
    // Unit height 100: radius 50, hexes 86.603 wide; hex (0, 0) is centred
    // at (43.301, 50) in the grid; tolerance 2 + 20 = 22.
    const double halfWidth = 43.30127;
    // A quarter of the hex width right of the centre: 43.301 + 21.651. The edge runs from the top
    // corner (43.301, 0) to (86.603, 25), so its midpoint is (64.952, 12.5). The test point lies 5
    // px from there along the inward normal (-0.5, 0.866), which is (-2.5, 4.330), and so its foot
    // on the edge is the midpoint.
    const double ux = 64.95191;  // midpoint of the upper-right edge of hex (0, 0)
    ExpectSnaps(MakeGrid(GRID_HEX, 0),
                {
                    {"right side", {}, {280, 250}, {static_cast<float>(200 + 2 * halfWidth), 250}},
                    {"left side, centre right of the point", {}, {210, 250}, {200, 250}},
                    {"upper-right edge, 5 px inside",
                     {},
                     {static_cast<float>(200 + ux - 2.5), static_cast<float>(212.5 + 4.330127)},
                     {static_cast<float>(200 + ux), 212.5f}},
                    {"near the centre nothing is in reach", {}, {243, 250}, {243, 250}},
                    // Halfway from the centre to the right-hand upper vertex: as
                    // far from the right side as from the upper-right edge
                    // (21.65, within tolerance): no strict minimum.
                    {"between two edges the point stays",
                     {},
                     {static_cast<float>(200 + (halfWidth + 2 * halfWidth) / 2), 237.5f},
                     {static_cast<float>(200 + (halfWidth + 2 * halfWidth) / 2), 237.5f}},
                });
}

TEST(MapGridSnap, FlatHexMovesOntoTheStrictlyNearestEdgeOfItsHalf)
{
    // Unit height 100: radius 57.735; hex (1, 0) is centred at (57.735, 50).
    const double c = 50 / 0.8660254037844387;
    // The corners of that edge are at x = 1.5c and 2c, hence 1.75c for the middle. Going 5 px
    // inward along the normal (-0.866, 0.5) gives the offsets -4.330 and 2.5 used in the table.
    const double mx = c + 0.75 * c;  // midpoint of its upper-right edge: (101.036, 25)
    ExpectSnaps(MakeGrid(GRID_HEX, 1),
                {
                    {"bottom edge", {}, {260, 295}, {260, 300}},
                    {"top edge", {}, {260, 204}, {260, 200}},
                    {"upper-right edge, 5 px inside",
                     {},
                     {static_cast<float>(200 + mx - 4.330127), 227.5f},
                     {static_cast<float>(200 + mx), 225}},
                    {"near the centre nothing is in reach", {}, {258, 250}, {258, 250}},
                });
}

// The falling lines are tried first and the rising ones then see the moved point. Point (155, 57)
// in the grid goes to (156, 56) on the line y = x - 100, and from there to (150, 50) on x + y =
// 200. Parallel lines are 70.7 apart, so a point midway between two is 35 from each and out of
// reach of 22.
TEST(MapGridSnap, DiamondMovesOntoEachDiagonalInReachAndLandsOnCrossings)
{
    // Cells 100 x 100; tolerance 22 measured across the line.
    ExpectSnaps(MakeGrid(GRID_DIAMOND),
                {
                    {"near a crossing lands on it", {}, {355, 257}, {350, 250}},
                    {"near one falling line only", {}, {328, 232}, {330, 230}},
                    {"near one rising line only", {}, {370, 332}, {369, 331}},
                    {"mid-cell: nothing in reach", {}, {350, 205}, {350, 205}},
                });
}

TEST(MapGridSnap, IsometricMovesOntoItsSlantedLinesAndOptionallyItsVerticals)
{
    // Unit height 100, cells 173.2 wide; tolerance 0.2 * 173.2 + 2 = 36.6.
    // (129.904, 75) lies on the falling line through the origin, halfway
    // between two rising lines (43.3 from each).
    const float fx = 129.90381f;
    // The first point is 5 px from the line along its normal (0.5, -0.866), so it returns to the
    // exact spot it was offset from. Parallel slanted lines are 86.6 apart, which leaves room
    // between two reaches of 36.6 for a point such as (380, 250) that no slanted line takes.
    ExpectSnaps(MakeGrid(GRID_ISOMETRIC),
                {
                    {"5 px off a falling line", {}, {200 + fx + 2.5f, 275 - 4.330127f}, {200 + fx, 275}},
                    {"the verticals only with IsoVert", {}, {380, 250}, {380, 250}},
                    // x = 173.2 is a vertical line (tolerance 0.1 * 173.2 + 2 = 19.3);
                    // the slanted lines are 39.9 away.
                    {"IsoVert: x alone moves onto the vertical line",
                     [](CMapGrid& g) { g.IsoVert = true; },
                     {380, 250},
                     {static_cast<float>(200 + kSqrt3 * 100), 250}},
                });
}

TEST(MapGridSnap, CellCentresOfEveryGridType)
{
    // These change the type of the rectangle base grid, so that a single table can hold every grid
    // type. Orientation 0, pointy, comes from MakeGrid.
    const auto pointy = [](CMapGrid& g) { g.Type = GRID_HEX; };
    const auto flat = [](CMapGrid& g) {
        g.Type = GRID_HEX;
        g.HexOrientation = 1;
    };
    const auto diamond = [](CMapGrid& g) { g.Type = GRID_DIAMOND; };
    // Point (315, 390) is (115, 190) in the grid: column 1 and row 1 of 100 px cells, centre (150,
    // 150). With columns of 50 it falls in column 2, centre 100 + 25 = 125.
    ExpectSnaps(MakeGrid(GRID_RECTANGLE),
                {
                    {"rectangle", {}, {315, 390}, {350, 350}},
                    {"rectangle with columns 50 wide", [](CMapGrid& g) { g.VertSpace = 50; }, {315, 390}, {325, 350}},
                    // Half a column in whole pixels: 75 div 2 = 37.
                    {"rectangle with odd column width", [](CMapGrid& g) { g.VertSpace = 75; }, {315, 390}, {312, 350}},
                    {"pointy hex (0, 0)", pointy, {250, 260}, {243.30127f, 250}},
                    {"pointy hex (0, 1), shifted by half a hex", pointy, {286.6f, 320}, {286.60254f, 325}},
                    {"pointy hex of odd height: radius 50.5",
                     [&](CMapGrid& g) {
                         pointy(g);
                         // Cell centres use the real half, 101 / 2 = 50.5, so x is 50.5 * 1.73205
                         // / 2 = 43.734. Rounding the radius down to 50 would give 43.301 and fail
                         // here.
                         g.UnitHeight = 101;
                     },
                     {250, 260},
                     {243.73428f, 250.5f}},
                    {"flat hex (1, 0)", flat, {260, 255}, {257.73503f, 250}},
                    {"diamond", diamond, {260, 270}, {250, 300}},
                    // Whole pixels: (0 * 101) div 2 + 101 div 2 = 50, (2 * 101) div 2 = 101.
                    {"diamond of odd size",
                     [&](CMapGrid& g) {
                         diamond(g);
                         g.UnitHeight = 101;
                     },
                     {260, 270},
                     {250, 301}},
                    {"isometric", [](CMapGrid& g) { g.Type = GRID_ISOMETRIC; }, {300, 280}, {286.60254f, 300}},
                },
                true);
}

TEST(MapGridSnap, BypassBorderOutsideAndUnknownTypesLeaveThePoint)
{
    // Four points exactly on the four sides of the area, then one left of it and one beyond its
    // lower right corner. The sides themselves count as outside.
    const std::vector<PointF> border = {{200, 250}, {800, 250}, {300, 200}, {300, 600}, {150, 250}, {900, 700}};
    // 5 and -1 are no grid type. A braced list needs one element type, which the int{} conversions
    // provide.
    for (int type : {int{GRID_RECTANGLE}, int{GRID_HEX}, int{GRID_DIAMOND}, int{GRID_ISOMETRIC}, int{GRID_DOT}, 5, -1}) {
        for (int orientation : {0, 1}) {
            const CMapGrid grid = MakeGrid(type, orientation);
            // Every one of these would move if it were snapped.
            const PointF near(201, 201);
            // Compared exactly and not with PointNear: a point that isn't snapped must come back
            // as given, without rounding from a trip through grid coordinates.
            EXPECT_EQ(grid.SnapToGrid(near, kMap, true), near) << type;
            EXPECT_EQ(grid.SnapToCellCenter(near, kMap, true), near) << type;
            for (const PointF& p : border) {
                EXPECT_EQ(grid.SnapToGrid(p, kMap, false), p) << type << " at " << p.X << ", " << p.Y;
                EXPECT_EQ(grid.SnapToCellCenter(p, kMap, false), p) << type << " at " << p.X << ", " << p.Y;
            }
            if (type == 5 || type == -1) {
                EXPECT_EQ(grid.SnapToGrid(near, kMap, false), near);
                EXPECT_EQ(grid.SnapToCellCenter(near, kMap, false), near);
            } else if (type != GRID_DOT) {
                // Shows that the point does move without the bypass; otherwise the bypass checks
                // above would prove nothing.
                EXPECT_NE(grid.SnapToCellCenter(near, kMap, false), near) << type;
            }
        }
    }
    // An odd margin truncates: the area of a 600-wide grid in a 1001-wide map
    // starts after x = 200 and ends before x = 801.
    CMapGrid grid = MakeGrid(GRID_RECTANGLE);
    EXPECT_EQ(grid.SnapToGrid({200.5f, 250}, wxSize(1001, 800), false), PointF(200, 250));
    // The right bound is the map width less the margin, 1001 - 200 = 801, one more than margin
    // plus grid width. The point is therefore still inside and y snaps; x stays, as the line at
    // 600 is no target.
    EXPECT_EQ(grid.SnapToGrid({800.5f, 303}, wxSize(1001, 800), false), PointF(800.5f, 300));
    // The same point in the even map, where the bound is 800: it is outside, so y stays as well.
    EXPECT_EQ(grid.SnapToGrid({800.5f, 303}, kMap, false), PointF(800.5f, 303));
}

// --- bad values ------------------------------------------------------------------

TEST(MapGridSnap, SpacingsAndUnitHeightsOfZeroOrLessLeaveThePoint)
{
    // Type and orientation are fields here, unlike in SnapCase, because each row starts from a
    // grid of its own kind.
    struct Bad {
        std::string name;
        int type;
        int orientation;
        std::function<void(CMapGrid&)> setUp;
    };
    const std::vector<Bad> cases = {
        {"rectangle, row height 0", GRID_RECTANGLE, 0, [](CMapGrid& g) { g.HorSpace = 0; }},
        {"rectangle, column width 0", GRID_RECTANGLE, 0, [](CMapGrid& g) { g.VertSpace = 0; }},
        {"rectangle, negative row height", GRID_RECTANGLE, 0, [](CMapGrid& g) { g.HorSpace = -10; }},
        {"dot, spacing 0", GRID_DOT, 0, [](CMapGrid& g) { g.HorSpace = 0; }},
        {"dot, negative spacing", GRID_DOT, 0, [](CMapGrid& g) { g.VertSpace = -1; }},
        {"pointy hex, unit 0", GRID_HEX, 0, [](CMapGrid& g) { g.UnitHeight = 0; }},
        {"pointy hex, negative unit", GRID_HEX, 0, [](CMapGrid& g) { g.UnitHeight = -100; }},
        {"flat hex, unit 0", GRID_HEX, 1, [](CMapGrid& g) { g.UnitHeight = 0; }},
        // Half of a unit of 1 in whole pixels is 0: no radius.
        {"flat hex, unit 1", GRID_HEX, 1, [](CMapGrid& g) { g.UnitHeight = 1; }},
        {"diamond, unit 0", GRID_DIAMOND, 0, [](CMapGrid& g) { g.UnitHeight = 0; }},
        {"diamond, negative unit", GRID_DIAMOND, 0, [](CMapGrid& g) { g.UnitHeight = -5; }},
        {"isometric, unit 0", GRID_ISOMETRIC, 0, [](CMapGrid& g) { g.UnitHeight = 0; }},
        {"isometric, negative unit", GRID_ISOMETRIC, 0, [](CMapGrid& g) { g.UnitHeight = -5; }},
    };
    // One point near the top-left corner, one in the middle with fractions that show any rounding,
    // and one near the bottom-right corner.
    const std::vector<PointF> points = {{201, 201}, {315.5f, 390.25f}, {799, 599}};
    for (const auto& c : cases) {
        CMapGrid grid = MakeGrid(c.type, c.orientation);
        c.setUp(grid);
        for (const PointF& p : points) {
            // With a step of zero, a walk from line to line makes no headway and a division gives
            // no finite result, so the exact point is required back.
            EXPECT_EQ(grid.SnapToGrid(p, kMap, false), p) << c.name;
            EXPECT_EQ(grid.SnapToCellCenter(p, kMap, false), p) << c.name;
        }
    }
    // A pointy hex of unit 1 has no edge radius (1 div 2) but a cell radius of 0.5.
    CMapGrid pointy = MakeGrid(GRID_HEX, 0);
    pointy.UnitHeight = 1;
    EXPECT_EQ(pointy.SnapToGrid({315.5f, 390.25f}, kMap, false), PointF(315.5f, 390.25f));
    // Cells this small still have centres, so a move is allowed; the check asks just for a finite
    // result.
    const PointF centre = pointy.SnapToCellCenter({315.5f, 390.25f}, kMap, false);
    EXPECT_TRUE(std::isfinite(centre.X) && std::isfinite(centre.Y));
}

TEST(MapGridSnap, AHexUnitHeightOfZeroReadFromAFileLeavesThePoint)
{
    // The file's 0 is read as the smallest unit, 1, which gives a flat hex no
    // radius.
    CGridSettings stored = MakeGrid(GRID_HEX, 1);
    // Set on the settings to be written, so that the zero has to pass through Serialize in both
    // directions before a grid is built from it.
    stored.UnitHeight = 0;
    CGridSettings read;
    // Writer and reader get the same two numbers, so they agree on the layout. ASSERT ends the
    // test on a failed read, since the settings would then mean nothing.
    ASSERT_TRUE(qlmtest::ReadBinary(qlmtest::WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, 26); }), 0,
                                    26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    // The unit is now 1, and 1 div 2 = 0 leaves no hex to snap to, neither edge nor centre.
    const CMapGrid grid(read);
    const PointF p(315.5f, 390.25f);
    EXPECT_EQ(grid.SnapToGrid(p, kMap, false), p);
    EXPECT_EQ(grid.SnapToCellCenter(p, kMap, false), p);
}

TEST(MapGridSnap, HugeGridsWithOnePixelSpacingSnapWithoutWalkingEveryLine)
{
    // Lines one pixel apart over the whole int range, tolerance far above the
    // spacing: the point runs on to the last line, INT32_MAX - 1 in the grid.
    CMapGrid grid = MakeGrid(GRID_RECTANGLE);
    grid.HorSpace = 1;
    grid.VertSpace = 1;
    grid.LineWidth = std::numeric_limits<int32_t>::max();
    grid.SetGridSize(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
    // The area starts at (-1073741323, -1073741423), halves truncated.
    EXPECT_EQ(grid.SnapToGrid({300, 300}, kMap, false),
              PointF(static_cast<float>(-1073741323.0 + 2147483646), static_cast<float>(-1073741423.0 + 2147483646)));

    // The first-line scans stop at the first line in reach.
    grid.Type = GRID_DIAMOND;
    // Only finiteness is checked: with lines this close and a reach this wide, the coordinates
    // pass through values too large for a float to hold exactly.
    grid.UnitHeight = 1;
    const PointF p = grid.SnapToGrid({300.25f, 300.5f}, kMap, false);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

// --- references ------------------------------------------------------------------

// The snapping rules written out plainly: every line of every family is
// visited, in the order the rules give.
struct Reference {
    // A reference, so the grid must outlive this object and later changes to the grid are seen by
    // Snap.
    const CMapGrid& g;
    wxSize map;

    // Snaps one coordinate to multiples of step. There is no break, and each later line is
    // measured from the value already moved: with step 100, reach 120 and limit 600, 50 goes to 0,
    // then 100, and on to 500. The step must be above zero or the loop doesn't end.
    static double Axis(double v, double step, double tol, double limit)
    {
        // Strictly below the limit, which leaves out a line lying exactly on the far edge.
        for (int k = 0; k * step < limit; ++k)
            if (std::abs(k * step - v) <= tol)
                v = k * step;
        return v;
    }

    PointF Snap(PointF point) const
    {
        // Integer division drops the half pixel of an odd margin, and everything after this is
        // measured from the truncated origin.
        const int x0 = (map.GetWidth() - g.Width) / 2;
        const int y0 = (map.GetHeight() - g.Height) / 2;
        // Strict on all four sides, with the far bounds taken from the map size and not from the
        // grid size. In an odd margin the two differ by a pixel.
        if (!(x0 < point.X && point.X < map.GetWidth() - x0 && y0 < point.Y && point.Y < map.GetHeight() - y0))
            return point;
        double x = point.X - x0;
        double y = point.Y - y0;
        // In double, so that an odd width keeps its half: 5 adds 2.5 to the reach.
        const double lw = g.LineWidth;
        switch (g.Type) {
        case GRID_RECTANGLE:
            // HorSpace separates the horizontal lines and so governs y. The axes don't affect each
            // other, so their order is free.
            y = Axis(y, g.HorSpace, 0.2 * g.HorSpace + lw / 2, g.Height);
            x = Axis(x, g.VertSpace, 0.2 * g.VertSpace + lw / 2, g.Width);
            break;
        case GRID_DOT: {
            // Ends both loops at the first dot found. Boxes reaching a fifth of the spacing to
            // either side can't overlap, so at most one dot holds the point.
            bool found = false;
            for (int i = 0; !found && i * g.HorSpace < g.Width; ++i)
                for (int j = 0; !found && j * g.VertSpace < g.Height; ++j)
                    if (std::abs(i * g.HorSpace - x) <= 0.2 * g.HorSpace &&
                        std::abs(j * g.VertSpace - y) <= 0.2 * g.VertSpace) {
                        x = i * g.HorSpace;
                        y = j * g.VertSpace;
                        found = true;
                    }
            break;
        }
        case GRID_DIAMOND:
        case GRID_ISOMETRIC: {
            // Falling lines f = k, rising lines r = n, in units of the cell.
            const bool iso = g.Type == GRID_ISOMETRIC;
            const double h = g.UnitHeight;
            // Width of a whole cell; the slanted lines climb or fall one unit height over this
            // distance.
            const double w = iso ? kSqrt3 * h : h;
            const double tol = 0.2 * w + lw / 2;
            // Isometric lines are counted out to the size of the map, the others to that of the
            // grid. On a map larger than the grid this brings in lines at or past the grid's far
            // edges, such as a vertical at x = width.
            const double width = iso ? map.GetWidth() : g.Width;
            const double height = iso ? map.GetHeight() : g.Height;
            // Moves (x, y) onto the line a * x / w + y / h = c when it is in reach.
            auto onto = [&](double a, double c) {
                const double gx = a / w;
                const double gy = 1 / h;
                // How far the point is from the line in units of cells. Dividing by the length of
                // the gradient (gx, gy) turns it into pixels. For (155, 57) in 100 px cells with a
                // = -1 and c = -1, e is 0.02 and the distance 1.41.
                const double e = a * x / w + y / h - c;
                const double norm2 = gx * gx + gy * gy;
                if (std::abs(e) / std::sqrt(norm2) > tol)
                    return false;
                // The shortest way onto the line, along the gradient. In the same example x grows
                // by 1 and y drops by 1, giving (156, 56). Since x and y are changed in place,
                // every later line is tested against the moved point.
                x -= e * gx / norm2;
                y -= e * gy / norm2;
                return true;
            };
            // Falling lines that start on the left edge, at y = k * h, from the top down. The
            // break leaves just this loop, so the next one can move the point again when reaches
            // overlap. Isometric grids skip 0 here because the next loop begins with it.
            for (int k = iso ? 1 : 0; k * h < height; ++k)
                if (onto(-1, k))
                    break;
            for (int k = 0; k * w < width; ++k)
                if (onto(-1, -k))
                    break;
            // Counts the rows that begin above the bottom edge, a partial one included: height 400
            // with h = 100 gives 4, height 401 gives 5.
            int leftRows = 0;
            for (int k = 0; k * h < height; ++k)
                ++leftRows;
            // Rising line n meets the left edge at y = n * h. Lines beyond leftRows meet the
            // bottom edge instead and get a loop of their own, which runs even if this one has
            // moved the point. In a 600 x 400 diamond grid with h = 100 the loops cover 1 to 4 and
            // 5 to 9.
            for (int n = 1; n <= leftRows; ++n)
                if (onto(1, n))
                    break;
            // The rest, as far as they cross the bottom edge within the width.
            for (int n = leftRows + 1; n * h < height + width * h / w; ++n)
                if (onto(1, n))
                    break;
            // Last, and on x alone: y isn't adjusted, so the point may leave the slanted line it
            // was put on. The verticals are half a cell apart.
            if (iso && g.IsoVert)
                x = Axis(x, w / 2, 0.1 * w + lw / 2, width);
            break;
        }
        default:
            return point;
        }
        return PointF(static_cast<float>(x + x0), static_cast<float>(y + y0));
    }
};

TEST(MapGridSnap, LineAndDotSnapsMatchEveryLineVisitedInOrder)
{
    // A fixed seed makes a failure repeatable: the same build draws the same grids and points
    // again.
    std::mt19937 random(31);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int type : {GRID_RECTANGLE, GRID_DOT, GRID_DIAMOND, GRID_ISOMETRIC}) {
        for (int trial = 0; trial < 40; ++trial) {
            CMapGrid grid = MakeGrid(type);
            // At least 3, as the reference loops need steps above zero.
            grid.HorSpace = integer(3, 150);
            grid.VertSpace = integer(3, 150);
            grid.UnitHeight = integer(3, 150);
            // Wide lines make the tolerances overlap from one line to the next.
            grid.LineWidth = trial % 4 == 0 ? integer(100, 400) : integer(0, 12);
            // Odd trials only, while the wide lines come with multiples of 4, so the two aren't
            // combined in one trial.
            grid.IsoVert = trial % 2 == 1;
            grid.SetGridSize(integer(50, 700), integer(50, 500));
            // The map is at least as big as the grid. Margins of 0 up to 301 px in total, odd ones
            // included, exercise the truncated origin.
            const wxSize map(grid.Width + integer(0, 301), grid.Height + integer(0, 301));
            const Reference reference{grid, map};
            for (int i = 0; i < 200; ++i) {
                // Reaches 5 px past the map on each side, so that points outside the area are
                // compared too.
                const PointF p(static_cast<float>(uniform(-5, map.GetWidth() + 5)),
                               static_cast<float>(uniform(-5, map.GetHeight() + 5)));
                ASSERT_TRUE(PointNear(grid.SnapToGrid(p, map, false), reference.Snap(p), 2e-3))
                    << "type " << type << " trial " << trial << " at " << p.X << ", " << p.Y;
            }
        }
    }
}

// Hex centres of both orientations around the grid-local point, from the
// lattice itself.
std::vector<std::pair<double, double>> HexCentresNear(double x, double y, int unit, int orientation)
{
    std::vector<std::pair<double, double>> centres;
    // A rough guess of the hex, then every hex three steps around it.
    int q0;
    int r0;
    if (orientation == 0) {
        const double radius = unit / 2.0;
        // The inverse of the centre formula below. Rows are 1.5 radii apart and the first centre
        // is one radius down: for unit 100 and y = 120, 70 / 75 rounds to row 1.
        r0 = static_cast<int>(std::lround((y - radius) / (1.5 * radius)));
        // Each row is shifted right by half a hex, which r0 / 2 takes off again. With x = 86.6 in
        // row 1 this is 0.5 - 0.5, hex (0, 1), centred at (86.603, 125).
        q0 = static_cast<int>(std::lround((x - kSqrt3 * radius / 2) / (kSqrt3 * radius) - r0 / 2.0));
    } else {
        // Here the half height is in whole pixels, unlike the pointy radius above. Dividing by cos
        // 30 degrees turns the distance to a side into the distance to a corner.
        const double radius = (unit / 2) / 0.8660254037844387;
        q0 = static_cast<int>(std::lround((x + radius / 2) / (1.5 * radius)));
        r0 = static_cast<int>(std::lround(y / (kSqrt3 * radius) - q0 / 2.0));
    }
    // Rounding the two axes one after the other can end in a neighbouring hex, so the guess is
    // used just as the middle of a 7 x 7 block.
    for (int q = q0 - 3; q <= q0 + 3; ++q)
        for (int r = r0 - 3; r <= r0 + 3; ++r) {
            double cx;
            double cy;
            if (orientation == 0) {
                const double radius = unit / 2.0;
                cx = kSqrt3 * radius * (q + r / 2.0) + kSqrt3 * radius / 2;
                cy = 1.5 * radius * r + radius;
            } else {
                const double radius = (unit / 2) / 0.8660254037844387;
                cx = 1.5 * radius * q - radius / 2;
                cy = kSqrt3 * radius * (r + q / 2.0);
            }
            // Wide enough to leave at least two centres, which the caller relies on: even from the
            // very centre of a hex, the next centres are 0.866 units away when pointy and 1 unit
            // when flat.
            if (std::hypot(cx - x, cy - y) < 1.2 * unit)
                centres.emplace_back(cx, cy);
        }
    return centres;
}

TEST(MapGridSnap, HexSnapsMatchTheNearestCentreAndTheNearestEdge)
{
    std::mt19937 random(7);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int orientation : {0, 1}) {
        // All even, so a half in whole pixels equals the real half and one lattice serves for both
        // edges and centres.
        for (int unit : {20, 64, 100, 150}) {
            CMapGrid grid = MakeGrid(GRID_HEX, orientation);
            grid.UnitHeight = unit;
            const double tol = grid.LineWidth / 2 + 0.2 * unit;
            int checkedEdges = 0;
            for (int i = 0; i < 1000; ++i) {
                const double x = uniform(1, 599);
                const double y = uniform(1, 399);
                const PointF p(static_cast<float>(200 + x), static_cast<float>(200 + y));
                // Taken back from the float point and not from x, so that the expected result
                // starts from exactly what the grid is given.
                const double px = p.X - 200.0;
                const double py = p.Y - 200.0;
                const auto centres = HexCentresNear(px, py, unit, orientation);

                // Cell centre: the nearest centre of the lattice.
                std::vector<double> distances;
                for (const auto& [cx, cy] : centres)
                    distances.push_back(std::hypot(cx - px, cy - py));
                const auto nearest = std::min_element(distances.begin(), distances.end()) - distances.begin();
                // Sorted as a copy, because nearest is an index shared by distances and centres.
                std::vector<double> sorted = distances;
                std::sort(sorted.begin(), sorted.end());
                // On the border between two cells rounding may pick either centre, so near ties
                // are left out.
                if (sorted[1] - sorted[0] > 1e-3) {
                    const PointF expected(static_cast<float>(centres[nearest].first + 200),
                                          static_cast<float>(centres[nearest].second + 200));
                    ASSERT_TRUE(PointNear(grid.SnapToCellCenter(p, kMap, false), expected, 2e-3))
                        << orientation << " " << unit << " at " << px << ", " << py;
                }

                // Edge: the nearest point on any edge of the lattice, when a
                // single edge is nearest.
                std::vector<std::pair<double, PointF>> feet;
                for (const auto& [cx, cy] : centres) {
                    std::vector<PointF> corners;
                    for (int k = 0; k < 6; ++k) {
                        // Pointy hexes have a corner straight up and down, flat ones to the left
                        // and right; the other corners follow every 60 degrees.
                        const double angle = (orientation == 0 ? 90.0 : 0.0) + 60.0 * k;
                        const double radius = orientation == 0 ? unit / 2 : (unit / 2) / 0.8660254037844387;
                        corners.emplace_back(static_cast<float>(cx + radius * std::cos(angle * M_PI / 180)),
                                             static_cast<float>(cy + radius * std::sin(angle * M_PI / 180)));
                    }
                    for (int k = 0; k < 6; ++k) {
                        const PointF a = corners[k];
                        const PointF b = corners[(k + 1) % 6];
                        const PointF foot = CUtilities::ClosestPointOnSegment(a, b, PointF(px, py));
                        // The foot is kept with its distance, since sorting by distance loses
                        // track of the edge it came from.
                        feet.emplace_back(std::hypot(foot.X - px, foot.Y - py), foot);
                    }
                }
                std::sort(feet.begin(), feet.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                // Two entries per shared edge: skip to the first different edge.
                size_t second = 1;
                // Neighbouring hexes both list their common edge, and edges meeting in a corner
                // can share a foot there. Entries with the same foot would look like a tie
                // although there is just one target.
                while (second < feet.size() &&
                       std::hypot(feet[second].second.X - feet[0].second.X,
                                  feet[second].second.Y - feet[0].second.Y) < 1e-3)
                    ++second;
                // Leaves out points almost as near to a second edge, and points whose distance is
                // almost the tolerance. In both cases float rounding could decide the outcome.
                if (feet[second].first - feet[0].first < 0.05 || std::abs(feet[0].first - tol) < 0.05)
                    continue;
                ++checkedEdges;
                const PointF expected = feet[0].first < tol ? PointF(static_cast<float>(feet[0].second.X + 200),
                                                                     static_cast<float>(feet[0].second.Y + 200))
                                                            : p;
                ASSERT_TRUE(PointNear(grid.SnapToGrid(p, kMap, false), expected, 2e-2))
                    << orientation << " " << unit << " at " << px << ", " << py;
            }
            // Guards against the skips above emptying the test: more than half of the 1000 points
            // must really have been compared.
            EXPECT_GT(checkedEdges, 500);
        }
    }
}

// Diamond and isometric cells are rhombi: a point belongs to the cell whose
// centre is nearest in the rhombus's own measure (|dx| / half width +
// |dy| / half height).
TEST(MapGridSnap, DiamondAndIsometricCellCentresMatchTheRhombusHoldingThePoint)
{
    std::mt19937 random(3);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int type : {GRID_DIAMOND, GRID_ISOMETRIC}) {
        for (int unit : {20, 64, 100}) {
            CMapGrid grid = MakeGrid(type);
            grid.UnitHeight = unit;
            const double h = unit;
            const double w = type == GRID_ISOMETRIC ? kSqrt3 * h : h;
            for (int i = 0; i < 1000; ++i) {
                const PointF p(static_cast<float>(uniform(201, 799)), static_cast<float>(uniform(201, 599)));
                const double px = p.X - 200.0;
                const double py = p.Y - 200.0;
                // Centres at ((i + 1/2) w/2 ... ): every (a w/2, b h/2) with a + b odd.
                double best = 1e9;
                double second = 1e9;
                PointF expected;
                // Starts at -2 and ends past the far edges, so that the cells cut by the border
                // are among the candidates.
                for (int a = -2; a <= 2 * 600 / unit + 4; ++a)
                    for (int b = -2; b <= 2 * 400 / unit + 4; ++b) {
                        // Where a + b is even, two grid lines cross. For unit 100, (1, 1) is the
                        // crossing at (50, 50) and (1, 2) the cell centre at (50, 100).
                        if ((a + b) % 2 == 0)
                            continue;
                        const double cx = a * w / 2;
                        const double cy = b * h / 2;
                        // Below 1 inside the rhombus and exactly 1 on its border. Point (60, 70)
                        // and centre (50, 100) give 10 / 50 + 30 / 50 = 0.8.
                        const double d = std::abs(px - cx) / (w / 2) + std::abs(py - cy) / (h / 2);
                        if (d < best) {
                            // The former best has to be handed down before it is overwritten, or
                            // the tie check below would miss the runner-up.
                            second = best;
                            best = d;
                            expected = PointF(static_cast<float>(cx + 200), static_cast<float>(cy + 200));
                        } else if (d < second) {
                            second = d;
                        }
                    }
                // On a border two cells are equally good, so such points are skipped.
                if (second - best < 1e-4)
                    continue;
                ASSERT_TRUE(PointNear(grid.SnapToCellCenter(p, kMap, false), expected, 2e-3))
                    << type << " " << unit << " at " << px << ", " << py;
            }
        }
    }
}

TEST(MapGridSnap, RectangleCellCentresMatchTheCellHoldingThePoint)
{
    std::mt19937 random(5);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    CMapGrid grid = MakeGrid(GRID_RECTANGLE);
    // Row height 40 and column width 70 differ, so swapping the two would show. Both are even, so
    // halves in whole pixels lose nothing.
    grid.HorSpace = 40;
    grid.VertSpace = 70;
    for (int i = 0; i < 500; ++i) {
        const PointF p(static_cast<float>(uniform(201, 799)), static_cast<float>(uniform(201, 599)));
        // The last column runs from 560 to 630 and is cut by the right edge at 600. Its centre is
        // still that of the full cell, 200 + 8 * 70 + 35 = 795.
        const double column = std::floor((p.X - 200.0) / 70);
        const double row = std::floor((p.Y - 200.0) / 40);
        const PointF expected(static_cast<float>(200 + column * 70 + 35), static_cast<float>(200 + row * 40 + 20));
        ASSERT_TRUE(PointNear(grid.SnapToCellCenter(p, kMap, false), expected, 2e-3)) << p.X << ", " << p.Y;
    }
}

}  // namespace
