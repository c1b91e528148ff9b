// The stairs item: the placement of spiral and platform stairs (the centre,
// the size with its minimum, the start and swept angles, the reset and the
// outer ellipse a finished placement takes), the corners a segment
// staircase accepts, its shape, bounds and hit tests, the arc's handles and
// transforms, taking a record, and both archive forms.
#include "items/stairs/StairsItem.h"

#include "items/stairs/StairsToolSettings.h"
#include "items/base/ItemRegistry.h"
#include "records/ToolId.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using Gdiplus::PointF;

namespace {

// Angles here are in radians, held in double precision; that is what lets the exact cases be
// checked to within 1e-9.
constexpr double kPi = std::numbers::pi;

// Runs a placement the way the tool does, up to but not including CompleteCreation. The settings
// have to go in before the first point, because the kind decides what a point means: a corner of
// the path for a segment staircase, but the centre, the size, the start and the end in turn for
// the other kinds. RatioWidth keeps its default of 1, so ratioHeight alone sets the proportion, 2
// meaning twice as high as wide.
CStairsItem PlacedBy(int kind, std::initializer_list<PointF> points, int ratioHeight = 1)
{
    CStairsItem stairs;
    CStairsToolSettings settings;
    settings.StairsKind = kind;
    settings.RatioHeight = ratioHeight;
    stairs.ApplyToolSettings(settings);
    for (const PointF& p : points)
        stairs.AddDrawingPoint(p);
    return stairs;
}

}  // namespace

// The offsets are measured from the centre (100, 100) against the factory width of 40. The two
// axes are not treated alike. Too short a reach sideways replaces both coordinates with 100 + 40 +
// 1 = 141, even when the drop is long, as for (130, 300). Too short a drop replaces only Y, so
// (160, 110) becomes (160, 141). A reach of exactly 40 is enough, and a point to the left keeps
// its X, as (0, 40) does when it becomes (0, 160).
TEST(StairsPlacement, TheSizeKeepsTheRadiusPointBelowTheCentreAndAtLeastTheStairWidthAwayEachWay)
{
    struct Case {
        PointF size;
        PointF radius;
    };
    const Case cases[] = {
        {PointF(103, 100), PointF(141, 141)},   // level and near: the width plus one each way
        {PointF(200, 160), PointF(200, 160)},   // far enough both ways: the point itself
        {PointF(0, 40), PointF(0, 160)},        // above: the same drop taken below
        {PointF(130, 300), PointF(141, 141)},   // too near sideways: the width plus one each way
        {PointF(160, 110), PointF(160, 141)},   // far sideways, level: the reach kept, the width plus one below
        {PointF(140, 140), PointF(140, 140)},   // exactly the width both ways
    };
    for (const Case& c : cases) {
        // Only the centre and the size are given, so the placement stops at kSizeSet and the
        // radius point is read before any angle is chosen.
        const CStairsItem stairs = PlacedBy(CStairsToolSettings::kSpiral, {PointF(100, 100), c.size});
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kSizeSet);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().X, c.radius.X) << c.size.X << "," << c.size.Y;
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().Y, c.radius.Y) << c.size.X << "," << c.size.Y;
    }
}

// The third point gives the start and the fourth the end, as directions only; their distance from
// the centre doesn't enter. Y grows downwards, so (100, 150) lies at pi/2, which is held here as
// the same direction one turn lower, -3 pi/2. The end (150, 100) lies at 0, and 0 - (-3 pi/2)
// gives the sweep of 3 pi/2.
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
    // The end (150, 99) lies about 0.02 radians before the start. The difference of -0.02 is
    // brought up by a turn to about 6.26, between 1.9 pi (5.97) and 2 pi (6.28).
    EXPECT_GT(turn.GetSweepAngle(), 1.9 * kPi);
    EXPECT_LT(turn.GetSweepAngle(), 2 * kPi);
}

