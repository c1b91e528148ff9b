// The indexed inside test against the drawing library's own, point by point,
// over paths of straight and curved figures, holes and both fill modes.
#include "render/PathInside.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// A star of n spikes around (cx, cy), outer radius r.
void AddStar(GraphicsPath& path, float cx, float cy, float r, int n)
{
    std::vector<PointF> points;
    // Even k lie on the outer radius and odd k at 0.45 of it, a step of pi / n apart: n = 7 gives
    // 14 corners, the first at (cx + r, cy).
    for (int k = 0; k < 2 * n; ++k) {
        const double a = M_PI * k / n;
        const double radius = k % 2 ? r * 0.45 : r;
        points.emplace_back(float(cx + radius * std::cos(a)), float(cy + radius * std::sin(a)));
    }
    // AddPolygon closes its figure, so a second star added to the same path stays a separate
    // figure.
    path.AddPolygon(points.data(), int(points.size()));
}

}  // namespace

TEST(PathInside, AgreesWithTheLibrarysTestEverywhereButOnTheOutline)
{
    struct Case {
        const char* name;
        Gdiplus::FillMode mode;
        std::function<void(GraphicsPath&)> make;
        // Sets the allowance below: 4000 / 200 = 20 differing points for a curved path, none for
        // straight edges.
        bool curved;  // flattened otherwise than the library flattens it
    };
    const Case cases[] = {
        {"a star of many edges", Gdiplus::FillModeAlternate, [](GraphicsPath& p) { AddStar(p, 200, 200, 180, 400); },
         false},
        {"a square with a hole, even-odd", Gdiplus::FillModeAlternate,
         [](GraphicsPath& p) {
             p.AddRectangle(Gdiplus::RectF(20, 20, 360, 360));
             // A point such as (200, 200) lies within both rectangles; even-odd counts two and
             // leaves it outside.
             p.AddRectangle(Gdiplus::RectF(120, 120, 160, 160));
         },
         false},
        {"two overlapping stars, non-zero", Gdiplus::FillModeWinding,
         [](GraphicsPath& p) {
             AddStar(p, 170, 200, 150, 7);
             // The centres are 70 apart with radius 150, so the stars overlap. Both wind the same
             // way, so non-zero keeps the overlap inside.
             AddStar(p, 240, 200, 150, 9);
         },
         false},
        {"two overlapping stars, even-odd", Gdiplus::FillModeAlternate,
         [](GraphicsPath& p) {
             AddStar(p, 170, 200, 150, 7);
             // The same outline as the case before, but here the overlap becomes a hole.
             AddStar(p, 240, 200, 150, 9);
         },
         false},
        {"an ellipse and a curve", Gdiplus::FillModeAlternate,
         [](GraphicsPath& p) {
             p.AddEllipse(30.0f, 40.0f, 300.0f, 200.0f);
             p.StartFigure();
             p.AddBezier(PointF(50, 300), PointF(150, 250), PointF(250, 390), PointF(350, 300));
             // Closing adds the straight edge from (350, 300) back to (50, 300).
             p.CloseFigure();
         },
         true},
        {"an open figure is closed", Gdiplus::FillModeAlternate,
         [](GraphicsPath& p) { p.AddLines(std::vector<PointF>{{10, 10}, {390, 30}, {200, 390}}.data(), 3); }, false},
    };
    // One engine with a fixed seed runs through all the cases, so adding or reordering cases
    // changes the points the later ones get.
    std::mt19937 random(5);
    // The shapes keep within 10 to 390, so some points also fall beyond their bounds on each side.
    std::uniform_real_distribution<float> at(-10.0f, 410.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path(c.mode);
        c.make(path);
        const CPathInside inside(path);
        int differing = 0, in = 0;
        constexpr int kPoints = 4000;
        for (int i = 0; i < kPoints; ++i) {
            const PointF p(at(random), at(random));
            const bool library = path.IsVisible(p) != 0;
            in += library;
            differing += inside.Contains(p) != library;
        }
        // Two tests that always answered "outside" would agree too; more than 200 of the 4000
        // points must be inside.
        EXPECT_GT(in, kPoints / 20) << "the points should fall inside too";
        // A curve is flattened within a quarter unit: only points that close
        // to it may be told otherwise.
        EXPECT_LE(differing, c.curved ? kPoints / 200 : 0);
    }
}

TEST(PathInside, NothingIsInsideAnEmptyPathOrAtAPlaceThatIsNoNumber)
{
    GraphicsPath empty;
    EXPECT_FALSE(CPathInside(empty).Contains(PointF(0, 0)));
    GraphicsPath square;
    square.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
    const CPathInside inside(square);
    // Shows that the refusals below come from the coordinates, not from a path that holds nothing.
    EXPECT_TRUE(inside.Contains(PointF(5, 5)));
    // Every ordered comparison with NaN is false, so a bounds check that only rejects "less" or
    // "greater" would let it through.
    EXPECT_FALSE(inside.Contains(PointF(NAN, 5)));
    EXPECT_FALSE(inside.Contains(PointF(5, INFINITY)));
    EXPECT_FALSE(inside.Contains(PointF(5, -1)));
    EXPECT_FALSE(inside.Contains(PointF(5, 11)));
}
