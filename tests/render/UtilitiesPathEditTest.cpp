/*
 * Checks the path editing helpers of CUtilities by running them on small hand-built input and
 * comparing the results with exact or near coordinates. Two styles of call appear: some helpers
 * take a GraphicsPath, others edit parallel point and type arrays in place and return the new
 * point count. For the in-place helpers the tests allocate spare room behind the valid points,
 * since an insertion shifts the tail upwards. Most tests loop over a table of cases whose text
 * names the failing row. Output variables are often preset to impossible values, so that a match
 * shows the helper really wrote them.
 */
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlusFlat.h"

#include "support/TestSupport.h"
#include "PathTestUtil.h"

#include <cmath>
#include <limits>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::PointNear;

// The compositing quality has no reader in our layer; the library has one.
namespace Gdiplus {
// Declared by hand, so the signature and C linkage must match the library's export. It sits inside
// the Gdiplus namespace so that its parameter types resolve there.
extern "C" Status GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality);
}

namespace {

using namespace pathtest;

// The type bytes go in as given, so a test can state figure starts, curves and close flags
// directly. The count comes from the points alone, so both vectors must have the same length; a
// shorter type vector would be read past its end.
std::unique_ptr<GraphicsPath> MakePath(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    return std::make_unique<GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()));
}

// Builds one open figure from straight segments and leaves the type bytes to the library. Use
// MakePath when a case needs curves or a close flag.
std::unique_ptr<GraphicsPath> Polyline(const std::vector<PointF>& points)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLines(points.data(), static_cast<int>(points.size()));
    return path;
}

// The rows of the quality test fill this by position, so the field order is part of the tables. As
// the fields have different enum types, a swapped pair fails to compile instead of comparing
// wrongly.
struct QualityState {
    Gdiplus::TextRenderingHint hint;
    Gdiplus::SmoothingMode smoothing;
    Gdiplus::CompositingQuality quality;
    Gdiplus::InterpolationMode interpolation;
    Gdiplus::CompositingMode compositing;
};

QualityState ReadQuality(Gdiplus::Graphics& g)
{
    // Zeroed first because the statuses of the two flat calls are not looked at; no field is left
    // indeterminate even if a getter writes nothing.
    QualityState s{};
    Gdiplus::GdipGetTextRenderingHint(g.GetNative(), &s.hint);
    Gdiplus::GdipGetCompositingQuality(g.GetNative(), &s.quality);
    s.smoothing = g.GetSmoothingMode();
    s.interpolation = g.GetInterpolationMode();
    s.compositing = g.GetCompositingMode();
    return s;
}

// All steps act on the same Graphics, so each row's expectation depends on the rows before it.
// Level 1 shows this: it reads back bilinear after level 0 but bicubic after level 2. Reordering,
// adding or removing a row can change what the later ones must expect.
TEST(UtilitiesGraphicsQuality, EachLevelSetsItsModesAndLeavesTheRest)
{
    Gdiplus::Bitmap bitmap(4, 4, Gdiplus::PixelFormat32bppPARGB);
    // Nothing is drawn; the bitmap only gives the Graphics a target. It is declared first so that
    // it outlives the Graphics that refers to it.
    Gdiplus::Graphics g(&bitmap);
    using namespace Gdiplus;
    // The library reads low-quality interpolation back as bilinear.
    const InterpolationMode low = InterpolationModeBilinear;
    struct Step {
        int level;
        QualityState expected;
    } steps[] = {
        {0, {TextRenderingHintSingleBitPerPixel, SmoothingModeNone, CompositingQualityHighSpeed,
             low, CompositingModeSourceOver}},
        // Level 1 changes neither the compositing quality nor the
        // interpolation.
        {1, {TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias, CompositingQualityHighSpeed,
             low, CompositingModeSourceOver}},
        {2, {TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias, CompositingQualityHighSpeed,
             InterpolationModeHighQualityBicubic, CompositingModeSourceOver}},
        // Back to 1: bicubic interpolation stays in force.
        {1, {TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias, CompositingQualityHighSpeed,
             InterpolationModeHighQualityBicubic, CompositingModeSourceOver}},
        {3, {TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias, CompositingQualityDefault,
             InterpolationModeHighQualityBicubic, CompositingModeSourceOver}},
        {0, {TextRenderingHintSingleBitPerPixel, SmoothingModeNone, CompositingQualityHighSpeed,
             low, CompositingModeSourceOver}},
        // Outside 0-3 only the compositing mode is set.
        {7, {TextRenderingHintSingleBitPerPixel, SmoothingModeNone, CompositingQualityHighSpeed,
             low, CompositingModeSourceOver}},
    };
    for (const auto& step : steps) {
        // Puts the mode to something other than the expected SourceOver before each call. Without
        // this, the compositing check would pass on a value left over from the previous step.
        g.SetCompositingMode(CompositingModeSourceCopy);
        CUtilities::SetGraphicsQuality(&g, step.level);
        const QualityState s = ReadQuality(g);
        EXPECT_EQ(s.hint, step.expected.hint) << "level " << step.level;
        EXPECT_EQ(s.smoothing, step.expected.smoothing) << "level " << step.level;
        EXPECT_EQ(s.quality, step.expected.quality) << "level " << step.level;
        EXPECT_EQ(s.interpolation, step.expected.interpolation) << "level " << step.level;
        EXPECT_EQ(s.compositing, step.expected.compositing) << "level " << step.level;
    }
    // There is no result to compare: the check is that a null Graphics is tolerated and the call
    // returns.
    CUtilities::SetGraphicsQuality(nullptr, 2);
}