// A segment staircase never enters the placement states: its clicks are counted as points while
// the state stays at kNothingPlaced. Code that asks whether drawing has begun therefore can't rely
// on the state alone.
TEST(StairsPlacement, OrdinaryStairsTakePointsAlongAPathAndResetClearsThePlacement)
{
    CStairsItem path = PlacedBy(CStairsToolSettings::kSegment, {PointF(10, 10), PointF(50, 10)});
    EXPECT_EQ(path.GetPlacementState(), CStairsItem::kNothingPlaced);
    EXPECT_EQ(path.GetPointCount(), 2);

    CStairsItem spiral = PlacedBy(CStairsToolSettings::kSpiral, {PointF(100, 100), PointF(200, 160)});
    // Two clicks, but one point: the size click moves the radius point and isn't counted with the
    // centre.
    EXPECT_EQ(spiral.GetPointCount(), 1);
    spiral.Reset();
    EXPECT_EQ(spiral.GetPlacementState(), CStairsItem::kNothingPlaced);
    EXPECT_EQ(spiral.GetPointCount(), 0);
    // The kind is a choice of the tool, not part of the placement, so it outlives the reset; the
    // sweep goes back to a whole turn.
    EXPECT_EQ(spiral.GetKind(), CStairsToolSettings::kSpiral);
    EXPECT_NEAR(spiral.GetSweepAngle(), 2 * kPi, 1e-9);
    // After a reset the next point is a centre again, not a size or an angle.
    spiral.AddDrawingPoint(PointF(20, 30));
    EXPECT_FLOAT_EQ(spiral.GetCentre().X, 20);
}

// The ellipse is the largest of the wanted proportion that fits the radius point's offset. At 1:1
// the smaller offset, 60, limits both half-axes, so the bounds start at (40, 40) and are 120 each
// way. At 1:2 the half-height of 60 allows a half-width of 30: the bounds start at (70, 40) and
// are 60 by 120.
TEST(StairsPlacement, AFinishedSpiralTakesItsOuterEllipseAsItsPath)
{
    // Ratio 1:1 over a radius point (100, 60) away: half-axes of 60; with
    // the height twice the width, (30, 60).
    struct Case {
        int ratioHeight;
        float halfWidth, halfHeight;
    };
    for (const Case c : {Case{1, 60, 60}, Case{2, 30, 60}}) {
        CStairsItem stairs = PlacedBy(CStairsToolSettings::kSpiral,
                                      {PointF(100, 100), PointF(200, 160), PointF(100, 150), PointF(150, 100)},
                                      c.ratioHeight);
        stairs.CompleteCreation({});
        Gdiplus::RectF bounds;
        stairs.GetPath()->GetBounds(&bounds);
        EXPECT_NEAR(bounds.X, 100 - c.halfWidth, 0.01);
        EXPECT_NEAR(bounds.Y, 100 - c.halfHeight, 0.01);
        EXPECT_NEAR(bounds.Width, 2 * c.halfWidth, 0.01);
        EXPECT_NEAR(bounds.Height, 2 * c.halfHeight, 0.01);
        // Finishing also has to leave the item with a positive id, even with a default creation
        // context.
        EXPECT_GT(stairs.GetId(), 0);
    }
}

namespace {

// A spiral about (200, 200) whose radius point lies (100, 60) away.
CStairsItem Spiral(double start, double sweep, int kind = CStairsToolSettings::kSpiral)
{
    CStairsItem stairs = PlacedBy(kind, {PointF(200, 200), PointF(300, 260)});
    // Sets the angles directly instead of through two more clicks, so that a test can name them
    // exactly. It comes before CompleteCreation, which builds the path from the arc.
    stairs.SetArc(PointF(200, 200), PointF(300, 260), start, sweep);
    stairs.CompleteCreation({});
    return stairs;
}

// Returns a copy of the points, so a list taken before an edit can still be compared with the item
// afterwards.
std::vector<PointF> Points(CItem& item)
{
    return item.GetPath()->GetPoints();
}

// Cuts the first element of this name, both tags and the content between them. The opening tag is
// matched without attributes, and the closing tag is looked for from there on. If either is
// missing the text comes back unchanged, so a caller has to check that the element is really gone.
std::string WithoutElement(std::string xml, const std::string& name)
{
    const size_t open = xml.find("<" + name + ">");
    const std::string close = "</" + name + ">";
    const size_t end = xml.find(close, open);
    if (open != std::string::npos && end != std::string::npos)
        xml.erase(open, end + close.size() - open);
    return xml;
}

}  // namespace

