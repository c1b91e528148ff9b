// Outline strokes, per-figure offsets and the notch shapes of wall bands.
#include "items/base/Item.h"

#include "records/PropertyValues.h"
#include "items/base/TestItems.h"
#include "records/PropertyValues.h"
#include "render/PictureCanvas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::BoundsOf;
using qlmtest::Canvas;
using qlmtest::ClosedFigures;
using qlmtest::CTestPathItem;
using qlmtest::RectNear;

namespace {

// The rectangle's left edge lies at x = 20. The red size-10 setting would cover x = 15 to 25,
// while the forced line covers only 19 to 21, so a pixel at 17 tells the two widths apart.
TEST(DrawOutline, AHiddenOutlineIsDrawnOnlyWhenForcedAsAThinBlackLine)
{
    CTestPathItem item(GEOMETRY_CLOSED, ItemType::Region);
    item.SetRect(20, 20, 60, 60);
    COutlineProp outline;
    outline.Set(false, 10, 0, 0xFFFF0000, 100, wxString(), wxString());
    // Two canvases, because drawing accumulates: the forced line must not land on the pixels that
    // show the unforced call drew nothing.
    Canvas quiet(100, 100), forced(100, 100);
    item.DrawOutline(&quiet.graphics, item.GetPath(), outline, false, 1.0);
    EXPECT_TRUE(quiet.ClearOutside(0, 0, 0, 0));
    item.DrawOutline(&forced.graphics, item.GetPath(), outline, true, 1.0);
    EXPECT_EQ(forced.At(20, 50), 0xFF000000u);
    EXPECT_EQ(forced.At(17, 50), 0u);  // 2 wide, not 10
}

TEST(DrawOutline, AShownOutlineUsesItsColourOpacityAndSize)
{
    CTestPathItem item(GEOMETRY_CLOSED, ItemType::Region);
    item.SetRect(20, 20, 60, 60);
    COutlineProp outline;
    outline.Set(true, 10, 0, 0xFF0000FF, 100, wxString(), wxString());
    Canvas canvas(100, 100);
    item.DrawOutline(&canvas.graphics, item.GetPath(), outline, false, 1.0);
    // The stroke is centred on the edge at x = 20 and covers 15 to 25, so one sample lies on each
    // side of the edge.
    EXPECT_EQ(canvas.At(16, 50), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(23, 50), 0xFF0000FFu);
    // While the item is dragged the thin preview line takes its colour.
    item.Context().Moving = true;
    Canvas drag(100, 100);
    item.DrawOutline(&drag.graphics, item.GetPath(), outline, false, 1.0);
    // Inside the 10-wide stroke but outside the thin one: a clear pixel here shows that the size
    // is ignored during a drag, although the outline is shown.
    EXPECT_EQ(drag.At(16, 50), 0u);
    EXPECT_EQ(drag.At(20, 50), 0xFF0000FFu);
}

// The last argument is the full band width, and a border moves by half of it: with 10, the square
// from 0 to 100 grows to -5 and 105, or shrinks to 5 and 95.
TEST(OffsetOutlinePath, GrowsSolidFiguresAndShrinksHoles)
{
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    GraphicsPath out;
    CItem::OffsetOutlinePath(&square, &out, CItem::OFFSET_OUTER, 10);
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(-5, -5, 110, 110), 1e-3));
    // The same out path is used again. Its bounds can only shrink to 90 if the call replaces the
    // earlier contents instead of adding to them.
    CItem::OffsetOutlinePath(&square, &out, CItem::OFFSET_INNER, 10);
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(5, 5, 90, 90), 1e-3));

    GraphicsPath ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(30, 30, 40, 40));
    // Outer means away from the filled area, so the border of the hole moves into the hole: 30 to
    // 70 becomes 35 to 65, which is 30 wide.
    CItem::OffsetOutlinePath(&ring, &out, CItem::OFFSET_OUTER, 10);
    const auto figures = ClosedFigures(out);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(RectNear(BoundsOf(*figures[0]), RectF(-5, -5, 110, 110), 1e-3));
    EXPECT_TRUE(RectNear(BoundsOf(*figures[1]), RectF(35, 35, 30, 30), 1e-3));
    CItem::OffsetOutlinePath(&ring, &out, CItem::OFFSET_BOTH, 10);
    // Each of the two figures yields an outer and an inner border.
    EXPECT_EQ(ClosedFigures(out).size(), 4u);
}

