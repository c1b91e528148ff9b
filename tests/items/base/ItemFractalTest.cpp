#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::CTestClosedItem;
using qlmtest::PointNear;

namespace {

using Variant = CItem::FractalVariant;

// Settings that lay fractal points out as lines.
CToolSettings LineSettings(bool autoAmplitude = true, int amplitude = 10)
{
    CToolSettings settings;
    settings.Tension = 0;
    settings.AutoAmplitude = autoAmplitude;
    settings.FractalAmplitude = amplitude;
    return settings;
}

bool HasBezierPoints(const GraphicsPath& path)
{
    for (BYTE type : path.GetTypes())
        if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier)
            return true;
    return false;
}

// A ring of count variants, variant i holding the single list {0, i, 0}.
std::vector<Variant> MarkedRing(int count)
{
    std::vector<Variant> ring;
    for (int i = 0; i < count; ++i)
        ring.push_back(Variant{{0.0, double(i), 0.0}});
    return ring;
}

TEST(ItemFractal, ValueListsHoldTwoToThePassesPlusOneValuesWithinHalfTheScale)
{
    std::mt19937 random(11);
    for (int passes = 0; passes <= 8; ++passes) {
        std::vector<double> list{7, 7, 7};
        CItem::GenerateFractalSegment(list, passes, random);
        ASSERT_EQ(list.size(), (size_t(1) << passes) + 1) << passes;
        EXPECT_EQ(list.front(), 0);
        EXPECT_EQ(list.back(), 0);
        // The amplitudes 0.5, 0.25, ... displace by at most half of each.
        for (double v : list)
            EXPECT_LT(std::fabs(v), 0.5);
    }
    std::vector<double> single;
    CItem::GenerateFractalSegment(single, 1, random);
    ASSERT_EQ(single.size(), 3u);
    EXPECT_LE(std::fabs(single[1]), 0.25);

    // The tool's range ends at 8 passes: more are not honoured.
    std::vector<double> many;
    CItem::GenerateFractalSegment(many, 40, random);
    EXPECT_EQ(many.size(), 257u);

    // One engine seed, one list.
    std::mt19937 a(5), b(5);
    std::vector<double> first, second;
    CItem::GenerateFractalSegment(first, 5, a);
    CItem::GenerateFractalSegment(second, 5, b);
    EXPECT_EQ(first, second);
}

TEST(ItemFractal, AResetLeavesOneVariantWithOneList)
{
    std::mt19937 random(3);
    CTestClosedItem item;
    item.SetRing(MarkedRing(5), 3, 3);
    item.StepFractalVariant(5, CItem::FRACTAL_STEP_RESET, random);
    ASSERT_EQ(item.GetFractalVariants().size(), 1u);
    ASSERT_EQ(item.GetFractalVariants()[0].size(), 1u);
    EXPECT_EQ(item.GetFractalVariants()[0][0].size(), 33u);
    EXPECT_EQ(item.GetFractalVariantPos(), 0);
    EXPECT_EQ(item.GetFractalVariantStop(), 0);

    // An empty ring is reset whatever the step.
    for (int mode : {int(CItem::FRACTAL_STEP_BACK), int(CItem::FRACTAL_STEP_FORWARD), 9}) {
        CTestClosedItem fresh;
        fresh.StepFractalVariant(2, mode, random);
        ASSERT_EQ(fresh.GetFractalVariants().size(), 1u) << mode;
        EXPECT_EQ(fresh.GetFractalVariants()[0][0].size(), 5u);
    }
}

TEST(ItemFractal, SteppingWalksTheRingAndNeverBackOntoTheNewest)
{
    std::mt19937 random(1);
    CTestClosedItem item;
    const auto step = [&](int mode) {
        item.StepFractalVariant(5, mode, random);
        return item.GetFractalVariantPos();
    };

    // Three variants: back from 0 would be slot 4, which does not exist.
    item.SetRing(MarkedRing(3), 0, 2);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_BACK), 0);
    item.SetRing(MarkedRing(3), 1, 2);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_BACK), 0);

    // A full ring, newest 2: forward regenerates slot 3, which becomes the
    // newest; back then goes 2, 1, 0, 4 and stops.
    item.SetRing(MarkedRing(5), 2, 2);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_FORWARD), 3);
    EXPECT_EQ(item.GetFractalVariantStop(), 3);
    ASSERT_EQ(item.Variants()[3].size(), 1u);
    EXPECT_EQ(item.Variants()[3][0].size(), 33u);
    for (int expected : {2, 1, 0, 4, 4})
        EXPECT_EQ(step(CItem::FRACTAL_STEP_BACK), expected);

    // Forward through older variants generates nothing.
    item.SetRing(MarkedRing(5), 4, 2);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_FORWARD), 0);
    EXPECT_EQ(item.Variants()[0], (Variant{{0.0, 0.0, 0.0}}));
    EXPECT_EQ(item.GetFractalVariantStop(), 2);

    // A ring that is not full grows from its newest variant.
    item.SetRing(MarkedRing(2), 1, 1);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_FORWARD), 2);
    EXPECT_EQ(item.GetFractalVariants().size(), 3u);
    EXPECT_EQ(item.GetFractalVariantStop(), 2);

    // A current entry outside the ring starts it afresh.
    item.SetRing(MarkedRing(2), 4, 1);
    EXPECT_EQ(step(CItem::FRACTAL_STEP_BACK), 0);
    EXPECT_EQ(item.GetFractalVariants().size(), 1u);

    // Unknown steps change nothing.
    item.SetRing(MarkedRing(3), 1, 2);
    EXPECT_EQ(step(7), 1);
    EXPECT_EQ(item.GetFractalVariants().size(), 3u);
}