TEST(StairsSegment, ACornerFoldingBackWithinSixtyDegreesIsRefused)
{
    // The last leg runs straight down from (300, 100) to (300, 250), so the way back is straight
    // up. The angles below are measured from that direction, at (300, 250).
    CStairsItem stairs = PlacedBy(CStairsToolSettings::kSegment,
                                  {PointF(100, 100), PointF(300, 100), PointF(300, 250)});
    ASSERT_EQ(stairs.GetPointCount(), 3);
    // Back up towards (300, 100), 4 degrees off the last leg: refused.
    stairs.AddDrawingPoint(PointF(310, 110));
    EXPECT_EQ(stairs.GetPointCount(), 3);
    // A little over 60 degrees is a corner the stairs can take.
    const double turn = kPi / 3 + 0.01;
    // A point 100 away from the last corner, turned from straight up by about 60.6 degrees:
    // roughly (387.1, 200.9). The extra 0.01 radians keeps rounding to float from pushing it back
    // under the limit.
    const PointF sixty(float(300 + 100 * std::sin(turn)), float(250 - 100 * std::cos(turn)));
    stairs.AddDrawingPoint(sixty);
    EXPECT_EQ(stairs.GetPointCount(), 4);
    // A press on the last point adds nothing.
    stairs.AddDrawingPoint(PointF(sixty.X + 0.3f, sixty.Y));
    EXPECT_EQ(stairs.GetPointCount(), 4);
    // The base path holds one point for each accepted corner, so a refused or repeated press must
    // leave no trace there either.
    EXPECT_EQ(stairs.GetBasePath()->GetPointCount(), 4);
}

TEST(StairsSegment, TheShapeIsTheBandAndCallersKeepTheirFigures)
{
    CStairsItem stairs = PlacedBy(CStairsToolSettings::kSegment, {PointF(50, 100), PointF(150, 100)});
    Gdiplus::GraphicsPath out(Gdiplus::FillModeAlternate);
    // A figure of the caller's own. The staircase may only add behind it; resetting the path, or
    // transforming it as a whole, would lose or move these points.
    out.AddRectangle(Gdiplus::RectF(0, 0, 4, 4));
    const std::vector<PointF> before = out.GetPoints();
    stairs.AppendPathTo(&out, false);
    const std::vector<PointF> after = out.GetPoints();
    ASSERT_GT(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i].Equals(before[i])) << i;
    Gdiplus::RectF band;
    // A separate empty path, as the rectangle at the origin would otherwise widen the measured
    // bounds.
    Gdiplus::GraphicsPath alone(Gdiplus::FillModeAlternate);
    stairs.AppendPathTo(&alone, false);
    alone.GetBounds(&band);
    // The width of 40 lies evenly about the centre line at y 100, from 80 to 120.
    EXPECT_NEAR(band.Y, 80, 0.5);
    EXPECT_NEAR(band.Height, 40, 0.5);

    // Whole units: the band 40 wide grown by four outlines, then by the
    // outline and one.
    const Gdiplus::RectF bounds = stairs.GetBounds(false);
    // With the factory outline of 2, 40 + 4 x 2 = 48 puts 24 above the line, and 2 + 1 = 3 more is
    // added on each side: the top is at 73 and the height is 54.
    EXPECT_FLOAT_EQ(bounds.Y, 100 - 24 - 3);
    EXPECT_FLOAT_EQ(bounds.Height, 48 + 6);
    EXPECT_EQ(bounds.X, std::trunc(bounds.X));
    // A margin of 0.15 of the width on each side, about 52 in all. The factor is a float widened
    // to double; a plain 0.15 would differ by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(stairs.GetStrokeWidth(), 40 + 2 * (double(0.15f) * 40));

    CViewContext at;
    // The hit test goes by the band, not by the stroke width with its margins. A cursor 15 off the
    // line is within the half-width of 20; one 25 off misses, though half the stroke width, 26,
    // would reach it.
    at.CursorPoint = PointF(100, 115);
    EXPECT_TRUE(stairs.HitTestAtCursor(at));
    at.CursorPoint = PointF(100, 125);
    EXPECT_FALSE(stairs.HitTestAtCursor(at));
    // Even on the centre line no subpath is reported.
    EXPECT_EQ(stairs.HitSubpath(PointF(100, 100)), -1);
}

