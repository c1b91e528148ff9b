#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::CTestPathItem;
using qlmtest::MakeRectItem;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

// A point-anchored item whose bounds are its path's.
class CTestPointItem : public CTestPathItem {
public:
    CTestPointItem() : CTestPathItem(GEOMETRY_POINT, ItemType::Feature) {}
    RectF GetBounds(bool) override { return qlmtest::BoundsOf(*GetPath()); }
};

// A closed square 0..100 with a square hole 20..80.
std::unique_ptr<CTestClosedItem> MakeRing()
{
    auto ring = std::make_unique<CTestClosedItem>();
    ring->GetPath()->AddRectangle(RectF(0, 0, 100, 100));
    ring->GetPath()->AddRectangle(RectF(20, 20, 60, 60));
    ring->RebuildSelectionBox();
    return ring;
}

CViewContext ContextAt(const PointF& cursor, int tool)
{
    CViewContext context;
    context.CursorPoint = cursor;
    context.ToolId = tool;
    return context;
}

TEST(ItemHitTest, TheRightAndBottomEdgesOfTheBoundsAreOutside)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    EXPECT_EQ(item->HitItem(PointF(0, 25), 0, nullptr), item.get());   // on the left edge
    EXPECT_EQ(item->HitItem(PointF(100, 25), 0, nullptr), nullptr);    // on the right edge
    EXPECT_EQ(item->HitItem(PointF(50, 50), 0, nullptr), nullptr);     // on the bottom edge
    EXPECT_EQ(item->HitItem(PointF(99.5f, 25), 0, nullptr), item.get());

    EXPECT_TRUE(item->ContainsPoint(PointF(50, 25)));
    EXPECT_TRUE(item->ContainsPoint(PointF(99.5f, 49.5f)));
    EXPECT_FALSE(item->ContainsPoint(PointF(100, 25)));
    EXPECT_FALSE(item->ContainsPoint(PointF(50, 50)));

    EXPECT_TRUE(item->HitTestAtCursor(ContextAt(PointF(50, 25), TOOL_SELECT)));
    EXPECT_FALSE(item->HitTestAtCursor(ContextAt(PointF(100, 25), TOOL_SELECT)));

    // A closed item is picked by its outline only.
    EXPECT_EQ(item->HitItem(PointF(50, 25), 0, nullptr), nullptr);
    // A plain base item has no bounds and is never hit.
    CItem plain;
    EXPECT_FALSE(plain.ContainsPoint(PointF(0, 0)));
    EXPECT_EQ(plain.HitItem(PointF(0, 0), 0, nullptr), nullptr);
}

TEST(ItemHitTest, FillsAreTestedWhereTheyLieNotAPixelAside)
{
    // The drawing library answers a point-in-path test for a point one unit
    // to the right; the layer's test does not.
    auto item = MakeRectItem(0, 0, 100, 50);
    EXPECT_TRUE(item->ContainsPoint(PointF(99.6f, 25)));
    EXPECT_TRUE(item->HitTestAtCursor(ContextAt(PointF(99.6f, 25), TOOL_SELECT)));
}

TEST(ItemHitTest, HolesAreNotInsideAndItsOutlinesArePartsOfTheirOwn)
{
    auto ring = MakeRing();
    EXPECT_TRUE(ring->ContainsPoint(PointF(10, 50)));
    EXPECT_FALSE(ring->ContainsPoint(PointF(50, 50)));
    EXPECT_EQ(ring->HitItem(PointF(20, 50), 0, nullptr), ring.get());  // the hole's outline

    int part = -1;
    const PointF onOuter(0, 50);
    EXPECT_EQ(ring->HitItemPart(PointF(0, 30), onOuter, 0, part), ring.get());
    EXPECT_EQ(part, 0);
    EXPECT_EQ(ring->HitItemPart(PointF(20, 50), onOuter, 0, part), ring.get());
    EXPECT_EQ(part, 1);
    EXPECT_EQ(ring->HitItemPart(PointF(10, 50), onOuter, 0, part), ring.get());
    EXPECT_EQ(part, 3);
    // The reference point must lie on the outer figure.
    EXPECT_EQ(ring->HitItemPart(PointF(10, 50), PointF(50, 50), 0, part), nullptr);
    EXPECT_EQ(part, 2);
}

