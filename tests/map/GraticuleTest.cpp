// What the graticule of each projection type is made of.
#include "map/Graticule.h"

#include "map/ProjectionSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using Gdiplus::PointF;

namespace graticule_test {

std::vector<const CGraticuleLine*> LinesOf(const CGraticule& g, GraticulePart part)
{
    std::vector<const CGraticuleLine*> out;
    for (const CGraticuleLine& line : g.Lines)
        if (line.Part == part)
            out.push_back(&line);
    return out;
}

std::vector<const CGraticuleLabel*> LabelsOf(const CGraticule& g, GraticulePart part)
{
    std::vector<const CGraticuleLabel*> out;
    for (const CGraticuleLabel& label : g.Labels)
        if (label.Part == part)
            out.push_back(&label);
    return out;
}

bool AllFinite(const CGraticule& g)
{
    for (const CGraticuleLine& line : g.Lines)
        for (const PointF& p : line.Points)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                return false;
    return true;
}

TEST(Graticule, TheDefaultEquirectangularSpansTheProjectionWidthWithLabelsInside)
{
    const CProjectionSettings settings;
    const CGraticule g = BuildGraticule(settings, 2000, 1000, 1.0);
    const auto parallels = LinesOf(g, GraticulePart::Parallel);
    const auto meridians = LinesOf(g, GraticulePart::Meridian);
    ASSERT_EQ(parallels.size(), 13u);  // 90, 75, ..., -90
    ASSERT_EQ(meridians.size(), 25u);  // -180, -165, ..., 180
    for (const CGraticuleLine* line : parallels) {
        ASSERT_EQ(line->Points.size(), 2u);
        EXPECT_EQ(line->Points[0].X, 250);
        EXPECT_EQ(line->Points[1].X, 1750);
    }
    EXPECT_EQ(parallels.front()->Points[0].Y, 125);
    EXPECT_EQ(parallels[6]->Points[0].Y, 500);
    EXPECT_EQ(parallels.back()->Points[0].Y, 875);
    for (const CGraticuleLine* line : meridians) {
        EXPECT_EQ(line->Points[0].Y, 125);
        EXPECT_EQ(line->Points[1].Y, 875);
    }
    EXPECT_EQ(meridians.front()->Points[0].X, 250);
    EXPECT_EQ(meridians.back()->Points[0].X, 1750);
    // Two labels on each parallel but the poles, two on every meridian.
    const auto parallelLabels = LabelsOf(g, GraticulePart::Parallel);
    EXPECT_EQ(parallelLabels.size(), 22u);
    EXPECT_EQ(LabelsOf(g, GraticulePart::Meridian).size(), 50u);
    EXPECT_EQ(parallelLabels.front()->Text, L"75\u00B0");
    EXPECT_EQ(parallelLabels.back()->Text, L"-75\u00B0");
    // The left label ends where the line begins.
    EXPECT_EQ(parallelLabels.front()->Box.X + parallelLabels.front()->Box.Width, 250);
    EXPECT_EQ(parallelLabels.front()->AlignH, Gdiplus::StringAlignmentFar);

    // At an export scale every length grows with it.
    const CGraticule twice = BuildGraticule(settings, 2000, 1000, 2.0);
    EXPECT_EQ(LinesOf(twice, GraticulePart::Parallel).front()->Points[0], PointF(500, 250));

    CProjectionSettings hidden;
    hidden.ShowLabels = false;
    EXPECT_TRUE(BuildGraticule(hidden, 2000, 1000, 1.0).Labels.empty());
}

TEST(Graticule, WindowsAndStepsThatLeaveNothingToDrawDrawNothingAndEndTheirLoops)
{
    struct Case {
        const char* what;
        int type, latTop, latBottom, latStep, lonStep;
        size_t parallels, meridians;
    } cases[] = {
        {"top below bottom", 0, -10, 20, 15, 15, 0, 25},
        {"a step larger than the window", 0, 60, 10, 100, 15, 1, 25},
        {"no latitude step", 0, 90, -90, 0, 15, 0, 25},
        {"no longitude step", 0, 90, -90, 15, -5, 13, 0},
        {"no steps on the Robinson", 3, 90, -90, 0, 0, 0, 0},
        {"no steps on the azimuthal", 5, 90, -90, 0, 0, 0, 0},
        {"no steps on the transverse Mercator", 2, 90, -90, 0, 0, 0, 0},
        // The north pole of the Mercator lies at infinity.
        {"the Mercator from pole to pole", 1, 90, -90, 15, 15, 12, 25},
    };
    for (const Case& c : cases) {
        CProjectionSettings settings;
        settings.ProjectionType = c.type;
        settings.LatTop = c.latTop;
        settings.LatBottom = c.latBottom;
        settings.LatInterval = c.latStep;
        settings.LongInterval = c.lonStep;
        const CGraticule g = BuildGraticule(settings, 2000, 1000, 1.0);
        EXPECT_EQ(LinesOf(g, GraticulePart::Parallel).size(), c.parallels) << c.what;
        EXPECT_EQ(LinesOf(g, GraticulePart::Meridian).size(), c.meridians) << c.what;
        EXPECT_TRUE(AllFinite(g)) << c.what;
    }
    CProjectionSettings unknown;
    unknown.ProjectionType = 7;
    EXPECT_TRUE(BuildGraticule(unknown, 2000, 1000, 1.0).Lines.empty());
}

TEST(Graticule, MercatorMeridiansKeepOffTheTopAndBottom)
{
    CProjectionSettings settings;
    settings.ProjectionType = 1;
    const CGraticule g = BuildGraticule(settings, 2000, 1000, 1.0);
    for (const CGraticuleLine* line : LinesOf(g, GraticulePart::Meridian)) {
        EXPECT_EQ(line->Points[0].Y, 50);
        EXPECT_EQ(line->Points[1].Y, 950);
    }
    const CGraticule twice = BuildGraticule(settings, 2000, 1000, 2.0);
    EXPECT_EQ(LinesOf(twice, GraticulePart::Meridian).front()->Points[0].Y, 100);
}

TEST(Graticule, CurvedProjectionsTraceTheirLinesByWholeDegrees)
{
    for (int type : {3, 4}) {
        CProjectionSettings settings;
        settings.ProjectionType = type;
        const CGraticule g = BuildGraticule(settings, 2000, 1000, 1.0);
        const auto parallels = LinesOf(g, GraticulePart::Parallel);
        const auto meridians = LinesOf(g, GraticulePart::Meridian);
        ASSERT_EQ(parallels.size(), 13u) << type;
        ASSERT_EQ(meridians.size(), 25u) << type;
        EXPECT_EQ(parallels[6]->Points.size(), 361u) << type;
        EXPECT_EQ(meridians[12]->Points.size(), 181u) << type;
        // The equator is straight and spans the projection width less the
        // line width.
        const CGraticuleLine& equator = *parallels[6];
        EXPECT_NEAR(equator.Points.front().X, 250, 0.1) << type;
        EXPECT_NEAR(equator.Points.back().X, 1748, 0.1) << type;
        EXPECT_NEAR(equator.Points.front().Y, equator.Points[100].Y, 1e-3) << type;
        // The central meridian is straight, the outer ones bend.
        EXPECT_NEAR(meridians[12]->Points.front().X, meridians[12]->Points[90].X, 1e-3) << type;
        EXPECT_GT(std::fabs(meridians[0]->Points.front().X - meridians[0]->Points[90].X), 100) << type;
        EXPECT_EQ(LabelsOf(g, GraticulePart::Parallel).size(), 22u) << type;
        EXPECT_EQ(LabelsOf(g, GraticulePart::Meridian).size(), 50u) << type;
    }
}

TEST(Graticule, TheTransverseMercatorDrawsTheSouthernPartsOfTheMeridiansOnlyWhenTheWindowReachesSouth)
{
    CProjectionSettings settings;
    settings.ProjectionType = 2;
    const CGraticule whole = BuildGraticule(settings, 2000, 1000, 1.0);
    EXPECT_EQ(LinesOf(whole, GraticulePart::Meridian).size(), 50u);
    EXPECT_EQ(LinesOf(whole, GraticulePart::Frame).size(), 3u);
    // Rotated labels on the parallels but the poles, standing on them.
    const auto labels = LabelsOf(whole, GraticulePart::Parallel);
    EXPECT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front()->Where, CGraticuleLabel::Place::StandingOn);
    EXPECT_FLOAT_EQ(labels.front()->Angle, 2 * 15 * 75 / 90.0f);
    EXPECT_TRUE(AllFinite(whole));
    settings.LatBottom = 0;
    EXPECT_EQ(LinesOf(BuildGraticule(settings, 2000, 1000, 1.0), GraticulePart::Meridian).size(), 25u);
    for (const CGraticuleLine& line : whole.Lines)
        for (const PointF& p : line.Points) {
            EXPECT_GE(p.X, 250);
            EXPECT_LE(p.X, 1750);
        }
}