TEST(ItemFractal, StraightEdgesAreDisplacedAcrossTheSegment)
{
    CTestClosedItem item;
    item.SetRing({Variant{{0.0, 0.25, 0.0}}}, 0, 0);
    struct Case {
        PointF p, q;
        bool autoAmplitude;
        int amplitude;
        double scale;
        PointF middle;
    } cases[] = {
        // Along +x a positive value moves towards -y.
        {{0, 0}, {200, 0}, true, 10, 1, {100, -50}},
        {{0, 0}, {400, 0}, true, 10, 1, {200, -100}},  // twice the length, twice the displacement
        {{0, 0}, {200, 0}, false, 10, 2, {100, -5}},
        // Along +y it moves towards +x.
        {{0, 0}, {0, 200}, true, 10, 1, {50, 100}},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        item.AddFractalEdge(&path, c.p, c.q, LineSettings(c.autoAmplitude, c.amplitude), 0, c.scale);
        const std::vector<PointF> points = path.GetPoints();
        ASSERT_EQ(points.size(), 3u);
        EXPECT_TRUE(PointNear(points[0], c.p, 1e-4));
        EXPECT_TRUE(PointNear(points[1], c.middle, 1e-3)) << c.q.X << "," << c.q.Y;
        EXPECT_TRUE(PointNear(points[2], c.q, 1e-4));
    }
}

TEST(ItemFractal, TensionAboveZeroPointZeroNineMakesASpline)
{
    CTestClosedItem item;
    item.SetRing({Variant{{0.0, 0.25, 0.0}}}, 0, 0);
    for (const auto& [tension, spline] : {std::pair{0.09, false}, std::pair{0.1, true}, std::pair{0.0, false}}) {
        CToolSettings settings = LineSettings();
        settings.Tension = tension;
        GraphicsPath path;
        item.AddFractalEdge(&path, PointF(0, 0), PointF(200, 0), settings, 0, 1);
        EXPECT_EQ(HasBezierPoints(path), spline) << tension;
    }
}

TEST(ItemFractal, AMissingOrShortListGivesTheStraightSegment)
{
    // Each of these once divided by n - 1 = 0 or read outside the lists.
    struct Case {
        std::vector<Variant> ring;
        int pos;
        int index;
    } cases[] = {
        {{}, 0, 0},                             // no variant at all
        {{Variant{{0.0, 0.3, 0.0}}}, 0, 1},     // index beyond the lists
        {{Variant{{0.0, 0.3, 0.0}}}, 0, -1},    // negative index
        {{Variant{{0.5}}}, 0, 0},               // one value
        {{Variant{{}}}, 0, 0},                  // no value
        {{Variant{{0.0, 0.3, 0.0}}}, 3, 0},     // current variant beyond the ring
    };
    for (const Case& c : cases) {
        CTestClosedItem item;
        item.SetRing(c.ring, c.pos, 0);
        GraphicsPath path;
        item.AddFractalEdge(&path, PointF(10, 20), PointF(110, 20), LineSettings(), c.index, 1);
        EXPECT_EQ(path.GetPoints(), (std::vector<PointF>{PointF(10, 20), PointF(110, 20)}));
    }
}

TEST(ItemFractal, ASegmentOnAFreshItemStartsTheRingOnlyWithAnEngine)
{
    CToolSettings settings = LineSettings();
    settings.FractalFactor = 3;
    std::mt19937 random(9);
    CTestClosedItem item;
    GraphicsPath path;
    item.AddFractalSegment(&path, PointF(0, 0), PointF(100, 0), settings, 1, &random);
    ASSERT_EQ(item.GetFractalVariants().size(), 1u);
    EXPECT_EQ(item.GetFractalVariants()[0][0].size(), 9u);
    EXPECT_EQ(path.GetPointCount(), 9);

    // Without an engine nothing is drawn: a straight segment.
    CTestClosedItem plain;
    GraphicsPath straight;
    plain.AddFractalSegment(&straight, PointF(0, 0), PointF(100, 0), settings, 1, nullptr);
    EXPECT_TRUE(plain.GetFractalVariants().empty());
    EXPECT_EQ(straight.GetPointCount(), 2);
}

