/*
 * Carries drawn items from one map projection to another and checks what Reproject does to their
 * geometry, then checks what ApplyTheme changes in an item. An item has two outlines: Reproject
 * passes the item path to the projections with flag 0 and the base path with flag 1, calling
 * HandleDatelineCrossing on the source and AdjustCoordinates on the target. Some tests override
 * these hooks, or Project, to log the calls or force a failure. The number Reproject returns
 * counts points that could not simply be carried.
 */
#include "items/base/Item.h"

#include "records/ItemProperties.h"
#include "items/base/TestItems.h"
#include "library/MapTheme.h"
#include "map/EquirectangularProjection.h"
#include "map/ProjectionFactory.h"
#include "map/ProjectionSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

// A closed item with a triangle drawn and its three corners as base points.
std::unique_ptr<CTestClosedItem> Triangle()
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetPathPoints({PointF(100, 100), PointF(500, 100), PointF(300, 400)}, true);
    // The temporary vector lives until the end of the statement, so data() stays valid for the
    // whole call.
    item->GetBasePath()->AddLines(std::vector<PointF>{PointF(100, 100), PointF(500, 100), PointF(300, 400)}.data(), 3);
    item->GetBasePath()->CloseFigure();
    // Comes last because the box is derived from the points set above.
    item->RebuildSelectionBox();
    return item;
}

std::unique_ptr<CEquirectangularProjection> Globe(int width, int height)
{
    auto projection = std::make_unique<CEquirectangularProjection>(width, height, 0, 0);
    projection->SetBounds(-90, 90, -180, 180);
    return projection;
}

TEST(ItemReprojection, AnEqualProjectionLeavesThePointsWhereTheyAre)
{
    auto item = Triangle();
    const std::vector<PointF> before = item->GetPath()->GetPoints();
    const std::vector<BYTE> types = item->GetPath()->GetTypes();
    const auto a = Globe(1500, 750);
    const auto b = Globe(1500, 750);
    item->Reproject(*a, *b);
    const std::vector<PointF> after = item->GetPath()->GetPoints();
    ASSERT_EQ(after.size(), before.size());
    // Compared with a tolerance, since float points that go through degrees and back need not
    // return bit for bit.
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(PointNear(after[i], before[i], 1e-3)) << i;
    EXPECT_EQ(item->GetPath()->GetTypes(), types);
}

TEST(ItemReprojection, BothPathsAreCarriedAndTheBoxFollows)
{
    auto item = Triangle();
    // The cached bounds and the clean flag are set to values that Reproject has to overwrite;
    // without this the two checks on them further down could pass on an item that was never
    // touched.
    item->SetCachedBounds(RectF(1, 2, 3, 4));
    item->SetOutlineDirty(false);
    const auto small = Globe(1500, 750);
    const auto large = Globe(3000, 1500);
    item->Reproject(*small, *large);
    EXPECT_EQ(item->GetPath()->GetPoints(),
              (std::vector<PointF>{PointF(200, 200), PointF(1000, 200), PointF(600, 800)}));
    EXPECT_EQ(item->GetBasePath()->GetPoints(), item->GetPath()->GetPoints());
    EXPECT_TRUE((item->GetPath()->GetTypes().back() & Gdiplus::PathPointTypeCloseSubpath) != 0);
    EXPECT_EQ(item->GetCachedBounds(), RectF(-1, -1, 0, 0));
    EXPECT_TRUE(item->IsOutlineDirty());
    // The carried corners span x from 200 to 1000 and y from 200 to 800, hence a box 800 wide and
    // 600 high.
    EXPECT_TRUE(RectNear(item->GetSelectionBoxRect(), RectF(200, 200, 800, 600), 1e-3));
}

// A projection on the 1500 x 750 globe that records its list edits and can
// insert or drop points or break the types.
class CScriptedProjection : public CEquirectangularProjection {
public:
    CScriptedProjection() : CEquirectangularProjection(1500, 750, 0, 0) { SetBounds(-90, 90, -180, 180); }