TEST(Graticule, TheAzimuthalDrawsTheWholeSphereAroundItsOwnPole)
{
    for (int type : {5, 6}) {
        CProjectionSettings settings;
        settings.ProjectionType = type;
        // The window plays no part.
        settings.LatTop = 20;
        settings.LongLeft = 0;
        const CGraticule g = BuildGraticule(settings, 2000, 1000, 1.0);
        const auto circles = LinesOf(g, GraticulePart::Parallel);
        ASSERT_EQ(circles.size(), 12u) << type;
        EXPECT_TRUE(circles.front()->Ellipse);
        // The outer circle touches the sides of the projection width.
        EXPECT_TRUE(qlmtest::RectNear(circles.front()->Box, Gdiplus::RectF(250, -250, 1500, 1500), 1e-3));
        const auto rays = LinesOf(g, GraticulePart::Meridian);
        ASSERT_EQ(rays.size(), 24u) << type;
        EXPECT_EQ(LabelsOf(g, GraticulePart::Meridian).size(), 24u) << type;
        // The circles count from the centre pole: 75 degrees north around
        // the north pole, 75 south around the south pole.
        const auto circleLabels = LabelsOf(g, GraticulePart::Parallel);
        ASSERT_EQ(circleLabels.size(), 11u) << type;
        EXPECT_EQ(circleLabels.back()->Text, type == 5 ? L"75\u00B0" : L"-75\u00B0");
        // Meridian 0 (the 13th ray from -180) points down from the north
        // pole and up from the south pole, as the projection runs.
        EXPECT_EQ(rays[12]->Points[0], PointF(1000, 500));
        EXPECT_EQ(rays[12]->Points[1], PointF(1000, type == 5 ? 1250 : -250)) << type;
        // 90 east is to the right on both.
        EXPECT_TRUE(qlmtest::PointNear(rays[18]->Points[1], PointF(1750, 500), 1.0)) << type;
    }
}