TEST(UtilitiesOutlineHit, PerpendicularHitsWithinHalfTheToleranceAndEndsWithinTheWhole)
{
    // With tolerance 4, a point beside the segment must be within 2 of it, so 1.9 hits and 2.1
    // misses. Off the ends, the distance to the segment's start counts, up to 4. The bounds 0 to
    // 10 grow to -4 to 14 and are half open: x = -4 is inside and hits, while x = 14 is outside
    // and misses, though both lie exactly 4 from their start. This is why the direction from a to
    // b matters in these rows.
    struct Case {
        const char* what;
        PointF a, b, p;
        bool hit;
    } cases[] = {
        {"1.9 above the middle", {0, 0}, {10, 0}, {5, -1.9f}, true},
        {"1.9 below the middle", {0, 0}, {10, 0}, {5, 1.9f}, true},
        {"2.1 above the middle", {0, 0}, {10, 0}, {5, -2.1f}, false},
        {"3 before the start, along the line", {0, 0}, {10, 0}, {-3, 0}, true},
        {"on the left edge of the grown bounds", {0, 0}, {10, 0}, {-4, 0}, true},
        // Past the end the fallback measures to the segment's start.
        {"3 beyond the end", {0, 0}, {10, 0}, {13, 0}, false},
        {"3.9 beyond a start on the right", {10, 0}, {0, 0}, {13.9f, 0}, true},
        {"on the right edge of the grown bounds", {10, 0}, {0, 0}, {14, 0}, false},
        {"not a number", {0, 0}, {10, 0}, {kNaN, 0}, false},
    };
    for (const auto& c : cases) {
        // A fresh path for each case keeps one row's segment out of the next row's test.
        GraphicsPath path;
        path.AddLine(c.a, c.b);
        EXPECT_EQ(CUtilities::IsPointOnPathOutline(&path, c.p, true, 4), c.hit) << c.what;
        // Both entry points must give the same answer for the same path, point and tolerance.
        EXPECT_EQ(CUtilities::HitTestPathOutline(&path, c.p, 4), c.hit) << c.what;
    }
}

TEST(UtilitiesOutlineHit, FiguresAreTestedApartAndClosingEdgesCount)
{
    // Two segments in one path: the gap between them is not an edge.
    GraphicsPath two;
    two.AddLine(0, 0, 10, 0);
    two.StartFigure();
    two.AddLine(20, 0, 30, 0);
    // x = 15 is 5 away from both segments, beyond the tolerance of 4. It could only hit if the
    // jump from 10 to 20 were wrongly treated as an edge.
    EXPECT_FALSE(CUtilities::IsPointOnPathOutline(&two, PointF(15, 0), true, 4));
    EXPECT_FALSE(CUtilities::HitTestPathOutline(&two, PointF(15, 0), 4));
    EXPECT_TRUE(CUtilities::HitTestPathOutline(&two, PointF(25, 1), 4));

    // The left side of a rectangle is its closing edge.
    GraphicsPath rect;
    // A rectangle is stored as four corners with a close flag on the last one, so the side from
    // (0, 50) back to (0, 0) has no end point of its own. Code that only walks neighbouring points
    // would miss it.
    rect.AddRectangle(Gdiplus::RectF(0, 0, 100, 50));
    EXPECT_TRUE(CUtilities::IsPointOnPathOutline(&rect, PointF(0.5f, 25), true, 4));
    EXPECT_TRUE(CUtilities::HitTestPathOutline(&rect, PointF(0.5f, 25), 4));
    // The centre is 25 from the nearest side, so being inside the shape does not count as being on
    // its outline.
    EXPECT_FALSE(CUtilities::HitTestPathOutline(&rect, PointF(50, 25), 4));
}

