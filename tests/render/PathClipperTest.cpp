#include "render/PathClipper.h"

#include "render/BezierSegment.h"
#include "render/Utilities.h"
#include "support/TestSupport.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::PointNear;

namespace {

constexpr int kUnion = CPathClipper::OperationUnion;
constexpr int kIntersection = CPathClipper::OperationIntersection;
constexpr int kDifference = CPathClipper::OperationDifference;

// One figure of a path as its points and types.
struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

std::vector<Figure> Figures(const GraphicsPath& path)
{
    std::vector<Figure> figures;
    const auto points = path.GetPoints();
    const auto types = path.GetTypes();
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart)
            figures.emplace_back();
        figures.back().points.push_back(points[i]);
        figures.back().types.push_back(types[i]);
    }
    return figures;
}

// The distinct corners of a closed figure of lines (the repeated start
// dropped), as a set.
std::set<std::pair<float, float>> Corners(const Figure& figure)
{
    std::set<std::pair<float, float>> corners;
    for (const PointF& p : figure.points)
        corners.insert({p.X, p.Y});
    return corners;
}

// A closed polygon of lines, its start repeated at its end.
void AddPolygon(GraphicsPath& path, std::vector<PointF> points)
{
    points.push_back(points.front());
    std::vector<BYTE> types(points.size(), Gdiplus::PathPointTypeLine);
    types.front() = Gdiplus::PathPointTypeStart;
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    GraphicsPath figure(points.data(), types.data(), int(points.size()));
    path.AddPath(&figure, false);
}

void AddSquare(GraphicsPath& path, float x, float y, float size)
{
    AddPolygon(path, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

// A circle of four Beziers about (cx, cy).
void AddCircle(GraphicsPath& path, float cx, float cy, float r)
{
    const float k = 0.5522847498f * r;
    const PointF pts[] = {
        {cx + r, cy},     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r},
        {cx - r, cy + k}, {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},
        {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy},
    };
    std::vector<BYTE> types(13, Gdiplus::PathPointTypeBezier);
    types.front() = Gdiplus::PathPointTypeStart;
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    GraphicsPath figure(pts, types.data(), 13);
    path.AddPath(&figure, false);
}

std::unique_ptr<GraphicsPath> Clip(const GraphicsPath& a, const GraphicsPath& b, int operation,
                                   int* crossings = nullptr)
{
    CPathClipper clipper(&a, &b, operation);
    if (crossings)
        *crossings = clipper.GetCrossingCount();
    auto result = std::make_unique<GraphicsPath>();
    clipper.GetResultPath(result.get());
    return result;
}

// Signed area of a polygon by the shoelace formula.
double ShoelaceArea(const std::vector<PointF>& p)
{
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % p.size()];
        area += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return area / 2;
}

// Areas are measured finely here (every Bezier sampled at 1000 points unless
// told otherwise, coordinates kept to 0.0001 pixel) so that they compare
// closely.
constexpr double kAreaScale = 10000;

