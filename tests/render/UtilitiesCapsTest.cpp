#include "render/Utilities.h"

#include "render/BezierSegment.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;
using qlmtest::PixelAt;
using qlmtest::PointNear;

namespace {

constexpr BYTE kStart = Gdiplus::PathPointTypeStart;
constexpr BYTE kLine = Gdiplus::PathPointTypeLine;
constexpr BYTE kBezier = Gdiplus::PathPointTypeBezier;

struct Trimmed {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

Trimmed Trim(const std::vector<PointF>& points, const std::vector<BYTE>& types, double startTrim, double endTrim)
{
    Trimmed t;
    CUtilities::TrimFigureEnds(points.data(), types.data(), int(points.size()), startTrim, endTrim, t.points,
                               t.types);
    return t;
}

TEST(TrimFigureEnds, PolylinesAreCutAtTheTrimLengths)
{
    struct Case {
        const char* name;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        double startTrim, endTrim;
        std::vector<PointF> expected;
    } cases[] = {
        {"one line", {{0, 0}, {10, 0}}, {kStart, kLine}, 2, 3, {{2, 0}, {7, 0}}},
        {"no trims", {{0, 0}, {10, 0}}, {kStart, kLine}, 0, 0, {{0, 0}, {10, 0}}},
        // The cuts cross: from 2 units along back to 1 unit along.
        {"cuts cross", {{0, 0}, {3, 0}}, {kStart, kLine}, 2, 2, {{2, 0}, {1, 0}}},
        {"corner kept", {{0, 0}, {10, 0}, {10, 10}}, {kStart, kLine, kLine}, 4, 4, {{4, 0}, {10, 0}, {10, 6}}},
        {"end cut before the last line", {{0, 0}, {10, 0}, {10, 2}}, {kStart, kLine, kLine}, 0, 5, {{0, 0}, {7, 0}}},
        {"start cut past the first line", {{0, 0}, {2, 0}, {2, 10}}, {kStart, kLine, kLine}, 5, 0, {{2, 3}, {2, 10}}},
        {"line of no length passed over", {{0, 0}, {0, 0}, {10, 0}}, {kStart, kLine, kLine}, 1, 1, {{1, 0}, {9, 0}}},
        // The end cut falls on the start-cut line, before the start cut.
        {"cuts cross after a corner", {{0, 0}, {10, 0}, {11, 0}}, {kStart, kLine, kLine}, 2, 9.5, {{2, 0}, {1.5, 0}}},
        // Not even the whole figure is longer than the end trim: the figure
        // keeps its start cut and the end of that segment.
        {"end trim longer than the figure", {{0, 0}, {10, 0}, {11, 0}}, {kStart, kLine, kLine}, 2, 20,
         {{2, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        const Trimmed t = Trim(c.points, c.types, c.startTrim, c.endTrim);
        ASSERT_EQ(t.points.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < t.points.size(); ++i) {
            EXPECT_TRUE(PointNear(t.points[i], c.expected[i], 1e-4)) << c.name << " point " << i;
            EXPECT_EQ(t.types[i], i == 0 ? kStart : kLine) << c.name << " point " << i;
        }
    }
}

TEST(TrimFigureEnds, FiguresNoLongerThanTheStartTrimGiveNothing)
{
    EXPECT_TRUE(Trim({{0, 0}, {3, 0}}, {kStart, kLine}, 3, 0).points.empty());
    EXPECT_TRUE(Trim({{0, 0}, {3, 0}}, {kStart, kLine}, 5, 0).points.empty());
    EXPECT_TRUE(Trim({{4, 4}, {4, 4}}, {kStart, kLine}, 0, 0).points.empty());
    EXPECT_TRUE(Trim({{4, 4}}, {kStart}, 0, 0).points.empty());
    // The end trim alone may leave only the start cut.
    EXPECT_EQ(Trim({{0, 0}, {3, 0}}, {kStart, kLine}, 1, 5).points.size(), 1u);
}

// A straight cubic whose parameter runs in step with its length.
std::vector<PointF> StraightCubic(float x0, float x1)
{
    const float d = (x1 - x0) / 3;
    return {{x0, 0}, {x0 + d, 0}, {x0 + 2 * d, 0}, {x1, 0}};
}

TEST(TrimFigureEnds, BeziersAreSplitAndKeepTheirShape)
{
    // A lone curve: both cuts on it.
    {
        const Trimmed t = Trim(StraightCubic(0, 30), {kStart, kBezier, kBezier, kBezier}, 3, 6);
        ASSERT_EQ(t.points.size(), 4u);
        EXPECT_EQ(t.types, (std::vector<BYTE>{kStart, kBezier, kBezier, kBezier}));
        EXPECT_TRUE(PointNear(t.points[0], PointF(3, 0), 0.1));
        EXPECT_TRUE(PointNear(t.points[3], PointF(24, 0), 0.1));
        for (const PointF& p : t.points)
            EXPECT_EQ(p.Y, 0);
    }
    // A curve, then a line, then a curve: the middle is copied unchanged.
    {
        std::vector<PointF> points = StraightCubic(0, 30);
        points.push_back({40, 0});
        for (const PointF& p : StraightCubic(40, 70))
            if (p.X > 40)
                points.push_back(p);
        const std::vector<BYTE> types = {kStart, kBezier, kBezier, kBezier, kLine, kBezier, kBezier, kBezier};
        const Trimmed t = Trim(points, types, 6, 15);
        EXPECT_EQ(t.types, (std::vector<BYTE>{kStart, kBezier, kBezier, kBezier, kLine, kBezier, kBezier, kBezier}));
        ASSERT_EQ(t.points.size(), 8u);
        EXPECT_TRUE(PointNear(t.points[0], PointF(6, 0), 0.1));
        EXPECT_EQ(t.points[3], PointF(30, 0));
        EXPECT_EQ(t.points[4], PointF(40, 0));
        EXPECT_TRUE(PointNear(t.points[7], PointF(55, 0), 0.1));
    }
    // A curve cut at both ends of a bend keeps to the original curve.
    {
        const std::vector<PointF> arch = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
        const Trimmed t = Trim(arch, {kStart, kBezier, kBezier, kBezier}, 20, 20);
        ASSERT_EQ(t.points.size(), 4u);
        CBezierSegment original, piece;
        original.Set(arch[0], arch[1], arch[2], arch[3]);
        piece.Set(t.points[0], t.points[1], t.points[2], t.points[3]);
        EXPECT_NEAR(piece.GetLength(), original.GetLength() - 40, 0.5);
        for (double u : {0.0, 0.3, 0.5, 0.8, 1.0}) {
            const PointF p = piece.GetPointAt(u);
            EXPECT_LT(CUtilities::GetDistance(p, original.GetPointAt(original.GetClosestParameter(p))), 0.2) << u;
        }
    }
}

// --- Drawing. The canvas is white; the line and its caps are black.

constexpr int kSize = 120;

struct Canvas {
    Gdiplus::Bitmap bitmap{kSize, kSize, Gdiplus::PixelFormat32bppARGB};
    std::unique_ptr<Gdiplus::Graphics> graphics{new Gdiplus::Graphics(&bitmap)};
    Canvas() { graphics->Clear(Gdiplus::Color(0xFFFFFFFF)); }
    bool Dark(int x, int y) { return (PixelAt(bitmap, x, y) & 0xFF) < 96; }
    bool White(int x, int y) { return (PixelAt(bitmap, x, y) & 0xFFFFFF) == 0xFFFFFF; }
};

// A pen with a custom cap at the end (and at the start when asked) of the
// given base inset and width scale.
std::unique_ptr<Gdiplus::Pen> CappedPen(float width, float inset, float widthScale, bool atStart, bool atEnd)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(0xFF000000), width, Gdiplus::UnitWorld);
    Gdiplus::GraphicsPath stroke;
    stroke.AddLine(-1.0f, -1.0f, 0.0f, 0.0f);
    Gdiplus::CustomLineCap cap(nullptr, &stroke, Gdiplus::LineCapFlat, inset);
    cap.SetWidthScale(widthScale);
    if (atStart)
        pen->SetCustomStartCap(&cap);
    if (atEnd)
        pen->SetCustomEndCap(&cap);
    return pen;
}

TEST(DrawLineWithCaps, TrimsAndScalesFollowThePenAndItsCaps)
{
    struct Case {
        const char* name;
        float width, inset, widthScale;
        bool atStart, atEnd;
        int startCode, endCode;
        bool startApplies, endApplies;
        double startTrim, endTrim, startScale, endScale;
    } cases[] = {
        // 1 x 3 + 2 x 0.5 = 4; max(2, 2 x 3) = 6.
        {"2-px end cap", 2, 1, 3, false, true, 3, 3, false, true, 0, 4, 2, 6},
        // 4 + 2 = 6 at the start, 4 x 1.3 = 5.2 at the end.
        {"4-px caps of inset 0", 4, 0, 1, true, true, 3, 1, true, true, 6, 5.2, 4, 4},
        {"code 255 turns a cap off", 4, 0, 1, true, true, 255, 2, false, true, 0, 5.2, 4, 4},
        {"no custom caps", 5, 1, 1, false, false, 3, 3, false, false, 0, 0, 5, 5},
        {"thin pen, scale floor", 0.5f, 2, 1, true, false, 3, 3, true, false, 2.25, 0, 2, 2},
    };
    for (const auto& c : cases) {
        const auto pen = CappedPen(c.width, c.inset, c.widthScale, c.atStart, c.atEnd);
        const auto layout = CUtilities::GetLineCapLayout(pen.get(), c.startCode, c.endCode);
        EXPECT_EQ(layout.startApplies, c.startApplies) << c.name;
        EXPECT_EQ(layout.endApplies, c.endApplies) << c.name;
        EXPECT_NEAR(layout.startTrim, c.startTrim, 1e-5) << c.name;
        EXPECT_NEAR(layout.endTrim, c.endTrim, 1e-5) << c.name;
        EXPECT_NEAR(layout.startScale, c.startScale, 1e-5) << c.name;
        EXPECT_NEAR(layout.endScale, c.endScale, 1e-5) << c.name;
    }
    EXPECT_FALSE(CUtilities::GetLineCapLayout(nullptr, 3, 3).endApplies);
}

// A cap shape in cap units: a rectangle 2 wide, from 1 to 2 ahead of the
// line's end.
std::unique_ptr<Gdiplus::GraphicsPath> AheadBlock()
{
    auto shape = std::make_unique<Gdiplus::GraphicsPath>();
    shape->AddRectangle(Gdiplus::RectF(-1, 1, 2, 1));
    return shape;
}

TEST(DrawLineWithCaps, TwoPixelLineIsTrimmedByFourAndItsCapScaledBySix)
{
    // End cap of inset 1 and width scale 3 on a 2-pixel pen: the line loses
    // 1 x 3 + 2 x 0.5 = 4 units at its end and the shape is scaled by
    // max(2, 2 x 3) = 6, so the block covers 6 to 12 units beyond the end
    // and 6 units to either side.
    const auto pen = CappedPen(2, 1, 3, false, true);
    ASSERT_EQ(pen->GetEndCap(), Gdiplus::LineCapCustom);
    const auto shape = AheadBlock();
    struct Case {
        PointF from, to;
    } cases[] = {{{20, 30}, {80, 30}}, {{90, 20}, {30, 20}}, {{30, 10}, {30, 70}}, {{70, 100}, {70, 40}}};
    for (const auto& c : cases) {
        Canvas canvas;
        Gdiplus::GraphicsPath line;
        line.AddLine(c.from, c.to);
        CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), &line, nullptr, shape.get(), 255, 3);
        const PointF d = CUtilities::GetUnitVector(c.from, c.to);
        auto at = [&](double along, double aside) {
            return std::pair<int, int>(int(std::floor(c.to.X + d.X * along - d.Y * aside)),
                                       int(std::floor(c.to.Y + d.Y * along + d.X * aside)));
        };
        auto dark = [&](double along, double aside) {
            const auto [x, y] = at(along, aside);
            return canvas.Dark(x, y);
        };
        auto white = [&](double along, double aside) {
            const auto [x, y] = at(along, aside);
            return canvas.White(x, y);
        };
        const std::string where = std::to_string(int(c.to.X)) + "," + std::to_string(int(c.to.Y));
        EXPECT_TRUE(dark(-6, 0)) << where;   // the line
        EXPECT_TRUE(white(-2.5, 0)) << where;  // trimmed away
        EXPECT_TRUE(white(3, 0)) << where;   // between the true end and the block
        EXPECT_TRUE(dark(9, 0)) << where;    // the block
        EXPECT_TRUE(dark(9, 4.5)) << where;
        EXPECT_TRUE(dark(9, -4.5)) << where;
        EXPECT_TRUE(white(9, 8)) << where;
        EXPECT_TRUE(white(14, 0)) << where;
        // The start has no cap: the line runs to its first point.
        const auto [sx, sy] = std::pair<int, int>(int(std::floor(c.from.X + d.X * 1.5)),
                                                  int(std::floor(c.from.Y + d.Y * 1.5)));
        EXPECT_TRUE(canvas.Dark(sx, sy)) << where;
    }
}

TEST(DrawLineWithCaps, StartCapTrimAndRoundEnd)
{
    // A 10-pixel pen with custom caps of inset 0 at both ends: the start
    // loses 10 + 2 = 12 units, the end 10 x 1.3 = 13 units and gets a round
    // end (code 1); no shapes are given.
    const auto pen = CappedPen(10, 0, 1, true, true);
    Canvas canvas;
    Gdiplus::GraphicsPath line;
    line.AddLine(10.0f, 50.0f, 110.0f, 50.0f);
    CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), &line, nullptr, nullptr, 3, 1);
    EXPECT_TRUE(canvas.White(20, 50));  // before the start cut at 22
    EXPECT_TRUE(canvas.Dark(24, 50));
    EXPECT_TRUE(canvas.Dark(24, 46));   // the start is flat
    EXPECT_TRUE(canvas.Dark(96, 46));   // the line up to the end cut at 97
    EXPECT_TRUE(canvas.Dark(100, 50));  // the round end reaches 102 on the axis
    EXPECT_TRUE(canvas.White(101, 46)); // but not its corners
    EXPECT_TRUE(canvas.White(104, 50));
}

