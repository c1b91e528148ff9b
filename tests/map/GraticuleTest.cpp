// What the graticule of each projection type is made of.
#include "map/Graticule.h"

#include "map/ProjectionSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

}  // namespace graticule_test
