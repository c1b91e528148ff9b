// What a segment staircase looks like: tread lines a step apart up to its
// end, the shadow each step edge casts on the step before it, the corner
// line of winders (none at a landing), corners the geometry cannot cut, and
// the SVG form of every kind.
#include "items/stairs/StairsItem.h"

#include "items/stairs/StairsToolSettings.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

using Gdiplus::PointF;
using qlmtest::Canvas;

namespace {

CStairsItem Segment(std::initializer_list<PointF> points, bool shadowing = false, bool landing = false)
{
    CStairsItem stairs;
    stairs.ApplyToolSettings(CStairsToolSettings());
    CStairsProperties record = stairs.CopyProperties();
    record.SetShadowing(shadowing);
    record.SetLanding(landing);
    stairs.ApplyProperties(&record);
    for (const PointF& p : points)
        stairs.AddDrawingPoint(p);
    stairs.CompleteCreation({});
    return stairs;
}

bool Black(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 200 && canvas.Red(x, y) < 60;
}

bool Grey(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 200 && canvas.Red(x, y) > 150 && canvas.Red(x, y) < 230;
}

// Any black pixel within one of (x, y).
bool BlackNear(const Canvas& canvas, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Black(canvas, x + dx, y + dy))
                return true;
    return false;
}

struct SvgLine {
    double x1, y1, x2, y2;
};