TEST(ItemFractal, EveryStrokeSegmentGetsItsOwnList)
{
    std::mt19937 random(4);
    CTestClosedItem item;
    item.SetRing({Variant{{0.0, 0.1, 0.0}}}, 0, 0);
    item.SetStrokePoints({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)});
    GraphicsPath path;
    item.SyncFractalSegments(&path, LineSettings(), 2.0, &random);
    ASSERT_EQ(item.GetFractalVariants()[0].size(), 3u);  // two lists appended
    EXPECT_EQ(item.GetFractalVariants()[0][0], (std::vector<double>{0.0, 0.1, 0.0}));
    // Each stroke point, times the zoom, lies on the edges.
    const std::vector<PointF> points = path.GetPoints();
    for (const PointF& corner : {PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200)})
        EXPECT_NE(std::find(points.begin(), points.end(), corner), points.end()) << corner.X << "," << corner.Y;
    // The first edge used the list that was there.
    EXPECT_TRUE(PointNear(points[1], PointF(100, -20), 1e-3));

    // One stroke point: nothing.
    item.SetStrokePoints({PointF(5, 5)});
    GraphicsPath none;
    item.SyncFractalSegments(&none, LineSettings(), 1.0, &random);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(ItemFractal, BezierEdgesFollowTheCurveAsSplinesFromEndToEnd)
{
    std::mt19937 random(6);
    CTestClosedItem item;
    CBezierSegment curve;
    curve.Set(PointF(0, 0), PointF(50, -80), PointF(150, -80), PointF(200, 0));
    CToolSettings settings = LineSettings();
    settings.Tension = 0.05;  // Bezier edges are splines whatever the tension
    GraphicsPath path;
    item.AddFractalBezierEdge(&path, curve, settings, &random);
    EXPECT_TRUE(HasBezierPoints(path));
    const std::vector<PointF> points = path.GetPoints();
    EXPECT_TRUE(PointNear(points.front(), PointF(0, 0), 0.05));
    EXPECT_TRUE(PointNear(points.back(), PointF(200, 0), 0.05));

    // Without values (no engine, no lists) the curve stays as it is.
    CTestClosedItem plain;
    GraphicsPath plainPath;
    plain.AddFractalBezier(&plainPath, curve, settings, 0, nullptr);
    EXPECT_EQ(plainPath.GetPoints(), (std::vector<PointF>{curve.GetPoint(0), curve.GetPoint(1), curve.GetPoint(2),
                                                          curve.GetPoint(3)}));
}

TEST(ItemFractal, AutoSegmentCutsALongBezierIntoHundredUnitPieces)
{
    std::mt19937 random(8);
    CTestClosedItem item;
    // A straight Bezier 250 long: cut at its ends and its middle.
    CBezierSegment curve;
    curve.Set(PointF(0, 0), PointF(250.0f / 3, 0), PointF(500.0f / 3, 0), PointF(250, 0));
    CToolSettings settings = LineSettings();
    settings.AutoSegment = true;
    GraphicsPath path;
    item.AddFractalBezierEdge(&path, curve, settings, &random);
    ASSERT_EQ(item.GetFractalVariants().size(), 1u);
    EXPECT_EQ(item.GetFractalVariants()[0].size(), 3u);
    // Two pieces drawn (the first list goes to the empty piece at the start),
    // meeting at the middle.
    const std::vector<PointF> points = path.GetPoints();
    EXPECT_NE(std::find_if(points.begin(), points.end(), [](const PointF& p) { return PointNear(p, PointF(125, 0), 0.2); }),
              points.end());
    EXPECT_TRUE(PointNear(points.back(), PointF(250, 0), 0.2));
}

TEST(ItemFractal, CopiedAndLoadedItemsStartWithAnEmptyRing)
{
    CTestClosedItem item;
    item.SetRing(MarkedRing(4), 3, 3);
    const CTestClosedItem copy(item);
    EXPECT_TRUE(copy.GetFractalVariants().empty());
    EXPECT_EQ(copy.GetFractalVariantPos(), 0);
    std::unique_ptr<CItem> clone(item.Clone());
    EXPECT_TRUE(clone->GetFractalVariants().empty());

    // A read (a file or an undo snapshot reusing the object) drops the ring
    // of the geometry it replaces.
    const std::string bytes = qlmtest::WriteBinary([&](CMapArchive& ar) { item.Serialize(ar, 0, 26, false); });
    CTestClosedItem read;
    read.SetRing(MarkedRing(2), 1, 1);
    ASSERT_TRUE(qlmtest::ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_TRUE(read.GetFractalVariants().empty());
    EXPECT_EQ(read.GetFractalVariantPos(), 0);
    EXPECT_EQ(read.GetFractalVariantStop(), 0);
}

}  // namespace