TEST(UtilitiesOutlineHit, WithoutTheCopyFlagThePathItselfIsFlattened)
{
    GraphicsPath curve;
    curve.AddBezier(PointF(0, 0), PointF(0, 40), PointF(40, 40), PointF(40, 0));
    // (20, 30) is the curve's own middle: at t = 0.5, y is 0.375 * 40 + 0.375 * 40 = 30. This call
    // must come before the one without the copy flag, because that one replaces the curve's points
    // for good.
    EXPECT_TRUE(CUtilities::IsPointOnPathOutline(&curve, PointF(20, 30), true, 4));
    EXPECT_EQ(curve.GetPointCount(), 4);
    EXPECT_TRUE(CUtilities::IsPointOnPathOutline(&curve, PointF(20, 30), false, 4));
    EXPECT_GT(curve.GetPointCount(), 4);
    // The mask strips flags such as the close bit, so only the kind of point is compared.
    for (BYTE type : curve.GetTypes())
        EXPECT_NE(type & Gdiplus::PathPointTypePathTypeMask, B);
}

TEST(UtilitiesOutlineHit, PathsWithoutSegmentsNeverHit)
{
    GraphicsPath empty;
    EXPECT_FALSE(CUtilities::IsPointOnPathOutline(&empty, PointF(0, 0), true, 4));
    EXPECT_FALSE(CUtilities::HitTestPathOutline(&empty, PointF(0, 0), 4));
    EXPECT_FALSE(CUtilities::HitTestPathOutline(nullptr, PointF(0, 0), 4));
    // The query lies exactly on the only point, yet there is no segment to hit, so distance zero
    // is not enough.
    auto onePoint = MakePath({{5, 5}}, {S});
    EXPECT_FALSE(CUtilities::IsPointOnPathOutline(onePoint.get(), PointF(5, 5), true, 4));
    EXPECT_FALSE(CUtilities::HitTestPathOutline(onePoint.get(), PointF(5, 5), 4));
}

TEST(UtilitiesPathPoints, NearestPointIsTakenFromTheFlattenedPath)
{
    // The control points lie nearer the query than any curve point: a
    // result on the curve shows that the curve was flattened first.
    GraphicsPath curve;
    // At t = 0.5 the curve reaches (50, 75), which is 125 from the query (50, 200). The control
    // points (0, 100) and (100, 100) are only about 112 away, so a search over the raw points
    // would return one of them.
    curve.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    EXPECT_TRUE(PointNear(CUtilities::GetNearestPathPoint(&curve, PointF(50, 200)), PointF(50, 75), 1.0));
    GraphicsPath empty;
    // (-1, -1) stands for no result, both for an empty path and for null. A caller cannot tell it
    // from a real path point at that place.
    EXPECT_EQ(CUtilities::GetNearestPathPoint(&empty, PointF(1, 1)), PointF(-1, -1));
    EXPECT_EQ(CUtilities::GetNearestPathPoint(nullptr, PointF(1, 1)), PointF(-1, -1));
}

TEST(UtilitiesPathPoints, LengthBetweenRunsAlongThePathPointsForwardsOnly)
{
    // The three segments are 5, 6 and 7 long, 18 in all.
    auto path = Polyline({{0, 0}, {3, 4}, {3, 10}, {10, 10}});
    // Each query is first matched to its nearest path point, here (0, 0) and (3, 10). The result
    // is therefore exactly 5 + 6 = 11, without the 0.1 offsets of the queries.
    EXPECT_DOUBLE_EQ(CUtilities::GetPathLengthBetween(path.get(), PointF(0.1f, 0), PointF(3, 9.9f)), 11);
    EXPECT_DOUBLE_EQ(CUtilities::GetPathLengthBetween(path.get(), PointF(0, 0), PointF(10, 10)), 18);
    // An end that comes before the start gives 0, not a negative length and not the way back.
    EXPECT_EQ(CUtilities::GetPathLengthBetween(path.get(), PointF(10, 10), PointF(0, 0)), 0);
    EXPECT_EQ(CUtilities::GetPathLengthBetween(path.get(), PointF(3, 4), PointF(3, 4)), 0);
    GraphicsPath empty;
    EXPECT_EQ(CUtilities::GetPathLengthBetween(&empty, PointF(0, 0), PointF(1, 1)), 0);
}