// The ink of a painted graticule within a rectangle of the picture.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

Ink InkWithin(Gdiplus::Bitmap& picture, int left, int top, int right, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (qlmtest::PixelAt(picture, x, y) >> 24) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

// The labels alone, painted at the scale.
std::unique_ptr<Gdiplus::Bitmap> PaintedLabels(CProjectionSettings settings, int width, int height, double scale)
{
    settings.LineOpacity = 0;
    auto picture = std::make_unique<Gdiplus::Bitmap>(int(width * scale), int(height * scale),
                                                     Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(picture.get());
    PaintGraticule(g, BuildGraticule(settings, width, height, scale), settings, scale);
    return picture;
}

TEST(Graticule, ALabelStaysOneLineAtTheRightOfItsBoxAtAnExportScale)
{
    // The 75 degree parallel of the default graticule lies at y 187.5 and
    // starts at x 250; its left label ends there.
    const CProjectionSettings settings;
    auto screen = PaintedLabels(settings, 2000, 1000, 1.0);
    const Ink one = InkWithin(*screen, 0, 150, 250, 225);
    ASSERT_GT(one.Width(), 10);
    for (double scale : {2.0, 4.0}) {
        auto big = PaintedLabels(settings, 2000, 1000, scale);
        const Ink ink = InkWithin(*big, 0, int(150 * scale), int(250 * scale), int(225 * scale));
        // Grown with the scale, not broken into a column of characters.
        EXPECT_GT(ink.Width(), 0.8 * scale * one.Width()) << scale;
        EXPECT_LT(ink.Height(), 1.3 * scale * one.Height()) << scale;
        EXPECT_GE(ink.x1, int(250 * scale) - 4 * scale) << scale;
    }
}

TEST(Graticule, MeridianLabelsTooCloseForTheirTextAreThinnedOut)
{
    // 25 pixels between meridians, less than a label such as -165 degrees.
    CProjectionSettings settings;
    settings.Width = 600;
    auto picture = PaintedLabels(settings, 800, 400, 1.0);
    const int below = 350;  // the meridians end at y 350
    std::vector<bool> column(800);
    for (int x = 0; x < 800; ++x)
        column[x] = InkWithin(*picture, x, below, x + 1, 400).x1 >= 0;
    // Runs of inked columns, gaps of a few pixels inside a label joined.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 800; ++x) {
        if (!column[x])
            continue;
        if (!runs.empty() && x - runs.back().second <= 4)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    ASSERT_GE(runs.size(), 5u);
    for (const auto& [from, to] : runs)
        EXPECT_LT(to - from, 60) << "labels run together from x " << from << " to " << to;
    // The westmost meridian keeps its label.
    EXPECT_LT(runs.front().first, 100);
}

}  // namespace graticule_test