TEST(DrawLineWithCaps, OutlinedShapeUsesAPenAsWideAsItsScale)
{
    // Code 2 outlines the shape with a pen as wide as its scale (6): the
    // block's edge 6 units beyond the end is drawn 6 wide, its inside stays
    // white only where the outline does not reach.
    const auto pen = CappedPen(2, 1, 3, false, true);
    auto shape = std::make_unique<Gdiplus::GraphicsPath>();
    shape->AddRectangle(Gdiplus::RectF(-4, 2, 8, 6));  // 12 to 48 beyond the end, 24 to either side
    Canvas canvas;
    Gdiplus::GraphicsPath line;
    line.AddLine(5.0f, 60.0f, 40.0f, 60.0f);
    CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), &line, nullptr, shape.get(), 255, 2);
    EXPECT_TRUE(canvas.Dark(40 + 12, 60));
    EXPECT_TRUE(canvas.Dark(40 + 14, 60));
    EXPECT_TRUE(canvas.White(40 + 30, 60));  // inside the outline
    EXPECT_TRUE(canvas.Dark(40 + 30, 60 - 24));
    EXPECT_TRUE(canvas.White(40 + 8, 60));
}

TEST(DrawLineWithCaps, WithoutCapsThePathIsDrawnUnchanged)
{
    Gdiplus::GraphicsPath line;
    const PointF points[] = {{10, 10}, {60, 80}, {100, 20}};
    line.AddLines(points, 3);
    auto plainPen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(0xFF000000), 4.0f, Gdiplus::UnitWorld);
    const auto cappedPen = CappedPen(4, 1, 3, true, true);
    const auto shape = AheadBlock();
    struct Case {
        const Gdiplus::Pen* pen;
        int startCode, endCode;
    } cases[] = {{plainPen.get(), 3, 3}, {cappedPen.get(), 255, 255}};
    for (const auto& c : cases) {
        Canvas reference;
        reference.graphics->DrawPath(c.pen, &line);
        Canvas canvas;
        CUtilities::DrawLineWithCaps(canvas.graphics.get(), c.pen, &line, shape.get(), shape.get(), c.startCode,
                                     c.endCode);
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                differing += PixelAt(canvas.bitmap, x, y) != PixelAt(reference.bitmap, x, y);
        EXPECT_EQ(differing, 0) << c.startCode;
    }
}

