// The redraw queue of the map view: what waits before the first paint, how
// requests combine their work and modes, how the invalid region unites
// rectangles (and stays unbounded once it is), what taking the map render
// and completing a paint clear, and the mini map's area.
#include "view/RedrawQueue.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <limits>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kUnset(-1, -1);

// A queue after its first paint: nothing waits, nothing is invalid.
struct RestingQueue {
    RestingQueue()
    {
        queue.TakeMapRender();
        queue.CompletePaint();
        queue.ClearInvalid();
    }
    CRedrawQueue queue;
};

}  // namespace

TEST(RedrawQueue, EverythingWaitsForTheFirstPaint)
{
    CRedrawQueue queue;
    EXPECT_EQ(queue.GetDrawMode(), DRAW_FULL);
    EXPECT_EQ(queue.GetPendingWork(), unsigned(PENDING_RENDER));
    EXPECT_TRUE(queue.IsEverythingInvalid());
    const CRedrawQueue::MapRender owed = queue.TakeMapRender();
    EXPECT_TRUE(owed.render);
    EXPECT_TRUE(owed.whole);
    EXPECT_EQ(queue.GetPendingWork(), 0u);
}

TEST(RedrawQueue, CompletingAPaintClearsTheWorkButNotTheRegion)
{
    CRedrawQueue queue;
    queue.Request(DRAW_RULER_H, nullptr, kUnset);
    queue.CompletePaint();
    EXPECT_EQ(queue.GetPendingWork(), 0u);
    EXPECT_EQ(queue.GetDrawMode(), DRAW_OVERLAY);
    // The passes set the region themselves.
    EXPECT_TRUE(queue.IsEverythingInvalid());
}

TEST(RedrawQueue, InvalidRectanglesUnite)
{
    RestingQueue q;
    EXPECT_TRUE(q.queue.IsNothingInvalid());
    EXPECT_EQ(q.queue.Invalidate(RectF(10, 10, 5, 5)), Gdiplus::Ok);
    EXPECT_EQ(q.queue.Invalidate(RectF(30, 20, 10, 10)), Gdiplus::Ok);
    EXPECT_FALSE(q.queue.IsNothingInvalid());
    EXPECT_FALSE(q.queue.IsEverythingInvalid());
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(10, 10, 30, 20), 0));

    // A reset keeps only the new rectangle; a clear keeps nothing.
    EXPECT_EQ(q.queue.ResetInvalid(RectF(100, 100, 1, 2)), Gdiplus::Ok);
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(100, 100, 1, 2), 0));
    q.queue.ClearInvalid();
    EXPECT_TRUE(q.queue.IsNothingInvalid());
}

// The parts the passes repaint: rectangles far apart stay apart, so that
// what lies between them is not repainted; those that meet or nearly meet
// (a drag's steps) are one part, also when a later rectangle bridges two
// parts; more parts apart than the region keeps are their bounds. The
// region's bounds stay those of everything handed in.
TEST(RedrawQueue, RectanglesFarApartStayApartAsTheRegionsParts)
{
    const struct {
        const char* what;
        std::vector<RectF> handed;
        std::vector<RectF> parts;
    } cases[] = {
        {"a move's two places", {{0, 0, 100, 100}, {2000, 1500, 100, 100}},
         {{0, 0, 100, 100}, {2000, 1500, 100, 100}}},
        {"a drag's overlapping steps", {{0, 0, 100, 100}, {3, 3, 100, 100}}, {{0, 0, 103, 103}}},
        {"a gap of a few units", {{0, 0, 100, 100}, {110, 0, 50, 100}}, {{0, 0, 160, 100}}},
        {"a bridge between two parts",
         {{0, 0, 100, 100}, {400, 0, 100, 100}, {90, 40, 320, 20}},
         {{0, 0, 500, 100}}},
        {"more parts than kept",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {200, 0, 10, 10}, {300, 0, 10, 10}, {400, 0, 10, 10}},
         {{0, 0, 410, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestingQueue q;
        RectF bounds = c.handed.front();
        for (const RectF& r : c.handed) {
            q.queue.Invalidate(r);
            RectF::Union(bounds, bounds, r);
        }
        EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), bounds, 0));
        std::vector<RectF> parts = q.queue.GetInvalidParts();
        ASSERT_EQ(parts.size(), c.parts.size());
        std::sort(parts.begin(), parts.end(), [](const RectF& a, const RectF& b) { return a.X < b.X; });
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_TRUE(qlmtest::RectNear(parts[i], c.parts[i], 0)) << "part " << i;
    }
    // A clear leaves no part; an unbounded region is one part, everywhere.
    RestingQueue q;
    q.queue.Invalidate(RectF(0, 0, 10, 10));
    q.queue.ClearInvalid();
    EXPECT_TRUE(q.queue.GetInvalidParts().empty());
    q.queue.InvalidateEverything();
    ASSERT_EQ(q.queue.GetInvalidParts().size(), 1u);
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidParts().front(), q.queue.GetInvalidBounds(), 0));
}

