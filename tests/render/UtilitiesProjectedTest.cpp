/*
 * Exercises two edits on a path kept as a point list and a type list: deleting one point together
 * with whatever depends on it, and breaking a segment where it meets two edge lines. Each test
 * fills a Lists, hands both vectors to CUtilities, which changes them in place, and compares the
 * outcome with an untouched copy. Because Numbered derives coordinates from the index, a surviving
 * point shows by its value which original it was.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"
#include "PathTestUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

using namespace pathtest;

// points[i] and types[i] describe the same path point, so both vectors must have the same length.
struct Lists {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

// Points numbered by their index: (10 i, i).
Lists Numbered(const std::vector<BYTE>& types)
{
    Lists lists;
    for (size_t i = 0; i < types.size(); ++i)
        lists.points.emplace_back(10.0f * i, float(i));
    lists.types = types;
    return lists;
}

// The indices refer to the list before deletion and are not range-checked, so they must be valid
// for the original.
std::vector<PointF> PointsAt(const Lists& original, const std::vector<int>& indices)
{
    std::vector<PointF> points;
    for (int i : indices)
        points.push_back(original.points[i]);
    return points;
}

TEST(UtilitiesDeleteFromLists, EachKindOfPointTakesWhatMustGoWithIt)
{
    // The types after a deletion are not simply those of the kept points, as some points change
    // role. In {S, L, L} without point 0, the old line point 1 becomes the new start, which gives
    // {S, L}.
    struct Case {
        const char* what;
        std::vector<BYTE> types;
        // The index need not be among the removed ones. For the anchor before a line, deleting 3
        // removes only control point 2; old anchor 3 then serves as second control point and line
        // point 4 as the end of the curve.
        int index;
        // Original indices in ascending order, compared exactly with the returned list; empty
        // means that nothing was deleted.
        std::vector<int> removed;
        std::vector<int> kept;  // indices of the original points left, in order
        std::vector<BYTE> typesAfter;
    } cases[] = {
        {"a line point", {S, L, L, L}, 1, {1}, {0, 2, 3}, {S, L, L}},
        {"a start before a line", {S, L, L}, 0, {0}, {1, 2}, {S, L}},
        {"a start before a curve", {S, B, B, B, L}, 0, {0, 1, 2}, {3, 4}, {S, L}},
        {"an anchor between two curves", {S, B, B, B, B, B, B}, 3, {2, 3, 4}, {0, 1, 5, 6}, {S, B, B, B}},
        {"an anchor before a line", {S, B, B, B, L}, 3, {2}, {0, 1, 3, 4}, {S, B, B, B}},
        {"the last anchor, after a curve", {S, L, B, B, B}, 4, {2, 3, 4}, {0, 1}, {S, L}},
        {"the last anchor of a closed curve", {S, L, B, B, BYTE(B | CLOSE)}, 4, {2, 3, 4}, {0, 1},
         {S, BYTE(L | CLOSE)}},
        {"the last anchor of a figure before another", {S, B, B, B, S, L}, 3, {0, 1, 2, 3}, {4, 5}, {S, L}},
        {"the last line point of a figure before another", {S, L, S, L}, 1, {0, 1}, {2, 3}, {S, L}},
        {"the start of a figure before another", {S, L, S, L}, 0, {0, 1}, {2, 3}, {S, L}},
        {"the last line point of the last figure", {S, L, S, L}, 3, {3}, {0, 1, 2}, {S, L, S}},
        {"the closing line point", {S, L, L, BYTE(L | CLOSE)}, 3, {3}, {0, 1, 2}, {S, L, BYTE(L | CLOSE)}},
        {"a first control point", {S, B, B, B}, 1, {}, {0, 1, 2, 3}, {S, B, B, B}},
        {"a second control point off its anchor", {S, B, B, B, L}, 2, {}, {0, 1, 2, 3, 4}, {S, B, B, B, L}},
    };
    for (const Case& c : cases) {
        const Lists original = Numbered(c.types);
        // The call edits its arguments, so each case works on a copy and the original stays
        // available for looking up the kept points.
        Lists lists = original;
        EXPECT_EQ(CUtilities::DeletePointFromLists(lists.points, lists.types, c.index), c.removed) << c.what;
        EXPECT_EQ(lists.points, PointsAt(original, c.kept)) << c.what;
        EXPECT_EQ(lists.types, c.typesAfter) << c.what;
    }
}

TEST(UtilitiesDeleteFromLists, ASecondControlPointOnItsAnchorStandsForTheAnchor)
{
    // Curve, curve, line: the second control point of the first curve lies
    // on its anchor.
    Lists lists = Numbered({S, B, B, B, B, B, B, L});
    // Point 2 now coincides with anchor 3, so asking for 2 acts as asking for 3: points 2, 3 and 4
    // go, and control points 1 and 5 with end 6 form one curve.
    lists.points[2] = lists.points[3];
    Lists twoCurves = lists;
    EXPECT_EQ(CUtilities::DeletePointFromLists(twoCurves.points, twoCurves.types, 2), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(twoCurves.types, (std::vector<BYTE>{S, B, B, B, L}));

    Lists curveLine = lists;
    // Here the anchor is 6 and a line follows it. Only 5 is removed, 6 becomes the second control
    // point, and the line's end 7 becomes the curve's end, so the types finish with B.
    curveLine.points[5] = curveLine.points[6];
    EXPECT_EQ(CUtilities::DeletePointFromLists(curveLine.points, curveLine.types, 5), (std::vector<int>{5}));
    EXPECT_EQ(curveLine.types, (std::vector<BYTE>{S, B, B, B, B, B, B}));
    EXPECT_EQ(curveLine.points.back(), lists.points[7]);
}

TEST(UtilitiesDeleteFromLists, EveryRemovalLeavesWellFormedFigures)
{
    // Two figures mixing lines and curves, the second closed.
    const std::vector<BYTE> types = {S, L, B, B, B, B, B, B, L, B, B, B, S, B, B, B, L, B, B, BYTE(B | CLOSE)};
    const Lists original = Numbered(types);
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        Lists lists = original;
        const std::vector<int> removed = CUtilities::DeletePointFromLists(lists.points, lists.types, i);
        EXPECT_EQ(lists.points.size() + removed.size(), original.points.size()) << i;
        // A curve point may stay although it was asked for. The comparison is with plain B, so the
        // final point, B | CLOSE, gets no such exemption and must appear in its own removal list.
        EXPECT_TRUE(removed.empty() || std::find(removed.begin(), removed.end(), i) != removed.end() ||
                    original.types[i] == B)
            << i;
        EXPECT_TRUE(Gdiplus::IsWellFormedPathTypes(lists.types.data(), static_cast<int>(lists.types.size()))) << i;
        // Exactly one close flag has to survive, also when the point carrying it is deleted and
        // the flag must move to the new last point.
        EXPECT_EQ(std::count_if(lists.types.begin(), lists.types.end(), [](BYTE t) { return t & CLOSE; }), 1) << i;
    }
    Lists lists = original;
    EXPECT_TRUE(CUtilities::DeletePointFromLists(lists.points, lists.types, -1).empty());
    // The list has 20 points, so 20 is the first index past the end.
    EXPECT_TRUE(CUtilities::DeletePointFromLists(lists.points, lists.types, 20).empty());
    // With one type fewer than points the lists no longer match, and even the valid index 1
    // deletes nothing.
    lists.types.pop_back();
    EXPECT_TRUE(CUtilities::DeletePointFromLists(lists.points, lists.types, 1).empty());
}

// Vertical edge lines at x = 20 and x = 80.
const CUtilities::EdgeLine kLeftEdge = {20, -100, 20, 200};
// For a line segment, an edge line reaches beyond its two given points: {-10, 0, -10, 1} is still
// met at y = 50.
const CUtilities::EdgeLine kRightEdge = {80, -100, 80, 200};
const PointF kP1(20, 0), kP2(80, 0);

TEST(UtilitiesDatelineBreak, LinesRunAlongTheEdgeBetweenTheirCrossings)
{
    struct Case {
        const char* what;
        CUtilities::EdgeLine edge1, edge2;
        // What must appear between (10, 50) and (90, 50): the crossing with edge1, L1, L2, the
        // crossing with edge2. A crossing is left out when there is none or when it equals the
        // segment's own end.
        std::vector<PointF> inserted;
    } cases[] = {
        {"crossing both edge lines", kLeftEdge, kRightEdge, {{20, 50}, kP1, kP2, {80, 50}}},
        {"lines meeting beyond the segment", {-10, 0, -10, 1}, kRightEdge, {{-10, 50}, kP1, kP2, {80, 50}}},
        {"a parallel edge line adds no point", {0, 10, 100, 10}, kRightEdge, {kP1, kP2, {80, 50}}},
        {"crossings on the segment's ends are not repeated", {10, 0, 10, 1}, {90, 0, 90, 1}, {kP1, kP2}},
    };
    for (const Case& c : cases) {
        // Index 2 names the segment by its end point, which here also closes the figure.
        Lists lists = {{{0, 0}, {10, 50}, {90, 50}}, {S, L, BYTE(L | CLOSE)}};
        CUtilities::InsertDatelineBreak(lists.points, lists.types, 2, kP1, kP2, c.edge1, c.edge2);
        std::vector<PointF> expected = {{0, 0}, {10, 50}};
        expected.insert(expected.end(), c.inserted.begin(), c.inserted.end());
        expected.push_back({90, 50});
        EXPECT_EQ(lists.points, expected) << c.what;
        // Inserted points are plain line points; the close flag must stay on the old end point and
        // not be copied or moved forward.
        std::vector<BYTE> types(expected.size(), L);
        types.front() = S;
        types.back() = L | CLOSE;
        EXPECT_EQ(lists.types, types) << c.what;
    }
}

TEST(UtilitiesDatelineBreak, ACurveKeepsItsPartsBeforeL1AndAfterL2)
{
    // A line, then a curve arching from x = 0 to x = 100 across both edge
    // lines, then a line.
    const Lists original = {{{0, 100}, {0, 50}, {30, 0}, {70, 0}, {100, 50}, {100, 100}}, {S, L, B, B, B, L}};
    CBezierSegment curve;
    curve.Set(original.points[1], original.points[2], original.points[3], original.points[4]);
    // Measures the distance to the closest point of the uncut curve, so the kept parts may have
    // other control points as long as they trace the same shape.
    auto onCurve = [&](const PointF& p) {
        return CUtilities::GetDistance(p, curve.GetPointAt(curve.GetClosestParameter(p))) < 0.5;
    };

    // The segment is named by its end anchor or by either control point.
    for (int index : {4, 3, 2}) {
        Lists lists = original;
        CUtilities::InsertDatelineBreak(lists.points, lists.types, index, kP1, kP2, kLeftEdge, kRightEdge);
        // Six points are added: 4 ends the first part near x = 20, 5 and 6 are L1 and L2, and 7 is
        // a line point from which the second part starts near x = 80. The assertion also protects
        // the indexing up to p[11].
        ASSERT_EQ(lists.types, (std::vector<BYTE>{S, L, B, B, B, L, L, L, B, B, B, L})) << index;
        const std::vector<PointF>& p = lists.points;
        EXPECT_NEAR(p[4].X, 20, 0.5) << index;
        EXPECT_EQ(p[5], kP1);
        EXPECT_EQ(p[6], kP2);
        EXPECT_NEAR(p[7].X, 80, 0.5) << index;
        EXPECT_EQ(p[10], original.points[4]);
        EXPECT_EQ(p[11], original.points[5]);
        // Both kept parts follow the old curve.
        CBezierSegment first, second;
        first.Set(p[1], p[2], p[3], p[4]);
        second.Set(p[7], p[8], p[9], p[10]);
        for (double t : {0.25, 0.5, 0.75}) {
            EXPECT_TRUE(onCurve(first.GetPointAt(t))) << index << " " << t;
            EXPECT_TRUE(onCurve(second.GetPointAt(t))) << index << " " << t;
        }
    }

    // Crossing one edge line only, or L2 before L1: the curve cannot be
    // split cleanly and stays as it was.
    const CUtilities::EdgeLine farEdge = {500, -100, 500, 200};
    // The curve spans x = 0 to 100, so it never reaches x = 500. In the swapped pair it meets x =
    // 20 before x = 80, so the part before L1 and the part after L2 would overlap.
    for (const auto& [edge1, edge2] : {std::pair{kLeftEdge, farEdge}, std::pair{farEdge, kRightEdge},
                                        std::pair{kRightEdge, kLeftEdge}}) {
        Lists lists = original;
        CUtilities::InsertDatelineBreak(lists.points, lists.types, 4, kP1, kP2, edge1, edge2);
        EXPECT_EQ(lists.points, original.points);
        EXPECT_EQ(lists.types, original.types);
    }
}

TEST(UtilitiesDatelineBreak, IndicesThatEndNoSegmentChangeNothing)
{
    const Lists original = {{{0, 0}, {100, 0}, {0, 50}, {100, 50}}, {S, L, S, L}};
    // -1 and 4 are out of range, while 0 and 2 are figure starts, which have no segment leading to
    // them.
    for (int index : {-1, 0, 2, 4}) {
        Lists lists = original;
        CUtilities::InsertDatelineBreak(lists.points, lists.types, index, kP1, kP2, kLeftEdge, kRightEdge);
        EXPECT_EQ(lists.points, original.points) << index;
    }
    Lists lists = original;
    // Index 1 does end a line, so this call tests the coordinate that is no number rather than the
    // index.
    CUtilities::InsertDatelineBreak(lists.points, lists.types, 1, PointF(NAN, 0), kP2, kLeftEdge, kRightEdge);
    EXPECT_EQ(lists.points, original.points);
}

}  // namespace
