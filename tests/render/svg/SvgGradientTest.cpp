#include "render/svg/SvgGradient.h"

#include <gtest/gtest.h>

using agg::svg::gradient;
using agg::svg::linear_gradient;
using agg::svg::radial_gradient;

namespace {

const agg::rgba8 kRed(255, 0, 0, 255);
const agg::rgba8 kBlue(0, 0, 255, 255);

void ExpectMaps(const agg::trans_affine& m, double x, double y, double ex, double ey)
{
    m.transform(&x, &y);
    EXPECT_NEAR(x, ex, 1e-9);
    EXPECT_NEAR(y, ey, 1e-9);
}

TEST(SvgGradient, LinearGeometryRunsAlongTheAxis)
{
    linear_gradient g;
    g.SetAttribute("x1", "0");
    g.SetAttribute("x2", "100");
    g.Finish();
    EXPECT_EQ(g.GetType(), gradient::TypeLinear);
    // Absent y1 and y2 are -128: the axis runs from (0, -128) to (100, -128).
    ExpectMaps(g.GetTransform(), -128, -128, 0, -128);
    ExpectMaps(g.GetTransform(), 128, -128, 100, -128);
    ExpectMaps(g.GetTransform(), 128, 128, 100, -28);

    linear_gradient defaults;
    defaults.Finish();
    EXPECT_TRUE(defaults.GetTransform().is_identity(1e-12));
}

TEST(SvgGradient, RadialGeometryMapsTheCircle)
{
    radial_gradient g;
    g.SetAttribute("cx", "50");
    g.SetAttribute("cy", "40");
    g.SetAttribute("r", "10");
    g.SetAttribute("fx", "0");  // focus: no effect
    g.ApplyTransform(agg::trans_affine_translation(1000, 0));  // gradientTransform acts last
    g.Finish();
    EXPECT_EQ(g.GetType(), gradient::TypeRadial);
    ExpectMaps(g.GetTransform(), 0, 0, 1050, 40);
    ExpectMaps(g.GetTransform(), 128, 0, 1060, 40);

    radial_gradient defaults;  // r 100 about the origin
    defaults.Finish();
    ExpectMaps(defaults.GetTransform(), 128, 0, 100, 0);
}

TEST(SvgGradient, AttributesReplaceEarlierValues)
{
    linear_gradient g;
    g.SetAttribute("x1", "1");
    g.SetAttribute("x1", "2");
    ASSERT_NE(g.GetAttribute("x1"), nullptr);
    EXPECT_EQ(*g.GetAttribute("x1"), "2");
    EXPECT_EQ(g.GetAttribute("y1"), nullptr);
}

TEST(SvgGradient, ColorTableInterpolatesInFixedPoint)
{
    linear_gradient g;
    g.AddColorStop(0, kRed);
    g.AddColorStop(1, kBlue);
    g.Finish();
    const auto& t = g.GetColorTable();
    EXPECT_EQ(t[0].r, 255);
    EXPECT_EQ(t[0].b, 0);
    // Entry 255 is 255/257 of the way: the second colour fills no entry.
    EXPECT_EQ(t[255].b, 253);
    EXPECT_EQ(t[255].r, 1);  // 255 - 253.0078, rounded down
    EXPECT_EQ(t[128].b, 127);
    EXPECT_EQ(t[128].a, 255);
}

TEST(SvgGradient, StopsAreSortedClampedAndMerged)
{
    linear_gradient g;
    g.AddColorStop(1, kBlue);
    g.AddColorStop(-0.5, kRed);  // counts as 0
    g.AddColorStop(1, kRed);     // same offset as the blue one: one of them stays
    EXPECT_EQ(g.GetStopCount(), 3);
    g.Finish();
    ASSERT_EQ(g.GetColorStops().size(), 2u);
    EXPECT_EQ(g.GetColorStops()[0].offset, 0);
    EXPECT_EQ(g.GetColorTable()[0].r, 255);
    EXPECT_EQ(g.GetColorTable()[0].b, 0);

    // Stops in the middle: ends padded with the end colours.
    linear_gradient padded;
    padded.AddColorStop(0.25, kRed);
    padded.AddColorStop(0.75, kBlue);
    padded.Finish();
    EXPECT_EQ(padded.GetColorTable()[10].r, 255);
    EXPECT_EQ(padded.GetColorTable()[250].b, 255);
    EXPECT_EQ(padded.GetColorTable()[250].r, 0);
}

TEST(SvgGradient, FewerThanTwoDistinctStopsLeaveTheTableTransparent)
{
    linear_gradient g;
    g.AddColorStop(0.5, kRed);
    g.AddColorStop(0.5, kBlue);
    g.Finish();
    EXPECT_EQ(g.GetColorStops().size(), 1u);
    for (const auto& c : g.GetColorTable())
        ASSERT_EQ(c.a, 0);
}

TEST(SvgGradient, TableAlphasFollowTheOpacity)
{
    linear_gradient g;
    g.AddColorStop(0, kRed);
    g.AddColorStop(1, agg::rgba8(255, 0, 0, 128));
    g.Finish();
    EXPECT_EQ(g.GetTableOpacity(), 1.0);
    g.BuildColorTable(0.5);
    EXPECT_EQ(g.GetColorTable()[0].a, 128);
    EXPECT_EQ(g.GetTableOpacity(), 1.0);  // the caller records it
    g.BuildColorTable(1.0);
    EXPECT_EQ(g.GetColorTable()[0].a, 255);
}

}  // namespace
