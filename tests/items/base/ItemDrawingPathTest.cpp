/*
 * Tests the three stages of drawing an item with a pen: BuildDrawingPath previews the pending
 * segment, CommitPendingFractalSegment turns a click into part of the item's path, and
 * FinishDrawnFigure ends the outline. The stages communicate through state held in the item: the
 * draw point, the stroke points, the pending and previous curve records and the ring of fractal
 * variants. Tests set that state up directly, make the call and compare the resulting points. A
 * point of (-1, -1) means "not set". The random engines have fixed seeds, so a run can be
 * repeated.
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
using qlmtest::CTestPathItem;
using qlmtest::PixelAt;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

using Variant = CItem::FractalVariant;

// Only the pen and the tension are overridden. Everything else keeps its default, so a test that
// depends on AutoSegment or the amplitude has to set it on the returned copy.
CToolSettings Pen(int penType)
{
    CToolSettings settings;
    settings.PenType = penType;
    settings.Tension = 0;
    return settings;
}

// A closed item drawn so far from (0, 0) to (100, 0), its stroke starting
// again at (100, 0).
std::unique_ptr<CTestClosedItem> ItemBeingDrawn()
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetPosition(PointF(0, 0));
    item->SetPathPoints({PointF(0, 0), PointF(100, 0)}, false);
    // The draw point equals the last point of the path, so a committed or closing segment joins on
    // without a gap. Tests that replace the path or the draw point have to keep the two in step
    // themselves.
    item->SetDrawPointTo(PointF(100, 0));
    return item;
}

// The bounds of the pixels of the bitmap whose colour is about pure red.
RectF RedPixelBounds(Gdiplus::Bitmap& bitmap)
{
    return qlmtest::PixelBounds(bitmap, [](Gdiplus::ARGB c) {
        // The colour is laid out as 0xAARRGGBB. Opaque red 0xFFFF0000 passes all four tests, white
        // fails on green and blue, and a faint antialiased edge fails on alpha, so the bounds
        // cover only clearly red pixels.
        return (c >> 24) > 0x80 && ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
    });
}

// --- The preview ------------------------------------------------------------------

TEST(ItemDrawingPath, AMouseOnTheStrokeStartAddsNothingInAnyPen)
{
    std::mt19937 random(1);
    for (int pen : {0, 1, 2, 3, 4, 6}) {
        auto item = ItemBeingDrawn();
        item->Context().Random = &random;
        GraphicsPath path;
        // The mouse is given in view units and the stroke start in map units: (100, 0) at zoom 2
        // is (200, 0). The mouse is 0.5 away from that, so the check covers a tolerance and not
        // just exact equality.
        item->BuildDrawingPath(nullptr, &path, Pen(pen), true, PointF(200.4f, 0.3f), 2.0);
        EXPECT_EQ(path.GetPointCount(), 0) << pen;
    }
}

TEST(ItemDrawingPath, TheLinePenRunsFromTheMouseToTheStrokeStart)
{
    auto item = ItemBeingDrawn();
    GraphicsPath path;
    // The flag after the settings asks for view units. The stroke start is doubled to (200, 0),
    // while the mouse is already in view units and goes in unchanged.
    item->BuildDrawingPath(nullptr, &path, Pen(CToolSettings::kPenLine), true, PointF(300, 100), 2.0);
    EXPECT_EQ(path.GetPoints(), (std::vector<PointF>{PointF(300, 100), PointF(200, 0)}));

    // With stroke points: those, scaled.
    item->SetStrokePoints({PointF(100, 0), PointF(120, 40), PointF(150, 50)});
    GraphicsPath strokes;
    item->BuildDrawingPath(nullptr, &strokes, Pen(CToolSettings::kPenLine), true, PointF(300, 100), 2.0);
    EXPECT_EQ(strokes.GetPoints(), (std::vector<PointF>{PointF(200, 0), PointF(240, 80), PointF(300, 100)}));

    // Freehand strokes are the item types' own: nothing here.
    GraphicsPath freehand;
    // The three stroke points are still set on the item here, so the empty path comes from the pen
    // and not from a lack of points.
    item->BuildDrawingPath(nullptr, &freehand, Pen(CToolSettings::kPenFreehand), true, PointF(300, 100), 2.0);
    EXPECT_EQ(freehand.GetPointCount(), 0);
}

TEST(ItemDrawingPath, AutoSegmentCutsThePendingFractalSegmentIntoHundredUnitPieces)
{
    std::mt19937 random(2);
    CTestClosedItem item;
    // The position is unset and the path is empty, so the draw point (0, 0) alone supplies the
    // stroke start.
    item.SetPosition(PointF(-1, -1));
    item.SetDrawPointTo(PointF(0, 0));
    item.Context().Random = &random;
    CToolSettings settings = Pen(CToolSettings::kPenFractal);
    settings.AutoSegment = true;
    GraphicsPath path;
    // The segment is 250 long. Two pieces would be longer than 100 each, so it takes three of
    // 83.333, which need four stroke points. They are stored from the mouse back to the stroke
    // start.
    item.BuildDrawingPath(nullptr, &path, settings, true, PointF(250, 0), 1.0);
    const std::vector<PointF>& stroke = item.GetStrokePoints();
    // ASSERT rather than EXPECT, because the lines below index the vector and must not run if it
    // is shorter.
    ASSERT_EQ(stroke.size(), 4u);
    EXPECT_TRUE(PointNear(stroke[0], PointF(250, 0), 1e-3));
    EXPECT_TRUE(PointNear(stroke[1], PointF(166.667f, 0), 1e-2));
    EXPECT_TRUE(PointNear(stroke[2], PointF(83.333f, 0), 1e-2));
    EXPECT_TRUE(PointNear(stroke[3], PointF(0, 0), 1e-3));
    ASSERT_EQ(item.GetFractalVariants().size(), 1u);
    EXPECT_EQ(item.GetFractalVariants()[0].size(), 3u);  // three edges, three lists
    // The displacement moves only the points inside an edge. The cut points themselves stay in
    // place and can be found in the path.
    for (const PointF& p : stroke)
        EXPECT_TRUE(qlmtest::HasPointNear(path, p, 1e-3));
}

TEST(ItemDrawingPath, TheFractalPreviewIsDisplacedByTheZoomEvenInMapUnits)
{
    auto item = ItemBeingDrawn();
    // One variant with a single list for a single edge. The zeros at both ends keep the end points
    // fixed, and 0.5 moves only the middle.
    item->SetRing({Variant{{0.0, 0.5, 0.0}}}, 0, 0);
    CToolSettings settings = Pen(CToolSettings::kPenFractal);
    // With the automatic amplitude off, the displacement follows FractalAmplitude, so the expected
    // point can be worked out by hand.
    settings.AutoAmplitude = false;
    settings.FractalAmplitude = 10;
    GraphicsPath path;
    item->BuildDrawingPath(nullptr, &path, settings, false, PointF(100, 100), 2.0);
    // From the mouse up to the stroke start, moved 0.5 x 10 x 2 across
    // (to the left of a segment running up).
    const std::vector<PointF> points = path.GetPoints();
    // Three values give three points: the two ends and the displaced middle. The undisplaced
    // middle of (100, 100) to (100, 0) is (100, 50), which moves 10 to the left.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(PointNear(points[1], PointF(90, 50), 1e-3));

    // Without an engine a segment with no values yet is straight.
    auto fresh = ItemBeingDrawn();
    GraphicsPath straight;
    // No ring was set and the item has no engine, so no variant can be made. The preview falls
    // back to the bare segment, and the ring must still be empty afterwards.
    fresh->BuildDrawingPath(nullptr, &straight, settings, false, PointF(100, 100), 2.0);
    EXPECT_EQ(straight.GetPoints(), (std::vector<PointF>{PointF(100, 100), PointF(100, 0)}));
    EXPECT_TRUE(fresh->GetFractalVariants().empty());
}

TEST(ItemDrawingPath, WithoutAMousePointThePreviewRunsFromThePathsEnd)
{
    auto item = ItemBeingDrawn();
    GraphicsPath path;
    path.AddLine(PointF(0, 0), PointF(40, 30));
    // The mouse point (-1, -1) means there is none. The path already ends at (40, 30), and the
    // preview goes on from there to the draw point, which zoom 1 leaves at (100, 0).
    item->BuildDrawingPath(nullptr, &path, Pen(CToolSettings::kPenLine), false, PointF(-1, -1), 1.0);
    EXPECT_EQ(path.GetPoints().back(), PointF(100, 0));

    // An item of one point starts from its position.
    CTestClosedItem single;
    single.SetPosition(PointF(5, 5));
    single.SetDrawPointTo(PointF(50, 5));
    GraphicsPath fromPosition;
    // The path is empty too, so there is no end to continue from and the position is used instead.
    // Zoom 2 scales it like the draw point: (5, 5) becomes (10, 10) and (50, 5) becomes (100, 10).
    single.BuildDrawingPath(nullptr, &fromPosition, Pen(CToolSettings::kPenLine), true, PointF(-1, -1), 2.0);
    EXPECT_EQ(fromPosition.GetPoints(), (std::vector<PointF>{PointF(10, 10), PointF(100, 10)}));
}

TEST(ItemDrawingPath, DraggedShapesAndBezierPensPreviewTheirOwnWay)
{
    CTestClosedItem shape;
    shape.SetPosition(PointF(10, 10));
    shape.SetDrawPointTo(PointF(50, 40));
    CToolSettings rectangle = Pen(CToolSettings::kPenDragShape);
    rectangle.DrawShape = 0;
    GraphicsPath path;
    // The shape spans the position and the draw point, and the mouse argument (0, 0) plays no
    // part. Corners (10, 10) and (50, 40) at zoom 2 become (20, 20) and (100, 80), hence a size of
    // 80 by 60.
    shape.BuildDrawingPath(nullptr, &path, rectangle, true, PointF(0, 0), 2.0);
    EXPECT_TRUE(RectNear(qlmtest::BoundsOf(path), RectF(20, 20, 80, 60), 1e-4));

    auto curve = ItemBeingDrawn();
    // The record holds the anchor, its handle, the handle of the new end and the new end. The
    // Bezier pen previews these four points as they are and does not use the mouse at (300, 300).
    curve->Pending().Set(PointF(100, 0), PointF(110, 20), PointF(140, 20), PointF(150, 0));
    GraphicsPath bezier;
    curve->BuildDrawingPath(nullptr, &bezier, Pen(CToolSettings::kPenBezier), false, PointF(300, 300), 1.0);
    EXPECT_EQ(bezier.GetPoints(),
              (std::vector<PointF>{PointF(100, 0), PointF(110, 20), PointF(140, 20), PointF(150, 0)}));
}

// Both item types get the same call with view units requested at zoom 2. The road still leaves its
// curve in map units, ending at (60, 60), while the region's is scaled to (120, 120). What is
// painted on the Graphics is scaled for both.
TEST(ItemDrawingPath, RiversAndRoadsKeepThePendingCurveInMapUnits)
{
    std::mt19937 random(3);
    for (ItemType type : {ItemType::Road, ItemType::Region}) {
        CTestPathItem item(GEOMETRY_OPEN, type);
        item.Context().Random = &random;
        item.SetPosition(PointF(-1, -1));
        item.Pending().Set(PointF(10, 60), PointF(20, 40), PointF(50, 40), PointF(60, 60));
        Gdiplus::Bitmap bitmap(200, 200, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        GraphicsPath path;
        CToolSettings settings = Pen(CToolSettings::kPenBezierFractal);
        item.BuildDrawingPath(&g, &path, settings, true, PointF(0, 0), 2.0);
        const bool mapUnits = type == ItemType::Road;
        const std::vector<PointF> points = path.GetPoints();
        ASSERT_FALSE(points.empty());
        EXPECT_TRUE(PointNear(points.back(), mapUnits ? PointF(60, 60) : PointF(120, 120), 0.05));
        // The guide and the handles are in view units for both.
        const RectF red = RedPixelBounds(bitmap);
        // The pending curve ends at (60, 60), which is (120, 120) in view units. A guide painted
        // in map units would stay near 60 and could not reach 110, so this also holds the road to
        // view units.
        EXPECT_GE(red.X + red.Width, 110) << static_cast<int>(type);
        EXPECT_GE(red.Y + red.Height, 110);
        EXPECT_GT(PixelAt(bitmap, 103, 80) >> 24, 0u);  // the rim of the handle circle at (100, 80)
    }
}

TEST(ItemDrawingPath, ANewBezierFractalCurveContinuesTheLastCurveSmoothly)
{
    std::mt19937 random(4);
    CTestOpenItem item;
    item.Context().Random = &random;
    item.GetPath()->AddBezier(PointF(0, 0), PointF(0, 30), PointF(30, 30), PointF(40, 0));
    item.Previous().Set(PointF(0, 0), PointF(0, 30), PointF(30, 30), PointF(40, 0));
    // The first handle (50, -20) differs from the mirror image of the last curve's handle. That
    // lets the check below tell which of the two was used.
    item.Pending().Set(PointF(40, 0), PointF(50, -20), PointF(70, -20), PointF(80, 0));
    item.SetRing({Variant{{0.0, 0.0, 0.0}}}, 0, 0);  // straight values: the curve itself
    GraphicsPath path;
    path.AddBezier(PointF(0, 0), PointF(0, 30), PointF(30, 30), PointF(40, 0));
    // The first handle is the last curve's handle (30, 30) mirrored about the joint (40, 0): 2 x
    // 40 - 30 = 50 and 2 x 0 - 30 = -30.
    item.DrawPendingBezierFractal(&path, item.Pending(), PointF(0, 0), nullptr, Pen(2), 1.0);
    // The new curve (40, 0) (50, -30) (70, -20) (80, 0), through its middle.
    CBezierSegment expected;
    expected.Set(PointF(40, 0), PointF(50, -30), PointF(70, -20), PointF(80, 0));
    // Halfway along, the curve with the mirrored handle lies about 3 / 8 x 10 = 3.75 units from
    // the one with the record's own handle. The tolerance of 0.5 therefore separates them.
    EXPECT_TRUE(qlmtest::HasPointNear(path, expected.GetPointAtLengthFraction(0.5), 0.5));
    EXPECT_TRUE(PointNear(path.GetPoints().back(), PointF(80, 0), 1e-3));
}

// --- The click ----------------------------------------------------------------------

TEST(ItemDrawingPath, AClickWithNothingPendingChangesNoPath)
{
    std::mt19937 random(5);
    auto item = ItemBeingDrawn();
    // An X of -1 in the first point is enough to mean "nothing pending", even though Y is 7 here.
    item->Pending().Set(PointF(-1, 7), PointF(1, 1), PointF(2, 2), PointF(3, 3));
    EXPECT_EQ(item->CommitPendingFractalSegment(Pen(0), &random), PointF(-1, -1));
    EXPECT_EQ(item->GetPath()->GetPointCount(), 2);
    // The record is still passed on to Previous, although no segment was added to the path.
    EXPECT_EQ(item->Previous().GetPoint(2), PointF(2, 2));
}

TEST(ItemDrawingPath, AClickCommitsTheSegmentAndStartsAFreshRing)
{
    std::mt19937 random(6);
    auto item = ItemBeingDrawn();
    item->SetRing({Variant{{0.0, 0.25, 0.0}}, Variant{{0.0, 0.0, 0.0}}}, 0, 1);
    // The last three points coincide, which means that no handle was dragged, so the segment is
    // straight before it is displaced.
    item->Pending().Set(PointF(100, 0), PointF(200, 0), PointF(200, 0), PointF(200, 0));
    EXPECT_EQ(item->CommitPendingFractalSegment(Pen(0), &random), PointF(200, 0));
    // The segment used the variant current at the click.
    EXPECT_TRUE(qlmtest::HasPointNear(*item->GetPath(), PointF(150, -25), 1e-3));
    EXPECT_EQ(item->GetPath()->GetPoints().back(), PointF(200, 0));
    ASSERT_EQ(item->GetFractalVariants().size(), 1u);
    // The old ring of two variants is gone. The new one holds a single variant with one list,
    // ready for one edge.
    EXPECT_EQ(item->GetFractalVariants()[0].size(), 1u);
    EXPECT_EQ(item->GetPendingBezierStart(), PointF(-1, -1));
    EXPECT_EQ(item->Previous().GetPoint(0), PointF(100, 0));

    // A dragged handle: a fractal curve from the anchor to the new anchor.
    item->Pending().Set(PointF(200, 0), PointF(220, 40), PointF(260, 40), PointF(280, 0));
    EXPECT_EQ(item->CommitPendingFractalSegment(Pen(2), &random), PointF(280, 0));
    EXPECT_TRUE(PointNear(item->GetPath()->GetPoints().back(), PointF(280, 0), 0.05));

    // Without an engine the ring is emptied: the next segment has no values.
    item->Pending().Set(PointF(280, 0), PointF(300, 0), PointF(300, 0), PointF(300, 0));
    // Clears the curve committed above, so that this straight segment has no earlier curve to
    // continue.
    item->Previous().Reset();
    item->CommitPendingFractalSegment(Pen(0), nullptr);
    EXPECT_TRUE(item->GetFractalVariants().empty());
}

TEST(ItemDrawingPath, AClickWithAutoSegmentCutsTheSegment)
{
    std::mt19937 random(7);
    auto item = ItemBeingDrawn();
    CToolSettings settings = Pen(0);
    settings.AutoSegment = true;
    // The gap from (100, 0) to (400, 0) is 300, exactly three pieces of 100. A length that divides
    // evenly gets no extra piece, so there are four stroke points and cuts at 200 and 300.
    item->Pending().Set(PointF(100, 0), PointF(400, 0), PointF(400, 0), PointF(400, 0));
    item->CommitPendingFractalSegment(settings, &random);
    EXPECT_EQ(item->GetStrokePoints().size(), 4u);
    for (float x : {200.0f, 300.0f, 400.0f})
        EXPECT_TRUE(qlmtest::HasPointNear(*item->GetPath(), PointF(x, 0), 1e-3)) << x;
}

// --- Finishing a figure -------------------------------------------------------------

TEST(ItemDrawingPath, ANearlyClosedFigureIsClosedWithoutAClosingSegment)
{
    std::mt19937 random(8);
    CTestClosedItem item;
    item.SetPosition(PointF(0, 0));
    // The last point is about 0.57 from the start, close enough to count as closed. Only the close
    // flag is set and the count stays at 4.
    item.SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0.4f, 0.4f)}, false);
    item.SetRing({Variant{{0.0, 0.1, 0.0}}}, 0, 0);
    item.SetDrawPointTo(PointF(0.4f, 0.4f));
    // The two flags before the engine are reduce and snapped. Finishing also clears the drawing
    // state: the draw point goes back to (-1, -1), and the ring set above is emptied although no
    // segment used it.
    item.FinishDrawnFigure(item.GetPath(), Pen(CToolSettings::kPenFractal), false, false, &random);
    EXPECT_EQ(item.GetPath()->GetPointCount(), 4);
    EXPECT_TRUE(qlmtest::EndsClosed(*item.GetPath()));
    EXPECT_EQ(item.GetDrawPoint(), PointF(-1, -1));
    EXPECT_TRUE(item.GetFractalVariants().empty());
}

TEST(ItemDrawingPath, EachPenClosesTheFigureInItsOwnManner)
{
    std::mt19937 random(9);
    // The line pen: one straight line back to the start.
    auto line = ItemBeingDrawn();
    line->FinishDrawnFigure(line->GetPath(), Pen(CToolSettings::kPenLine), false, false, &random);
    // The start is added as a real third point and the figure is flagged closed as well, so code
    // that reads only the points also sees the closing line.
    EXPECT_EQ(line->GetPath()->GetPoints(), (std::vector<PointF>{PointF(0, 0), PointF(100, 0), PointF(0, 0)}));
    EXPECT_TRUE(qlmtest::EndsClosed(*line->GetPath()));

    // With stroke points pending: they and the start.
    auto strokes = ItemBeingDrawn();
    strokes->SetStrokePoints({PointF(100, 50)});
    strokes->FinishDrawnFigure(strokes->GetPath(), Pen(CToolSettings::kPenFreehand), false, false, &random);
    EXPECT_EQ(strokes->GetPath()->GetPoints(),
              (std::vector<PointF>{PointF(0, 0), PointF(100, 0), PointF(100, 50), PointF(0, 0)}));

    // The Bezier pen: its pending record, committed.
    auto bezier = ItemBeingDrawn();
    bezier->FinishDrawnFigure(bezier->GetPath(), Pen(CToolSettings::kPenBezier), false, false, &random);
    EXPECT_EQ(bezier->GetPath()->GetPoints().back(), PointF(0, 0));
    EXPECT_EQ(bezier->GetPendingBezierStart(), PointF(-1, -1));

    // The Bezier fractal pen with AutoSegment: a gap of 250 in three pieces
    // of equal length.
    CTestClosedItem fractal;
    fractal.SetPosition(PointF(0, 0));
    // No draw point is set on this item, so the gap is measured from the path's last point (250,
    // 0) to the position (0, 0).
    fractal.SetPathPoints({PointF(0, 0), PointF(0, -100), PointF(250, 0)}, false);
    CToolSettings settings = Pen(CToolSettings::kPenBezierFractal);
    settings.AutoSegment = true;
    fractal.FinishDrawnFigure(fractal.GetPath(), settings, false, false, &random);
    const std::vector<PointF>& pieces = fractal.GetStrokePoints();
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_NEAR(CUtilities::GetDistance(pieces[i], pieces[i + 1]), 250.0 / 3, 1e-3);
    for (const PointF& p : pieces)
        EXPECT_TRUE(qlmtest::HasPointNear(*fractal.GetPath(), p, 1e-3));
    EXPECT_TRUE(qlmtest::EndsClosed(*fractal.GetPath()));
}

TEST(ItemDrawingPath, SnappedFractalFiguresCloseThroughTheirStrokePoints)
{
    std::mt19937 random(10);
    // One stroke point: no closing segment, closed all the same.
    auto one = ItemBeingDrawn();
    // A segment needs two stroke points, so a single one adds nothing and (60, 60) never reaches
    // the path.
    one->SetStrokePoints({PointF(60, 60)});
    one->FinishDrawnFigure(one->GetPath(), Pen(CToolSettings::kPenFractal), false, true, &random);
    EXPECT_EQ(one->GetPath()->GetPointCount(), 2);
    EXPECT_TRUE(qlmtest::EndsClosed(*one->GetPath()));

    // Three: a fractal segment between each pair, each its own variant.
    auto three = ItemBeingDrawn();
    three->SetStrokePoints({PointF(100, 0), PointF(100, 100), PointF(0, 100)});
    three->FinishDrawnFigure(three->GetPath(), Pen(CToolSettings::kPenFractal), false, true, &random);
    for (const PointF& p : {PointF(100, 100), PointF(0, 100)})
        EXPECT_TRUE(qlmtest::HasPointNear(*three->GetPath(), p, 1e-3));
    // Each of the two segments adds 32 points to the two already there, 66 in all. A third segment
    // back to the start would make it 98.
    EXPECT_EQ(three->GetPath()->GetPointCount(), 2 + 2 * 32);
    EXPECT_TRUE(three->GetFractalVariants().empty());
}

TEST(ItemDrawingPath, DraggedShapesAreLeftToTheirOwnRebuild)
{
    std::mt19937 random(11);
    // Declared before the item, so the slot whose address the item is given outlives it.
    Gdiplus::Bitmap* slot = nullptr;
    auto item = ItemBeingDrawn();
    item->SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(100, 100)}, false);
    item->AttachRenderCache(&slot);
    item->FinishDrawnFigure(item->GetPath(), Pen(CToolSettings::kPenDragShape), false, false, &random);
    // For this pen the call leaves the figure open, draws nothing and keeps the cached bounds at
    // their unset value. The Line pen below runs on the same item, so the difference comes from
    // the pen alone.
    EXPECT_FALSE(qlmtest::EndsClosed(*item->GetPath()));
    EXPECT_EQ(item->Draws(), 0);
    EXPECT_EQ(item->GetCachedBounds(), RectF(-1, -1, 0, 0));

    // Every other pen redraws the cache at the end.
    item->FinishDrawnFigure(item->GetPath(), Pen(CToolSettings::kPenLine), false, false, &random);
    EXPECT_EQ(item->Draws(), 1);
    item->ReleaseCacheBitmaps();
}

TEST(ItemDrawingPath, ReduceThinsTheFinishedFigureAndOnlyThen)
{
    std::mt19937 random(12);
    for (bool reduce : {false, true}) {
        CTestClosedItem item;
        item.SetPosition(PointF(0, 0));
        std::vector<PointF> points = {PointF(0, 0)};
        // Twenty points 0.3 apart lead from the start to (6, 0), then comes a corner at (6, 50).
        // That makes 22 points, and the closing line adds the start again as the 23rd.
        for (int k = 1; k <= 20; ++k)
            points.emplace_back(k * 0.3f, 0.0f);
        points.emplace_back(6, 50);
        item.SetPathPoints(points, false);
        item.FinishDrawnFigure(item.GetPath(), Pen(CToolSettings::kPenLine), reduce, false, &random);
        if (reduce)
            EXPECT_LT(item.GetPath()->GetPointCount(), 23);
        else
            EXPECT_EQ(item.GetPath()->GetPointCount(), 23);
    }
}

}  // namespace
