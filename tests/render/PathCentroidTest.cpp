// The centre of a path's fill, against the union of its flat figures:
// separate simple polygons are summed without the union and must give the
// same centre to the last bit; every other shape takes the union.
#include "render/Utilities.h"
#include "render/UtilitiesDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The centre as the union of the flat figures gives it.
bool CentreOfTheUnion(const GraphicsPath& path, PointF& centre)
{
    // Flatten changes a path in place, so it works on a copy and the caller's curves stay. The
    // comparison to the last bit needs the same flattened points on both sides, which makes the
    // tolerance of 0.25 part of the expected value.
    std::unique_ptr<GraphicsPath> flat(path.Clone());
    flat->Flatten(nullptr, 0.25f);
    return UtilitiesDetail::CentreOfTheUnion(
        UtilitiesDetail::ReadClipperFigures(flat->GetPoints(), flat->GetTypes(), UtilitiesDetail::kBooleanScale),
        path.GetFillMode() == Gdiplus::FillModeWinding, centre);
}

std::unique_ptr<GraphicsPath> Polygon(const std::vector<PointF>& points,
                                      Gdiplus::FillMode mode = Gdiplus::FillModeAlternate)
{
    auto path = std::make_unique<GraphicsPath>(mode);
    path->AddPolygon(points.data(), int(points.size()));
    return path;
}

// A polygon of n points around (cx, cy) at the radii r(k), running
// clockwise or not.
std::vector<PointF> Around(double cx, double cy, int n, const std::function<double(int)>& r, bool backwards = false)
{
    std::vector<PointF> points;
    for (int k = 0; k < n; ++k) {
        const double a = (backwards ? -2 : 2) * M_PI * k / n;
        // The radius function is called twice for each point, so it must give the same value for
        // the same k. A function drawing a new random number at each call would put the point off
        // its angle.
        points.emplace_back(float(cx + r(k) * std::cos(a)), float(cy + r(k) * std::sin(a)));
    }
    return points;
}

// Owns its path, so a Shape can be moved but not copied; the text names the shape in failure
// messages.
struct Shape {
    std::string what;
    std::unique_ptr<GraphicsPath> path;
};