TEST(SelectFiguresByNesting, HolesSolidsOrAll)
{
    GraphicsPath ring;
    // Nesting depth decides the kind: the large square at depth 0 is solid, the middle one at
    // depth 1 is a hole, and the small one at depth 2 is solid again.
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(30, 30, 40, 40));
    ring.AddRectangle(RectF(40, 40, 20, 20));  // an island in the hole
    GraphicsPath out;
    CItem::SelectFiguresByNesting(&ring, &out, CItem::NESTING_HOLES);
    // Tolerance 0, since a selected figure is taken over without any change to its points.
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(30, 30, 40, 40), 0));
    CItem::SelectFiguresByNesting(&ring, &out, CItem::NESTING_SOLIDS);
    EXPECT_EQ(ClosedFigures(out).size(), 2u);
    CItem::SelectFiguresByNesting(&ring, &out, CItem::NESTING_ALL);
    EXPECT_EQ(ClosedFigures(out).size(), 3u);
}

// Sets only the wall's size and notch values; the outline keeps its defaults, which add 2 to the
// band width in the expected numbers below. A notch size of 0 makes the notch as wide as the band.
CWallBandProp NotchedWall(int size, int notchSize, bool show = true)
{
    CWallBandProp wall;
    wall.SetSize(size);
    wall.SetShowNotches(show);
    wall.SetNotchSize(notchSize);
    return wall;
}

TEST(WallNotches, BranchesOfAnOpenPathSharingAPointGetOneNotchThere)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Corridor);
    GraphicsPath branches;
    branches.AddLine(PointF(0, 0), PointF(100, 0));
    branches.StartFigure();
    branches.AddLine(PointF(100, 0), PointF(100, 100));
    // One inner list for each figure and one angle, in radians, for each of its points.
    const CItem::AngleLists angles{{0, 0}, {0, 0}};
    GraphicsPath out;
    wallItem.AddWallNotches(&out, &branches, &angles, NotchedWall(10, 0), 0, 1.0);
    // The branches have four end points, but (100, 0) belongs to both, so three notches remain.
    EXPECT_EQ(ClosedFigures(out).size(), 3u);

    // A closed shape gets a notch at a repeated vertex every time.
    CTestPathItem room(GEOMETRY_CLOSED, ItemType::ClosedArea);
    GraphicsPath outline;
    const PointF points[] = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 0), PointF(0, 100)};
    outline.AddLines(points, 5);
    const CItem::AngleLists one{{0, 0, 0, 0, 0}};
    GraphicsPath roomOut;
    room.AddWallNotches(&roomOut, &outline, &one, NotchedWall(10, 0), 0, 1.0);
    // The point (0, 0) occurs at index 0 and again at index 3, and both occurrences count: five
    // points, five notches.
    EXPECT_EQ(ClosedFigures(roomOut).size(), 5u);
}