TEST(ItemHitTest, MarqueesNeedSharedAreaNotJustTouchingBounds)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    EXPECT_FALSE(item->IntersectsRect(RectF(100, 0, 20, 20)));  // touches the right edge
    EXPECT_FALSE(item->IntersectsRect(RectF(-20, -20, 20, 20)));
    EXPECT_TRUE(item->IntersectsRect(RectF(90, 40, 20, 20)));

    // Inside the bounds but in the hole: no part of the fill.
    auto ring = MakeRing();
    EXPECT_FALSE(ring->IntersectsRect(RectF(40, 40, 10, 10)));
    EXPECT_FALSE(ring->OverlapsRect(40, 40, 10, 10));
    EXPECT_TRUE(ring->IntersectsRect(RectF(15, 40, 10, 10)));
    EXPECT_TRUE(ring->OverlapsRect(15, 40, 10, 10));

    // Far beyond the size at which the drawing library's path regions give
    // up or abort.
    auto big = MakeRectItem(0, 0, 8000, 6000);
    EXPECT_TRUE(big->IntersectsRect(RectF(7990, 5990, 100, 100)));
    EXPECT_TRUE(big->OverlapsRect(3000, 3000, 10, 10));
    EXPECT_FALSE(big->OverlapsRect(8000, 0, 10, 10));
}

TEST(ItemHitTest, AMarqueeAroundAClosedItemMeetsItOnlyWhereItsFillCoversSomething)
{
    // The same square twice: under the alternate rule it covers nothing,
    // under the winding rule the square. The marquee holds the whole item
    // each time, and each answer follows the path and its rule as they are
    // now, not as a marquee saw them before.
    CTestClosedItem item;
    auto twice = [&] {
        item.GetPath()->Reset();
        item.GetPath()->AddRectangle(RectF(10, 10, 30, 30));
        item.GetPath()->AddRectangle(RectF(10, 10, 30, 30));
    };
    twice();
    EXPECT_FALSE(item.OverlapsRect(0, 0, 100, 100));
    item.GetPath()->SetFillMode(Gdiplus::FillModeWinding);
    EXPECT_TRUE(item.OverlapsRect(0, 0, 100, 100));
    item.GetPath()->SetFillMode(Gdiplus::FillModeAlternate);
    EXPECT_FALSE(item.OverlapsRect(0, 0, 100, 100));
    item.GetPath()->Reset();
    item.GetPath()->AddRectangle(RectF(10, 10, 30, 30));
    EXPECT_TRUE(item.OverlapsRect(0, 0, 100, 100));
    twice();
    EXPECT_FALSE(item.OverlapsRect(0, 0, 100, 100));
    // A marquee over part of it asks the same of the part.
    EXPECT_FALSE(item.OverlapsRect(20, 20, 100, 100));
}

TEST(ItemHitTest, PointItemsAnswerMarqueesWithTheirBoxAndHitsThroughTheirOwnTests)
{
    CTestPointItem point;
    point.GetPath()->AddRectangle(RectF(10, 10, 20, 20));
    point.RebuildSelectionBox();
    EXPECT_TRUE(point.OverlapsRect(25, 25, 10, 10));
    EXPECT_FALSE(point.OverlapsRect(40, 40, 10, 10));
    EXPECT_EQ(point.HitItem(PointF(20, 20), 0, nullptr), nullptr);
    int part = 7;
    EXPECT_EQ(point.HitItemPart(PointF(20, 20), PointF(10, 10), 0, part), nullptr);
    EXPECT_EQ(part, 7);
}

TEST(ItemHitTest, OpenPathsAreHitAlongTheirLineAndMeetMarqueesWithTheirFill)
{
    CTestOpenItem road;
    road.SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(100, 100)}, false);
    road.SetStroke(10);
    road.RebuildSelectionBox();
    // Outside the fill, close to the line (half the 5 pixels at zoom 1).
    EXPECT_EQ(road.HitItem(PointF(50, -2), 0, nullptr), &road);
    EXPECT_EQ(road.HitItem(PointF(50, -3), 0, nullptr), nullptr);
    EXPECT_EQ(road.HitItem(PointF(20, 40), 0, nullptr), nullptr);
    int part = -1;
    EXPECT_EQ(road.HitItemPart(PointF(100, 50), PointF(0, 0), 0, part), &road);
    EXPECT_EQ(part, 0);
    // The open path's fill closes it back to its start.
    EXPECT_TRUE(road.OverlapsRect(80, 10, 10, 10));
    EXPECT_FALSE(road.OverlapsRect(10, 80, 10, 10));
}

TEST(ItemHitTest, TheSmallestFigureUnderThePointIsPicked)
{
    CTestClosedItem one;
    one.SetRect(0, 0, 100, 100);
    EXPECT_EQ(one.CItem::HitSubpath(PointF(50, 50)), -1);  // a single figure

    auto ring = MakeRing();
    EXPECT_EQ(ring->CItem::HitSubpath(PointF(50, 50)), 1);  // inside both: the smaller
    EXPECT_EQ(ring->CItem::HitSubpath(PointF(10, 50)), 0);
    EXPECT_EQ(ring->CItem::HitSubpath(PointF(150, 50)), -1);

    CTestClosedItem twins;
    twins.GetPath()->AddRectangle(RectF(0, 0, 50, 50));
    twins.GetPath()->AddRectangle(RectF(10, 10, 50, 50));
    EXPECT_EQ(twins.CItem::HitSubpath(PointF(30, 30)), 0);  // equal areas: the first

    CTestOpenItem road;
    road.GetPath()->AddRectangle(RectF(0, 0, 50, 50));
    road.GetPath()->AddRectangle(RectF(10, 10, 20, 20));
    EXPECT_EQ(road.CItem::HitSubpath(PointF(15, 15)), -1);
}