std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    const auto add = [&](std::string what, std::unique_ptr<GraphicsPath> path) {
        shapes.push_back({std::move(what), std::move(path)});
    };
    // The inner lambda holds its own copy of r, so it stays valid after round has returned.
    const auto round = [](double r) { return [r](int) { return r; }; };
    add("an imported ring of 100 points", Polygon(Around(1234.5, 678.25, 100, round(15), true)));
    add("the same the other way", Polygon(Around(1234.5, 678.25, 100, round(15))));
    add("a triangle", Polygon({{0, 0}, {100, 0}, {0, 100}}));
    add("a concave comb", Polygon({{0, 0}, {90, 0}, {90, 60}, {70, 60}, {70, 20}, {50, 20}, {50, 60}, {30, 60},
                                  {30, 20}, {10, 20}, {10, 60}, {0, 60}}));
    add("points on a line and repeated", Polygon({{0, 0}, {50, 0}, {50, 0}, {100, 0}, {100, 80}, {0, 80}, {0, 40}}));
    // The outline runs down to (100, 50), back up to (100, 20) and down again over the same edge.
    // The spike adds no area but makes the polygon touch itself.
    add("a spike back along an edge", Polygon({{0, 0}, {100, 0}, {100, 50}, {100, 20}, {100, 80}, {0, 80}}));
    add("a bow tie", Polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}}));
    add("a figure eight with unequal lobes", Polygon({{0, 0}, {60, 100}, {60, 0}, {0, 100}}));
    // The shoelace terms are 0, -10000, 10000 and 0, so the signed area is 0 although two
    // triangles of 2500 each are filled. A centre found by dividing by that sum would fail here;
    // the union still has one.
    add("a figure eight with equal lobes (no signed area)", Polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}}));
    add("two corners touching", Polygon({{0, 0}, {50, 50}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}));
    add("a star crossing itself", Polygon({{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}}));
    // The outline winds twice round the middle of the star, so winding fills the middle and
    // alternate leaves it open.
    add("a star crossing itself, winding", Polygon({{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}},
                                                   Gdiplus::FillModeWinding));
    // All three points lie on y = 0, so nothing is enclosed; this shape exercises the case without
    // a centre.
    add("a flat sliver", Polygon({{0, 0}, {100, 0}, {200, 0}}));
    add("two points", Polygon({{0, 0}, {100, 50}}));
    for (const auto mode : {Gdiplus::FillModeAlternate, Gdiplus::FillModeWinding}) {
        const std::string fill = mode == Gdiplus::FillModeWinding ? ", winding" : ", alternate";
        // Under alternate the inner figure is a hole whichever way it runs. Under winding it is
        // one only when it runs against the rectangle; otherwise the area is simply filled.
        for (const bool backwards : {false, true}) {
            auto holed = std::make_unique<GraphicsPath>(mode);
            holed->AddRectangle(RectF(0, 0, 100, 100));
            const std::vector<PointF> hole = Around(40, 60, 12, round(20), backwards);
            holed->AddPolygon(hole.data(), int(hole.size()));
            add("a hole" + std::string(backwards ? " running back" : "") + fill, std::move(holed));
        }
        auto apart = std::make_unique<GraphicsPath>(mode);
        apart->AddRectangle(RectF(0, 0, 40, 30));
        apart->AddEllipse(60, 10, 70, 30);
        // Running backwards gives this figure a signed area opposite to the rectangle's, yet it
        // must add to the covered area and not reduce it.
        const std::vector<PointF> third = Around(300, 10, 7, round(12), true);
        apart->AddPolygon(third.data(), int(third.size()));
        add("three figures apart" + fill, std::move(apart));
        auto overlapping = std::make_unique<GraphicsPath>(mode);
        overlapping->AddRectangle(RectF(0, 0, 100, 100));
        // The rectangles share 50 by 60 = 3000. Winding counts that once and covers 17800;
        // alternate leaves it out and covers 14800.
        overlapping->AddRectangle(RectF(50, 40, 120, 90));
        add("overlapping figures" + fill, std::move(overlapping));
        auto boxesMeet = std::make_unique<GraphicsPath>(mode);
        // This triangle keeps to x + y <= 100 and the next to x + y >= 120, so they never meet,
        // although their bounding boxes do overlap. The temporary vectors live until the end of
        // each call, long enough for data().
        boxesMeet->AddPolygon(std::vector<PointF>{{0, 0}, {100, 0}, {0, 100}}.data(), 3);
        boxesMeet->AddPolygon(std::vector<PointF>{{100, 100}, {100, 20}, {20, 100}}.data(), 3);
        add("boxes that overlap, figures apart" + fill, std::move(boxesMeet));
        auto sideBySide = std::make_unique<GraphicsPath>(mode);
        // The squares meet along x = 50 without sharing any area.
        sideBySide->AddRectangle(RectF(0, 0, 50, 50));
        sideBySide->AddRectangle(RectF(50, 0, 50, 50));
        add("squares sharing a side" + fill, std::move(sideBySide));
    }
    auto curves = std::make_unique<GraphicsPath>();
    curves->AddEllipse(-3000.3f, 4000.7f, 810.5f, 333.3f);
    add("an ellipse", std::move(curves));
    auto open = std::make_unique<GraphicsPath>();
    // No line leads from (40, 150) back to (0, 0); filling closes the figure there, and the centre
    // must take that into account.
    const PointF bend[] = {{0, 0}, {300, 20}, {310, 200}, {40, 150}};
    open->AddLines(bend, 4);
    add("an open figure, filled as closed", std::move(open));
    // Floats are 1 apart near 9.5e6 and 0.5 apart near 7.25e6, so the points land on a coarse
    // grid.
    auto far = Polygon(Around(9.5e6, -7.25e6, 40, round(300)));
    add("far from the origin", std::move(far));
    // Past 2^24 = 16777216 floats are 2 apart, hence the larger radius of 3000.
    auto beyond = Polygon(Around(2e7, 3e7, 40, round(3000)));
    add("beyond the exact sums", std::move(beyond));
    // Stars of random radii (simple, as their points run round the centre)
    // and random polygons (mostly crossing themselves).
    std::mt19937 random(126);
    // The fixed seed gives the same shapes on each run, so the number in a failing shape's name
    // identifies it. Adding or moving a draw changes the shapes after it.
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 300; ++i) {
        const double cx = (unit(random) - 0.5) * 2e5, cy = (unit(random) - 0.5) * 2e5;
        const double size = 1 + unit(random) * 500;
        const int n = 3 + int(unit(random) * 200);
        // The radii are drawn before the outline is built, since Around asks for each of them
        // twice.
        std::vector<double> radii(static_cast<size_t>(n));
        for (double& r : radii)
            r = size * (0.2 + unit(random));
        // Direction changes with i % 2 and fill mode with i % 3, so six successive stars cover all
        // four combinations.
        add("star " + std::to_string(i),
            Polygon(Around(cx, cy, n, [&](int k) { return radii[size_t(k)]; }, i % 2 == 1),
                    i % 3 == 0 ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate));
    }
    for (int i = 0; i < 60; ++i) {
        std::vector<PointF> points;
        const int n = 3 + int(unit(random) * 12);
        for (int k = 0; k < n; ++k)
            points.emplace_back(float(unit(random) * 200), float(unit(random) * 200));
        add("scribble " + std::to_string(i),
            Polygon(points, i % 2 ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate));
    }
    return shapes;
}

TEST(PathCentroid, EveryShapeHasTheCentreOfTheUnionOfItsFiguresToTheLastBit)
{
    for (const Shape& shape : Shapes()) {
        // The start value (-1, -1) shows below whether a call that finds no centre has written to
        // its output.
        PointF expected(-1, -1), centre(-1, -1);
        const bool covered = CentreOfTheUnion(*shape.path, expected);
        const bool answered = CUtilities::GetPathCentroid(shape.path.get(), centre);
        EXPECT_EQ(answered, covered) << shape.what;
        if (!answered)
            EXPECT_EQ(centre.X, -1) << shape.what << ": left unchanged";
        // Without a centre on both sides there is nothing to compare; a disagreement has already
        // been reported above.
        if (!answered || !covered)
            continue;
        // Equality is exact on purpose: a tolerance would hide a summed centre that differs from
        // the union's in its last bits.
        EXPECT_EQ(centre.X, expected.X) << shape.what;
        EXPECT_EQ(centre.Y, expected.Y) << shape.what;
    }
}

}  // namespace