    void HandleDatelineCrossing(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                std::vector<PointF>& points, std::vector<BYTE>& types, int flag) const override
    {
        // Logged before any insertion, so the number is the count of coordinates handed in.
        calls.push_back("dateline " + std::to_string(flag) + " " + std::to_string(latitudes.size()));
        if (insertOnDateline && flag == 0 && points.size() >= 2) {
            // A line point halfway along the first segment.
            points.insert(points.begin() + 1, PointF((points[0].X + points[1].X) / 2, points[0].Y));
            // Points and types must grow together, one type for each point. The latitudes and
            // longitudes are left at the old length on purpose, which obliges the caller to
            // compute them again.
            types.insert(types.begin() + 1, Gdiplus::PathPointTypeLine);
        }
    }
    void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                           std::vector<PointF>& points, std::vector<BYTE>& types, int flag) const override
    {
        // Logs both sizes, so a test can tell whether the coordinates were brought into step with
        // the points.
        calls.push_back("adjust " + std::to_string(flag) + " " + std::to_string(latitudes.size()) + " " +
                        std::to_string(points.size()));
        if (dropAllOfFlag == flag) {
            points.clear();
            types.clear();
        }
        if (breakTypesOfFlag == flag && types.size() > 1)
            types[1] = Gdiplus::PathPointTypeStart;  // a one-point figure followed by another
    }
    // Mutable because the hooks that write the log are const.
    mutable std::vector<std::string> calls;
    bool insertOnDateline = false;
    // The flags passed are 0 and 1, so -1 matches neither and leaves the fault switched off.
    int dropAllOfFlag = -1;
    int breakTypesOfFlag = -1;
};

TEST(ItemReprojection, TheSourceMendsTheDatelineAndTheTargetItsOwnShapeInThatOrder)
{
    auto item = Triangle();
    CScriptedProjection from;
    CScriptedProjection to;
    from.insertOnDateline = true;
    item->Reproject(from, to);
    // The item path (flag 0), then the base path (flag 1); the target sees
    // coordinates recomputed for the lengthened list.
    EXPECT_EQ(from.calls, (std::vector<std::string>{"dateline 0 3", "dateline 1 3"}));
    // Three corners plus the inserted point give 4 coordinates and 4 points for the item path. The
    // base path gets no insertion, as that is limited to flag 0, and stays at 3.
    EXPECT_EQ(to.calls, (std::vector<std::string>{"adjust 0 4 4", "adjust 1 3 3"}));
    EXPECT_EQ(item->GetPath()->GetPointCount(), 4);
    // Halfway between (100, 100) and (500, 100).
    EXPECT_TRUE(PointNear(item->GetPath()->GetPoints()[1], PointF(300, 100), 1e-3));
    EXPECT_EQ(item->GetBasePath()->GetPointCount(), 3);
}

TEST(ItemReprojection, APathThatCannotBeCarriedLeavesBothAsTheyWere)
{
    // The two numbers are the flag at which the target drops all points and the flag at which it
    // spoils the types. Each case sets one and leaves the other at -1.
    struct Case {
        const char* what;
        int dropAll = -1;
        int breakTypes = -1;
    } cases[] = {
        {"item path emptied", 0},
        {"base path emptied", 1},
        {"malformed types", -1, 0},
    };
    for (const Case& c : cases) {
        auto item = Triangle();
        // The item path is drawn again with a first corner at y = 0, so that it differs from the
        // base path and a mix-up of the two would show.
        item->GetPath()->Reset();
        item->GetPath()->AddLines(std::vector<PointF>{PointF(100, 0), PointF(500, 100), PointF(300, 400)}.data(), 3);
        const std::vector<PointF> path = item->GetPath()->GetPoints();
        const std::vector<PointF> base = item->GetBasePath()->GetPoints();
        CScriptedProjection from;
        CScriptedProjection to;
        to.dropAllOfFlag = c.dropAll;
        to.breakTypesOfFlag = c.breakTypes;
        item->Reproject(from, to);
        // Both outlines are checked in every case: the item path is handled first, so a failure on
        // the base path must still leave the item path as it was.
        EXPECT_EQ(item->GetPath()->GetPoints(), path) << c.what;
        EXPECT_EQ(item->GetBasePath()->GetPoints(), base) << c.what;
        EXPECT_TRUE(qlmtest::AllPointsFinite(*item->GetPath())) << c.what;
    }
}