TEST(StairsArc, TheHandlesTurnTheStartOrTheEndOfTheArc)
{
    // The arc starts straight below the centre (pi/2) and ends straight above it (3 pi/2).
    CStairsItem stairs = Spiral(kPi / 2, kPi);
    PointF first;
    PointF last;
    ASSERT_TRUE(stairs.GetArcEndPoints(first, last, 1.0));
    stairs.FindEditPoint(0, first);
    ASSERT_TRUE(stairs.HitBasePathPoint(first));
    // The new position lies straight left of the centre, at pi. Only its direction counts: it is
    // 100 away while the ellipse reaches 60. The end stays at 3 pi/2, so moving the start on by a
    // quarter turn shortens the sweep from pi to pi/2.
    stairs.DragGrabbedPoint(first, PointF(100, 200), false);
    EXPECT_NEAR(stairs.GetStartAngle(), kPi, 1e-6);
    EXPECT_NEAR(stairs.GetSweepAngle(), kPi / 2, 1e-6);
    PointF first2;
    PointF last2;
    ASSERT_TRUE(stairs.GetArcEndPoints(first2, last2, 1.0));
    EXPECT_NEAR(last2.X, last.X, 0.01);
    EXPECT_NEAR(last2.Y, last.Y, 0.01);

    // Arcs have no points to take away or add.
    const std::vector<PointF> path = Points(stairs);
    Gdiplus::RectF dirty;
    // The point offered for deletion really is on the path, so the refusal comes from the kind of
    // staircase and not from a miss.
    EXPECT_FALSE(stairs.DeletePoint(path.front(), dirty));
    EXPECT_FALSE(stairs.AddPoint(PointF(250, 200)));
    EXPECT_EQ(Points(stairs).size(), path.size());
}

TEST(StairsArc, MirrorsTurnTheAnglesAndMovesKeepTheRadii)
{
    struct Case {
        // In the order of the Gdiplus::Matrix constructor: m11, m12, m21, m22, dx, dy.
        Gdiplus::REAL m[6];
        double start;
    };
    const Case cases[] = {
        {{-1, 0, 0, 1, 0, 0}, kPi - 1.5},      // mirror in x
        {{1, 0, 0, -1, 0, 0}, 2 * kPi - 1.5},  // mirror in y
        {{1, 0, 0, 1, 30, -20}, 0.5},          // a move
    };
    for (const Case& c : cases) {
        // The arc runs from 0.5 to 1.5. A mirror reverses its direction while the sweep stays
        // positive, so the old end becomes the new start: 1.5 goes to pi - 1.5 in x, and to -1.5,
        // held as 2 pi - 1.5, in y.
        CStairsItem stairs = Spiral(0.5, 1.0);
        // The offset is compared rather than the point, because the centre moves as well. It must
        // come through a mirror with its signs unchanged, keeping the radius point to the lower
        // right of the centre.
        const PointF offset(stairs.GetRadiusPoint().X - stairs.GetCentre().X,
                            stairs.GetRadiusPoint().Y - stairs.GetCentre().Y);
        const Gdiplus::Matrix m(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
        stairs.Transform(m, false);
        EXPECT_NEAR(stairs.GetStartAngle(), c.start, 1e-6) << c.m[0] << c.m[3];
        EXPECT_NEAR(stairs.GetSweepAngle(), 1.0, 1e-9);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().X - stairs.GetCentre().X, offset.X);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().Y - stairs.GetCentre().Y, offset.Y);
    }
    // A turn by theta adds theta to the start.
    CStairsItem turned = Spiral(0.5, 1.0);
    Gdiplus::Matrix rotation;
    // RotateAt takes degrees, the item radians: 30 is pi / 6. With Y downwards both grow clockwise
    // on screen. The tolerance is wider here because the matrix holds single-precision elements.
    rotation.RotateAt(30, PointF(200, 200));
    turned.Transform(rotation, false);
    EXPECT_NEAR(turned.GetStartAngle(), 0.5 + kPi / 6, 1e-5);
}