// Rectangles as drags hand them in: the bubble of the cursor's hint at two
// places a move apart with the dragged item's area over both (as at 90 %),
// and overlapping bands with a thin one. United, the region is their
// bounds, at once; a region of the drawing library's rectangle lists
// crashed on each of these or never returned.
TEST(RedrawQueue, RectanglesOfADragUniteToTheirBounds)
{
    struct Case {
        const char* what;
        std::vector<RectF> rects;
    };
    const Case cases[] = {
        {"the hint a move along, the item's area over both",
         {RectF(624.756958f, 192.222229f, 180.555557f, 106.666664f), RectF(532, 129, 218, 230),
          RectF(621.423584f, 192.222229f, 180.555557f, 106.666664f)}},
        {"overlapping bands, a thin one first",
         {RectF(811.827759f, 724.981628f, 140.257751f, 8.96508884f), RectF(594.999451f, 731.668457f, 156.253387f, 150.924759f),
          RectF(696.226013f, 592.97406f, 126.071564f, 276.694733f), RectF(763.56604f, 526.709473f, 128.147949f, 53.1608086f)}},
        {"overlapping bands, a thin one last",
         {RectF(580.69812f, 339.999908f, 200.981873f, 123.976234f), RectF(323.948486f, 438.412964f, 246.789017f, 285.199707f),
          RectF(515.024353f, 401.781342f, 162.554291f, 286.19397f), RectF(464.520508f, 563.305115f, 178.742676f, 4.44424582f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestingQueue q;
        RectF bounds = c.rects.front();
        for (const RectF& r : c.rects) {
            EXPECT_EQ(q.queue.Invalidate(r), Gdiplus::Ok);
            RectF::Union(bounds, bounds, r);
        }
        EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), bounds, 1e-3));
    }

    // A move after move of a long drag keeps one rectangle's worth.
    RestingQueue q;
    for (int i = 0; i < 5000; ++i) {
        q.queue.Invalidate(RectF(532 + i * 0.9f, 129, 218, 230));
        q.queue.Invalidate(RectF(621.42f + i * 0.9f, 192.22f - (i % 7) * 1.11f, 180.56f, 106.67f));
    }
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(532, 129, 4999 * 0.9f + 270.0f, 230), 0.1));
}

// What a rectangle adds: one without extent nothing, one given from its far
// corner what it covers, one that is no number nothing (and it is refused).
TEST(RedrawQueue, RectanglesWithoutExtentOrNumbersAddNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RestingQueue q;
    EXPECT_EQ(q.queue.Invalidate(RectF(5, 5, 0, 10)), Gdiplus::Ok);
    EXPECT_TRUE(q.queue.IsNothingInvalid());
    EXPECT_EQ(q.queue.Invalidate(RectF(5, 5, -3, 10)), Gdiplus::Ok);
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(2, 5, 3, 10), 0));
    for (const RectF& r : {RectF(nan, 0, 3, 3), RectF(0, 0, inf, 3), RectF(0, -inf, 3, 3)})
        EXPECT_EQ(q.queue.Invalidate(r), Gdiplus::InvalidParameter);
    EXPECT_EQ(q.queue.ResetInvalid(RectF(0, 0, 3, nan)), Gdiplus::InvalidParameter);
    EXPECT_TRUE(q.queue.IsNothingInvalid());
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(), 0));
}

