/*
 * Checks what a selected item shows while it is edited, in two ways. The marker tests call the
 * builders directly and compare the figures, circles and lines they return. The drawing tests
 * render into a new 100 by 100 ARGB bitmap and read single pixels, where 0 means that nothing was
 * drawn. What appears depends on state held by the item: its context (tool, zoom, scale,
 * dragging), the grabbed point or segment, and the current subpath. Each test therefore sets that
 * state before it builds or draws.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::CTestPathItem;
using qlmtest::kTwoCurves;
using qlmtest::PointsOf;
using qlmtest::PixelAt;
using qlmtest::PointNear;

namespace {

using Figure = CTestPathItem::Figure;
using Points = std::vector<PointF>;



// The number of markers (figures) of a marker path.
int Count(const GraphicsPath& path)
{
    return Gdiplus::GraphicsPathIterator(&path).GetSubpathCount();
}

// The first four points of marker k: a diamond's corners, a square's.
Points Corners(const GraphicsPath& path, int k)
{
    // An index past the last marker gives an empty list, so a missing marker shows up as a failed
    // comparison and not as a read beyond the vector. The min below does the same for a figure
    // with fewer than four points.
    const auto figures = qlmtest::ClosedFigures(path);
    if (k >= static_cast<int>(figures.size()))
        return {};
    const Points points = figures[static_cast<size_t>(k)]->GetPoints();
    return Points(points.begin(), points.begin() + std::min<size_t>(4, points.size()));
}

bool IsSelectionGreen(Gdiplus::ARGB pixel)
{
    // Limits on each channel stand in for one exact colour, and the alpha byte is ignored. For
    // example 0xFF00FF00 has red 0, green 255 and blue 0 and passes, while an untouched pixel of 0
    // fails on green.
    return (pixel >> 16 & 0xFF) < 0x40 && (pixel >> 8 & 0xFF) > 0xF0 && (pixel & 0xFF) < 0x20;
}

// The markers of the item's first figure.
void BuildMarkers(CTestPathItem& item, const Figure& figure, double zoom, CItem::PathPointMarkers& out)
{
    // The path holds only this one figure, which is why the index passed below is 0. The figure is
    // given in item coordinates; the zoom is applied by the builder.
    GraphicsPath path;
    CTestPathItem::BuildFigures(path, {figure});
    item.BuildPathPointMarkers(path, 0, zoom, out);
}

// --- Item-path markers ------------------------------------------------------------------

TEST(ItemEditMarkers, DiamondsStandOnTheirPointsAtTheZoom)
{
    CTestOpenItem item;
    CItem::PathPointMarkers markers;
    // The string has one letter for each point, so its length must match the point list.
    BuildMarkers(item, {{{0, 0}, {10, 10}, {20, 0}}, "SLL"}, 2, markers);
    ASSERT_EQ(Count(markers.redDiamonds), 3);
    EXPECT_EQ(Corners(markers.redDiamonds, 0), (Points{{0, -5}, {-5, 0}, {0, 5}, {5, 0}})) << "the start is larger";
    // The point (10, 10) at zoom 2 has its centre at (20, 20), and each corner lies 4 away in the
    // order top, left, bottom, right. The start point above reaches 5, so position is scaled by
    // the zoom before the marker is laid around it.
    EXPECT_EQ(Corners(markers.redDiamonds, 1), (Points{{20, 16}, {16, 20}, {20, 24}, {24, 20}}));
    EXPECT_EQ(markers.whiteDiamonds.GetPointCount(), 0);
    EXPECT_TRUE(markers.handleCircles.empty());
}

TEST(ItemEditMarkers, WithNothingGrabbedAnchorsAreRedAndHandlesHidden)
{
    CTestOpenItem item;
    CItem::PathPointMarkers markers;
    BuildMarkers(item, kTwoCurves, 1, markers);
    // Squares mark an anchor inside a run of curves and diamonds mark the ends, so the seven
    // points give three anchor markers and the four handles stay out.
    EXPECT_EQ(Count(markers.redSquares), 1) << "the anchor between the curves";
    EXPECT_EQ(Count(markers.redDiamonds), 2) << "start and end";
    EXPECT_EQ(markers.whiteSquares.GetPointCount() + markers.whiteDiamonds.GetPointCount(), 0);
    EXPECT_TRUE(markers.handleCircles.empty());

    // The setting brings out the handles without any grab: two curves with two handles each make
    // four. A second marker set is used so that nothing from the first build is counted.
    item.Context().PointsEditSettings.ShowAllBezierControls = true;
    CItem::PathPointMarkers all;
    BuildMarkers(item, kTwoCurves, 1, all);
    EXPECT_EQ(all.handleCircles.size(), 4u);
}

TEST(ItemEditMarkers, AGrabbedAnchorIsWhiteWithItsTwoHandles)
{
    CTestOpenItem item;
    // The grab is stored as a coordinate, not as an index, so it has to match an anchor of the
    // path exactly.
    item.SetGrabbedPoint(PointF(30, 0));
    CItem::PathPointMarkers markers;
    BuildMarkers(item, kTwoCurves, 1, markers);
    // The square reaches 3 to each side of (30, 0). The grabbed anchor moves from the red set to
    // the white one, which leaves the red squares empty.
    EXPECT_EQ(Corners(markers.whiteSquares, 0), (Points{{27, -3}, {33, -3}, {33, 3}, {27, 3}}));
    EXPECT_EQ(markers.redSquares.GetPointCount(), 0);
    ASSERT_EQ(markers.handleCircles.size(), 2u);
    // The circles are 6 wide and centred on their handles: the handle (20, -10) gives a left edge
    // of 20 - 3 = 17 and a top of -10 - 3 = -13.
    EXPECT_EQ(markers.handleCircles[0], RectF(17, -13, 6, 6));
    EXPECT_EQ(markers.handleCircles[1], RectF(37, 7, 6, 6));
    ASSERT_EQ(markers.handleLines.size(), 2u);
    // Lines run in path order, from the handle before the anchor to the anchor and then on to the
    // handle after it, so the pairs are not symmetric.
    EXPECT_EQ(markers.handleLines[0], std::make_pair(PointF(20, -10), PointF(30, 0)));
    EXPECT_EQ(markers.handleLines[1], std::make_pair(PointF(30, 0), PointF(40, 10)));
}

TEST(ItemEditMarkers, AGrabbedSegmentShowsItsEndsOnlyWhenLinked)
{
    for (bool link : {true, false}) {
        CTestOpenItem item;
        item.Context().PointsEditSettings.LinkBezierControls = link;
        // The first two numbers are point indexes, from the anchor at 3 to the anchor at 6, and
        // the curve between them is reported with its two handles as four points. That holds with
        // and without linking.
        item.SetGrabbedSegment(3, 6, 0);
        CItem::PathPointMarkers markers;
        BuildMarkers(item, kTwoCurves, 1, markers);
        EXPECT_EQ(markers.segment, (Points{{30, 0}, {40, 10}, {50, 10}, {60, 0}})) << link;
        if (link) {
            EXPECT_EQ(Count(markers.whiteSquares), 1);   // the anchor at 3
            EXPECT_EQ(Count(markers.whiteDiamonds), 1);  // the end at 6
            EXPECT_EQ(markers.handleCircles.size(), 3u) << "the handles next to both ends (2, 4 and 5)";
        } else {
            EXPECT_EQ(markers.whiteSquares.GetPointCount() + markers.whiteDiamonds.GetPointCount(), 0);
            EXPECT_TRUE(markers.handleCircles.empty());
        }
    }
}

TEST(ItemEditMarkers, CornersAreDiamondsAndTheClosingCopyHasNoMarker)
{
    CTestOpenItem item;
    CItem::PathPointMarkers corner;
    // Points 2 and 3 coincide at (30, 0), so the first curve's second handle lies on the anchor.
    // That makes the anchor a corner, and it joins the start and the end as a third diamond where
    // a smooth one would be a square.
    BuildMarkers(item, {{{0, 0}, {10, -10}, {30, 0}, {30, 0}, {40, 10}, {50, 10}, {60, 0}}, "SBBBBBB"}, 1, corner);
    EXPECT_EQ(Count(corner.redSquares), 0);
    EXPECT_EQ(Count(corner.redDiamonds), 3);

    CItem::PathPointMarkers closed;
    // The last point repeats the first, and a marker for it would cover the start's marker.
    BuildMarkers(item, {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "SLLL"}, 1, closed);
    EXPECT_EQ(Count(closed.redDiamonds), 3) << "three markers for four points";
}

// --- Base-path markers -----------------------------------------------------------------

TEST(ItemEditMarkers, ControlPointsAreCirclesAndJunctionsLarger)
{
    CTestOpenItem item;
    item.SetGrabbedPoint(PointF(10, 0));
    GraphicsPath figure, base;
    CTestPathItem::BuildFigures(figure, {{{{0, 0}, {10, 0}, {20, 0}}, "SLL"}});
    CTestPathItem::BuildFigures(base, {{{{0, 0}, {10, 0}, {20, 0}}, "SLL"}});
    CItem::ControlPointMarkers markers;
    // Each of the three points falls into its own group: (10, 0) is grabbed, (20, 0) is in the
    // junction list and (0, 0) is neither. A junction is 10 wide and the others 8, so the bounds
    // start at 20 - 5 = 15 and 10 - 4 = 6.
    item.BuildControlPointMarkers(figure, base, 0, {PointF(20, 0)}, 1, markers);
    EXPECT_EQ(qlmtest::BoundsOf(markers.grabbed), RectF(6, -4, 8, 8));
    EXPECT_EQ(qlmtest::BoundsOf(markers.junctions), RectF(15, -5, 10, 10));
    EXPECT_EQ(qlmtest::BoundsOf(markers.plain), RectF(-4, -4, 8, 8));
    EXPECT_EQ(markers.lines.size(), 2u) << "to both neighbours";
}

TEST(ItemEditMarkers, AGrabbedFirstControlPointOfAClosedItemReachesTheLast)
{
    CTestClosedItem item;
    item.SetGrabbedPoint(PointF(0, 0));
    GraphicsPath figure, base;
    // Only the base path gets points; the figure path stays empty, and the lines still come out.
    CTestPathItem::BuildFigures(base, {{{{0, 0}, {10, 0}, {10, 10}}, "SLLc"}});
    CItem::ControlPointMarkers markers;
    item.BuildControlPointMarkers(figure, base, 0, {}, 1, markers);
    ASSERT_EQ(markers.lines.size(), 2u);
    // In a closed item the neighbour before point 0 is the last point, so the line from (10, 10)
    // comes first and the one to (10, 0) second.
    EXPECT_EQ(markers.lines[0], std::make_pair(PointF(10, 10), PointF(0, 0)));
    EXPECT_EQ(markers.lines[1], std::make_pair(PointF(0, 0), PointF(10, 0)));
}

TEST(ItemEditMarkers, WhichTwoDrawsOnlyTheJunctionsAtEveryScale)
{
    for (double scale : {1.0, 2.0}) {
        CTestOpenItem item;
        item.Context().Scale = scale;
        // The second figure starts where the first one ends, which makes (30, 10) a junction and
        // leaves (10, 10) a plain control point. At zoom 2 they land on the pixels (60, 20) and
        // (20, 20), whatever the context's scale is.
        item.SetFigures({{{{10, 10}, {30, 10}}, "SL"}, {{{30, 10}, {30, 40}}, "SL"}},
                        {{{{10, 10}, {30, 10}}, "SL"}, {{{30, 10}, {30, 40}}, "SL"}});
        Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        item.DrawEditPoints(&graphics, 2, 2);
        EXPECT_TRUE(IsSelectionGreen(PixelAt(bitmap, 60, 20))) << "green on the junction, scale " << scale;
        EXPECT_EQ(PixelAt(bitmap, 20, 20), 0u) << "nothing on a plain control point";
    }
}

// --- Selection drawing ------------------------------------------------------------------

TEST(ItemSelectionDrawing, ThePickedBranchTakesItsWidthFromTheSizeLists)
{
    CTestOpenItem river;
    river.SetStroke(7);
    river.SetCurrentSubpath(1);
    river.SetBranchSizes({5});
    EXPECT_EQ(river.GetCurrentBranchWidth(), 7) << "one entry: the stroke width";
    river.SetBranchSizes({10, 6});
    river.SetBranchEndSizes({4, 12});
    // Index 1 finds 6 in the size list and 12 in the end list, and 12 is the width. Once the end
    // list is cut to one entry, only the 6 is left to use.
    EXPECT_EQ(river.GetCurrentBranchWidth(), 12);
    river.SetBranchEndSizes({4});
    EXPECT_EQ(river.GetCurrentBranchWidth(), 6);
    river.SetCurrentSubpath(2);  // beyond the lists, as a damaged file may give
    EXPECT_EQ(river.GetCurrentBranchWidth(), 7);
}

TEST(ItemSelectionDrawing, ALockedItemShowsNoEditPoints)
{
    for (bool locked : {false, true}) {
        auto item = qlmtest::MakeRectItem(20, 20, 40, 40);
        item->SetSelectedFlag(true);
        item->SetLockedDirect(locked);
        item->Context().ToolId = TOOL_EDIT_SHAPE;
        Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        item->DrawSelection(&graphics, 0, 1);
        // The rectangle's corner lies at (20, 20) and the zoom is 1, so its marker covers that
        // pixel. Comparing with !locked checks both passes: red must be there when unlocked and
        // absent when locked.
        EXPECT_EQ(PixelAt(bitmap, 20, 20) == 0xFFFF0000u, !locked) << "the red corner marker";
    }
}

TEST(ItemSelectionDrawing, ZoomZeroDrawsAtTheItemsOwnZoom)
{
    auto item = qlmtest::MakeRectItem(10, 10, 20, 20);
    item->SetSelectedFlag(true);
    item->Context().ToolId = TOOL_EDIT_SHAPE;
    item->Context().ZoomSettings.Zoom = 2;
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    item->DrawSelection(&graphics, 0, 0);
    // The rectangle's top right corner is (30, 10), and the item's own zoom of 2 puts it at (60,
    // 20). At zoom 1 the marker would be around (30, 10) and this pixel would stay empty.
    EXPECT_EQ(PixelAt(bitmap, 60, 20), 0xFFFF0000u);
}

TEST(ItemSelectionDrawing, WhileAControlPointIsDraggedTheBoxStaysHidden)
{
    for (bool dragging : {false, true}) {
        auto item = qlmtest::MakeRectItem(20, 20, 40, 40);
        item->SetSelectedFlag(true);
        item->Context().ToolId = TOOL_TRANSFORM;
        item->Context().Moving = dragging;
        item->SetGrabbedPoint(PointF(20, 20));
        Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        item->DrawSelection(&graphics, 1, 1);
        // The box's handle on the middle of the right edge, away from every marker.
        const RectF box = item->GetSelectionBoxRect();
        // The row y = 40 is half way down the rectangle, which runs from 20 to 60. Thirteen pixels
        // across the edge are counted, so the check does not depend on the handle's exact outline.
        int drawn = 0;
        for (int x = int(box.X + box.Width) - 6; x <= int(box.X + box.Width) + 6; ++x)
            drawn += PixelAt(bitmap, x, 40) != 0;
        EXPECT_EQ(drawn > 0, !dragging);
        EXPECT_EQ(PixelAt(bitmap, 20, 20), 0xFFFFFFFFu) << "the grabbed control point stays drawn";
    }
}

TEST(ItemSelectionDrawing, ThePickedBranchIsOverlaidHalfItsWidth)
{
    CTestOpenItem river;
    river.SetFigures({{{{10, 20}, {90, 20}}, "SL"}, {{{10, 60}, {90, 60}}, "SL"}},
                     {{{{10, 20}, {90, 20}}, "SL"}, {{{10, 60}, {90, 60}}, "SL"}});
    river.SetBranchSizes({10, 6});
    river.SetBranchEndSizes({4, 12});
    // Branch 1 has the sizes 6 and 12 and so a width of 12, which should give an overlay of 6
    // rows.
    river.SetCurrentSubpath(1);
    river.Context().ToolId = TOOL_SELECT;
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    river.DrawSelection(&graphics, 0, 1);
    int rows = 0;
    // The column x = 50 is read from y = 40 to 79, which takes in the branch at y = 60 and leaves
    // out the one at y = 20.
    for (int y = 40; y < 80; ++y)
        rows += PixelAt(bitmap, 50, y) != 0;
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(PixelAt(bitmap, 50, 20), 0u) << "the other branch is not highlighted";
}

TEST(ItemSelectionDrawing, TheBoxCornersTurnWithTheItem)
{
    auto item = qlmtest::MakeRectItem(0, 0, 40, 20);
    const Points flat = item->GetSelectionBoxCorners();
    ASSERT_EQ(flat.size(), 4u);
    // The corners start at the top left and go right, then down. Code that reads them by index
    // relies on this order.
    EXPECT_LT(flat[0].X, flat[1].X);
    EXPECT_EQ(flat[0].Y, flat[1].Y);
    EXPECT_EQ(flat[1].X, flat[2].X);
    EXPECT_LT(flat[1].Y, flat[2].Y);
    const CSelectionBox& box = item->GetSelectionBox();
    EXPECT_EQ(flat[0], box.GetPoints()[0] + box.GetOffsets()[0]);

    item->SetAngleDirect(90);
    // Only the offset turns; the box point it is added to stays. An offset of (-3, -2) would
    // become (2, -3). The small tolerance is needed because the sine and cosine of 90 degrees are
    // not exact in floating point.
    const Points turned = item->GetSelectionBoxCorners();
    // The offset of the top-left corner, turned a quarter: (dx, dy) -> (-dy, dx).
    EXPECT_TRUE(PointNear(turned[0], PointF(box.GetPoints()[0].X - box.GetOffsets()[0].Y, box.GetPoints()[0].Y + box.GetOffsets()[0].X),
                          1e-4));
}

}  // namespace