TEST(DrawLineWithCaps, CurvesAndBadInputDrawWithoutFailing)
{
    const auto pen = CappedPen(3, 1, 2, true, true);
    const auto shape = AheadBlock();
    Canvas canvas;
    // A curve: the caps follow its direction at the ends.
    Gdiplus::GraphicsPath curve;
    curve.AddBezier(PointF(20, 100), PointF(20, 20), PointF(100, 20), PointF(100, 100));
    CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), &curve, shape.get(), shape.get(), 3, 3);
    // The curve leaves (20, 100) upwards: the start shape lies below it.
    EXPECT_TRUE(canvas.Dark(20, 100 + 6));
    EXPECT_TRUE(canvas.Dark(100, 100 + 6));
    EXPECT_TRUE(canvas.White(20, 100 - 3));  // trimmed

    // Figures of one point or no length, and points that are not finite.
    Gdiplus::GraphicsPath odd;
    odd.AddLine(5.0f, 5.0f, 5.0f, 5.0f);
    odd.StartFigure();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    odd.AddLine(nan, 1.0f, 10.0f, 10.0f);
    CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), &odd, shape.get(), shape.get(), 3, 2);
    CUtilities::DrawLineWithCaps(canvas.graphics.get(), pen.get(), nullptr, shape.get(), shape.get(), 3, 2);
    CUtilities::DrawLineWithCaps(nullptr, pen.get(), &curve, shape.get(), shape.get(), 3, 2);
    EXPECT_EQ(canvas.graphics->GetLastStatus(), Gdiplus::Ok);
}

}  // namespace