TEST(RedrawQueue, AnUnboundedRegionStaysUnboundedAndRendersTheWholeMap)
{
    RestingQueue q;
    q.queue.Invalidate(RectF(10, 10, 5, 5));
    q.queue.InvalidateEverything();
    q.queue.Invalidate(RectF(50, 50, 5, 5));
    EXPECT_TRUE(q.queue.IsEverythingInvalid());

    // A partial render asked for over an unbounded region covers the map.
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    const CRedrawQueue::MapRender owed = q.queue.TakeMapRender();
    EXPECT_TRUE(owed.render);
    EXPECT_TRUE(owed.whole);

    // A reset bounds it again.
    q.queue.ResetInvalid(RectF(1, 2, 3, 4));
    EXPECT_FALSE(q.queue.IsEverythingInvalid());
}

TEST(RedrawQueue, AWholeRenderOverridesAPartialOne)
{
    RestingQueue q;
    q.queue.Invalidate(RectF(10, 10, 5, 5));
    q.queue.Request(DRAW_FULL, nullptr, kUnset);
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_FULL);
    CRedrawQueue::MapRender owed = q.queue.TakeMapRender();
    EXPECT_TRUE(owed.render);
    EXPECT_TRUE(owed.whole);

    // Taking the render cleared the whole-map mark: the next partial
    // request renders the invalid region only.
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    owed = q.queue.TakeMapRender();
    EXPECT_TRUE(owed.render);
    EXPECT_FALSE(owed.whole);
    owed = q.queue.TakeMapRender();
    EXPECT_FALSE(owed.render);
}

TEST(RedrawQueue, APendingRenderKeepsItsModeAgainstLaterOverlays)
{
    RestingQueue q;
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    q.queue.Request(DRAW_TEMP_ITEMS, nullptr, kUnset);
    q.queue.Request(DRAW_OVERLAY, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_MAP_AREA);
    EXPECT_TRUE(q.queue.IsRenderPending());
    // Only a whole render replaces it.
    q.queue.Request(DRAW_FULL, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_FULL);

    // At rest every request sets the mode.
    q.queue.CompletePaint();
    q.queue.Request(DRAW_BOX_SELECT, nullptr, PointF(4, 5));
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_BOX_SELECT);
    q.queue.Request(DRAW_RULER_V, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_RULER_V);
}

TEST(RedrawQueue, OverlayPassesReplaceOneAnotherAndRulerPassesAdd)
{
    RestingQueue q;
    CItem* const item = reinterpret_cast<CItem*>(0x10);
    q.queue.Request(DRAW_TEMP_ITEMS, item, kUnset);
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_TEMP_ITEMS));
    EXPECT_EQ(q.queue.GetDrawItem(), item);

    q.queue.Request(DRAW_RULER_H, nullptr, kUnset);
    q.queue.Request(DRAW_FEATURE_PREVIEW, nullptr, PointF(7, 8));
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_FEATURE | PENDING_RULER_H));
    EXPECT_TRUE(qlmtest::PointNear(q.queue.GetDrawPoint(), PointF(7, 8), 0));

    q.queue.Request(DRAW_BOX_SELECT, nullptr, PointF(1, 2));
    q.queue.Request(DRAW_RULER_V, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_BAND | PENDING_RULER_H | PENDING_RULER_V));
    EXPECT_TRUE(qlmtest::PointNear(q.queue.GetDrawPoint(), PointF(1, 2), 0));

    // A full pass erases every overlay; the ruler work stays.
    q.queue.Request(DRAW_OVERLAY, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_RULER_H | PENDING_RULER_V));
    q.queue.Request(DRAW_TEMP_ITEMS, nullptr, kUnset);
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_RENDER | PENDING_RULER_H | PENDING_RULER_V));

    // Taking the render leaves the rest for the paint.
    q.queue.TakeMapRender();
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_RULER_H | PENDING_RULER_V));
}

