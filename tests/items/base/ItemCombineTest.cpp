// Shape combination, outline sections and path joins of the item base.
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::BoundsOf;
using qlmtest::CTestOpenItem;
using qlmtest::MakeRectItem;
using qlmtest::PointsOf;
using qlmtest::RectNear;

namespace {

std::unique_ptr<GraphicsPath> Square(float x, float y, float side)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddRectangle(RectF(x, y, side, side));
    return path;
}

TEST(CombineShape, AUnionOfOverlappingSquaresReplacesBothPaths)
{
    auto item = MakeRectItem(0, 0, 100, 100);
    item->SetOutlineDirty(false);
    const auto other = Square(50, 50, 100);
    // The square serves as both path and base path of the other shape. Operation 0 is the union: 0
    // to 100 joined with 50 to 150 spans 0 to 150 on both axes.
    ASSERT_TRUE(item->CombineShape(other.get(), other.get(), 0, nullptr));
    EXPECT_TRUE(item->IsOutlineDirty());
    EXPECT_TRUE(RectNear(BoundsOf(*item->GetPath()), RectF(0, 0, 150, 150), 1e-3));
    EXPECT_TRUE(RectNear(BoundsOf(*item->GetBasePath()), RectF(0, 0, 150, 150), 1e-3));
}

TEST(CombineShape, AResultWithoutPointsKeepsTheItem)
{
    for (int operation : {1, 2}) {
        auto item = MakeRectItem(0, 0, 100, 100);
        item->SetOutlineDirty(false);
        // Disjoint for the intersection, covering for the difference.
        const auto other = operation == 1 ? Square(200, 200, 50) : Square(-10, -10, 120);
        const auto before = PointsOf(item->GetPath());
        EXPECT_FALSE(item->CombineShape(other.get(), other.get(), operation, nullptr)) << operation;
        EXPECT_EQ(PointsOf(item->GetPath()), before);
        EXPECT_FALSE(item->IsOutlineDirty());
    }
}

TEST(OutlineSection, HandsTheSectionOfTheOutlineOn)
{
    auto item = MakeRectItem(0, 0, 100, 100);
    GraphicsPath out, outBase;
    // The end points are the middles of the left and the top edge. The checks below accept either
    // way round between them, past the corner (0, 0) or past the other three.
    item->GetOutlineSection(&out, &outBase, PointF(0, 50), PointF(50, 0), nullptr, nullptr);
    ASSERT_GT(out.GetPointCount(), 1);
    EXPECT_TRUE(qlmtest::HasPointNear(out, PointF(0, 50), 0.01));
    EXPECT_TRUE(qlmtest::HasPointNear(out, PointF(50, 0), 0.01));
    // Every point of the section lies on the outline.
    for (const PointF& p : PointsOf(out))
        EXPECT_TRUE(p.X == 0 || p.X == 100 || p.Y == 0 || p.Y == 100) << p.X << ", " << p.Y;
}

// A host figure (0, 0) - (100, 0) - (100, 100) with the same base figure.
class JoinPathEnds : public ::testing::Test {
protected:
    JoinPathEnds()
    {
        host.AddLines(kHost, 3);
        hostBase.AddLines(kHost, 3);
        item.SetStroke(10);  // joins reach 10 + 5 units
    }
    // Uses the line as both path and base path. atEnd picks the end that is to join: the line's
    // last point if true, its first if false. The host paths change in place, so the tests read
    // the result from them.
    bool Join(const std::vector<PointF>& line, bool atEnd, bool connect)
    {
        GraphicsPath join, joinBase;
        join.AddLines(line.data(), static_cast<int>(line.size()));
        joinBase.AddLines(line.data(), static_cast<int>(line.size()));
        return item.JoinPathEnds(&host, &hostBase, &join, &joinBase, atEnd, connect, false, figuresFirst, reversed);
    }
    static inline const PointF kHost[3] = {PointF(0, 0), PointF(100, 0), PointF(100, 100)};
    CTestOpenItem item;
    GraphicsPath host, hostBase;
    // Both start true, so a false after a join was written by JoinPathEnds. Each test gets a fresh
    // fixture, so nothing carries over.
    bool figuresFirst = true;
    bool reversed = true;
};

TEST_F(JoinPathEnds, AStartNearTheHostsLastVertexSnapsOntoItAndContinuesTheHost)
{
    // (100, 106) is 6 units from the host's last vertex, within the reach of 15, so it becomes
    // (100, 100).
    ASSERT_TRUE(Join({PointF(100, 106), PointF(100, 200)}, false, true));
    EXPECT_FALSE(figuresFirst);
    EXPECT_FALSE(reversed);
    const std::vector<PointF> expected{PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(100, 200)};
    // One figure: the join point is the host's end, which the line continues.
    Gdiplus::GraphicsPathIterator iterator(&host);
    EXPECT_EQ(iterator.GetSubpathCount(), 1);
    std::vector<PointF> points = PointsOf(host);
    // The join point may stand twice in a row, as the host's end and the line's start; the
    // expected list has it once.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    EXPECT_EQ(points, expected);
}

TEST_F(JoinPathEnds, AnEndOnAnInnerPointAddsItToBothHostPathsAndPutsTheLineFirst)
{
    // The end (50, 0) lies on the host's first segment but on no vertex. It is added between (0,
    // 0) and (100, 0), and the two line points come first, which makes six points.
    ASSERT_TRUE(Join({PointF(50, 80), PointF(50, 0)}, true, false));
    EXPECT_TRUE(figuresFirst);
    EXPECT_FALSE(reversed);
    const std::vector<PointF> hostPoints = PointsOf(host);
    const std::vector<PointF> expected{PointF(50, 80), PointF(50, 0),   PointF(0, 0),
                                       PointF(50, 0),  PointF(100, 0), PointF(100, 100)};
    EXPECT_EQ(hostPoints, expected);
    EXPECT_EQ(PointsOf(hostBase), expected);
}

TEST_F(JoinPathEnds, AJoiningPointFarFromTheHostChangesNothing)
{
    // (50, 30) is 30 units from the nearest host segment, beyond the reach of 15. A closing line
    // from (100, 100) to (0, 0) would be only about 14.1 away, but the host figure is open and has
    // none.
    EXPECT_FALSE(Join({PointF(50, 80), PointF(50, 30)}, true, false));
    const std::vector<PointF> expected(std::begin(kHost), std::end(kHost));
    EXPECT_EQ(PointsOf(host), expected);
    EXPECT_EQ(PointsOf(hostBase), expected);
}

}  // namespace
