// The travel route item: drawing points, bounds with the cap margin, branch
// hits and removal, applying records and the archive.
#include "items/road/SearouteItem.h"
#include "items/base/StandInItem.h"
#include "items/line/LineProperties.h"
#include "items/road/RoadTestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeRoute;
using qlmtest::RouteRecord;
using qlmtest::SelectBranchAt;

namespace {

// Pairs a route with the bitmap slot it draws its cache into. The slot is handed over by address,
// so it has to stay where it is for the route's lifetime; the unique_ptr member already rules out
// copying the struct.
struct MapRoute {
    explicit MapRoute(std::unique_ptr<CSearouteItem> item) : route(std::move(item))
    {
        route->AttachRenderCache(&cell);
    }
    ~MapRoute()
    {
        // The route goes first because it still holds the address of the slot. Left to the
        // members' own destruction, it would outlive the bitmap deleted on the next line.
        route.reset();
        delete cell;
    }
    std::unique_ptr<CSearouteItem> route;
    // Null until something is cached; deleting it while still null does nothing.
    Gdiplus::Bitmap* cell = nullptr;
};

// Measures one route twice, without and with a cap. Size 4 puts 2 units on each side of the line
// from x 100 to 200, hence 98 and 104. CapSize 3 times Size 4 then adds a margin of 12 on each
// side, so the width and the height grow by 24.
TEST(SearouteItem, BoundsGrowByTheCapMargin)
{
    auto route = MakeRoute({{{PointF(100, 100), PointF(200, 150)}}});
    RouteRecord(*route).SetSize(4);
    RouteRecord(*route).SetEndCap(ROUTE_CAP_NONE);
    const RectF plain = route->GetRouteBounds(route->GetPath(), false);
    EXPECT_FLOAT_EQ(plain.X, 98);
    EXPECT_FLOAT_EQ(plain.Width, 104);
    RouteRecord(*route).SetEndCap(ROUTE_CAP_ARROW);
    RouteRecord(*route).SetCapSize(3);
    const RectF capped = route->GetRouteBounds(route->GetPath(), false);
    EXPECT_FLOAT_EQ(capped.X, plain.X - 12);
    EXPECT_FLOAT_EQ(capped.Y, plain.Y - 12);
    EXPECT_FLOAT_EQ(capped.Width, plain.Width + 24);
    EXPECT_FLOAT_EQ(capped.Height, plain.Height + 24);
    // The stroke width is the line's Size alone; the cap margin goes into the bounds and not into
    // this value.
    EXPECT_DOUBLE_EQ(route->GetStrokeWidth(), 4);
}

TEST(SearouteItem, BranchHitsRemovalAndTheCursorTest)
{
    auto single = MakeRoute({{{PointF(0, 50), PointF(100, 50)}}});
    // A route with a single branch reports -1 even for a point right on its line, so -1 does not
    // by itself mean a miss.
    EXPECT_EQ(single->HitSubpath(PointF(50, 50)), -1);

    MapRoute map(MakeRoute({{{PointF(0, 0), PointF(100, 0)}}, {{PointF(0, 100), PointF(100, 100)}}}));
    CSearouteItem& route = *map.route;
    // With Size 4 the reach is (4 + 5) / 2 = 4.5, so a point 4 away from the second branch hits
    // it, and the point 30 away below does not.
    EXPECT_EQ(route.HitSubpath(PointF(50, 104)), 1) << "within half of Size + 5";
    EXPECT_EQ(route.HitSubpath(PointF(50, 130)), -1);
    CViewContext at;
    at.CursorPoint = PointF(50, 4);
    EXPECT_TRUE(route.HitTestAtCursor(at));
    at.CursorPoint = PointF(50, 20);
    EXPECT_FALSE(route.HitTestAtCursor(at));

    SelectBranchAt(route, PointF(50, 0));
    // The removal works on the current branch, so the steps below mean nothing unless the
    // selection really took the first one.
    ASSERT_EQ(route.GetCurrentSubpath(), 0);
    route.RemoveCurrentBranch();
    EXPECT_EQ(route.GetCurrentSubpath(), -1);
    // The drawn path and the base path have to lose the same branch, or later edits would work on
    // points that are no longer drawn. What is left is the second branch alone.
    EXPECT_EQ(route.GetPath()->GetPoints(), (std::vector<PointF>{PointF(0, 100), PointF(100, 100)}));
    EXPECT_EQ(route.GetBasePath()->GetPointCount(), 2);
    // The remaining branch lies at y 100 and the removed one at y 0. The limit of 80 leaves room
    // for the half width and the cap margin, yet fails if the old bounds were kept.
    EXPECT_GE(route.GetBounds(false).Y, 80) << "the bounds follow";
}

TEST(SearouteItem, RecordsOfEachKindAreTakenAsTheyShould)
{
    MapRoute map(MakeRoute({{{PointF(0, 0), PointF(100, 0)}}}));
    CSearouteItem& route = *map.route;
    const CStandInProperties label(ItemType::Label);
    EXPECT_FALSE(route.ApplyProperties(&label));
    CSearouteProperties same = RouteRecord(route);
    // The result tells whether the route changed: a record equal to its own gives false, just as
    // one of a foreign type does.
    EXPECT_FALSE(route.ApplyProperties(&same));
    CNameProp name;
    name.SetName(L"Pilgrims' Way");
    same.SetName(name);
    EXPECT_TRUE(route.ApplyProperties(&same));
    EXPECT_EQ(RouteRecord(route).GetName().GetName(), L"Pilgrims' Way");

    // A merged record that only knows its colour.
    CSearouteProperties shared = RouteRecord(route);
    shared.SetColor(0xFFFF0000);
    CSearouteProperties colourOnly = shared;
    colourOnly.SetSize(9);
    colourOnly.SetOpacity(30);
    colourOnly.SetDashStyle(3);
    colourOnly.SetEndCap(ROUTE_CAP_SQUARE);
    colourOnly.SetCapSize(2);
    // The merge clears the valid bit of a value in which the two records differ. The numbers set
    // above stay in the record but must not reach the route, whose Size remains 4.
    colourOnly.MergeWith(shared);
    EXPECT_TRUE(route.ApplyProperties(&colourOnly));
    EXPECT_EQ(RouteRecord(route).GetColor(), 0xFFFF0000u);
    EXPECT_EQ(RouteRecord(route).GetSize(), 4);
    EXPECT_EQ(RouteRecord(route).GetEndCap(), int(ROUTE_CAP_ARROW));
    // Taking a partly valid record must not pass its cleared bits on: the route's own record stays
    // as fully valid as a new one.
    EXPECT_EQ(RouteRecord(route).GetValidMask(), CSearouteProperties().GetValidMask());

    // A road record: its size and body; the caps stay the route's.
    RouteRecord(route).SetEndCap(ROUTE_CAP_CIRCLE);
    RouteRecord(route).SetCapSize(2);
    CRoadProperties road;
    road.SetSize(7);
    CSolidFillProp fill = road.GetSolidFill();
    fill.SetColor(0xFF00FF00);
    fill.SetOpacity(60);
    fill.SetStyle(2);
    // The fill was edited as a copy, so it has to be put back into the road record. Its style 2
    // arrives in the route as the dash style.
    road.SetSolidFill(fill);
    EXPECT_TRUE(route.ApplyProperties(&road));
    EXPECT_EQ(RouteRecord(route).GetSize(), 7);
    EXPECT_EQ(RouteRecord(route).GetColor(), 0xFF00FF00u);
    EXPECT_EQ(RouteRecord(route).GetOpacity(), 60);
    EXPECT_EQ(RouteRecord(route).GetDashStyle(), 2);
    EXPECT_EQ(RouteRecord(route).GetEndCap(), int(ROUTE_CAP_CIRCLE));
    EXPECT_EQ(RouteRecord(route).GetCapSize(), 2);

    // A line record brings its caps too; a locked route still takes it, but
    // not a travel route record.
    route.SetSelected(true, PointF(50, 0), CViewContext());
    route.SetLockedProperties(true);
    // Without this check the line record below could be accepted simply because the lock never
    // took hold.
    ASSERT_TRUE(route.IsLockedProperties());
    CLineProperties line;
    line.SetEndCap(ROUTE_CAP_SQUARE);
    line.SetCapSize(3);
    EXPECT_TRUE(route.ApplyProperties(&line));
    EXPECT_EQ(RouteRecord(route).GetEndCap(), int(ROUTE_CAP_SQUARE));
    EXPECT_EQ(RouteRecord(route).GetCapSize(), 3);
    CSearouteProperties wider = RouteRecord(route);
    wider.SetSize(15);
    EXPECT_FALSE(route.ApplyProperties(&wider));
}

TEST(SearouteItem, TheArchiveKeepsBothPathsAndTheRecord)
{
    auto route = MakeRoute({{{PointF(10, 10), PointF(80, 40), PointF(120, 10)}}, {{PointF(80, 40), PointF(80, 90)}}});
    RouteRecord(*route).SetEndCap(ROUTE_CAP_OPEN_ARROW);
    RouteRecord(*route).SetColor(0xFF336699);
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { route->Serialize(ar, 0, 26, false); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { route->Serialize(ar, 0, 26, false); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CSearouteItem read;
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); })
                              : qlmtest::ReadBinary(binary, 0, 26,
                                                    [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
        // The points are compared exactly, so neither form may round them, and the break between
        // the two branches must not add or drop a point.
        EXPECT_EQ(read.GetPath()->GetPoints(), route->GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), route->GetBasePath()->GetPoints());
        EXPECT_TRUE(RouteRecord(read) == RouteRecord(*route));
        const RectF box = read.GetSelectionBoxRect();
        // The points run from x 10 to x 120, so a box enclosing them is at least 110 wide, while
        // one left empty after reading would fail.
        EXPECT_GT(box.Width, 100) << "the selection box is rebuilt";
    }
}

}  // namespace