TEST(ItemHitTest, SnappingFindsTheOutlineWithinToleranceAndStrokeOrReportsNone)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    PointF p(50, 2);
    EXPECT_TRUE(PointNear(item->SnapToOutline(p), PointF(50, 0), 1e-3));
    EXPECT_TRUE(PointNear(p, PointF(50, 0), 1e-3));

    PointF far(50, 20);
    EXPECT_EQ(item->SnapToEdge(far), PointF(-1, -1));
    EXPECT_EQ(far, PointF(-1, -1));  // the argument is overwritten too

    // The stroke width widens the reach, in map units.
    item->SetStroke(20);
    PointF wide(50, 12);
    EXPECT_TRUE(PointNear(item->SnapToOutline(wide), PointF(50, 0), 1e-3));
}

TEST(ItemHitTest, OutlineReachFollowsTheZoomOfTheViewThatAsks)
{
    // The main frame answers zoom 1 throughout; the reach (half of 5
    // pixels) is measured at the zoom of the item's own view.
    struct Case {
        double zoom;
        float offset;  // map units off the top edge
        bool reached;
    } cases[] = {
        {1, 2, true},     {1, 3, false},    // 2.5 units
        {4, 0.5f, true},  {4, 1, false},    // 0.625 units
        {0.5, 4.5f, true}, {0.5, 5.5f, false},  // 5 units
    };
    for (const Case& c : cases) {
        auto item = MakeRectItem(0, 0, 100, 50);
        item->Context().ZoomSettings.Zoom = c.zoom;
        const PointF p(50, -c.offset);
        EXPECT_EQ(item->HitOutline(p), c.reached) << c.zoom << " " << c.offset;
        PointF snapped = p;
        item->SnapToOutline(snapped);
        EXPECT_EQ(PointNear(snapped, PointF(50, 0), 1e-3), c.reached) << c.zoom << " " << c.offset;
    }
}

TEST(ItemHitTest, EditPointMarkersShrinkWithTheZoom)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->Context().ZoomSettings.Zoom = 2;  // markers of 4 units
    const PointF c(50, 50);
    struct Case {
        PointF p;
        bool square;
        bool circle;
    } cases[] = {
        {{51.9f, 50}, true, true},     {{52.1f, 50}, false, false},  {{50, 48.1f}, true, true},
        {{51.5f, 51.5f}, true, false}, {{48.2f, 51.8f}, true, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(item->HitMarker(k.p, c, 0), k.square) << k.p.X << "," << k.p.Y;
        EXPECT_EQ(item->HitMarker(k.p, c, 1), k.circle) << k.p.X << "," << k.p.Y;
    }
    // Any further shape is the large circle of 10 pixels: 5 units at zoom 2.
    EXPECT_TRUE(item->HitMarker(PointF(52.4f, 50), c, 2));
    EXPECT_FALSE(item->HitMarker(PointF(52.6f, 50), c, 2));
    // The device scale enlarges them.
    item->Context().Scale = 2;
    EXPECT_TRUE(item->HitMarker(PointF(53.9f, 50), c, 1));

    item->SetPosition(PointF(10, 10));
    item->Context().Scale = 1;
    EXPECT_TRUE(item->HitAnchor(PointF(11.9f, 10)));
    EXPECT_FALSE(item->HitAnchor(PointF(12.1f, 10)));
}

TEST(ItemHitTest, BoxHandlesGiveSizingCursorsAndTheRotateHandleLightsUp)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->GetBasePath()->Reset();
    bool onRotate = true;
    const int corner = item->HitBoxHandle(PointF(0, 0), onRotate);
    EXPECT_EQ(corner, CSelectionBox::GetHandleCursor(0, 0));
    EXPECT_GE(corner, 2);
    EXPECT_FALSE(onRotate);
    EXPECT_EQ(item->HitBoxHandle(PointF(50, 25), onRotate), 1);  // inside: move
    EXPECT_EQ(item->HitBoxHandle(PointF(50, 200), onRotate), 0);

    // The rotate handle lies 30 units right of the box.
    EXPECT_EQ(item->HitBoxHandle(PointF(130, 25), onRotate), 0);
    EXPECT_TRUE(onRotate);
    EXPECT_TRUE(item->RotateHandleHot());
    EXPECT_EQ(item->HitBoxHandle(PointF(50, 25), onRotate), 1);
    EXPECT_FALSE(onRotate);
    EXPECT_FALSE(item->RotateHandleHot());

    // A base-path point wins over the corner handle under it.
    GraphicsPath* base = item->GetBasePath();
    base->Reset();
    base->AddLine(PointF(0, 0), PointF(100, 0));
    EXPECT_EQ(item->HitBoxHandle(PointF(0.5f, 0.5f), onRotate), 0);

    // So does a picked figure, whatever the point.
    item->SetCurrentSubpath(0);
    EXPECT_EQ(item->HitBoxHandle(PointF(100, 50), onRotate), 0);
}