TEST(StairsItem, ARecordIsTakenUnlessItChangesNothingAndARenameNeedsNoRefit)
{
    CStairsItem stairs = PlacedBy(CStairsToolSettings::kSegment, {PointF(50, 100), PointF(150, 100)});
    stairs.CompleteCreation({});
    CStairsProperties same = stairs.CopyProperties();
    // An equal record reports false, which tells the caller that nothing changed.
    EXPECT_FALSE(stairs.ApplyProperties(&same));

    CStairsProperties renamed = same;
    CNameProp name;
    name.SetName(L"Back stairs");
    renamed.SetName(name);
    EXPECT_TRUE(stairs.ApplyProperties(&renamed));
    EXPECT_EQ(stairs.CopyProperties().GetName().GetName(), wxS("Back stairs"));

    CStairsProperties wide = stairs.CopyProperties();
    wide.SetSize(80);
    EXPECT_TRUE(stairs.ApplyProperties(&wide));
    // 80 and a margin of 12 on each side: about 104. The bounds have to follow the new size as
    // well.
    EXPECT_DOUBLE_EQ(stairs.GetStrokeWidth(), 80 + 2 * (double(0.15f) * 80));
    EXPECT_GE(stairs.GetBounds(false).Height, 80);

    const std::unique_ptr<CItemProperties> other = CItemRegistry::Instance().CreateProperties(ItemType::Wall);
    ASSERT_NE(other, nullptr);
    // The record of another item type is refused, although it comes through the same base pointer.
    EXPECT_FALSE(stairs.ApplyProperties(other.get()));
}

TEST(StairsItem, BothFileFormsGiveTheStaircaseBack)
{
    CStairsItem segment = PlacedBy(CStairsToolSettings::kSegment,
                                   {PointF(100, 100), PointF(300, 100), PointF(300, 250)});
    segment.CompleteCreation({});
    // A 1:2 spiral reopens 1:2.
    CStairsItem spiral = PlacedBy(CStairsToolSettings::kPlatform, {PointF(200, 200), PointF(300, 260)}, 2);
    spiral.SetArc(PointF(200, 200), PointF(300, 260), 0.25, 1.5);
    spiral.CompleteCreation({});
    ASSERT_DOUBLE_EQ(spiral.GetRatio(), 2.0);
    for (CStairsItem* written : {&segment, &spiral}) {
        // Gives the callback that both writers and readers expect. The item is held by reference,
        // so it has to outlive the callback; here each callback is used up within its own
        // statement.
        const auto serialize = [&](CStairsItem& item) {
            return [&item](CMapArchive& ar) { item.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        };
        const std::string xml = qlmtest::WriteXml(serialize(*written));
        const std::string binary = qlmtest::WriteBinary(serialize(*written));
        for (int form = 0; form < 2; ++form) {
            // A fresh item for each form, so nothing read from XML can stand in for a value the
            // binary form lacks.
            CStairsItem read;
            ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, serialize(read))
                                  : qlmtest::ReadBinary(binary, 0, CMapArchive::kFormatMinor, serialize(read)));
            EXPECT_EQ(read.GetKind(), written->GetKind());
            // Points must come back bit for bit, whereas the angles and the ratio are allowed a
            // small rounding error.
            EXPECT_EQ(Points(read), Points(*written));
            EXPECT_TRUE(read.GetCentre().Equals(written->GetCentre()));
            EXPECT_TRUE(read.GetRadiusPoint().Equals(written->GetRadiusPoint()));
            EXPECT_NEAR(read.GetStartAngle(), written->GetStartAngle(), 1e-8);
            EXPECT_NEAR(read.GetSweepAngle(), written->GetSweepAngle(), 1e-8);
            EXPECT_NEAR(read.GetRatio(), written->GetRatio(), 1e-4);
            EXPECT_TRUE(read.CopyProperties() == written->CopyProperties());
            EXPECT_EQ(read.GetBounds(false).Width, written->GetBounds(false).Width);
        }
    }

    // An XML staircase without its angles reads the fresh item's.
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { spiral.Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    const std::string bare = WithoutElement(WithoutElement(xml, "StartAngle"), "SweepAngle");
    // WithoutElement leaves the text alone when it finds nothing, and then the written angles
    // would be read back.
    ASSERT_EQ(bare.find("SweepAngle"), std::string::npos);
    CStairsItem read;
    ASSERT_TRUE(qlmtest::ReadXml(bare, [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    // The written angles were 0.25 and 1.5, so 0 and a whole turn can only be the fresh item's
    // own.
    EXPECT_EQ(read.GetStartAngle(), 0);
    EXPECT_DOUBLE_EQ(read.GetSweepAngle(), 2 * kPi);
}