// Splitting turns the 4 points of a curve into 7, so the arrays need three free places after it.
// By hand at 0.5: the side midpoints are (0, 4), (4, 8) and (8, 4), their midpoints (2, 6) and (6,
// 6), and the middle of those, (4, 6), is the new anchor. (4, 8) is only an intermediate value and
// is not stored.
TEST(UtilitiesBezierSplit, SplitPointsAreDeCasteljauInPlaceAndTheCloseFlagMovesToTheEnd)
{
    for (BYTE endType : {B, BYTE(B | CLOSE)}) {
        PointF points[7] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
        BYTE types[7] = {S, B, B, endType};
        CUtilities::SplitBezierPoints(points, types, 0, 0.5);
        const PointF expected[7] = {{0, 0}, {0, 4}, {2, 6}, {4, 6}, {6, 6}, {8, 4}, {8, 0}};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(points[i], expected[i]) << i;
        // Index 3 held the end type before the split and must be a plain curve point afterwards.
        // If a close flag stayed there, the figure would end in the middle of the curve.
        const BYTE expectedTypes[7] = {S, B, B, B, B, B, endType};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(types[i], expectedTypes[i]) << i;
    }

    // A parameter that is not a number splits at the start, not into NaN.
    PointF points[7] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
    BYTE types[7] = {S, B, B, B};
    CUtilities::SplitBezierPoints(points, types, 0, std::nan(""));
    for (const PointF& p : points)
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));

    const PointF curve[4] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
    CBezierSegment first, second;
    // The click (4, 7) is off the curve; the split falls at the nearest curve point, the top at
    // (4, 6). That point comes from a search over the curve, hence the small margin in the next
    // check.
    CUtilities::SplitBezierAtPoint(PointF(4, 7), curve, 0, first, second);
    EXPECT_TRUE(PointNear(first.GetEnd(), PointF(4, 6), 0.01));
    // Compared exactly, because the two halves must share their joint; even a tiny difference
    // would leave a gap between them.
    EXPECT_EQ(first.GetEnd(), second.GetStart());
    EXPECT_EQ(second.GetEnd(), PointF(8, 0));
}

// The click is projected onto the segment, and the foot decides what happens: (12, 1) gives (12,
// 0), which is inserted, while (5, 3) gives (5, 0), close enough to snap to (0, 0). A snap reports
// the existing point and leaves the count at 4. Indices that do not name two neighbouring points
// inside the list report (-1, -1) and change nothing.
TEST(UtilitiesInsertPoint, LinePointsAreInsertedOrSnapToNearbyEnds)
{
    const std::vector<PointF> line = {{0, 0}, {20, 0}, {40, 0}, {60, 0}};
    struct Case {
        const char* what;
        PointF click;
        int start, end;
        int count;
        PointF reported;
    } cases[] = {
        {"interior, 1 from a point: snaps", {21, 1}, 1, 2, 4, {20, 0}},
        {"first segment, 5 from the first point: snaps", {5, 3}, 0, 1, 4, {0, 0}},
        {"last segment, 5 from the last point: snaps", {55, -3}, 2, 3, 4, {60, 0}},
        {"first segment, 12 from the first point: inserted", {12, 1}, 0, 1, 5, {12, 0}},
        {"interior, far from both ends: inserted", {30, 2}, 1, 2, 5, {30, 0}},
        {"not a segment", {30, 2}, 1, 3, 4, {-1, -1}},
        {"past the end of the list", {30, 2}, 3, 4, 4, {-1, -1}},
    };
    for (const auto& c : cases) {
        std::vector<PointF> points = line;
        std::vector<BYTE> types = {S, L, L, L};
        // Leaves room for the shifted tail. The helper is told that only 4 entries are valid, so
        // the case with end index 4 must be refused although that slot exists in the buffer.
        points.resize(8);
        types.resize(8);
        // Differs from both the expected points and the (-1, -1) answer, so an untouched output
        // fails the check.
        PointF reported(-9, -9);
        const int count = CUtilities::InsertPointOnSegment(c.click, c.start, c.end, points.data(), types.data(), 4,
                                                           reported);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(reported, c.reported) << c.what;
        if (count == 5) {
            EXPECT_EQ(points[c.start + 1], c.reported) << c.what;
            EXPECT_EQ(types[c.start + 1], L) << c.what;
            // The old last point has moved from index 3 to 4, which shows that the tail was
            // shifted and not overwritten.
            EXPECT_EQ(points[4], PointF(60, 0)) << c.what;
        } else {
            EXPECT_TRUE(std::equal(line.begin(), line.end(), points.begin())) << c.what;
        }
    }
}