TEST(ItemHitTest, TheTransformToolAsksTheBoxAndThePickedFigure)
{
    auto ring = MakeRing();
    ring->SetSelectedFlag(true);
    CViewContext context = ContextAt(PointF(50, 50), TOOL_TRANSFORM);
    EXPECT_TRUE(ring->HitTestAtCursor(context));   // in the box (the hole too)
    EXPECT_TRUE(ring->HitTest(PointF(50, 50), context));
    EXPECT_FALSE(ring->HitTest(PointF(150, 50), context));

    // With figure 0 picked, a press must land on its fill.
    ring->SetCurrentSubpath(0);
    ring->SetHitFigure(0);
    context.LeftDown = true;
    EXPECT_FALSE(ring->HitTestAtCursor(context));  // in the hole
    context.CursorPoint = PointF(10, 50);
    EXPECT_TRUE(ring->HitTestAtCursor(context));
    context.LeftDown = false;
    context.CursorPoint = PointF(50, 50);
    EXPECT_TRUE(ring->HitTestAtCursor(context));
    // Over another figure the box answers.
    ring->SetHitFigure(1);
    context.LeftDown = true;
    EXPECT_TRUE(ring->HitTestAtCursor(context));
}

TEST(ItemHitTest, TheEditShapeToolFindsOutlinesFillsAndEditPoints)
{
    CTestOpenItem road;
    road.SetPathPoints({PointF(0, 0), PointF(100, 0)}, false);
    road.GetBasePath()->AddLine(PointF(0, 40), PointF(100, 40));
    road.SetSelectedFlag(true);
    CViewContext context = ContextAt(PointF(50, 2), TOOL_EDIT_SHAPE);
    EXPECT_TRUE(road.HitTestAtCursor(context));  // on the line
    context.CursorPoint = PointF(100, 41.5f);
    EXPECT_FALSE(road.HitTestAtCursor(context));  // item-path points only
    context.PointsEditSettings.PointSet = TARGET_CONTROL_POINTS;
    EXPECT_TRUE(road.HitTestAtCursor(context));  // a base-path point's circle
    context.PointsEditSettings.PointSet = TARGET_BRANCHES;
    EXPECT_FALSE(road.HitTestAtCursor(context));

    auto item = MakeRectItem(0, 0, 100, 50);
    item->SetSelectedFlag(true);
    EXPECT_TRUE(item->HitTestAtCursor(ContextAt(PointF(50, 25), TOOL_EDIT_SHAPE)));
    EXPECT_FALSE(item->HitTestAtCursor(ContextAt(PointF(50, 60), TOOL_EDIT_SHAPE)));
}

TEST(ItemHitTest, TheSelectionShapeGivesShortOpenPathsAnArea)
{
    auto rect = MakeRectItem(0, 0, 100, 50);
    GraphicsPath closedShape;
    rect->AddSelectionShape(&closedShape);
    EXPECT_EQ(qlmtest::BoundsOf(closedShape), RectF(0, 0, 100, 50));

    CTestOpenItem shortRoad;
    shortRoad.SetPathPoints({PointF(0, 0), PointF(50, 0), PointF(100, 0)}, false);
    GraphicsPath band;
    shortRoad.AddSelectionShape(&band);
    // A band 20 wide with square-cut ends.
    EXPECT_TRUE(RectNear(qlmtest::BoundsOf(band), RectF(0, -10, 100, 20), 0.6));

    CTestOpenItem longRoad;
    std::vector<PointF> points;
    for (int k = 0; k < 30; ++k)
        points.emplace_back(static_cast<float>(k * 10), static_cast<float>(k % 2));
    longRoad.SetPathPoints(points, false);
    GraphicsPath raw;
    longRoad.AddSelectionShape(&raw);
    EXPECT_EQ(raw.GetPoints(), points);

    CTestPointItem point;
    point.GetPath()->AddRectangle(RectF(10, 10, 20, 20));
    GraphicsPath box;
    point.AddSelectionShape(&box);
    EXPECT_EQ(qlmtest::BoundsOf(box), RectF(10, 10, 20, 20));

    CItem plain;
    GraphicsPath none;
    plain.AddSelectionShape(&none);
    EXPECT_EQ(none.GetPointCount(), 0);
}

}  // namespace