TEST(RedrawQueue, RequestsLeaveTheRegionAlone)
{
    RestingQueue q;
    q.queue.Request(DRAW_FULL, nullptr, kUnset);
    EXPECT_TRUE(q.queue.IsNothingInvalid());
    q.queue.Invalidate(RectF(0, 0, 2, 2));
    q.queue.Request(DRAW_OVERLAY, nullptr, kUnset);
    EXPECT_TRUE(qlmtest::RectNear(q.queue.GetInvalidBounds(), RectF(0, 0, 2, 2), 0));
}

TEST(RedrawQueue, AnOverriddenModeRecordsNoWork)
{
    RestingQueue q;
    q.queue.Request(DRAW_MAP_AREA, nullptr, kUnset);
    q.queue.OverrideDrawMode(DRAW_TEMP_ITEMS);
    EXPECT_EQ(q.queue.GetDrawMode(), DRAW_TEMP_ITEMS);
    EXPECT_EQ(q.queue.GetPendingWork(), unsigned(PENDING_RENDER));
}

TEST(RedrawQueue, TheMiniMapAreaGathersUntilTaken)
{
    RestingQueue q;
    EXPECT_TRUE(qlmtest::RectNear(q.queue.TakeMiniMapArea(), RectF(), 0));
    // An area without extent is replaced, not united (the origin stays out).
    q.queue.AddMiniMapArea(RectF(10, 10, 0, 5));
    q.queue.AddMiniMapArea(RectF(20, 30, 5, 5));
    EXPECT_TRUE(qlmtest::RectNear(q.queue.TakeMiniMapArea(), RectF(20, 30, 5, 5), 0));
    q.queue.AddMiniMapArea(RectF(20, 30, 5, 5));
    q.queue.AddMiniMapArea(RectF(0, 0, 10, 10));
    EXPECT_TRUE(qlmtest::RectNear(q.queue.TakeMiniMapArea(), RectF(0, 0, 25, 35), 0));
    EXPECT_TRUE(qlmtest::RectNear(q.queue.TakeMiniMapArea(), RectF(), 0));
}

TEST(RedrawQueue, TheMovedAreaGathersWhateverHappensToTheRegionUntilTaken)
{
    CRedrawQueue queue;
    // Before the first take every picture counts as moved.
    EXPECT_TRUE(queue.TakeMovedArea().everything);
    const CRedrawQueue::MovedArea none = queue.TakeMovedArea();
    EXPECT_FALSE(none.everything);
    EXPECT_TRUE(qlmtest::RectNear(none.bounds, RectF(), 0));

    // Invalidated, reset and noted rectangles stay through an unbounded or
    // cleared region; one without extent adds nothing.
    queue.ClearInvalid();
    queue.Invalidate(RectF(10, 10, 5, 5));
    queue.InvalidateEverything();
    queue.ResetInvalid(RectF(40, 20, 10, 10));
    queue.ClearInvalid();
    queue.NoteMoved(RectF(0, 0, 0, 50));
    queue.NoteMoved(RectF(30, 50, 5, 5));
    const CRedrawQueue::MovedArea moved = queue.TakeMovedArea();
    EXPECT_FALSE(moved.everything);
    EXPECT_TRUE(qlmtest::RectNear(moved.bounds, RectF(10, 10, 40, 45), 0));
    EXPECT_TRUE(qlmtest::RectNear(queue.TakeMovedArea().bounds, RectF(), 0));

    queue.NoteEverythingMoved();
    EXPECT_TRUE(queue.TakeMovedArea().everything);
    EXPECT_FALSE(queue.TakeMovedArea().everything);
}