TEST(ItemReprojection, OutlinesGoToEveryProjectionAndBack)
{
    const CProjectionSettings window;
    // Type 0 is the starting plate, so the loop takes the others.
    for (int type = 1; type <= 6; ++type) {
        auto item = Triangle();
        const std::vector<PointF> before = item->GetPath()->GetPoints();
        const auto plate = MakeProjection(0, 1500, 750, 1500, window);
        const auto other = MakeProjection(type, 1500, 750, 1500, window);
        EXPECT_EQ(item->Reproject(*plate, *other), 0) << type;
        // Guards the round trip: a Reproject that did nothing would also bring the points back to
        // where they began.
        EXPECT_NE(item->GetPath()->GetPoints(), before) << type;
        EXPECT_EQ(item->Reproject(*other, *plate), 0) << type;
        const std::vector<PointF> after = item->GetPath()->GetPoints();
        ASSERT_EQ(after.size(), before.size()) << type;
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(PointNear(after[i], before[i], 0.05)) << type << " point " << i;
    }
}

// A coast that runs past the north pole of the map's projection: to the
// Robinson, whose pole is a line, its points there are set along that line,
// and every one of them is counted (the user is told); the points on the
// globe count none.
TEST(ItemReprojection, PointsPastThePoleAreSetOnItsLineAndCounted)
{
    const CProjectionSettings window;
    const auto plate = MakeProjection(0, 1500, 750, 1500, window);
    const auto robinson = MakeProjection(3, 1500, 750, 1500, window);
    auto item = std::make_unique<CTestClosedItem>();
    // Five points of the coast beyond the pole (y < 0), three on the globe.
    const std::vector<PointF> coast = {PointF(300, 60),  PointF(340, -20), PointF(380, -5),  PointF(420, -30),
                                       PointF(460, -10), PointF(500, -25), PointF(540, 60),  PointF(420, 200)};
    item->SetPathPoints(coast, true);
    // The second point, coast[3], also lies beyond the pole, yet the expected count is 5, the item
    // path's own number. Points of the base path are therefore not counted.
    item->GetBasePath()->AddLines(std::vector<PointF>{coast[0], coast[3], coast[6], coast[7]}.data(), 4);
    EXPECT_EQ(item->Reproject(*plate, *robinson), 5);
    const std::vector<PointF> carried = item->GetPath()->GetPoints();
    ASSERT_EQ(carried.size(), coast.size());
    // Indexes 1 to 5 are the coast points with y below 0. Their heights started between -5 and -30
    // and must all end on one level.
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_NEAR(carried[i].Y, carried[1].Y, 1e-3) << "on the pole's line: " << i;
    // Y grows downwards, so the point that was on the globe ends below the pole's line.
    EXPECT_GT(carried[0].Y, carried[1].Y);

    auto inside = Triangle();
    EXPECT_EQ(inside->Reproject(*plate, *robinson), 0);
}