std::vector<SvgLine> Lines(const std::string& body)
{
    std::vector<SvgLine> out;
    const std::regex line(R"re(<line x1="([-0-9.e]+)" y1="([-0-9.e]+)" x2="([-0-9.e]+)" y2="([-0-9.e]+)")re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return out;
}

std::string Svg(CStairsItem& stairs, double scale)
{
    CSVGWriter svg(800, 600);
    stairs.WriteSvg(svg, scale);
    return svg.GetBody();
}

TEST(StairsDrawing, AStraightFlightHasATreadEveryStepUpToItsEndAndNoneAtItsStart)
{
    CStairsItem stairs = Segment({PointF(50, 100), PointF(150, 100)});
    Canvas canvas(200, 200);
    stairs.Draw(&canvas.graphics, false, false, 1.0);
    for (int x = 60; x <= 150; x += 10)
        EXPECT_TRUE(BlackNear(canvas, x, 90)) << x;
    // Between the treads the grey steps, at the start no line.
    for (int x = 55; x < 150; x += 10)
        EXPECT_TRUE(Grey(canvas, x, 90)) << x;
    EXPECT_FALSE(BlackNear(canvas, 51, 90));
    // The flight is the stair width across and nothing lies beyond its ends.
    EXPECT_TRUE(Grey(canvas, 105, 81));
    EXPECT_TRUE(Grey(canvas, 105, 118));
    EXPECT_EQ(canvas.Alpha(105, 78), 0);
    EXPECT_EQ(canvas.Alpha(105, 121), 0);
    EXPECT_EQ(canvas.Alpha(45, 100), 0);
    EXPECT_EQ(canvas.Alpha(156, 100), 0);
}

TEST(StairsDrawing, EachStepEdgeShadesTheStepBeforeIt)
{
    CStairsItem plain = Segment({PointF(50, 100), PointF(150, 100)});
    CStairsItem shaded = Segment({PointF(50, 100), PointF(150, 100)}, true);
    Canvas a(200, 200);
    Canvas b(200, 200);
    plain.Draw(&a.graphics, false, false, 1.0);
    shaded.Draw(&b.graphics, false, false, 1.0);
    // Just before the edge at x = 100 the step is darker; just after it,
    // on the next step, as light as without shadows.
    EXPECT_LT(b.Red(97, 90), a.Red(97, 90) - 20);
    EXPECT_GT(b.Red(103, 90), b.Red(97, 90));
}

TEST(StairsDrawing, ARightAngledCornerIsSplitIntoWindersUnlessItIsALanding)
{
    // h = 21 (half the width and half the outline): the corner line runs
    // 2 (21 sqrt 2 - 1) long on the bisector, from the outer corner
    // (221, 79) to the inner (179, 121).
    const double h = 21;
    const double half = h * std::sqrt(2.0) - 1;
    for (const bool landing : {false, true}) {
        CStairsItem stairs = Segment({PointF(100, 100), PointF(200, 100), PointF(200, 200)}, false, landing);
        Canvas canvas(300, 300);
        stairs.Draw(&canvas.graphics, false, false, 1.0);
        for (const double along : {-half + 3, -10.0, 10.0, half - 3}) {
            const int x = int(std::lround(200 + along / std::sqrt(2.0)));
            const int y = int(std::lround(100 - along / std::sqrt(2.0)));
            EXPECT_EQ(BlackNear(canvas, x, y), !landing) << landing << " " << along;
            EXPECT_GT(canvas.Alpha(x, y), 200);
        }
        // Beyond the corner line's ends lies nothing of it.
        const int x = int(std::lround(200 + (half + 4) / std::sqrt(2.0)));
        const int y = int(std::lround(100 - (half + 4) / std::sqrt(2.0)));
        EXPECT_FALSE(Black(canvas, x, y));
    }
}

TEST(StairsDrawing, CornersTheGeometryCannotCutDrawNothingOutsideTheStaircase)
{
    struct Case {
        const char* what;
        std::vector<PointF> points;
    };
    const Case cases[] = {
        // A first flight shorter than a step: its corner is not worked out.
        {"short first flight", {PointF(300, 300), PointF(306, 300), PointF(306, 360)}},
        // A fold sharper than 60 degrees, as a point drag can make it.
        {"sharp fold", {PointF(300, 300), PointF(400, 300), PointF(310, 320)}},
    };
    for (const Case& c : cases) {
        CStairsItem stairs;
        stairs.ApplyToolSettings(CStairsToolSettings());
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        path.AddLines(c.points.data(), int(c.points.size()));
        stairs.ReplacePaths(&path, &path);
        const Gdiplus::RectF b = stairs.GetBounds(false);
        Canvas canvas(600, 600);
        stairs.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(canvas.ClearOutside(int(b.X) - 1, int(b.Y) - 1, int(b.GetRight()) + 2, int(b.GetBottom()) + 2))
            << c.what;
        EXPECT_GT(canvas.Alpha(int(c.points[1].X), int(c.points[1].Y)), 0) << c.what;
    }
}

TEST(StairsSvg, TreadsFallEveryStepShortOfTheEndAndCornersAddTheirLine)
{
    CStairsItem straight = Segment({PointF(50, 100), PointF(150, 100)});
    const std::string body = Svg(straight, 1.0);
    EXPECT_EQ(body.find("<g"), 0u) << body;
    const std::vector<SvgLine> treads = Lines(body);
    ASSERT_EQ(treads.size(), 9u) << body;
    for (size_t i = 0; i < treads.size(); ++i) {
        EXPECT_NEAR(treads[i].x1, 60 + 10.0 * i, 1e-3);
        EXPECT_NEAR(treads[i].x2, 60 + 10.0 * i, 1e-3);
        EXPECT_NEAR(std::fabs(treads[i].y2 - treads[i].y1), 40, 1e-3);
    }
    // Doubled: every coordinate twice as far, the same treads.
    const std::vector<SvgLine> doubled = Lines(Svg(straight, 2.0));
    ASSERT_EQ(doubled.size(), treads.size());
    EXPECT_NEAR(doubled.front().x1, 2 * treads.front().x1, 1e-3);
    EXPECT_NEAR(doubled.back().y2, 2 * treads.back().y2, 1e-3);

    const std::vector<PointF> turn = {PointF(100, 100), PointF(200, 100), PointF(200, 200)};
    CStairsItem winders = Segment({turn[0], turn[1], turn[2]}, false, false);
    CStairsItem landing = Segment({turn[0], turn[1], turn[2]}, false, true);
    EXPECT_EQ(Lines(Svg(winders, 1.0)).size(), Lines(Svg(landing, 1.0)).size() + 1);
}

TEST(StairsSvg, SpiralAndPlatformStaircasesWriteTheSameRing)
{
    std::string bodies[2];
    for (const int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform}) {
        CStairsItem stairs;
        CStairsToolSettings settings;
        settings.StairsKind = kind;
        stairs.ApplyToolSettings(settings);
        for (const PointF& p : {PointF(200, 200), PointF(300, 260), PointF(200, 250), PointF(250, 200)})
            stairs.AddDrawingPoint(p);
        stairs.CompleteCreation({});
        bodies[kind - 1] = Svg(stairs, 1.0);
    }
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_GT(Lines(bodies[0]).size(), 5u);
    EXPECT_NE(bodies[0].find("<path"), std::string::npos);
}

}  // namespace
