/*
 * Tests the pieces that item drawing is built from: starting and committing strokes, resolving a
 * clicked point, previewing and painting the pending curve, and building dragged shapes. The item
 * tests set the pending record, position or draw point by hand, make one call and read the state
 * back, with (-1, -1) as the "not set" value. The shape builders are static and are checked on
 * bare paths, mostly by bounds, point kinds and the close flag. The last two tests cover the
 * conditions for accepting a drag and for showing a preview.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::PixelAt;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

constexpr BYTE kStart = Gdiplus::PathPointTypeStart;
constexpr BYTE kLine = Gdiplus::PathPointTypeLine;
constexpr BYTE kBezier = Gdiplus::PathPointTypeBezier;

// The mask strips flags such as the close flag from each type byte. A closing line point compares
// as a plain line, and closedness is checked separately with EndsClosed.
std::vector<BYTE> Kinds(const GraphicsPath& path)
{
    std::vector<BYTE> kinds;
    for (BYTE type : path.GetTypes())
        kinds.push_back(type & Gdiplus::PathPointTypePathTypeMask);
    return kinds;
}

// In these tests 0 builds a rectangle, 1 an ellipse and 2 a regular polygon, while 3 adds nothing
// to the path.
CToolSettings Shape(int drawShape)
{
    CToolSettings settings;
    settings.PenType = CToolSettings::kPenDragShape;
    settings.DrawShape = drawShape;
    return settings;
}

TEST(ItemDrawing, AStrokeStartsAtThePressWithNothingDrawnYet)
{
    CTestOpenItem item;
    // Leftovers of an earlier stroke. BeginStroke has to clear both the point list and the stroke
    // path, or the new stroke would start with old points in it.
    item.SetStrokePoints({PointF(1, 1), PointF(2, 2)});
    item.GetStrokePath()->AddLine(PointF(0, 0), PointF(5, 5));
    item.BeginStroke(PointF(30, 40));
    EXPECT_EQ(item.GetDrawPoint(), PointF(30, 40));
    EXPECT_TRUE(item.GetStrokePoints().empty());
    EXPECT_EQ(item.GetStrokePath()->GetPointCount(), 0);
}

TEST(ItemDrawing, OnlyAChangeOfPenResetsTheDrawingState)
{
    CTestOpenItem item;
    item.SetPathPoints({PointF(0, 0), PointF(70, 80)}, false);
    CToolSettings line;
    line.PenType = CToolSettings::kPenLine;
    // Serves as a marker: it survives as long as the drawing state is kept and turns into (-1, -1)
    // when the state is reset.
    item.Pending().SetPoint(0, PointF(5, 5));

    // Without tool settings of its own the item keeps its state.
    CToolSettings freehand = line;
    freehand.PenType = CToolSettings::kPenFreehand;
    // The pen to compare with comes from the item's own settings. There are none yet, so even a
    // different pen resets nothing.
    item.ApplyToolSettings(freehand);
    EXPECT_EQ(item.GetPendingBezierStart(), PointF(5, 5));

    item.SetTools(line);
    item.ApplyToolSettings(line);  // the same pen
    EXPECT_EQ(item.GetPendingBezierStart(), PointF(5, 5));

    // Switching to freehand seeds the smoothing with the last point drawn.
    item.ApplyToolSettings(freehand);
    EXPECT_EQ(item.GetPendingBezierStart(), PointF(-1, -1));
    // The count stays 0 although slot 0 is filled. The seed is a place to start from and does not
    // count as a collected point.
    EXPECT_EQ(item.RecentCount(), 0);
    EXPECT_EQ(item.Recent(0), PointF(70, 80));
}

TEST(ItemDrawing, AClickOnTheStartPointClosesTheOutlineThere)
{
    CTestClosedItem item;
    item.SetPosition(PointF(10, 10));
    // The click at (11, 12) is about 2.2 units from the start (10, 10), near enough to snap to it.
    // The first pending point is unset, so no segment is committed.
    item.Pending().Set(PointF(-1, -1), PointF(11, 12), PointF(11, 12), PointF(11, 12));
    item.GetBasePath()->AddLine(PointF(10, 10), PointF(60, 10));
    EXPECT_EQ(item.ResolveDrawPoint(), PointF(10, 10));
    EXPECT_EQ(item.GetDrawPoint(), PointF(10, 10));

    // With fewer than two base points the outline is not closed yet.
    CTestClosedItem early;
    early.SetPosition(PointF(10, 10));
    early.Pending().Set(PointF(-1, -1), PointF(11, 12), PointF(11, 12), PointF(11, 12));
    // This item has no base points, so the same click is answered as it is and the draw point
    // stays unset.
    EXPECT_EQ(early.ResolveDrawPoint(), PointF(11, 12));
    EXPECT_EQ(early.GetDrawPoint(), PointF(-1, -1));
}

TEST(ItemDrawing, ACommittedSegmentJoinsTheLastCurveSmoothly)
{
    // A dragged handle makes a curve from the anchor.
    CTestOpenItem item;
    item.Pending().Set(PointF(0, 0), PointF(20, 30), PointF(40, 50), PointF(60, 0));
    EXPECT_EQ(item.ResolveDrawPoint(), PointF(60, 0));
    // There is no earlier curve to mirror, so the first handle falls on the anchor (0, 0) and the
    // record's own (20, 30) is not used.
    EXPECT_EQ(item.GetPath()->GetPoints(),
              (std::vector<PointF>{PointF(0, 0), PointF(0, 0), PointF(40, 50), PointF(60, 0)}));
    EXPECT_EQ(item.GetPendingBezierStart(), PointF(-1, -1));

    // After a curve, a segment without a dragged handle is a curve whose
    // first handle mirrors the last one.
    item.SetDrawPointTo(PointF(100, 20));
    // All three later points coincide, so no handle was dragged. The path ends in a curve, though,
    // and that decides that a curve is added here.
    item.Pending().Set(PointF(60, 0), PointF(100, 20), PointF(100, 20), PointF(100, 20));
    item.ResolveDrawPoint();
    std::vector<PointF> points = item.GetPath()->GetPoints();
    // Four points of the first curve and three of the second, which shares the joint. Index 4 is
    // therefore the new first handle.
    ASSERT_EQ(points.size(), 7u);
    // The last handle (40, 50) mirrored about the joint (60, 0): 2 x 60 - 40 = 80 and 2 x 0 - 50 =
    // -50.
    EXPECT_EQ(points[4], PointF(80, -50));
    EXPECT_EQ(points[6], PointF(100, 20));

    // After a straight piece it is a line.
    CTestOpenItem straight;
    straight.SetPathPoints({PointF(0, 0), PointF(50, 0)}, false);
    straight.Pending().Set(PointF(50, 0), PointF(80, 30), PointF(80, 30), PointF(80, 30));
    straight.ResolveDrawPoint();
    EXPECT_EQ(Kinds(*straight.GetPath()), (std::vector<BYTE>{kStart, kLine, kLine}));
    EXPECT_EQ(straight.GetPath()->GetPoints().back(), PointF(80, 30));

    // Nothing pending: only the end is answered.
    const int before = straight.GetPath()->GetPointCount();
    straight.Pending().Set(PointF(-1, -1), PointF(1, 1), PointF(2, 2), PointF(3, 3));
    EXPECT_EQ(straight.ResolveDrawPoint(), PointF(3, 3));
    EXPECT_EQ(straight.GetPath()->GetPointCount(), before);
}

TEST(ItemDrawing, ThePendingBezierIsPreviewedInDeviceUnits)
{
    CTestOpenItem item;
    item.SetDrawPointTo(PointF(30, 40));
    // Nothing drawn, nothing pending: a line from the start to the draw point.
    GraphicsPath line;
    // The start point is taken as already in device units and stays (2, 2). The draw point is in
    // map units, and zoom 2 turns (30, 40) into (60, 80).
    item.AddPendingBezier(&line, PointF(2, 2), 2.0);
    EXPECT_EQ(line.GetPoints(), (std::vector<PointF>{PointF(2, 2), PointF(60, 80)}));

    item.Pending().Set(PointF(1, 1), PointF(2, 2), PointF(3, 3), PointF(4, 4));
    GraphicsPath curve;
    // The item's path is still empty, so all four points of the record are used, the first handle
    // included, each doubled.
    item.AddPendingBezier(&curve, PointF(0, 0), 2.0);
    EXPECT_EQ(curve.GetPoints(), (std::vector<PointF>{PointF(2, 2), PointF(4, 4), PointF(6, 6), PointF(8, 8)}));

    // The item has a curve: the preview continues the preview's last curve.
    item.GetPath()->AddBezier(PointF(0, 0), PointF(0, 10), PointF(10, 10), PointF(10, 0));
    GraphicsPath preview;
    // The same kind of curve as the item's, at zoom 2. The item's path only tells that there is a
    // curve to continue; the points to continue from are read from this preview path.
    preview.AddBezier(PointF(0, 0), PointF(0, 20), PointF(20, 20), PointF(20, 0));
    item.AddPendingBezier(&preview, PointF(0, 0), 2.0);
    const std::vector<PointF> points = preview.GetPoints();
    ASSERT_EQ(points.size(), 7u);
    // The preview's last handle (20, 20) mirrored about its end (20, 0). This replaces the
    // record's first handle, which would be (4, 4), while the other two points are the record's,
    // doubled.
    EXPECT_EQ(points[4], PointF(20, -20));
    EXPECT_EQ(points[5], PointF(6, 6));
    EXPECT_EQ(points[6], PointF(8, 8));
}

TEST(ItemDrawing, HandlesAndPointMarkersAreDrawnWhereTheyBelong)
{
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    // On a grey background the white ring can be told from pixels that were never painted.
    g.Clear(Gdiplus::Color(0xFF808080));
    CTestOpenItem item;
    item.DrawPointMarker(&g, PointF(25, 25), 2.0);  // at (50, 50)
    const Gdiplus::ARGB centre = PixelAt(bitmap, 50, 50);
    EXPECT_EQ(centre & 0x00FF0000, 0x00FF0000u);
    EXPECT_LT((centre >> 8) & 0xFF, 0x40u);
    EXPECT_EQ(PixelAt(bitmap, 55, 50), 0xFFFFFFFFu);  // the white ring

    // The handles: nothing while nothing is drawn or pending.
    Gdiplus::Bitmap handles(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics h(&handles);
    // An unset first point together with an empty item path means there is nothing to show, even
    // though the handles hold real coordinates.
    item.Pending().Set(PointF(-1, -1), PointF(10, 10), PointF(30, 10), PointF(20, 20));
    item.DrawPendingBezierHandles(&h, 1.0);
    // A new ARGB bitmap is fully transparent, so any alpha above zero must come from the drawing.
    // The pixel (20, 10) is halfway between the handles at (10, 10) and (30, 10).
    EXPECT_EQ(PixelAt(handles, 20, 10) >> 24, 0u);
    item.Pending().SetPoint(0, PointF(0, 0));
    item.DrawPendingBezierHandles(&h, 1.0);
    EXPECT_GT(PixelAt(handles, 20, 10) >> 24, 0u);  // the line between them
    EXPECT_GT(PixelAt(handles, 13, 10) >> 24, 0u);  // a circle's rim
}

TEST(ItemDrawing, ScaledLinesAreOnePolyline)
{
    GraphicsPath path;
    // An empty list is allowed and leaves the path as it was.
    CItem::AddScaledLines(&path, {}, 3.0);
    EXPECT_EQ(path.GetPointCount(), 0);
    CItem::AddScaledLines(&path, {PointF(1, 2), PointF(3, 4), PointF(5, 6)}, 3.0);
    EXPECT_EQ(path.GetPoints(), (std::vector<PointF>{PointF(3, 6), PointF(9, 12), PointF(15, 18)}));
    EXPECT_EQ(Kinds(path), (std::vector<BYTE>{kStart, kLine, kLine}));
}

TEST(ItemDrawing, ACommittedStrokeJoinsTheItemAndItsBasePath)
{
    CTestOpenItem item;
    item.SetPosition(PointF(0, 0));
    GraphicsPath stroke;
    stroke.AddLines(std::vector<PointF>{PointF(10, 0), PointF(20, 5), PointF(30, 0)}.data(), 3);
    item.GetStrokePath()->AddLine(PointF(1, 1), PointF(2, 2));
    // With no base part given, the base path receives just a straight line from the position to
    // the end of the stroke, without the points in between. The stroke path filled above is
    // emptied by the commit.
    item.CommitStroke(&stroke, nullptr, false, true);
    // The first commit starts with a line from the position; the stroke is
    // appended connected.
    EXPECT_EQ(item.GetPath()->GetPoints(),
              (std::vector<PointF>{PointF(0, 0), PointF(10, 0), PointF(10, 0), PointF(20, 5), PointF(30, 0)}));
    EXPECT_EQ(Kinds(*item.GetPath()), (std::vector<BYTE>{kStart, kLine, kLine, kLine, kLine}));
    EXPECT_EQ(item.GetBasePath()->GetPoints(), (std::vector<PointF>{PointF(0, 0), PointF(30, 0)}));
    EXPECT_EQ(item.GetStrokePath()->GetPointCount(), 0);
    // A short stroke restarts the smoothing at its end.
    EXPECT_EQ(item.RecentCount(), 0);
    EXPECT_EQ(item.Recent(0), PointF(30, 0));

    // A longer one continues it from its last points.
    GraphicsPath longer;
    longer.AddLines(
        std::vector<PointF>{PointF(40, 0), PointF(50, 0), PointF(60, 10), PointF(70, 0), PointF(80, 20)}.data(), 5);
    GraphicsPath basePart;
    basePart.AddLine(PointF(30, 0), PointF(55, 5));
    item.CommitStroke(&longer, &basePart, true, true);
    EXPECT_EQ(item.RecentCount(), 1);
    // The last three points of the stroke are (60, 10), (70, 0) and (80, 20). The middle one is
    // replaced by the midpoint of its neighbours, (70, 15), which smooths the joint. Slots 2 to 4
    // hold the three, and slots 0 and 1 repeat the last two as the beginning of the next group.
    EXPECT_EQ(item.Recent(0), PointF(70, 15));
    EXPECT_EQ(item.Recent(1), PointF(80, 20));
    EXPECT_EQ(item.Recent(2), PointF(60, 10));
    EXPECT_EQ(item.Recent(3), PointF(70, 15));
    EXPECT_EQ(item.Recent(4), PointF(80, 20));
    // The base part is appended, and with noBaseLink no line follows it.
    EXPECT_EQ(item.GetBasePath()->GetPoints().back(), PointF(55, 5));
    EXPECT_EQ(item.GetPath()->GetPoints().back(), PointF(80, 20));
}

TEST(ItemDrawing, RectanglesSpanFromThePressTowardsThePointer)
{
    struct Case {
        // The first point is the pointer and the second the press, the order in which
        // BuildDragShapePath takes them. Dragged rectangles are therefore anchored or centred on
        // b, while fixed-size ones are placed at a.
        PointF a, b;
        bool fromCentre, fixedRatio, fixedSize;
        RectF expected;
    } cases[] = {
        {{10, 10}, {50, 40}, false, false, false, {10, 10, 40, 30}},
        {{60, 70}, {50, 40}, false, false, false, {50, 40, 10, 30}},
        {{10, 10}, {50, 40}, true, false, false, {10, 10, 80, 60}},  // centred on the press
        {{10, 10}, {50, 40}, false, true, false, {35, 10, 15, 30}},   // height twice the width
        {{10, 10}, {50, 40}, false, false, true, {10, 10, 100, 70}},  // fixed size at the pointer
        {{10, 10}, {50, 40}, true, false, true, {-40, -25, 100, 70}},
        {{-1, -1}, {50, 40}, false, false, true, {50, 40, 100, 70}},  // no pointer yet: at the press
    };
    for (const Case& c : cases) {
        CToolSettings settings = Shape(0);
        settings.FromCenter = c.fromCentre;
        settings.FixedRatio = c.fixedRatio;
        settings.FixedSize = c.fixedSize;
        settings.FixedWidth = 100;
        settings.FixedHeight = 70;
        GraphicsPath path;
        // The last argument is the ratio of height to width. In the fixed-ratio case the drag is
        // 40 by 30, and a width of 40 would need a height of 80. The height therefore decides: 30
        // / 2 = 15 wide, kept against the press at X = 50.
        CItem::BuildDragShapePath(&path, c.a, c.b, false, settings, 2.0);
        EXPECT_TRUE(RectNear(qlmtest::BoundsOf(path), c.expected, 1e-4))
            << c.fromCentre << c.fixedRatio << c.fixedSize << " " << c.a.X;
        EXPECT_TRUE(qlmtest::EndsClosed(path));
        // A closed rectangle has five points, because the first corner is repeated at the end in
        // addition to the close flag.
        EXPECT_EQ(Kinds(path), (std::vector<BYTE>{kStart, kLine, kLine, kLine, kLine}));
    }
    GraphicsPath open;
    CItem::BuildDragShapePath(&open, PointF(10, 10), PointF(50, 40), true, Shape(0), 1.0);
    // The open form has just the four corners, neither repeated nor flagged.
    EXPECT_EQ(open.GetPoints(), (std::vector<PointF>{PointF(10, 10), PointF(50, 10), PointF(50, 40), PointF(10, 40)}));
    EXPECT_FALSE(qlmtest::EndsClosed(open));

    // A ratio that is not a positive number counts as 1.
    CToolSettings ratio = Shape(0);
    ratio.FixedRatio = true;
    GraphicsPath square;
    CItem::BuildDragShapePath(&square, PointF(10, 10), PointF(50, 40), false, ratio, 0.0);
    // With a ratio of 1, the 40 by 30 drag shrinks to a square of 30. It stays against the press,
    // so X runs from 20 to 50.
    EXPECT_TRUE(RectNear(qlmtest::BoundsOf(square), RectF(20, 10, 30, 30), 1e-4));
    CToolSettings zeroWidth;
    zeroWidth.RatioWidth = 0;
    zeroWidth.RatioHeight = 3;
    // The ratio is height over width, so a width of 0 would divide by zero. The answer is 1
    // instead.
    EXPECT_EQ(CItem::GetDragShapeRatio(zeroWidth), 1.0);
}

TEST(ItemDrawing, EllipsesAreCurvesOrFourPointsWhenOpen)
{
    GraphicsPath closed;
    CItem::BuildDragShapePath(&closed, PointF(10, 10), PointF(50, 40), false, Shape(1), 1.0);
    EXPECT_TRUE(RectNear(qlmtest::BoundsOf(closed), RectF(10, 10, 40, 30), 1e-3));
    // One start point and three points for each of four Bezier curves.
    EXPECT_EQ(closed.GetPointCount(), 13);

    GraphicsPath open;
    CItem::BuildDragShapePath(&open, PointF(10, 10), PointF(50, 40), true, Shape(1), 1.0);
    EXPECT_EQ(Kinds(open), (std::vector<BYTE>{kStart, kLine, kLine, kLine}));
    // The four points where the ellipse's curves join: its extremes.
    for (const PointF& extreme : {PointF(50, 25), PointF(30, 10), PointF(10, 25), PointF(30, 40)}) {
        const std::vector<PointF> points = open.GetPoints();
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](const PointF& p) { return PointNear(p, extreme, 1e-3); }))
            << extreme.X << "," << extreme.Y;
    }
}

TEST(ItemDrawing, RegularPolygonsStandOnAnEdgeOrACorner)
{
    // Odd polygons point up; of even ones, those with a multiple of four
    // sides have a flat top and the others a corner up.
    struct Case {
        int sides;
        bool cornerUp;
    } cases[] = {{3, true}, {4, false}, {5, true}, {6, true}, {8, false}};
    for (const Case& c : cases) {
        CToolSettings settings = Shape(2);
        settings.PolygonSides = c.sides;
        settings.FromCenter = true;
        GraphicsPath path;
        CItem::BuildDragShapePath(&path, PointF(100, 100), PointF(0, 0), false, settings, 1.0);
        const std::vector<PointF> points = path.GetPoints();
        // One point per side, plus the first corner repeated to close the figure.
        ASSERT_EQ(points.size(), size_t(c.sides) + 1) << c.sides;
        EXPECT_TRUE(qlmtest::EndsClosed(path));
        // Radius (dx + dy) / 2 = 100 about the press point.
        int atTop = 0;
        // The last point repeats the first and is left out. Otherwise a corner at the top could be
        // counted twice.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            EXPECT_NEAR(std::hypot(points[i].X, points[i].Y), 100, 1e-3);
            // Y grows downwards, so a corner straight above the centre is at Y = -100, the full
            // radius.
            atTop += std::fabs(points[i].Y - (-100)) < 1e-3 ? 1 : 0;
        }
        EXPECT_EQ(atTop, c.cornerUp ? 1 : 0) << c.sides;
        float top = 0;
        for (const PointF& p : points)
            top = std::min(top, p.Y);
        // A flat top lies below the full radius. For the square it is at about -70.7, 100 times
        // the cosine of 45 degrees, with two corners sharing that height.
        int onTop = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            onTop += std::fabs(points[i].Y - top) < 1e-3 ? 1 : 0;
        EXPECT_EQ(onTop, c.cornerUp ? 1 : 2) << c.sides;
    }

    // A fixed-size polygon not from the centre: its circle's square starts
    // at the pointer.
    CToolSettings fixed = Shape(2);
    fixed.PolygonSides = 4;
    fixed.FixedSize = true;
    fixed.FixedHeight = 40;
    GraphicsPath square;
    CItem::BuildDragShapePath(&square, PointF(10, 10), PointF(90, 90), false, fixed, 1.0);
    // The pointer is at (10, 10) and the fixed height is 40, so the circle's square runs from 10
    // to 50. That gives the centre (30, 30) and the radius 20 used here.
    for (size_t i = 0; i + 1 < square.GetPoints().size(); ++i)
        EXPECT_NEAR(std::hypot(square.GetPoints()[i].X - 30, square.GetPoints()[i].Y - 30), 20, 1e-3);

    // Corner to corner: the inscribed circle of the smaller span.
    CToolSettings corner = Shape(2);
    corner.PolygonSides = 4;
    GraphicsPath fromCorner;
    CItem::BuildDragShapePath(&fromCorner, PointF(100, 60), PointF(0, 0), false, corner, 1.0);
    // The drag spans 100 by 60. The smaller span gives a square of side 60 at the press (0, 0), so
    // the centre is (30, 30) and the radius 30.
    EXPECT_NEAR(std::hypot(fromCorner.GetPoints()[0].X - 30, fromCorner.GetPoints()[0].Y - 30), 30, 1e-3);

    CToolSettings none = Shape(2);
    none.PolygonSides = 0;
    GraphicsPath empty;
    CItem::BuildDragShapePath(&empty, PointF(100, 100), PointF(0, 0), false, none, 1.0);
    // The same path goes through both calls, so it stays empty only if zero sides and shape 3 each
    // add nothing.
    CItem::BuildDragShapePath(&empty, PointF(100, 100), PointF(0, 0), false, Shape(3), 1.0);
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(ItemDrawing, ArcsSpannedByADragCloseOnlyWhenWhole)
{
    constexpr double kPi = 3.141592653589793;
    double w = 0, h = 0;
    GraphicsPath whole;
    // The last two arguments receive the size that was used. At a ratio of 0.5 a width of 100
    // gives a height of 50, which fits the drag exactly.
    CItem::AddArcFromDrag(&whole, PointF(100, 50), PointF(0, 0), false, 0, 2 * kPi, 0.5, w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_TRUE(qlmtest::EndsClosed(whole));
    EXPECT_TRUE(RectNear(qlmtest::BoundsOf(whole), RectF(0, 0, 100, 50), 1e-3));

    GraphicsPath half;
    // Measured from the centre, the drag is only half of each dimension, so the size doubles to
    // 200 by 100. The arc starts at angle 0, the rightmost point, and half a turn ends at the
    // leftmost.
    CItem::AddArcFromDrag(&half, PointF(100, 50), PointF(0, 0), true, 0, kPi, 0.5, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_FALSE(qlmtest::EndsClosed(half));
    EXPECT_TRUE(PointNear(half.GetPoints().front(), PointF(100, 0), 1e-3));
    EXPECT_TRUE(PointNear(half.GetPoints().back(), PointF(-100, 0), 1e-3));

    // The height limits the width by the ratio.
    GraphicsPath narrow;
    CItem::AddArcFromDrag(&narrow, PointF(-100, -10), PointF(0, 0), false, 0, kPi, 0.5, w, h);
    // The drag is 100 wide but only 10 high, and at a ratio of 0.5 a height of 10 allows a width
    // of 20. The sizes come out positive although the drag runs to the upper left.
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
}

TEST(ItemDrawing, AShapeDragMustMoveMoreThanFiveUnitsBothWays)
{
    CTestClosedItem item;
    item.SetPosition(PointF(100, 100));
    item.SetDrawPointTo(PointF(106, 104));
    EXPECT_TRUE(item.IsShapeLargeEnough());  // no tool settings of its own
    CToolSettings settings = Shape(0);
    item.SetTools(settings);
    // The drag moved 6 across but only 4 down. One direction that is too short is enough to refuse
    // it.
    EXPECT_FALSE(item.IsShapeLargeEnough());
    item.SetDrawPointTo(PointF(94, 94));
    // Minus 6 both ways passes, so the distance counts and not the direction.
    EXPECT_TRUE(item.IsShapeLargeEnough());
    item.SetDrawPointTo(PointF(105, 200));
    // Exactly 5 across is refused however far the drag went down, because the movement must be
    // more than 5.
    EXPECT_FALSE(item.IsShapeLargeEnough());
    // A press released in place leaves the second corner unset, far from
    // the first: no drag at all.
    item.SetDrawPointTo(PointF(-1, -1));
    EXPECT_FALSE(item.IsShapeLargeEnough());
    settings.FixedSize = true;
    item.SetTools(settings);
    // A fixed-size shape does not take its size from the drag, so it is accepted even with the
    // second corner unset.
    EXPECT_TRUE(item.IsShapeLargeEnough());
}

TEST(ItemDrawing, AFixedSizeShapeIsPreviewedBeforeTheFirstClick)
{
    CTestClosedItem item;
    item.SetPosition(PointF(-1, -1));
    CToolSettings settings = Shape(0);
    EXPECT_FALSE(item.HasDrawingPreview(settings));
    settings.FixedSize = true;
    EXPECT_FALSE(item.HasDrawingPreview(settings));  // no pointer yet
    item.SetDrawPointTo(PointF(3, 4));
    // Before anything is drawn, a preview needs the drag-shape pen, a fixed size and a pointer
    // position together. The checks around this one take away one of them at a time.
    EXPECT_TRUE(item.HasDrawingPreview(settings));
    settings.PenType = CToolSettings::kPenLine;
    EXPECT_FALSE(item.HasDrawingPreview(settings));
    item.SetPosition(PointF(1, 1));  // something drawn
    // Once the position is set the item counts as started, and the Line pen has a preview too.
    EXPECT_TRUE(item.HasDrawingPreview(settings));
}

}  // namespace