TEST(UtilitiesInsertPoint, BezierSegmentsAreSplitOrSnapNearTheirEnds)
{
    // A split adds three points: 4 become 7 and 6 become 9. A snap keeps the count and reports the
    // anchor. The (-1, -1) in the last row is a marker for this test, not an expected answer: it
    // skips the position check, because that row only asks that a split takes place.
    struct Case {
        const char* what;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        PointF click;
        int start;
        int count;
        PointF reported;
    } cases[] = {
        {"middle of a lone curve", {{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {S, B, B, B}, {4, 7}, 0, 7, {4, 6}},
        {"middle of a closed curve", {{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {S, B, B, B | CLOSE}, {4, 7}, 0, 7, {4, 6}},
        {"near the start of the first curve", {{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {S, B, B, B}, {0.5f, 1.5f}, 0, 4,
         {0, 0}},
        {"near the end of the last curve",
         {{0, 0}, {0, 8}, {8, 8}, {8, 0}},
         {S, B, B, B},
         {7.5f, 1.5f},
         0,
         4,
         {8, 0}},
        // Inside the list only parameters right at the ends snap.
        {"near the start of an inner curve",
         {{-10, 0}, {0, 0}, {0, 8}, {8, 8}, {8, 0}, {20, 0}},
         {S, L, B, B, B, L},
         {0.5f, 1.5f},
         1,
         9,
         {-1, -1}},
    };
    for (const auto& c : cases) {
        std::vector<PointF> points = c.points;
        std::vector<BYTE> types = c.types;
        const int count = static_cast<int>(points.size());
        // The helper writes the three extra points in place. The case's own vectors stay
        // unchanged, so the moved tail can be compared with them below.
        points.resize(count + 3);
        types.resize(count + 3);
        PointF reported;
        const int result = CUtilities::InsertPointOnSegment(c.click, c.start, c.start + 3, points.data(),
                                                            types.data(), count, reported);
        // Stops the test on a mismatch, since the checks below index the arrays by this count.
        ASSERT_EQ(result, c.count) << c.what;
        if (result == count) {
            EXPECT_EQ(reported, c.reported) << c.what;
            continue;
        }
        // The new anchor is the curve point at the click; the old end and
        // everything after it moved up by three.
        if (c.reported.X >= 0)
            EXPECT_TRUE(PointNear(reported, c.reported, 0.02)) << c.what;
        EXPECT_EQ(points[c.start + 3], reported) << c.what;
        EXPECT_EQ(types[c.start + 3], B) << c.what;
        for (int i = c.start + 6; i < result; ++i)
            EXPECT_EQ(points[i], c.points[i - 3]) << c.what << " " << i;
        // The old end keeps its type in its new place. For the closed curve this means that the
        // close flag moves from index 3 to 6.
        EXPECT_EQ(types[c.start + 6], c.types[c.start + 3]) << c.what;
    }
}

// With range 5, the points 1 to 4 lie closer than that to the kept point 0 and go, while 5,
// exactly at the range, stays. In the second row, 3 is protected and measuring restarts there,
// giving 8, 13 and 18; 20 is only 2 from 18 but stays as the end of the figure.
TEST(UtilitiesReducePoints, LinePointsWithinRangeOfTheLastKeptOneGoUnlessProtected)
{
    std::vector<PointF> straight;
    for (int x = 0; x <= 20; ++x)
        straight.emplace_back(static_cast<float>(x), 0.0f);
    struct Case {
        const char* what;
        std::vector<PointF> guard;
        std::vector<float> kept;
    } cases[] = {
        {"no protect path", {}, {0, 5, 10, 15, 20}},
        {"a protected point restarts the count", {{3, 0}, {99, 99}}, {0, 3, 8, 13, 18, 20}},
    };
    for (const auto& c : cases) {
        auto path = Polyline(straight);
        auto guard = c.guard.empty() ? nullptr : Polyline(c.guard);
        int before = -1, after = -1;
        EXPECT_TRUE(CUtilities::ReducePathPoints(path.get(), guard.get(), before, after, 5)) << c.what;
        EXPECT_EQ(before, 21) << c.what;
        EXPECT_EQ(after, static_cast<int>(c.kept.size())) << c.what;
        const std::vector<PointF> points = path->GetPoints();
        ASSERT_EQ(points.size(), c.kept.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i], PointF(c.kept[i], 0)) << c.what << " " << i;
    }
}

TEST(UtilitiesReducePoints, BezierSegmentsJoinAtNearAnchorsAndClosingPointsStay)
{
    // Three curves whose inner anchors lie 3 apart become one, keeping the
    // first curve's first handle and the last curve's second handle.
    auto curves = MakePath({{0, 0}, {1, 5}, {2, 5}, {3, 0}, {4, -5}, {5, -5}, {6, 0}, {7, 5}, {8, 5}, {9, 0}},
                           {S, B, B, B, B, B, B, B, B, B});
    int before = 0, after = 0;
    EXPECT_TRUE(CUtilities::ReducePathPoints(curves.get(), nullptr, before, after, 10));
    EXPECT_EQ(before, 10);
    EXPECT_EQ(after, 4);
    EXPECT_EQ(curves->GetPoints(), (std::vector<PointF>{{0, 0}, {1, 5}, {8, 5}, {9, 0}}));
    EXPECT_EQ(curves->GetTypes(), (std::vector<BYTE>{S, B, B, B}));

    // The closing point of a closed figure is never dropped.
    auto closed = MakePath({{0, 0}, {1, 0}, {10, 0}, {10, 1}}, {S, L, L, BYTE(L | CLOSE)});
    EXPECT_TRUE(CUtilities::ReducePathPoints(closed.get(), nullptr, before, after, 5));
    EXPECT_EQ(closed->GetPoints(), (std::vector<PointF>{{0, 0}, {10, 0}, {10, 1}}));
    EXPECT_EQ(closed->GetTypes().back(), BYTE(L | CLOSE));
}

TEST(UtilitiesReducePoints, FiguresWithoutAProtectPartnerAreThinnedNotDropped)
{
    GraphicsPath path;
    const PointF first[] = {{0, 0}, {1, 0}, {2, 0}, {10, 0}};
    const PointF second[] = {{0, 50}, {1, 50}, {2, 50}, {10, 50}};
    path.AddLines(first, 4);
    path.StartFigure();
    path.AddLines(second, 4);
    // The guard has a single figure, which pairs with the first figure of the path: (1, 0) is
    // protected there and (2, 0) goes. The second figure has no partner, so (1, 50) and (2, 50)
    // both go and its ends remain.
    auto guard = Polyline({{1, 0}, {99, 99}});
    int before = 0, after = 0;
    EXPECT_TRUE(CUtilities::ReducePathPoints(&path, guard.get(), before, after, 5));
    EXPECT_EQ(path.GetPoints(), (std::vector<PointF>{{0, 0}, {1, 0}, {10, 0}, {0, 50}, {10, 50}}));
}

TEST(UtilitiesReducePoints, NothingToRemoveOrNothingLeftLeavesThePathAsItWas)
{
    auto path = Polyline({{0, 0}, {10, 0}, {20, 0}});
    int before = 0, after = 0;
    // The return value tells whether anything was removed. Both counts are written even when it is
    // false.
    EXPECT_FALSE(CUtilities::ReducePathPoints(path.get(), nullptr, before, after, 5));
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);

    // Winding is not the default fill mode, so a path that was reset or rebuilt without its mode
    // would be noticed.
    GraphicsPath empty(Gdiplus::FillModeWinding);
    before = after = -1;
    EXPECT_FALSE(CUtilities::ReducePathPoints(&empty, nullptr, before, after, 5));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(empty.GetFillMode(), Gdiplus::FillModeWinding);

    EXPECT_FALSE(CUtilities::ReducePathPoints(nullptr, nullptr, before, after, 5));
}

// Handles take part only when their anchor is one of the two active indices, or when the grabbed
// position equals the handle or its anchor. For the query at 11, idle handles leave the start as
// nearest, at distance 11; with anchor 0 active, its handle at 10 wins with distance 1. The
// grabbed point is passed as coordinates, not as an index.
TEST(UtilitiesEditPoints, NearestEditPointSkipsHandlesThatAreNotInPlay)
{
    // start, curve (handles at 10 and 20, anchor at 30), line to 60.
    const std::vector<PointF> points = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {60, 0}};
    const std::vector<BYTE> types = {S, B, B, B, L};
    const PointF none(-1, -1);
    struct Case {
        const char* what;
        PointF query;
        int activeA, activeB;
        PointF grabbed;
        int index;
        double distance;
    } cases[] = {
        {"handles idle: the nearest anchor", {11, 0}, -1, -1, none, 0, 11},
        {"first handle of an active anchor", {11, 0}, 0, -1, none, 1, 1},
        {"second handle of an active anchor", {19, 0}, -1, 3, none, 2, 1},
        {"handle of the grabbed anchor", {19, 0}, -1, -1, {30, 0}, 2, 1},
        {"the grabbed handle itself", {11, 0}, -1, -1, {10, 0}, 1, 1},
        {"equal distances: the first wins", {45, 0}, -1, -1, none, 3, 15},
    };
    for (const auto& c : cases) {
        double distance = -1;
        EXPECT_EQ(CUtilities::FindNearestEditPoint(points.data(), types.data(), 5, c.query, c.activeA, c.activeB,
                                                   c.grabbed, distance),
                  c.index)
            << c.what;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.what;
    }

    // A second handle lying on its anchor stands for the anchor.
    const std::vector<PointF> onAnchor = {{0, 0}, {10, 0}, {30, 0}, {30, 0}, {60, 0}};
    double distance = -1;
    EXPECT_EQ(CUtilities::FindNearestEditPoint(onAnchor.data(), types.data(), 5, PointF(29, 0), -1, -1, none,
                                               distance),
              2);

    EXPECT_EQ(CUtilities::FindNearestEditPoint(points.data(), types.data(), 0, PointF(0, 0), -1, -1, none, distance),
              -1);
    // With no points to search, the distance is the largest double, so a caller that compares
    // distances will not prefer this result.
    EXPECT_EQ(distance, std::numeric_limits<double>::max());
    // A query that is not a number still names a point, with no NaN distance.
    EXPECT_EQ(CUtilities::FindNearestEditPoint(points.data(), types.data(), 5, PointF(kNaN, 0), -1, -1, none,
                                               distance),
              0);
    EXPECT_FALSE(std::isnan(distance));
}

TEST(UtilitiesEditPoints, AnchorsAreCountedPerFigureAndRepeatsOnce)
{
    // Figure 1 runs from index 4 to 11. Its anchors are the start and the points at 7, 10 and 11;
    // the handle at 6 has the same position as 7 and must not add a fifth.
    const std::vector<PointF> points = {
        // figure 0: three line anchors, the last repeated
        {0, 0}, {10, 0}, {20, 0}, {20, 0},
        // figure 1: start, a curve whose second handle lies on its anchor,
        // a curve, a line
        {0, 50}, {5, 55}, {10, 50}, {10, 50}, {15, 45}, {20, 45}, {25, 50}, {40, 50}};
    const std::vector<BYTE> types = {S, L, L, L, S, B, B, B, B, B, B, L};
    const int count = static_cast<int>(points.size());
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, 0), 3);
    // Any index inside a figure gives that figure's count, even that of a handle such as 6 below.
    // Indices outside the list give 0.
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, 3), 3);
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, 6), 4);
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, count - 1), 4);
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, count), 0);
    EXPECT_EQ(CUtilities::CountFigureAnchors(points.data(), types.data(), count, -1), 0);
}