TEST(ItemReprojection, PointsOffTheGlobeAreBroughtOntoItAndThoseNoPlaceCanHoldStay)
{
    // A corner above the north edge of the map: 12 degrees beyond the pole.
    auto item = std::make_unique<CTestClosedItem>();
    const std::vector<PointF> corners = {PointF(100, -25), PointF(500, 100), PointF(300, 400)};
    item->SetPathPoints(corners, true);
    item->GetBasePath()->AddLines(corners.data(), 3);
    const CProjectionSettings window;
    const auto plate = MakeProjection(0, 1500, 750, 1500, window);
    const auto mercator = MakeProjection(1, 1500, 750, 1500, window);
    EXPECT_EQ(item->Reproject(*plate, *mercator), 1) << "the corner set on the edge is counted";
    EXPECT_TRUE(qlmtest::AllPointsFinite(*item->GetPath()));
    EXPECT_TRUE(qlmtest::AllPointsFinite(*item->GetBasePath()));
    // Taken to the pole, as near as the Mercator can place it.
    EXPECT_TRUE(PointNear(item->GetPath()->GetPoints()[0], mercator->Project(-89.99999, -156), 1e-2));

    // A target that puts the north at infinity: that point keeps its place,
    // the others are carried, and the point is counted.
    class CNorthAtInfinity : public CEquirectangularProjection {
    public:
        CNorthAtInfinity() : CEquirectangularProjection(3000, 1500, 0, 0)
        {
            SetBounds(-90, 90, -180, 180);
            // Set after SetBounds, so any Project call made while the bounds are being fitted
            // still gets finite points.
            m_fitted = true;
        }
        PointF Project(double latitude, double longitude) const override
        {
            // A point at y = 0 has latitude -90 and goes to infinity; one at y = 100 has -90 + 24
            // = -66 and is projected normally.
            if (m_fitted && latitude < -80)
                return PointF(0, -std::numeric_limits<float>::infinity());
            return CEquirectangularProjection::Project(latitude, longitude);
        }

    private:
        bool m_fitted = false;
    } infinite;
    auto triangle = std::make_unique<CTestClosedItem>();
    const std::vector<PointF> north = {PointF(100, 0), PointF(500, 100), PointF(300, 400)};
    triangle->SetPathPoints(north, true);
    triangle->GetBasePath()->AddLines(north.data(), 3);
    EXPECT_EQ(triangle->Reproject(*plate, infinite), 1);
    // The first corner keeps its source position (100, 0) and is not doubled to (200, 0), while
    // the other two are doubled.
    EXPECT_EQ(triangle->GetPath()->GetPoints(),
              (std::vector<PointF>{PointF(100, 0), PointF(1000, 200), PointF(600, 800)}));
    EXPECT_TRUE(qlmtest::AllPointsFinite(*triangle->GetPath()));
}

// A properties record with one value of its own, copied by Assign.
class CColourProperties : public CItemProperties {
public:
    // A type a theme has no record of unless one is set.
    CColourProperties() { SetItemType(ItemType::Feature); }
    CColourProperties(const CColourProperties& other) : CItemProperties(other), Colour(other.Colour) {}
    CItemProperties* Clone() const override { return new CColourProperties(*this); }
    void Assign(const CItemProperties& source) override
    {
        CItemProperties::operator=(source);
        // The cast is unchecked, so the source must really be a CColourProperties.
        Colour = static_cast<const CColourProperties&>(source).Colour;
    }
    uint32_t Colour = 0;
};

class CThemedItem : public CTestClosedItem {
public:
    // Has to match the type set in CColourProperties, since a theme finds its record by item type.
    CThemedItem() { m_type = static_cast<int32_t>(ItemType::Feature); }
    // Points at the item's own member, so callers must not delete it.
    CItemProperties* GetProperties() override { return &Record; }
    bool ApplyProperties(const CItemProperties* properties) override
    {
        // Replaces the record as a whole and makes no exception for the name; keeping the name is
        // left to ApplyTheme.
        Record.Assign(*properties);
        return true;
    }
    CColourProperties Record;
};

TEST(ItemReprojection, AThemeChangesEverythingButTheName)
{
    CMapTheme theme;
    auto themed = std::make_unique<CColourProperties>();
    themed->Colour = 0xFF336699;
    // The theme's record carries a name of its own, so the test can tell a name that was kept from
    // one that was overwritten.
    CNameProp themeName;
    themeName.SetName(wxS("Region"));
    themed->SetName(themeName);
    // After release() the test no longer owns the record and must not free it.
    theme.SetProperties(themed.release());

    CThemedItem item;
    item.SetName(L"Misty Moor");
    item.ApplyTheme(theme);
    EXPECT_EQ(item.Record.Colour, 0xFF336699u);
    EXPECT_EQ(item.Record.GetName().GetName(), wxS("Misty Moor"));

    // A theme without a record for the type changes nothing.
    CMapTheme empty;
    // A value that differs from both the theme's colour and the default 0, so either kind of
    // overwrite would show.
    item.Record.Colour = 7;
    item.ApplyTheme(empty);
    EXPECT_EQ(item.Record.Colour, 7u);

    // Nor is an item without a record touched.
    CItem plain;
    // There is no value to compare here; the check is that the call returns normally for an item
    // with no record.
    plain.ApplyTheme(theme);
}

}  // namespace