ClipperLib::Paths FinePolygons(const GraphicsPath& path, int samples = 1000)
{
    ClipperLib::Paths polygons;
    auto add = [](ClipperLib::Path& polygon, const PointF& p) {
        polygon.emplace_back(std::llround(p.X * kAreaScale), std::llround(p.Y * kAreaScale));
    };
    for (const Figure& f : Figures(path)) {
        ClipperLib::Path polygon;
        add(polygon, f.points[0]);
        for (size_t i = 1; i < f.points.size(); ++i) {
            if ((f.types[i] & 7) == Gdiplus::PathPointTypeBezier && i + 2 < f.points.size()) {
                CBezierSegment s;
                s.Set(f.points[i - 1], f.points[i], f.points[i + 1], f.points[i + 2]);
                for (int k = 1; k <= samples; ++k)
                    add(polygon, s.GetPointAt(double(k) / samples));
                i += 2;
            } else {
                add(polygon, f.points[i]);
            }
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

// The area of a Boolean operation as Clipper computes it on the flattened
// shapes (even-odd fill), for comparison.
double ReferenceArea(const GraphicsPath& a, const GraphicsPath& b, int operation, int samples = 1000)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(FinePolygons(a, samples), ClipperLib::ptSubject, true);
    clipper.AddPaths(FinePolygons(b, samples), ClipperLib::ptClip, true);
    const ClipperLib::ClipType type = operation == kIntersection ? ClipperLib::ctIntersection
                                      : operation == kDifference ? ClipperLib::ctDifference
                                                                 : ClipperLib::ctUnion;
    ClipperLib::Paths solution;
    clipper.Execute(type, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const auto& polygon : solution)
        area += ClipperLib::Area(polygon);
    return area / (kAreaScale * kAreaScale);
}

// The area a path covers under the even-odd rule.
double Area(const GraphicsPath& path, int samples = 1000)
{
    return ReferenceArea(path, GraphicsPath(), kUnion, samples);
}

// The structure every result must have: each figure begins with a start
// point, its Bezier points come in threes, it is closed and ends on its
// start point, and every coordinate is finite.
::testing::AssertionResult IsWellFormedResult(const GraphicsPath& path)
{
    const auto points = path.GetPoints();
    const auto types = path.GetTypes();
    if (!Gdiplus::IsWellFormedPathTypes(types.data(), int(types.size())))
        return ::testing::AssertionFailure() << "malformed type sequence";
    for (const PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return ::testing::AssertionFailure() << "point not finite";
    for (const Figure& f : Figures(path)) {
        if (f.points.size() < 4)
            return ::testing::AssertionFailure() << "figure of " << f.points.size() << " points";
        if (!(f.types.back() & Gdiplus::PathPointTypeCloseSubpath))
            return ::testing::AssertionFailure() << "figure not closed";
        if (!(f.points.back() == f.points.front()))
            return ::testing::AssertionFailure() << "figure does not end on its start";
    }
    return ::testing::AssertionSuccess();
}

class RecordingProgress : public CClipperProgress {
public:
    void SetProgress(int percent) override { values.push_back(percent); }
    std::vector<int> values;
};

TEST(PathClipper, SquaresOverlappingAtACorner)
{
    GraphicsPath a, b;
    AddSquare(a, 0, 0, 10);
    AddSquare(b, 5, 5, 10);
    struct Case {
        int operation;
        std::set<std::pair<float, float>> corners;
        double area;
    } cases[] = {
        {kUnion, {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}}, 175},
        {kIntersection, {{5, 5}, {10, 5}, {10, 10}, {5, 10}}, 25},
        {kDifference, {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, 75},
    };
    for (const auto& c : cases) {
        int crossings = 0;
        const auto resultPtr = Clip(a, b, c.operation, &crossings);
        const GraphicsPath& result = *resultPtr;
        EXPECT_EQ(crossings, 2);
        ASSERT_TRUE(IsWellFormedResult(result)) << c.operation;
        const auto figures = Figures(result);
        ASSERT_EQ(figures.size(), 1u) << c.operation;
        EXPECT_EQ(figures[0].points.size(), c.corners.size() + 1) << c.operation;
        EXPECT_EQ(Corners(figures[0]), c.corners) << c.operation;
        EXPECT_NEAR(Area(result), c.area, 1e-3) << c.operation;
    }
}

TEST(PathClipper, FigureInsideTheOtherIsKeptOrDroppedWhole)
{
    GraphicsPath a, b;
    AddSquare(a, 0, 0, 30);
    AddSquare(b, 10, 10, 5);
    const auto cornersA = Corners(Figures(a)[0]);
    const auto cornersB = Corners(Figures(b)[0]);

    const auto unitePtr = Clip(a, b, kUnion);
    const GraphicsPath& unite = *unitePtr;
    ASSERT_EQ(Figures(unite).size(), 1u);
    EXPECT_EQ(Corners(Figures(unite)[0]), cornersA);

    const auto commonPtr = Clip(a, b, kIntersection);
    const GraphicsPath& common = *commonPtr;
    ASSERT_EQ(Figures(common).size(), 1u);
    EXPECT_EQ(Corners(Figures(common)[0]), cornersB);

    // The difference is A with B as a hole.
    const auto differencePtr = Clip(a, b, kDifference);
    const GraphicsPath& difference = *differencePtr;
    const auto figures = Figures(difference);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(Corners(figures[0]), cornersA);
    EXPECT_EQ(Corners(figures[1]), cornersB);
    EXPECT_NEAR(Area(difference), 900 - 25, 1e-3);

    // B minus A leaves nothing; A inside B for a union gives B.
    EXPECT_EQ(Clip(b, a, kDifference)->GetPointCount(), 0);
    EXPECT_EQ(Corners(Figures(*Clip(b, a, kUnion))[0]), cornersA);
}

TEST(PathClipper, DisjointPaths)
{
    GraphicsPath a, b;
    AddSquare(a, 0, 0, 10);
    AddSquare(b, 20, 0, 10);
    EXPECT_EQ(Figures(*Clip(a, b, kUnion)).size(), 2u);
    EXPECT_EQ(Clip(a, b, kIntersection)->GetPointCount(), 0);
    const auto differencePtr = Clip(a, b, kDifference);
    const GraphicsPath& difference = *differencePtr;
    ASSERT_EQ(Figures(difference).size(), 1u);
    EXPECT_EQ(difference.GetPoints(), a.GetPoints());
}

// Outlines that meet without crossing, and outlines sharing stretches.
TEST(PathClipper, TouchingAndSharedStretches)
{
    struct Case {
        const char* name;
        std::vector<PointF> a, b;
        int crossings;
        double unionArea, intersectionArea, differenceArea;
    } cases[] = {
        {"corner to corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0, 200, 0,
         100},
        {"vertex on an edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 5}, {20, 0}, {20, 10}}, 0, 150, 0, 100},
        {"vertex touching from inside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 5}, {2, 2}, {2, 8}}, 0, 100, 24,
         76},
        {"whole edge shared", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 0, 200, 0,
         100},
        {"edges partly shared", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {15, 0}, {15, 10}, {5, 10}}, 2, 150, 50,
         50},
        {"shared stretch, opposite direction", {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{5, 10}, {15, 10}, {15, 0}, {5, 0}}, 2, 150, 50, 50},
        {"every vertex on the other outline", {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{5, -5}, {15, 5}, {5, 15}, {-5, 5}}, 0, 200, 100, 0},
        {"notch along an edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 10}, {3, 6}, {7, 6}, {7, 10}}, 0, 100, 16,
         84},
        {"shared stretch, B leaves to the other side", {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{10, 2}, {10, 8}, {4, 8}, {4, 14}, {16, 14}, {16, -4}, {10, -4}}, 2, 232, 12, 88},
    };
    for (const auto& c : cases) {
        GraphicsPath a, b;
        AddPolygon(a, c.a);
        AddPolygon(b, c.b);
        const double areas[] = {c.unionArea, c.intersectionArea, c.differenceArea};
        for (int op : {kUnion, kIntersection, kDifference}) {
            int crossings = -1;
            const auto resultPtr = Clip(a, b, op, &crossings);
            const GraphicsPath& result = *resultPtr;
            EXPECT_EQ(crossings, c.crossings) << c.name;
            EXPECT_TRUE(IsWellFormedResult(result)) << c.name << " op " << op;
            EXPECT_NEAR(Area(result), areas[op], 1e-3) << c.name << " op " << op;
            EXPECT_NEAR(areas[op], ReferenceArea(a, b, op), 1e-3) << c.name << " op " << op;
        }
    }
}

// A figure whose every edge lies on figures of the other outline (a
// rectangle and the tiles that fill it, a square in a frame of holes that
// tile it, a square with a neighbour beside a copy of it): the areas are
// those of the shapes, never a figure kept twice that the even-odd fill
// cancels.
TEST(PathClipper, FiguresLyingWhollyOnTheOtherOutline)
{
    struct Case {
        const char* name;
        std::vector<std::vector<PointF>> a, b;
        double unionArea, intersectionArea, differenceArea;
    };
    const std::vector<PointF> rectangle = {{0, 0}, {1024, 0}, {1024, 512}, {0, 512}};
    const std::vector<PointF> left = {{0, 0}, {512, 0}, {512, 512}, {0, 512}};
    const std::vector<PointF> right = {{512, 0}, {1024, 0}, {1024, 512}, {512, 512}};
    const std::vector<PointF> frame = {{-100, -100}, {1124, -100}, {1124, 612}, {-100, 612}};
    const std::vector<PointF> beside = {{1024, 0}, {1536, 0}, {1536, 512}, {1024, 512}};
    const double whole = 1024.0 * 512;
    const Case cases[] = {
        {"a rectangle and the tiles filling it", {rectangle}, {left, right}, whole, whole, 0},
        {"tiles and the rectangle they fill", {left, right}, {rectangle}, whole, whole, 0},
        {"a rectangle in a frame of tiled holes", {rectangle}, {frame, left, right}, 1224.0 * 712, 0, whole},
        {"a rectangle and a copy with a neighbour", {rectangle}, {rectangle, beside}, 1.5 * whole, whole, 0},
    };
    for (const Case& c : cases) {
        GraphicsPath a, b;
        for (const auto& figure : c.a)
            AddPolygon(a, figure);
        for (const auto& figure : c.b)
            AddPolygon(b, figure);
        const double areas[] = {c.unionArea, c.intersectionArea, c.differenceArea};
        for (int op : {kUnion, kIntersection, kDifference}) {
            const auto result = Clip(a, b, op);
            EXPECT_TRUE(IsWellFormedResult(*result)) << c.name << " op " << op;
            EXPECT_NEAR(Area(*result), areas[op], 1e-3) << c.name << " op " << op;
            EXPECT_NEAR(areas[op], ReferenceArea(a, b, op), 1e-3) << c.name << " op " << op;
        }
    }
}

// Outlines that share a stretch and part there: the result runs along the
// part it keeps and never doubles back over the shared stretch, in the
// outline or in its base points.
TEST(PathClipper, SharedStretchesLeaveNoSpikeInTheResult)
{
    struct Case {
        const char* name;
        Gdiplus::RectF a, b;
        int operation;
        Gdiplus::RectF bounds;
    } cases[] = {
        {"difference, top and bottom shared", {50, 50, 200, 200}, {150, 50, 200, 200}, kDifference, {50, 50, 100, 200}},
        {"difference, B on the left", {150, 50, 200, 200}, {50, 50, 200, 200}, kDifference, {250, 50, 100, 200}},
        {"difference, left and right shared", {0, 0, 100, 300}, {0, 100, 100, 300}, kDifference, {0, 0, 100, 100}},
        {"union, top and bottom shared", {50, 50, 200, 200}, {150, 50, 200, 200}, kUnion, {50, 50, 300, 200}},
        {"intersection, top and bottom shared", {50, 50, 200, 200}, {150, 50, 200, 200}, kIntersection,
         {150, 50, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rectangles as the library adds them, each its own base outline.
        GraphicsPath a, b;
        a.AddRectangle(c.a);
        b.AddRectangle(c.b);
        CPathClipper clipper(&a, &b, c.operation, &a, &b);
        GraphicsPath result, resultBase;
        clipper.GetResultPath(&result, &resultBase);
        ASSERT_TRUE(IsWellFormedResult(result));
        EXPECT_NEAR(Area(result), double(c.bounds.Width) * c.bounds.Height, 1e-3);
        for (const GraphicsPath* path : {&result, &resultBase}) {
            Gdiplus::RectF bounds;
            path->GetBounds(&bounds);
            EXPECT_NEAR(bounds.X, c.bounds.X, 1e-3);
            EXPECT_NEAR(bounds.Y, c.bounds.Y, 1e-3);
            EXPECT_NEAR(bounds.Width, c.bounds.Width, 1e-3);
            EXPECT_NEAR(bounds.Height, c.bounds.Height, 1e-3);
        }
    }
}

TEST(PathClipper, CircleAgainstSquareKeepsBeziersSplitAtTheCrossings)
{
    const float r = 100;
    GraphicsPath circle, square;
    AddCircle(circle, 0, 0, r);
    AddSquare(square, -200, -200, 250);  // right edge x = 50, bottom edge y = 50
    int crossings = 0;
    const auto resultPtr = Clip(circle, square, kIntersection, &crossings);
    const GraphicsPath& result = *resultPtr;
    EXPECT_EQ(crossings, 2);
    ASSERT_TRUE(IsWellFormedResult(result));
    const auto figures = Figures(result);
    ASSERT_EQ(figures.size(), 1u);
    const Figure& f = figures[0];

    // The two crossings are anchors of the result, on the square's edges and
    // on the circle.
    const float h = static_cast<float>(std::sqrt(r * r - 50.0 * 50.0));
    int found = 0;
    for (size_t i = 0; i < f.points.size(); ++i) {
        const bool anchor = i == 0 || (f.types[i] & 7) == Gdiplus::PathPointTypeLine || i % 3 == 0;
        if (!anchor)
            continue;
        if (PointNear(f.points[i], PointF(50, -h), 0.2) || PointNear(f.points[i], PointF(-h, 50), 0.2))
            ++found;
    }
    EXPECT_GE(found, 2);

    // Every Bezier of the result still lies on the circle: the pieces were
    // split from the original curves, not redrawn.
    int beziers = 0;
    for (size_t i = 0; i + 3 < f.points.size(); ++i) {
        if ((f.types[i + 1] & 7) != Gdiplus::PathPointTypeBezier)
            continue;
        CBezierSegment piece;
        piece.Set(f.points[i], f.points[i + 1], f.points[i + 2], f.points[i + 3]);
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
            EXPECT_NEAR(CUtilities::GetDistance(piece.GetPointAt(t), PointF(0, 0)), r, 0.2) << i << " t " << t;
        ++beziers;
        i += 2;
    }
    // The arc inside the square: one quarter of the circle whole and parts
    // of the two quarters beside it.
    EXPECT_EQ(beziers, 3);
    EXPECT_NEAR(Area(result), ReferenceArea(circle, square, kIntersection), 0.05);
}

TEST(PathClipper, BasePointsFollowTheResult)
{
    // The base outline of A holds only two of its corners.
    GraphicsPath a, b, baseA, baseB;
    AddSquare(a, 0, 0, 10);
    AddSquare(b, 5, 5, 10);
    AddPolygon(baseA, {{0, 0}, {10, 10}, {3, 3}});
    AddSquare(baseB, 5, 5, 10);
    CPathClipper clipper(&a, &b, kUnion, &baseA, &baseB);
    GraphicsPath result, resultBase;
    clipper.GetResultPath(&result, &resultBase);
    ASSERT_EQ(Figures(resultBase).size(), 1u);
    // (10, 10) lies inside B and is not on the union; (0, 0) is, and so are
    // the two crossings and B's three outer corners.
    const std::set<std::pair<float, float>> expected = {{0, 0}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}};
    EXPECT_EQ(Corners(Figures(resultBase)[0]), expected);
}

TEST(PathClipper, ProgressRunsInOrderAndStopsAt100)
{
    GraphicsPath a, b;
    AddCircle(a, 0, 0, 50);
    AddSquare(b, 0, 0, 80);
    RecordingProgress progress;
    CPathClipper clipper(&a, &b, kDifference, nullptr, nullptr, &progress);
    GraphicsPath result;
    clipper.GetResultPath(&result);
    clipper.GetResultPath(&result);  // a second call reports nothing new
    const auto& v = progress.values;
    ASSERT_GE(v.size(), 10u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 5), (std::vector<int>{0, 5, 10, 12, 15}));
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
    for (int mark : {75, 80, 85, 95})
        EXPECT_NE(std::find(v.begin(), v.end(), mark), v.end()) << mark;
    EXPECT_EQ(v.back(), 100);
}

TEST(PathClipper, BadInputGivesDefinedResults)
{
    GraphicsPath square, empty;
    AddSquare(square, 0, 0, 10);

    // Missing paths count as empty ones.
    {
        CPathClipper clipper(nullptr, &square, kUnion);
        GraphicsPath result;
        clipper.GetResultPath(&result);
        EXPECT_EQ(result.GetPoints(), square.GetPoints());
        clipper.GetResultPath(nullptr);
    }
    EXPECT_EQ(Clip(square, empty, kIntersection)->GetPointCount(), 0);
    EXPECT_EQ(Clip(empty, empty, kUnion)->GetPointCount(), 0);

    // Points that are not finite, figures of one or two points and a line
    // back and forth enclose nothing and are left out.
    GraphicsPath broken;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddPolygon(broken, {{nan, 0}, {5, 5}, {3, 9}});
    AddPolygon(broken, {{2, 2}, {8, 8}});
    const PointF lone[] = {{4, 4}};
    const BYTE loneType[] = {Gdiplus::PathPointTypeStart};
    GraphicsPath single(lone, loneType, 1);
    broken.AddPath(&single, false);
    for (int op : {kUnion, kIntersection, kDifference, 7}) {
        const auto resultPtr = Clip(square, broken, op);
        const GraphicsPath& result = *resultPtr;
        EXPECT_TRUE(IsWellFormedResult(result)) << op;
        EXPECT_NEAR(Area(result), op == kIntersection ? 0 : 100, 1e-3) << op;
    }

    // Identical outlines: the shape once for union and intersection,
    // nothing for the difference.
    EXPECT_NEAR(Area(square), 100, 1e-3);
    EXPECT_EQ(Figures(*Clip(square, square, kUnion)).size(), 1u);
    EXPECT_EQ(Figures(*Clip(square, square, kIntersection)).size(), 1u);
    EXPECT_EQ(Clip(square, square, kDifference)->GetPointCount(), 0);
}

TEST(PathClipper, OpenAndUnrepeatedFiguresAreClosedByALine)
{
    // A rectangle as the library adds it: four points, no repetition.
    GraphicsPath a, b;
    a.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
    const PointF open[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    b.AddLines(open, 4);
    const double areas[] = {175, 25, 75};
    for (int op : {kUnion, kIntersection, kDifference}) {
        const auto resultPtr = Clip(a, b, op);
        const GraphicsPath& result = *resultPtr;
        EXPECT_TRUE(IsWellFormedResult(result));
        EXPECT_NEAR(Area(result), areas[op], 1e-3) << op;
    }
}

// A star-shaped polygon about (cx, cy): simple whatever the radii.
std::vector<PointF> RandomStar(std::mt19937& rng, float cx, float cy, int count, float rMin, float rMax, bool onGrid)
{
    std::uniform_real_distribution<double> radius(rMin, rMax), jitter(-0.4, 0.4);
    std::vector<PointF> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * (i + jitter(rng)) / count;
        const double r = radius(rng);
        double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (onGrid) {
            x = std::round(x);
            y = std::round(y);
        }
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Random pairs of polygons, many of them with vertices on a coarse grid, so
// that shared vertices, vertices on edges and shared stretches are common:
// every operation must give the area Clipper gives.
TEST(PathClipper, RandomPolygonPairsMatchClipperAreas)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> centre(-4, 4);
    std::uniform_int_distribution<int> count(3, 12);
    int checked = 0;
    for (int pair = 0; pair < 300; ++pair) {
        const bool onGrid = pair % 2 == 0;
        const float scale = onGrid ? 6 : 40;
        const auto pa = RandomStar(rng, 0, 0, count(rng), scale * 0.3f, scale, onGrid);
        const auto pb = RandomStar(rng, float(std::round(centre(rng) * scale / 4)),
                                   float(std::round(centre(rng) * scale / 4)), count(rng), scale * 0.3f, scale, onGrid);
        if (pa.size() < 3 || pb.size() < 3)
            continue;
        GraphicsPath a, b;
        AddPolygon(a, pa);
        AddPolygon(b, pb);
        // Star shapes on a grid may fold over themselves where points round
        // onto one line; only simple polygons are compared.
        if (std::fabs(std::fabs(ShoelaceArea(pa)) - Area(a)) > 1e-2 ||
            std::fabs(std::fabs(ShoelaceArea(pb)) - Area(b)) > 1e-2)
            continue;
        for (int op : {kUnion, kIntersection, kDifference}) {
            const auto resultPtr = Clip(a, b, op);
            const GraphicsPath& result = *resultPtr;
            ASSERT_TRUE(IsWellFormedResult(result)) << "pair " << pair << " op " << op;
            EXPECT_NEAR(Area(result), ReferenceArea(a, b, op), 1e-2)
                << "pair " << pair << " op " << op;
        }
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

// Random pairs whose edges are partly Beziers: every run ends, and every
// result has a valid structure.
TEST(PathClipper, RandomBezierPairsAlwaysGiveValidPaths)
{
    std::mt19937 rng(77031);
    std::uniform_int_distribution<int> count(3, 9);
    std::uniform_real_distribution<double> bend(-0.35, 0.35), offset(-30, 30);
    std::bernoulli_distribution curve(0.6);
    auto randomShape = [&](GraphicsPath& path, float cx, float cy) {
        const auto corners = RandomStar(rng, cx, cy, count(rng), 20, 60, false);
        std::vector<PointF> points{corners[0]};
        std::vector<BYTE> types{Gdiplus::PathPointTypeStart};
        for (size_t i = 1; i <= corners.size(); ++i) {
            const PointF p = corners[i - 1];
            const PointF q = corners[i % corners.size()];
            if (curve(rng)) {
                const PointF d = q - p;
                const PointF n(-d.Y, d.X);
                const double s1 = bend(rng), s2 = bend(rng);
                points.emplace_back(float(p.X + d.X / 3 + n.X * s1), float(p.Y + d.Y / 3 + n.Y * s1));
                points.emplace_back(float(p.X + 2 * d.X / 3 + n.X * s2), float(p.Y + 2 * d.Y / 3 + n.Y * s2));
                points.push_back(q);
                types.insert(types.end(), 3, Gdiplus::PathPointTypeBezier);
            } else {
                points.push_back(q);
                types.push_back(Gdiplus::PathPointTypeLine);
            }
        }
        types.back() |= Gdiplus::PathPointTypeCloseSubpath;
        GraphicsPath figure(points.data(), types.data(), int(points.size()));
        path.AddPath(&figure, false);
    };
    int withBeziers = 0;
    for (int pair = 0; pair < 300; ++pair) {
        GraphicsPath a, other;
        randomShape(a, 0, 0);
        if (pair % 4 == 0) {
            // Every fourth pair meets a copy of A with one of its points
            // moved: the two outlines share all the other curves and lines.
            auto points = a.GetPoints();
            const auto types = a.GetTypes();
            std::vector<size_t> anchors;  // anchors other than the start and its repetition
            for (size_t i = 1; i < points.size();) {
                i += (types[i] & 7) == Gdiplus::PathPointTypeBezier ? 3 : 1;
                if (i < points.size() - 1)
                    anchors.push_back(i - 1);
            }
            const size_t moved = anchors[rng() % anchors.size()];
            points[moved].X += float(offset(rng) / 2);
            points[moved].Y += float(offset(rng) / 2);
            GraphicsPath figure(points.data(), types.data(), int(points.size()));
            other.AddPath(&figure, false);
        } else {
            randomShape(other, float(offset(rng)), float(offset(rng)));
        }
        for (int op : {kUnion, kIntersection, kDifference}) {
            const auto resultPtr = Clip(a, other, op);
            const GraphicsPath& result = *resultPtr;
            ASSERT_TRUE(IsWellFormedResult(result)) << "pair " << pair << " op " << op;
            // Where a crossing lies too close to a curve's end to be moved
            // onto the curves, the pieces keep the crossing found on the
            // flattened outlines, which shifts them by a fraction of a pixel:
            // a small tolerance, far below the area of any wrongly kept or
            // lost piece.
            EXPECT_NEAR(Area(result, 50), ReferenceArea(a, other, op, 50), 5) << "pair " << pair << " op " << op;
            const auto types = result.GetTypes();
            if (std::any_of(types.begin(), types.end(),
                            [](BYTE t) { return (t & 7) == Gdiplus::PathPointTypeBezier; }))
                ++withBeziers;
        }
    }
    EXPECT_GT(withBeziers, 300);
}

}  // namespace
