// The placement of spiral and platform stairs by the stairs item: the
// centre, the size with its minimum, the start and swept angles, the reset
// and the outline a finished placement takes.
#include "items/stairs/StairsItem.h"

#include "items/stairs/StairsToolSettings.h"

#include <gtest/gtest.h>

#include <numbers>

using Gdiplus::PointF;

namespace {

constexpr double kPi = std::numbers::pi;

CStairsItem PlacedBy(int kind, std::initializer_list<PointF> points)
{
    CStairsItem stairs;
    CStairsToolSettings settings;
    settings.StairsKind = kind;
    stairs.ApplyToolSettings(settings);
    for (const PointF& p : points)
        stairs.AddDrawingPoint(p);
    return stairs;
}

}  // namespace

TEST(StairsPlacement, TheSizeKeepsTheRadiusPointBelowTheCentreAndAtLeastTheStairWidthAway)
{
    struct Case {
        PointF size;
        PointF radius;
    };
    const Case cases[] = {
        {PointF(103, 100), PointF(103, 141)},   // level and near: the width plus one below
        {PointF(200, 160), PointF(200, 160)},   // far enough both ways: the point itself
        {PointF(0, 40), PointF(0, 160)},        // above: the same drop taken below
        {PointF(130, 300), PointF(130, 141)},   // too near sideways: the width plus one below
        {PointF(140, 140), PointF(140, 140)},   // exactly the width both ways
    };
    for (const Case& c : cases) {
        const CStairsItem stairs = PlacedBy(CStairsToolSettings::kSpiral, {PointF(100, 100), c.size});
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kSizeSet);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().X, c.radius.X) << c.size.X << "," << c.size.Y;
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().Y, c.radius.Y) << c.size.X << "," << c.size.Y;
    }
}

TEST(StairsPlacement, AnglesAreDirectionsFromTheCentreAndTheSweepStaysWithinATurn)
{
    CStairsItem stairs = PlacedBy(CStairsToolSettings::kPlatform,
                                  {PointF(100, 100), PointF(200, 160), PointF(100, 150), PointF(150, 100)});
    EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kComplete);
    EXPECT_EQ(stairs.GetKind(), CStairsToolSettings::kPlatform);
    EXPECT_NEAR(stairs.GetStartAngle(), -3 * kPi / 2, 1e-9);  // straight below
    EXPECT_NEAR(stairs.GetSweepAngle(), 3 * kPi / 2, 1e-9);   // on to straight right
    // A complete placement takes nothing more.
    stairs.AddDrawingPoint(PointF(100, 50));
    EXPECT_NEAR(stairs.GetSweepAngle(), 3 * kPi / 2, 1e-9);

    // An end angle just before the start: almost a whole turn, never negative.
    const CStairsItem turn = PlacedBy(CStairsToolSettings::kSpiral,
                                      {PointF(100, 100), PointF(200, 160), PointF(150, 100), PointF(150, 99)});
    EXPECT_GT(turn.GetSweepAngle(), 1.9 * kPi);
    EXPECT_LT(turn.GetSweepAngle(), 2 * kPi);
}

TEST(StairsPlacement, OrdinaryStairsTakePointsAlongAPathAndResetClearsThePlacement)
{
    CStairsItem path = PlacedBy(CStairsToolSettings::kSegment, {PointF(10, 10), PointF(50, 10)});
    EXPECT_EQ(path.GetPlacementState(), CStairsItem::kNothingPlaced);
    EXPECT_EQ(path.GetPointCount(), 2);

    CStairsItem spiral = PlacedBy(CStairsToolSettings::kSpiral, {PointF(100, 100), PointF(200, 160)});
    EXPECT_EQ(spiral.GetPointCount(), 1);
    spiral.Reset();
    EXPECT_EQ(spiral.GetPlacementState(), CStairsItem::kNothingPlaced);
    EXPECT_EQ(spiral.GetPointCount(), 0);
    EXPECT_EQ(spiral.GetKind(), CStairsToolSettings::kSpiral);
    EXPECT_NEAR(spiral.GetSweepAngle(), 2 * kPi, 1e-9);
    spiral.AddDrawingPoint(PointF(20, 30));
    EXPECT_FLOAT_EQ(spiral.GetCentre().X, 20);
}

TEST(StairsPlacement, AFinishedSpiralTakesItsOuterEllipseAsItsPath)
{
    CStairsItem stairs = PlacedBy(CStairsToolSettings::kSpiral,
                                  {PointF(100, 100), PointF(200, 160), PointF(100, 150), PointF(150, 100)});
    stairs.CompleteCreation({});
    Gdiplus::RectF bounds;
    stairs.GetPath()->GetBounds(&bounds);
    // Ratio 1:1 over a radius point (100, 60) away: half-axes of 60.
    EXPECT_NEAR(bounds.X, 40, 0.01);
    EXPECT_NEAR(bounds.Y, 40, 0.01);
    EXPECT_NEAR(bounds.Width, 120, 0.01);
    EXPECT_NEAR(bounds.Height, 120, 0.01);
}
