#include "render/svg/SvgPathRenderer.h"

#include "SvgTestUtil.h"

#include <gtest/gtest.h>

#include <agg_conv_curve.h>

#include <algorithm>
#include <cmath>

using agg::svg::path_data_tokenizer;
using agg::svg::path_renderer;
using svgtest::Entries;
using svgtest::Entry;

namespace {

constexpr unsigned kMove = agg::path_cmd_move_to;
constexpr unsigned kLine = agg::path_cmd_line_to;
constexpr unsigned kCurve3 = agg::path_cmd_curve3;
constexpr unsigned kCurve4 = agg::path_cmd_curve4;
constexpr unsigned kClose = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);
constexpr unsigned kStop = agg::path_cmd_stop;

std::vector<Entry> PathData(const char* data)
{
    path_renderer r;
    path_data_tokenizer tok;
    tok.SetPathString(data);
    r.ParsePathData(tok);
    return Entries(r.Storage());
}

TEST(SvgPathRenderer, PathDataBuildsTheVertexStorage)
{
    struct Case {
        const char* data;
        std::vector<Entry> entries;
    } cases[] = {
        // Pairs after a moveto's first are lines; a moveto written again
        // starts a new subpath.
        {"M 10 10 20 20 30 10", {{kMove, 10, 10}, {kLine, 20, 20}, {kLine, 30, 10}}},
        {"M 1 1 M 2 2 3 3", {{kMove, 1, 1}, {kMove, 2, 2}, {kLine, 3, 3}}},
        {"m 10 10 l 5 0", {{kMove, 10, 10}, {kLine, 15, 10}}},
        // After a close, relative commands start from where the subpath began.
        {"M 0 0 L 10 0 L 10 10 Z l 5 5",
         {{kMove, 0, 0}, {kLine, 10, 0}, {kLine, 10, 10}, {kClose, 0, 0}, {kMove, 0, 0}, {kLine, 5, 5}}},
        {"M 2 2 h 4 v 4 z m 1 1 h 1",
         {{kMove, 2, 2}, {kLine, 6, 2}, {kLine, 6, 6}, {kClose, 0, 0}, {kMove, 2, 2}, {kMove, 3, 3}, {kLine, 4, 3}}},
        {"M 1 2 H 5 V 7 h 1 v 1", {{kMove, 1, 2}, {kLine, 5, 2}, {kLine, 5, 7}, {kLine, 6, 7}, {kLine, 6, 8}}},
        {"C 1 2 3", {{kCurve4, 1, 2}, {kCurve4, 3, 3}, {kCurve4, 3, 3}}},
        {"M 0 0 c 1 1 2 2 3 3", {{kMove, 0, 0}, {kCurve4, 1, 1}, {kCurve4, 2, 2}, {kCurve4, 3, 3}}},
        {"M 0 0 q 1 2 3 4", {{kMove, 0, 0}, {kCurve3, 1, 2}, {kCurve3, 3, 4}}},
        // The smooth curves reflect the control point of a curve of their
        // own kind only: a T after a C starts at the last point.
        {"M 0 0 Q 10 0 10 10 T 20 20",
         {{kMove, 0, 0}, {kCurve3, 10, 0}, {kCurve3, 10, 10}, {kCurve3, 10, 20}, {kCurve3, 20, 20}}},
        {"M 0 0 C 10 0 20 10 20 20 T 30 30",
         {{kMove, 0, 0}, {kCurve4, 10, 0}, {kCurve4, 20, 10}, {kCurve4, 20, 20}, {kCurve3, 20, 20}, {kCurve3, 30, 30}}},
        {"M 0 0 Q 5 5 10 0 S 20 5 20 0",
         {{kMove, 0, 0}, {kCurve3, 5, 5}, {kCurve3, 10, 0}, {kCurve4, 10, 0}, {kCurve4, 20, 5}, {kCurve4, 20, 0}}},
        // An S after a line starts at the last point.
        {"M 0 0 L 5 5 s 1 0 2 2", {{kMove, 0, 0}, {kLine, 5, 5}, {kCurve4, 5, 5}, {kCurve4, 6, 5}, {kCurve4, 7, 7}}},
        {"H 5", {}},
        {"S 1 1 2 2 T 3 3", {}},
        {"F 1 2 P 3 4", {}},
        {"1 2 3", {}},
        {"Z", {{kMove, 0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathData(c.data), c.entries) << '"' << c.data << '"';
}

TEST(SvgPathRenderer, ArcsBecomeCubicCurvesEndingAtTheTarget)
{
    // Each arc ends at its target, however its flags are written: the flags
    // are single digits that need no separator ("00.5" is 0, 0 and .5).
    struct Case {
        const char* data;
        double x, y;        // the end
        double farX, farY;  // a point the arc passes near (within 0.05)
    } cases[] = {
        {"M 0 0 A 10 10 0 0 1 20 0 a 5 5 0 1 0 10 0", 30, 0, 25, 5},
        {"M 0 0 A 10 10 0 0 1 20 0", 20, 0, 10, -10},
        {"M 0 0 A 10 10 0 0 0 20 0", 20, 0, 10, 10},
        {"M 0 0 A10 10 0 0120 0", 20, 0, 10, -10},
        {"M 0 0 a1 1 0 00.5.5", 0.5, 0.5, 0.5, 0.5},
        {"M 0 0 a1,1,0,1,1,2,0", 2, 0, 1, -1},
        // Radii too small to reach grow until they do: a half circle.
        {"M 0 0 A 1 1 0 0 1 20 0", 20, 0, 10, -10},
        {"M 0 0 A -10 -10 0 0 1 20 0", 20, 0, 10, -10},
    };
    for (const auto& c : cases) {
        path_renderer r;
        path_data_tokenizer tok;
        tok.SetPathString(c.data);
        r.ParsePathData(tok);
        const auto entries = Entries(r.Storage());
        ASSERT_GE(entries.size(), 4u) << c.data;
        EXPECT_EQ(entries.front(), (Entry{kMove, 0, 0})) << c.data;
        for (size_t i = 1; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].cmd, kCurve4) << c.data;
        EXPECT_NEAR(entries.back().x, c.x, 1e-9) << c.data;
        EXPECT_NEAR(entries.back().y, c.y, 1e-9) << c.data;
        // The flattened arc passes the point.
        agg::conv_curve<agg::path_storage> curve(r.Storage());
        curve.approximation_scale(20);
        curve.rewind(0);
        double x, y, nearest = 1e9;
        while (!agg::is_stop(curve.vertex(&x, &y)))
            nearest = std::min(nearest, std::hypot(x - c.farX, y - c.farY));
        EXPECT_LT(nearest, 0.05) << c.data;
    }
}

TEST(SvgPathRenderer, PathsAreSeparatedByStopsAndTakeTheTopStyleAtTheirEnd)
{
    path_renderer r;
    r.PushAttributes();  // a group
    r.SetStrokeColor(agg::rgba8(0, 0, 255, 255));
    r.SetFillGradient("sky");

    r.BeginPath();
    r.MoveTo(0, 0);
    r.LineTo(1, 1);
    r.SetFillColor(agg::rgba8(255, 0, 0, 255));  // after the geometry: still the path's
    r.EndPath();

    r.BeginPath();
    r.MoveTo(5, 5);
    r.EndPath();
    r.PopAttributes();

    ASSERT_EQ(r.PathCount(), 2u);
    EXPECT_EQ(Entries(r.Storage()),
              (std::vector<Entry>{{kMove, 0, 0}, {kLine, 1, 1}, {kStop, 0, 0}, {kMove, 5, 5}}));
    EXPECT_EQ(r.PathStyle(0).first_vertex, 0u);
    EXPECT_EQ(r.PathStyle(1).first_vertex, 3u);
    EXPECT_EQ(r.PathEnd(0), 3u);
    EXPECT_EQ(r.PathEnd(1), 4u);

    const auto& first = r.PathStyle(0);
    EXPECT_EQ(first.fill_color.r, 255);
    EXPECT_TRUE(first.stroke_on);
    // The path's own colour replaces the group's gradient.
    EXPECT_EQ(first.fill_gradient, "");
    const auto& second = r.PathStyle(1);
    EXPECT_EQ(second.fill_color.r, 0);  // the path's own colour did not leak
    EXPECT_EQ(second.fill_gradient, "sky");
    EXPECT_EQ(second.stroke_color.b, 255);
    EXPECT_EQ(r.AttributeDepth(), 0u);
}

TEST(SvgPathRenderer, EmptyPathsShareTheFirstVertexOfTheNextPath)
{
    path_renderer r;
    r.BeginPath();
    r.EndPath();
    r.BeginPath();
    r.MoveTo(1, 1);
    r.LineTo(2, 2);
    r.EndPath();
    ASSERT_EQ(r.PathCount(), 2u);
    EXPECT_EQ(r.PathEnd(0), r.PathStyle(0).first_vertex);
    EXPECT_GT(r.PathEnd(1), r.PathStyle(1).first_vertex);
}

TEST(SvgPathRenderer, SettersFollowTheirRules)
{
    path_renderer r;
    r.PushAttributes();
    const auto* top = r.CurrentAttributes();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->fill_on);
    EXPECT_FALSE(top->stroke_on);
    EXPECT_FALSE(top->even_odd);
    EXPECT_EQ(top->miter_limit, 4.0);

    // Opacities are kept apart from the colours, held to [0, 1].
    r.SetFillOpacity(0.5);
    EXPECT_EQ(top->fill_opacity, 0.5);
    r.SetFillColor(agg::rgba8(1, 2, 3, 255));
    EXPECT_EQ(top->fill_opacity, 0.5);
    r.SetFillOpacity(-1);
    EXPECT_EQ(top->fill_opacity, 0);
    r.SetStrokeOpacity(7);
    EXPECT_EQ(top->stroke_opacity, 1);
    r.SetFillNone();
    EXPECT_FALSE(top->fill_on);
    r.SetFillGradient("g");  // a gradient switches the fill on
    EXPECT_TRUE(top->fill_on);
    r.SetFillCurrentColor();
    EXPECT_TRUE(top->fill_current);
    EXPECT_EQ(top->fill_gradient, "");
    r.SetFillColor(agg::rgba8(1, 2, 3, 255));
    EXPECT_TRUE(top->fill_on);
    EXPECT_FALSE(top->fill_current);
    r.MultiplyOpacity(0.5);
    r.PushAttributes();
    r.MultiplyOpacity(0.5);
    EXPECT_EQ(r.CurrentAttributes()->opacity, 0.25);
    // Products stay finite whatever the factors.
    r.MultiplyOpacity(1e300);
    r.MultiplyOpacity(1e300);
    r.MultiplyOpacity(0);
    EXPECT_EQ(r.CurrentAttributes()->opacity, 0);
}

TEST(SvgPathRenderer, AnEmptyAttributeStackIgnoresSetters)
{
    path_renderer r;
    r.PopAttributes();  // nothing to pop
    r.SetFillColor(agg::rgba8(255, 0, 0, 255));
    r.SetStrokeWidth(3);
    r.MultiplyOpacity(0.5);
    r.GetTransform() = agg::trans_affine_scaling(2);
    EXPECT_EQ(r.CurrentAttributes(), nullptr);
    EXPECT_EQ(r.AttributeDepth(), 0u);
    // The next path starts from the defaults.
    r.BeginPath();
    r.EndPath();
    const auto& s = r.PathStyle(0);
    EXPECT_EQ(s.fill_color.r, 0);
    EXPECT_EQ(s.stroke_width, 1.0);
    EXPECT_EQ(s.opacity, 1.0);
    EXPECT_TRUE(s.transform.is_identity());
}

TEST(SvgPathRenderer, GradientsStartEndAndReportMisuse)
{
    path_renderer r;
    testing::internal::CaptureStderr();
    r.StartGradient(false);
    r.CurrentGradient()->SetId("outer");
    r.StartGradient(true);  // the first is not finished
    r.CurrentGradient()->SetId("inner");
    r.EndGradient();
    r.EndGradient();  // none started
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("path_renderer::StartGradient() - ERROR: previous gradient (outer) not finished!\n"),
              std::string::npos);
    EXPECT_NE(messages.find("path_renderer::EndGradient() - ERROR: no gradient started!\n"), std::string::npos);

    ASSERT_EQ(r.GradientCount(), 2u);
    EXPECT_EQ(r.FindGradient("outer"), r.GetGradient(0));
    EXPECT_EQ(r.FindGradient("inner")->GetType(), agg::svg::gradient::TypeRadial);
    EXPECT_EQ(r.FindGradient("outer")->GetType(), agg::svg::gradient::TypeLinear);
    EXPECT_TRUE(r.FindGradient("outer")->GetTransform().is_identity());  // never finished
    EXPECT_EQ(r.FindGradient("oute"), nullptr);
    EXPECT_EQ(r.CurrentGradient(), nullptr);
}

}  // namespace