TEST(WallNotches, WithNotchSizeZeroANotchIsAsWideAsTheBandAndTurnsWithItsPoint)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Corridor);
    GraphicsPath line;
    line.AddLine(PointF(50, 50), PointF(150, 50));
    CWallBandProp wall = NotchedWall(10, 0);  // outline Size 2 (defaults): band 12
    const CItem::AngleLists angles{{0, M_PI / 4}};
    GraphicsPath out;
    wallItem.AddWallNotches(&out, &line, &angles, wall, 0, 2.0);
    const auto figures = ClosedFigures(out);
    ASSERT_EQ(figures.size(), 2u);
    // Band 12 at scale 2 gives a 24-wide square centred on (50, 50), hence 50 - 12 = 38.
    EXPECT_TRUE(RectNear(BoundsOf(*figures[0]), RectF(38, 38, 24, 24), 1e-3));
    // Turned by 45 degrees: the diagonal 24 x sqrt 2 is now axis-aligned.
    EXPECT_NEAR(BoundsOf(*figures[1]).Width, 24 * std::sqrt(2.0), 1e-3);

    // Without ShowNotches, or without angle lists, nothing.
    GraphicsPath none;
    // All three calls write to the same path, so a single point count of 0 at the end covers them
    // together. The third passes a wall that does show notches, so there the missing angle list
    // alone must stop the drawing.
    wallItem.AddWallNotches(&none, &line, &angles, NotchedWall(10, 0, false), 0, 1.0);
    wallItem.AddWallNotchesBySegment(&none, &line, &angles, NotchedWall(10, 0, false), {10}, 1.0, 0);
    wallItem.AddWallNotches(&none, &line, nullptr, wall, 0, 1.0);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(WallNotches, PerSegmentWidthsAreBoundsChecked)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Wall);
    GraphicsPath branches;
    branches.AddLine(PointF(0, 0), PointF(100, 0));
    branches.StartFigure();
    branches.AddLine(PointF(0, 100), PointF(100, 100));
    const CItem::AngleLists angles{{0, 0}, {0, 0}};
    GraphicsPath out;
    // The second branch has no width: it takes the wall Size (30) + outline 2.
    wallItem.AddWallNotchesBySegment(&out, &branches, &angles, NotchedWall(30, 0), {6}, 1.0, 0);
    const auto figures = ClosedFigures(out);
    ASSERT_EQ(figures.size(), 4u);
    // Figures 0 and 1 belong to the first branch, 2 and 3 to the second. The first has its own
    // width, 6 + 2 = 8; the second falls back to 30 + 2 = 32.
    EXPECT_NEAR(BoundsOf(*figures[0]).Width, 8, 1e-3);
    EXPECT_NEAR(BoundsOf(*figures[2]).Width, 32, 1e-3);
}

TEST(OffsetOutlineWithNotches, KeepShapeUnitesTheOuterFigureWithItsNotches)
{
    CTestPathItem room(GEOMETRY_CLOSED, ItemType::ClosedArea);
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    const CItem::AngleLists angles{{0, 0, 0, 0}};
    GraphicsPath out;
    // Size 18 plus the outline's 2 gives notches 20 wide. Centred on the corner (0, 0), one spans
    // -10 to 10.
    room.OffsetOutlineWithNotches(&square, &square, &angles, &out, NotchedWall(18, 0), 10, 1.0, CItem::OFFSET_OUTER,
                                  true);
    // Notches 20 wide at the corners stick out by 10.
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(-10, -10, 120, 120), 1e-3));
    // The bounds equal those of the first call because the notches reach 10 outwards and the grown
    // border only 5, so the notches alone set the extent.
    room.OffsetOutlineWithNotches(&square, &square, &angles, &out, NotchedWall(18, 0), 10, 1.0, CItem::OFFSET_OUTER,
                                  false);
    // The band's outer border (grown by 5) with the notches.
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(-10, -10, 120, 120), 1e-3));
    room.OffsetOutlineWithNotches(&square, &square, &angles, &out, NotchedWall(18, 0), 10, 1.0, CItem::OFFSET_INNER,
                                  false);
    // The inner border (shrunk by 5), its corners notched.
    EXPECT_TRUE(RectNear(BoundsOf(out), RectF(5, 5, 90, 90), 1e-3));
    // The notch at the corner (0, 0) reaches to x = 10 and y = 10. It takes (7, 7) out of the
    // shrunk shape, while (12, 7) lies beyond it and stays inside. The bounds above can't show
    // this, as the straight edges between the notches still reach 5 and 95.
    EXPECT_FALSE(out.IsVisible(PointF(7, 7)));
    EXPECT_TRUE(out.IsVisible(PointF(12, 7)));
}

}  // namespace