TEST(UtilitiesDeletePoint, EachKindOfPointLeavesAWellFormedFigure)
{
    // How many points go depends on the neighbours. A line point takes only itself. An anchor
    // between two curves takes its two adjoining handles along, so 7 points become 4 and the outer
    // handles shape the joined curve. Before a line, the curve loses one point and the types after
    // it shift: (30, 0) turns into the second handle and (40, 0), once a line point, becomes the
    // curve's end. For a closed figure the closing point must follow the new start, or the outline
    // would still run to the deleted place.
    struct Case {
        const char* what;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        int index;
        std::vector<PointF> expectedPoints;
        std::vector<BYTE> expectedTypes;
    } cases[] = {
        {"line point",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
         {S, L, L, L},
         1,
         {{0, 0}, {20, 0}, {30, 0}},
         {S, L, L}},
        {"start of a closed line figure: the closing point follows",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         {S, L, L, BYTE(L | CLOSE)},
         0,
         {{10, 0}, {10, 10}, {10, 0}},
         {S, L, BYTE(L | CLOSE)}},
        {"start of a closed curve figure: the closing curve takes the handle",
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}, {10, -5}, {-5, -5}, {0, 0}},
         {S, B, B, B, B, B, B, B, B, BYTE(B | CLOSE)},
         0,
         {{10, 10}, {15, 10}, {20, 5}, {20, 0}, {10, -5}, {5, 10}, {10, 10}},
         {S, B, B, B, B, B, BYTE(B | CLOSE)}},
        {"curve anchor before a line: it becomes the curve's handle",
         {{0, 0}, {0, 5}, {5, 10}, {30, 0}, {40, 0}, {50, 0}},
         {S, B, B, B, L, L},
         3,
         {{0, 0}, {0, 5}, {30, 0}, {40, 0}, {50, 0}},
         {S, B, B, B, L}},
        {"curve anchor between curves: the curves join",
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B},
         3,
         {{0, 0}, {0, 5}, {20, 5}, {20, 0}},
         {S, B, B, B}},
        {"curve anchor ending the figure: the last curve goes",
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B},
         6,
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}},
         {S, B, B, B}},
        {"second handle on its anchor: deletes that anchor",
         {{0, 0}, {0, 5}, {10, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B},
         2,
         {{0, 0}, {0, 5}, {20, 5}, {20, 0}},
         {S, B, B, B}},
        {"second handle off its anchor: kept",
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B},
         2,
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B}},
        {"first handle: kept",
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B},
         4,
         {{0, 0}, {0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}},
         {S, B, B, B, B, B, B}},
        {"curve anchor when the arrays hold 5 points: kept",
         {{0, 0}, {0, 5}, {5, 10}, {30, 0}, {40, 0}},
         {S, B, B, B, L},
         3,
         {{0, 0}, {0, 5}, {5, 10}, {30, 0}, {40, 0}},
         {S, B, B, B, L}},
        {"index past the end: nothing",
         {{0, 0}, {10, 0}},
         {S, L},
         2,
         {{0, 0}, {10, 0}},
         {S, L}},
    };
    for (const auto& c : cases) {
        std::vector<PointF> points = c.points;
        std::vector<BYTE> types = c.types;
        // Preset to a value that no case uses, because a refused deletion must leave the output as
        // it was.
        PointF removed(-9, -9);
        const int count = CUtilities::DeletePathPoint(points.data(), types.data(), c.index,
                                                      static_cast<int>(points.size()), &removed);
        // The resizing below relies on this count, so a mismatch ends the test here.
        ASSERT_EQ(count, static_cast<int>(c.expectedPoints.size())) << c.what;
        points.resize(count);
        types.resize(count);
        EXPECT_EQ(points, c.expectedPoints) << c.what;
        EXPECT_EQ(types, c.expectedTypes) << c.what;
        if (count != static_cast<int>(c.points.size()))
            EXPECT_EQ(removed, c.points[c.index]) << c.what;
        else
            EXPECT_EQ(removed, PointF(-9, -9)) << c.what;
        // Checks the structure apart from the expected tables, which guards against a row whose
        // own expected types are malformed.
        EXPECT_TRUE(Gdiplus::IsWellFormedPathTypes(types.data(), count)) << c.what;
    }
}

// Without arrays, the editing helpers return the count they were given, so a caller can store the
// result without losing its point count. The counting and searching helpers return their empty
// answers, 0 and -1.
TEST(UtilitiesEditPoints, MissingArraysChangeNothing)
{
    PointF p;
    double distance = 0;
    EXPECT_EQ(CUtilities::InsertPointOnSegment(PointF(1, 1), 0, 1, nullptr, nullptr, 2, p), 2);
    EXPECT_EQ(CUtilities::DeletePathPoint(nullptr, nullptr, 0, 3, nullptr), 3);
    EXPECT_EQ(CUtilities::CountFigureAnchors(nullptr, nullptr, 3, 0), 0);
    EXPECT_EQ(CUtilities::FindNearestEditPoint(nullptr, nullptr, 3, PointF(0, 0), 0, 0, p, distance), -1);
}

}  // namespace
