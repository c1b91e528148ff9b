/*
 * Checks how SVG gradients turn their attributes and stops into a transform, a spread mode and a
 * 256-entry colour table. A gradient is first filled through its setters, may then take what it
 * lacks from another one, and Finish() works out the results that the getters return. The
 * transforms lead from a fixed gradient space to the drawing: a linear gradient runs from x = -128
 * to 128 at y = -128, a radial one is a circle of radius 128 around the origin.
 */
#include "render/svg/SvgGradient.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using agg::svg::gradient;
using agg::svg::linear_gradient;
using agg::svg::radial_gradient;

namespace {

const agg::rgba8 kRed(255, 0, 0, 255);
const agg::rgba8 kBlue(0, 0, 255, 255);

// The coordinates are passed by value because transform() overwrites them in place.
void ExpectMaps(const agg::trans_affine& m, double x, double y, double ex, double ey)
{
    m.transform(&x, &y);
    EXPECT_NEAR(x, ex, 1e-9);
    EXPECT_NEAR(y, ey, 1e-9);
}

TEST(SvgGradient, LinearGeometryRunsAlongTheAxis)
{
    // In user space, percentages of the viewport.
    linear_gradient g;
    g.SetAttribute("gradientUnits", "userSpaceOnUse");
    g.SetAttribute("x1", "0");
    g.SetAttribute("x2", "50%");
    g.SetAttribute("y2", "10");
    // The viewport is what percentages refer to and is set before Finish(): 50% of the width 200
    // puts the end of the axis at x = 100. The y1 left out counts as 0.
    g.SetViewport(200, 100);
    g.Finish();
    EXPECT_EQ(g.GetType(), gradient::TypeLinear);
    EXPECT_FALSE(g.InBoundingBoxUnits());
    ExpectMaps(g.GetTransform(), -128, -128, 0, 0);
    ExpectMaps(g.GetTransform(), 128, -128, 100, 10);

    // By default in the unit square of the painted shape's bounding box,
    // from its left edge to its right edge.
    linear_gradient defaults;
    // With nothing set the axis goes from 0 to 1 in x at y = 0.
    defaults.Finish();
    EXPECT_TRUE(defaults.InBoundingBoxUnits());
    EXPECT_EQ(defaults.GetSpread(), gradient::SpreadPad);
    ExpectMaps(defaults.GetTransform(), -128, -128, 0, 0);
    ExpectMaps(defaults.GetTransform(), 128, -128, 1, 0);
}

TEST(SvgGradient, RadialGeometryMapsTheCircle)
{
    radial_gradient g;
    g.SetAttribute("gradientUnits", "userSpaceOnUse");
    g.SetAttribute("cx", "50");
    g.SetAttribute("cy", "40");
    g.SetAttribute("r", "10");
    g.SetAttribute("fx", "55");
    g.SetAttribute("spreadMethod", "reflect");
    // The circle is centred on 50 40 and then shifted, which gives 1050 40. Its rim point at 128
    // lands one radius of 10 further on, at 1060.
    g.SetGradientTransform(agg::trans_affine_translation(1000, 0));  // acts last
    g.Finish();
    EXPECT_EQ(g.GetType(), gradient::TypeRadial);
    EXPECT_EQ(g.GetSpread(), gradient::SpreadReflect);
    ExpectMaps(g.GetTransform(), 0, 0, 1050, 40);
    ExpectMaps(g.GetTransform(), 128, 0, 1060, 40);
    // The focus is given in gradient space: 55 lies 5 from the centre, half the radius, so 64 of
    // 128. The fy left out follows cy, hence 0, and the shift by 1000 plays no part.
    EXPECT_DOUBLE_EQ(g.GetFocusX(), 64);
    EXPECT_DOUBLE_EQ(g.GetFocusY(), 0);

    // A focus outside the circle is moved just inside it.
    radial_gradient outside;
    // By default centre and radius are 0.5, so a focus at 2 lies three radii out, at 384 in
    // gradient space, before it is pulled in below 128.
    outside.SetAttribute("fx", "2");
    outside.Finish();
    EXPECT_NEAR(outside.GetFocusX(), 128, 0.2);
    EXPECT_LT(outside.GetFocusX(), 128);

    radial_gradient defaults;  // the box's inscribed circle
    defaults.Finish();
    ExpectMaps(defaults.GetTransform(), 0, 0, 0.5, 0.5);
    ExpectMaps(defaults.GetTransform(), 128, 0, 1, 0.5);
}

TEST(SvgGradient, AChainedGradientTakesWhatItLacks)
{
    linear_gradient stops;
    stops.AddColorStop(0, kRed);
    stops.AddColorStop(1, kBlue);
    stops.SetAttribute("x2", "7");
    stops.SetAttribute("spreadMethod", "repeat");
    stops.SetGradientTransform(agg::trans_affine_scaling(2));

    linear_gradient user;
    user.SetAttribute("x2", "9");
    // The reference is read without its surrounding spaces and the leading "#".
    user.SetAttribute("xlink:href", " #stops ");
    EXPECT_EQ(user.Reference(), "stops");
    // Inheriting comes before Finish(), which then computes from the merged attributes, stops and
    // transform.
    user.InheritFrom(stops);
    EXPECT_EQ(*user.GetAttribute("x2"), "9");  // its own stays
    EXPECT_EQ(*user.GetAttribute("spreadMethod"), "repeat");
    EXPECT_TRUE(user.HasGradientTransform());
    EXPECT_EQ(user.GetStopCount(), 2);
    user.Finish();
    EXPECT_EQ(user.GetSpread(), gradient::SpreadRepeat);
    EXPECT_EQ(user.GetColorTable()[0].r, 255);
    // The gradient's own x2 of 9 goes through the inherited scaling by 2, giving 18. The other
    // gradient's x2 of 7 would have given 14.
    ExpectMaps(user.GetTransform(), 128, -128, 18, 0);

    // Stops of its own are kept.
    linear_gradient own;
    own.AddColorStop(0, kBlue);
    own.InheritFrom(stops);
    EXPECT_EQ(own.GetStopCount(), 1);
}

TEST(SvgGradient, AttributesReplaceEarlierValues)
{
    linear_gradient g;
    g.SetAttribute("x1", "1");
    g.SetAttribute("x1", "2");
    ASSERT_NE(g.GetAttribute("x1"), nullptr);
    EXPECT_EQ(*g.GetAttribute("x1"), "2");
    // An attribute that was never set reads as null, not as its default value.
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
    // Entry 128 is 128/257 of the way: 255 * 128/257 = 127.004, rounded down to 127.
    EXPECT_EQ(t[128].b, 127);
    EXPECT_EQ(t[128].a, 255);
}

TEST(SvgGradient, StopsKeepTheirOrderAndAStopBehindAnEarlierOneStandsAtItsOffset)
{
    const agg::rgba8 kLime(0, 255, 0, 255);
    struct Case {
        const char* what;
        std::vector<std::pair<double, agg::rgba8>> stops;
        // Entries of the table and the colour each must have.
        std::vector<std::pair<int, agg::rgba8>> entries;
    };
    // A stop at 0.5 takes effect from entry 128, so entry 127 still has the colour before the
    // edge. In the fourth case -0.5 first counts as 0 and is then raised to the 1 ahead of it. Red
    // thus starts beyond the last entry, and the table is blue throughout.
    const std::vector<Case> cases = {
        {"two stops at one offset: a hard edge", {{0.5, kRed}, {0.5, kBlue}}, {{0, kRed}, {127, kRed}, {128, kBlue}, {255, kBlue}}},
        {"a ramp up to a hard edge, then another",
         {{0, kRed}, {0.5, kBlue}, {0.5, kLime}, {1, kRed}},
         {{0, kRed}, {128, kLime}}},
        {"a stop before the one ahead of it stands at that one's offset",
         {{0.5, kRed}, {0.25, kBlue}},
         {{10, kRed}, {127, kRed}, {128, kBlue}, {250, kBlue}}},
        {"offsets below 0 count as 0", {{1, kBlue}, {-0.5, kRed}}, {{0, kBlue}, {255, kBlue}}},
        {"stops in the middle: the ends padded with the end colours",
         {{0.25, kRed}, {0.75, kBlue}},
         {{10, kRed}, {250, kBlue}}},
    };
    for (const Case& c : cases) {
        linear_gradient g;
        for (const auto& [offset, colour] : c.stops)
            g.AddColorStop(offset, colour);
        g.Finish();
        // Moving a stop to another's offset neither merges nor drops it.
        EXPECT_EQ(g.GetColorStops().size(), c.stops.size()) << c.what;
        for (const auto& [index, colour] : c.entries) {
            const agg::rgba8 got = g.GetColorTable()[size_t(index)];
            EXPECT_TRUE(got.r == colour.r && got.g == colour.g && got.b == colour.b && got.a == colour.a)
                << c.what << ": entry " << index << " is " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        }
    }
}

TEST(SvgGradient, ASingleStopPaintsItsColourAndNoStopNothing)
{
    linear_gradient g;
    g.AddColorStop(0.5, kRed);
    g.Finish();
    // One stop fills the table from end to end, even though it stands at 0.5.
    for (const auto& c : g.GetColorTable())
        ASSERT_EQ(c.r, 255);

    linear_gradient none;
    none.Finish();
    // Without stops the entries are fully transparent.
    for (const auto& c : none.GetColorTable())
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
    // Half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(g.GetColorTable()[0].a, 128);
    EXPECT_EQ(g.GetTableOpacity(), 1.0);  // the caller records it
    // Building at full opacity brings back 255, so the table is computed from the stops each time
    // and not by scaling the entries already there.
    g.BuildColorTable(1.0);
    EXPECT_EQ(g.GetColorTable()[0].a, 255);
}

}  // namespace
