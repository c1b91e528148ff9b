#include "render/SelectionBox.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/SelectionDrawing.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

using Gdiplus::Bitmap;
using Gdiplus::Graphics;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SmoothingMode;
using Gdiplus::SmoothingModeAntiAlias;
using Gdiplus::SmoothingModeNone;
using qlmtest::PixelAt;
using qlmtest::PointNear;
using qlmtest::RectNear;
using qlmtest::ResourceFolderScope;

namespace {

// The box's geometry is written only through SetRects, Transform and
// SetValid, which touch its stamp: no field of it is reachable from outside
// and its accessors give it read-only, so a write past them does not compile.
template <class Box>
concept ReachesGeometryField = requires(Box& box) { box.Points; } || requires(Box& box) { box.Offsets; } ||
                               requires(Box& box) { box.Margin; } || requires(Box& box) { box.Valid; } ||
                               requires(Box& box) { box.m_points; } || requires(Box& box) { box.m_offsets; } ||
                               requires(Box& box) { box.m_margin; } || requires(Box& box) { box.m_valid; };
template <class Box>
concept WritesThroughAccessors = requires(Box& box) { box.GetPoints()[0] = PointF(); } ||
                                 requires(Box& box) { box.GetOffsets()[0] = PointF(); };
static_assert(!ReachesGeometryField<CSelectionBox> && !WritesThroughAccessors<CSelectionBox>);

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The box of a 100 x 50 item at the origin whose stroke reaches 5 beyond
// its outline.
CSelectionBox MakeBox(double angle = 0)
{
    CSelectionBox box;
    box.SetRects(PointF(50, 25), RectF(-5, -5, 110, 60), RectF(0, 0, 100, 50), angle);
    return box;
}

bool IsFinite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

bool IsFinite(const RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// A pixel drawn with the selection green at full coverage (the bitmap reads
// back un-premultiplied, truncated).
::testing::AssertionResult IsSelectionGreen(Bitmap& bitmap, int x, int y)
{
    const Gdiplus::ARGB c = PixelAt(bitmap, x, y);
    const int a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (std::abs(a - 200) <= 2 && std::abs(r - 57) <= 3 && g >= 250 && std::abs(b - 20) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << c;
}

}  // namespace

TEST(SelectionBoxRects, PointsComeFromTheInnerRectAndOffsetsReachTheOuter)
{
    const CSelectionBox box = MakeBox();
    const PointF points[8] = {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}, {50, 50}, {0, 50}, {0, 25}};
    const PointF offsets[8] = {{-5, -5}, {0, -5}, {5, -5}, {5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(box.GetPoints()[k], points[k]) << k;
        EXPECT_EQ(box.GetOffsets()[k], offsets[k]) << k;
        EXPECT_EQ(box.GetOuterPoint(k, 0), points[k] + offsets[k]) << k;
    }
    EXPECT_TRUE(RectNear(box.GetBounds(0), RectF(-5, -5, 110, 60), 1e-4));
    EXPECT_TRUE(RectNear(box.GetInflatedBounds(3, 0), RectF(-8, -8, 116, 66), 1e-4));
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.GetMargin(), 1.0);

    CSelectionBox withMargin;
    EXPECT_FALSE(withMargin.IsValid());
    withMargin.SetRects(PointF(50, 25), RectF(-5, -5, 110, 60), RectF(0, 0, 100, 50), 0, 10);
    EXPECT_EQ(withMargin.GetMargin(), 10.0);
}

TEST(SelectionBoxRects, TurnedBoxesTurnTheirPointsButKeepTheirOffsets)
{
    // Turned 90 degrees clockwise about the centre (50, 25): the top-left
    // corner (0, 0) goes to (75, -25), the right middle (100, 25) to
    // (50, 75).
    const CSelectionBox box = MakeBox(90);
    EXPECT_TRUE(PointNear(box.GetPoints()[0], PointF(75, -25), 1e-4));
    EXPECT_TRUE(PointNear(box.GetPoints()[3], PointF(50, 75), 1e-4));
    EXPECT_EQ(box.GetOffsets()[0], PointF(-5, -5));
    // The outer top-left corner lies 5 further out in both turned directions.
    EXPECT_TRUE(PointNear(box.GetOuterPoint(0, 90), PointF(80, -30), 1e-4));
    EXPECT_TRUE(RectNear(box.GetBounds(90), RectF(20, -30, 60, 110), 1e-4));

    // At 45 degrees the bounds grow to the turned rectangle's diagonal reach.
    const CSelectionBox diagonal = MakeBox(45);
    const RectF b = diagonal.GetBounds(45);
    const double halfReach = (110 + 60) / 2.0 / std::sqrt(2.0);
    EXPECT_TRUE(RectNear(b, RectF(float(50 - halfReach), float(25 - halfReach), float(2 * halfReach),
                                  float(2 * halfReach)), 1e-3));
}

TEST(SelectionBoxRects, BoundsAreThoseTheLibraryGivesForTheOuterPolygon)
{
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> place(-500, 500), size(0, 300), margin(0, 20);
    std::uniform_real_distribution<double> angle(-720, 720);
    for (int i = 0; i < 2000; ++i) {
        const RectF inner(place(rng), place(rng), size(rng), size(rng));
        const float m = margin(rng);
        const RectF outer(inner.X - m, inner.Y - m, inner.Width + 2 * m, inner.Height + 2 * m);
        const double turnedBy = i % 10 == 0 ? 90.0 * (i / 10 % 5) : angle(rng);
        CSelectionBox box;
        box.SetRects(PointF(inner.X + inner.Width / 2, inner.Y + inner.Height / 2), outer, inner, turnedBy);
        const double askedAt = i % 3 == 0 ? turnedBy : angle(rng);
        // The outer points one by one, and the bounds of their polygon.
        PointF outerPoints[8];
        for (int k = 0; k < 8; ++k)
            outerPoints[k] = box.GetOuterPoint(k, askedAt);
        Gdiplus::GraphicsPath polygon;
        polygon.AddLines(outerPoints, 8);
        polygon.CloseFigure();
        RectF want;
        polygon.GetBounds(&want);
        const RectF got = box.GetBounds(askedAt);
        ASSERT_TRUE(got.X == want.X && got.Y == want.Y && got.Width == want.Width && got.Height == want.Height)
            << i << ": " << got.X << "," << got.Y << " " << got.Width << "x" << got.Height << " against " << want.X
            << "," << want.Y << " " << want.Width << "x" << want.Height;
    }
}

TEST(SelectionBoxRects, BadNumbersGiveAFiniteBox)
{
    const double bad[] = {kNaN, kInf, -kInf};
    for (double v : bad) {
        CSelectionBox box;
        const float f = float(v);
        box.SetRects(PointF(f, 25), RectF(f, -5, 110, f), RectF(0, f, 100, 50), v);
        for (int k = 0; k < 8; ++k) {
            EXPECT_TRUE(IsFinite(box.GetPoints()[k])) << v << " " << k;
            EXPECT_TRUE(IsFinite(box.GetOffsets()[k])) << v << " " << k;
        }
        EXPECT_TRUE(IsFinite(box.GetBounds(v))) << v;
        EXPECT_TRUE(IsFinite(box.GetRotateHandlePos(1, 1))) << v;
        EXPECT_EQ(box.HitTestHandle(PointF(1000, 1000), v, v, v), CSelectionBox::HANDLE_NONE) << v;
    }
}

TEST(SelectionBoxTransform, OnlyOneAxisMirrorsCarryTheOffsets)
{
    struct Case {
        const char* name;
        float m[6];
        PointF point0;
        PointF offset0;
    } cases[] = {
        {"translation", {1, 0, 0, 1, 10, 20}, {10, 20}, {-5, -5}},
        {"horizontal mirror", {-1, 0, 0, 1, 0, 0}, {0, 0}, {5, -5}},
        {"vertical mirror", {1, 0, 0, -1, 0, 0}, {0, 0}, {-5, 5}},
        {"two-axis mirror", {-1, 0, 0, -1, 0, 0}, {0, 0}, {-5, -5}},
        {"mirror and move", {-1, 0, 0, 1, 200, 0}, {200, 0}, {-5, -5}},
        {"scale", {2, 0, 0, 2, 0, 0}, {0, 0}, {-5, -5}},
    };
    for (const Case& c : cases) {
        CSelectionBox box = MakeBox();
        Matrix m(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
        box.Transform(&m);
        EXPECT_EQ(box.GetPoints()[0], c.point0) << c.name;
        EXPECT_EQ(box.GetOffsets()[0], c.offset0) << c.name;
    }
    CSelectionBox box = MakeBox();
    box.Transform(nullptr);
    EXPECT_EQ(box.GetPoints()[2], PointF(100, 0));
}

TEST(SelectionBoxContains, InsideTheTurnedOuterPolygonOnly)
{
    struct Case {
        double angle;
        PointF p;
        bool inside;
    } cases[] = {
        {0, {50, 25}, true},    {0, {-4, -4}, true},   {0, {104, 54}, true},  {0, {-6, 25}, false},
        {0, {50, 56}, false},   {90, {50, -20}, true}, {90, {0, 25}, false},  {45, {50, 25}, true},
        {45, {-4, -4}, false},  // the corner of the unturned box lies outside the turned one
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeBox(c.angle).ContainsPoint(c.p, c.angle), c.inside) << c.angle << " " << c.p.X << "," << c.p.Y;
}

TEST(SelectionBoxHandles, CornersThenEdgesWithinSevenScreenPixels)
{
    struct Case {
        PointF p;
        double zoom, scale;
        int handle;
    } cases[] = {
        {{-11, -11}, 1, 1, 0},   // 6 from the outer corner (-5, -5) on both axes
        {{-13, -5}, 1, 1, 8},    // 8 away
        {{-8, -8}, 2, 1, 0},     // 3 away: inside 3.5 at zoom 2
        {{-9, -5}, 2, 1, 8},     // 4 away
        {{-17, -5}, 1, 2, 0},    // 12 away: inside 14 at scale 2
        {{105, 55}, 1, 1, 7},    {{105, -5}, 1, 1, 2},  {{-5, 55}, 1, 1, 5},
        {{50, -10}, 1, 1, 1},    // 5 above the top edge
        {{50, -13}, 1, 1, 8},    // 8 above it
        {{111, 25}, 1, 1, 4},    {{-11, 25}, 1, 1, 3},  {{50, 60}, 1, 1, 6},
        {{50, 25}, 1, 1, 8},     // the middle of the box
    };
    const CSelectionBox box = MakeBox();
    for (const Case& c : cases)
        EXPECT_EQ(box.HitTestHandle(c.p, 0, c.zoom, c.scale), c.handle)
            << c.p.X << "," << c.p.Y << " zoom " << c.zoom << " scale " << c.scale;
}

TEST(SelectionBoxHandles, TurnedBoxesCornersOnlyAndTinyBoxes)
{
    // Turned 90 degrees the top-left handle sits at the outer point (80, -30)
    // and the top edge runs down the right side.
    const CSelectionBox turned = MakeBox(90);
    EXPECT_EQ(turned.HitTestHandle(PointF(80, -30), 90, 1, 1), CSelectionBox::HANDLE_TOP_LEFT);
    EXPECT_EQ(turned.HitTestHandle(PointF(82, 25), 90, 1, 1), CSelectionBox::HANDLE_TOP);
    EXPECT_EQ(turned.HitTestHandle(PointF(-5, -5), 90, 1, 1), CSelectionBox::HANDLE_NONE);

    CSelectionBox corners = MakeBox();
    corners.CornersOnly = true;
    EXPECT_EQ(corners.HitTestHandle(PointF(50, -5), 0, 1, 1), CSelectionBox::HANDLE_NONE);
    EXPECT_EQ(corners.HitTestHandle(PointF(105, 55), 0, 1, 1), CSelectionBox::HANDLE_BOTTOM_RIGHT);
    EXPECT_EQ(MakeBox().HitTestHandle(PointF(50, -5), 0, 1, 1), CSelectionBox::HANDLE_TOP);

    // Within reach of every corner of a 4 x 4 box: the top-left one wins.
    CSelectionBox tiny;
    tiny.SetRects(PointF(2, 2), RectF(0, 0, 4, 4), RectF(0, 0, 4, 4), 0);
    EXPECT_EQ(tiny.HitTestHandle(PointF(2, 2), 0, 1, 1), CSelectionBox::HANDLE_TOP_LEFT);

    // A box of no size at all: only its one point is near.
    CSelectionBox point;
    point.SetRects(PointF(10, 10), RectF(10, 10, 0, 0), RectF(10, 10, 0, 0), 30);
    EXPECT_EQ(point.HitTestHandle(PointF(12, 12), 30, 1, 1), CSelectionBox::HANDLE_TOP_LEFT);
    EXPECT_EQ(point.HitTestHandle(PointF(30, 10), 30, 1, 1), CSelectionBox::HANDLE_NONE);
    EXPECT_FALSE(point.ContainsPoint(PointF(10, 10), 30));
    EXPECT_TRUE(RectNear(point.GetBounds(30), RectF(10, 10, 0, 0), 1e-4));

    // A zoom of nothing counts as 1 instead of reaching everywhere.
    EXPECT_EQ(MakeBox().HitTestHandle(PointF(50, 25), 0, 0, 1), CSelectionBox::HANDLE_NONE);
    EXPECT_EQ(MakeBox().HitTestHandle(PointF(-11, -11), 0, kNaN, 1), CSelectionBox::HANDLE_TOP_LEFT);
}

TEST(SelectionBoxHandles, CursorTurnsOneStepPerFortyFiveDegrees)
{
    struct Case {
        int handle;
        double angle;
        int cursor;
    } cases[] = {
        {0, 0, 6},     {0, 45, 5},   {7, 0, 2},    {6, 45, 8},    {0, 22.5, 6}, {0, 22.6, 5},
        {1, 0, 5},     {2, 0, 4},    {3, 0, 7},    {4, 0, 3},     {5, 0, 8},    {6, 0, 9},
        {4, 90, 9},    // right edge turned to the bottom: north/south
        {0, 180, 2},   {0, 359, 6},  {0, 360, 6},  {0, -45, 7},   {0, 405, 5},  {0, kNaN, 6},
        {8, 0, 0},     {-1, 90, 0},  {100, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSelectionBox::GetHandleCursor(c.handle, c.angle), c.cursor) << c.handle << " at " << c.angle;
}

TEST(SelectionBoxRotateHandle, ThirtyScreenPixelsBeyondTheRightEdge)
{
    const CSelectionBox box = MakeBox();
    EXPECT_TRUE(PointNear(box.GetRotateHandlePos(1, 1), PointF(135, 25), 1e-4));
    EXPECT_TRUE(PointNear(box.GetRotateHandlePos(2, 1), PointF(240, 50), 1e-4));  // device units at zoom 2

    struct Case {
        PointF centre;
        double angle;
    } ignored[] = {{{50, 25}, 0}, {{0, 0}, 90}, {{-100, 7}, 33}};
    for (const Case& c : ignored) {
        EXPECT_TRUE(box.HitTestRotateHandle(c.centre, PointF(147, 25), c.angle, 1, 1)) << c.angle;
        EXPECT_FALSE(box.HitTestRotateHandle(c.centre, PointF(149, 25), c.angle, 1, 1)) << c.angle;
    }
    // At zoom 2 both the push and the radius halve: handle at (120, 25),
    // radius 6.5.
    EXPECT_TRUE(box.HitTestRotateHandle(PointF(), PointF(126, 25), 0, 2, 1));
    EXPECT_FALSE(box.HitTestRotateHandle(PointF(), PointF(127, 25), 0, 2, 1));

    // Turned 90 degrees the handle sits below the box.
    const CSelectionBox turned = MakeBox(90);
    EXPECT_TRUE(PointNear(turned.GetRotateHandlePos(1, 1), PointF(50, 110), 1e-4));
    EXPECT_TRUE(turned.HitTestRotateHandle(PointF(), PointF(50, 110), 90, 1, 1));

    // A box of no width takes its direction from its height; one of no size
    // at all points along +x. Neither gives NaN.
    CSelectionBox line;
    line.SetRects(PointF(10, 25), RectF(5, 0, 10, 50), RectF(10, 0, 0, 50), 0);
    EXPECT_TRUE(PointNear(line.GetRotateHandlePos(1, 1), PointF(40, 25), 1e-4));
    CSelectionBox point;
    point.SetRects(PointF(10, 10), RectF(10, 10, 0, 0), RectF(10, 10, 0, 0), 0);
    EXPECT_TRUE(PointNear(point.GetRotateHandlePos(1, 1), PointF(40, 10), 1e-4));
    EXPECT_TRUE(point.HitTestRotateHandle(PointF(), PointF(40, 10), 0, 1, 1));
}

// --- Drawing

namespace {

// A 240 x 160 PARGB target; the boxes below are moved into it.
struct DrawTarget {
    Bitmap bitmap{240, 160, Gdiplus::PixelFormat32bppPARGB};
    Graphics graphics{&bitmap};
    DrawTarget() { graphics.Clear(Gdiplus::Color(0)); }
};

// The 100 x 50 box moved to (40, 40): outer corners (35, 35) and (145, 95).
CSelectionBox MakeDrawnBox()
{
    CSelectionBox box;
    box.SetRects(PointF(90, 65), RectF(35, 35, 110, 60), RectF(40, 40, 100, 50), 0);
    return box;
}

}  // namespace

TEST(SelectionDrawing, HelpersDrawInSelectionGreen)
{
    DrawTarget t;
    DrawSelectionLine(false, 1, &t.graphics, PointF(10, 10), PointF(60, 10));
    DrawSelectionRect(false, 1, &t.graphics, 10, 30, 20, 20);
    DrawSelectionEllipse(false, 1, &t.graphics, 100, 30, 20, 20);
    DrawSelectionEllipses(false, 1, &t.graphics, {RectF(150, 30, 20, 20), RectF(180, 30, 20, 20)});
    DrawSelectionLine(true, 1, &t.graphics, PointF(10, 100), PointF(200, 100));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 30, 10));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 10, 40));   // left side of the rectangle
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 110, 30));  // top of the ellipse
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 160, 30));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 190, 30));
    EXPECT_EQ(PixelAt(t.bitmap, 20, 40), 0u);  // inside the rectangle: not filled

    // The dashed line leaves gaps.
    int drawn = 0;
    for (int x = 10; x < 200; ++x)
        drawn += (PixelAt(t.bitmap, x, 100) >> 24) != 0;
    EXPECT_GT(drawn, 40);
    EXPECT_LT(drawn, 150);

    // No graphics: nothing happens.
    DrawSelectionLine(false, 1, nullptr, PointF(0, 0), PointF(1, 1));
    DrawSelectionEllipses(false, 1, nullptr, {RectF(0, 0, 1, 1)});
}

TEST(SelectionDrawing, OverlappingEllipsesAreOneStroke)
{
    // Two circles crossing at (40, 12.7) and (40, 47.3): stroked as one path
    // the crossings keep the pen's alpha of 200; stroked one by one they
    // would composite to about 243 there.
    const std::vector<RectF> circles = {RectF(10, 10, 40, 40), RectF(30, 10, 40, 40)};
    auto maxAlpha = [](DrawTarget& t) {
        int worst = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 240; ++x)
                worst = std::max(worst, int(PixelAt(t.bitmap, x, y) >> 24));
        return worst;
    };
    for (SmoothingMode mode : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        DrawTarget together;
        together.graphics.SetSmoothingMode(mode);
        DrawSelectionEllipses(false, 3, &together.graphics, circles);
        EXPECT_EQ(maxAlpha(together), 200) << mode;
        EXPECT_EQ(PixelAt(together.bitmap, 40, 13) >> 24, 200u) << mode;

        DrawTarget apart;
        apart.graphics.SetSmoothingMode(mode);
        for (const RectF& r : circles)
            DrawSelectionEllipse(false, 3, &apart.graphics, r.X, r.Y, r.Width, r.Height);
        EXPECT_GT(maxAlpha(apart), 230) << mode;
    }

    // No rectangles: nothing drawn.
    DrawTarget empty;
    DrawSelectionEllipses(false, 3, &empty.graphics, {});
    EXPECT_EQ(maxAlpha(empty), 0);
}

TEST(SelectionBoxDrawing, HandleSquaresAtEveryOuterPoint)
{
    const CSelectionBox box = MakeDrawnBox();
    PointF outer[8];
    for (int k = 0; k < 8; ++k)
        outer[k] = box.GetOuterPoint(k, 0);

    DrawTarget t;
    box.DrawHandles(&t.graphics, PointF(90, 65), false, true, false, 1, 0, 1, false, false);
    for (int k = 0; k < 8; ++k) {
        // The 7 x 7 square runs from 3 before to 4 after the point (looked
        // at off the frame lines, which run through the point).
        const int x = int(outer[k].X), y = int(outer[k].Y);
        EXPECT_TRUE(IsSelectionGreen(t.bitmap, x - 3, y + 2)) << k;
        EXPECT_TRUE(IsSelectionGreen(t.bitmap, x + 4, y + 2)) << k;
        EXPECT_TRUE(IsSelectionGreen(t.bitmap, x + 2, y - 3)) << k;
        EXPECT_TRUE(IsSelectionGreen(t.bitmap, x + 2, y + 4)) << k;
        EXPECT_EQ(PixelAt(t.bitmap, x + 2, y + 2), 0u) << k;  // not filled
    }
    // The frame between the handles is black and white, not green.
    const Gdiplus::ARGB frame = PixelAt(t.bitmap, 60, 35);
    EXPECT_EQ(frame >> 24, 0xFFu);
    EXPECT_TRUE(frame == 0xFF000000u || frame == 0xFFFFFFFFu) << std::hex << frame;

    // The centre marker: a 9 x 9 circle from 4 before the centre (90, 65),
    // ticks from 8 to 4 pixels out.
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 86, 64));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 86, 66));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 82, 65));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 90, 57));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 98, 65));
    EXPECT_TRUE(IsSelectionGreen(t.bitmap, 90, 73));
    EXPECT_EQ(PixelAt(t.bitmap, 81, 65), 0u);
    EXPECT_EQ(PixelAt(t.bitmap, 90, 65), 0u);
}

TEST(SelectionBoxDrawing, LockedAndCornerOnlyBoxesDrawFewerHandles)
{
    struct Case {
        const char* name;
        bool cornersOnly, showHandles, locked, transformMode;
        bool cornerSquare, edgeSquare, centreMarker;
    } cases[] = {
        {"all handles", false, true, false, true, true, true, true},
        {"corners only", true, true, false, true, true, false, true},
        {"no handles", false, false, false, true, false, false, true},
        {"locked", false, true, true, true, false, false, false},
        {"select tool", false, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CSelectionBox box = MakeDrawnBox();
        box.CornersOnly = c.cornersOnly;
        box.ShowHandles = c.showHandles;
        DrawTarget t;
        box.DrawHandles(&t.graphics, PointF(90, 65), false, c.transformMode, false, 1, 0, 1, c.locked, false);
        // Left sides of the squares at the bottom-right corner and at the
        // middle of the top edge, and the centre marker's left tick.
        EXPECT_EQ(IsSelectionGreen(t.bitmap, 142, 95), c.cornerSquare) << c.name;
        EXPECT_EQ(IsSelectionGreen(t.bitmap, 87, 35), c.edgeSquare) << c.name;
        EXPECT_EQ(IsSelectionGreen(t.bitmap, 82, 65), c.centreMarker) << c.name;
        // Every form draws the frame.
        EXPECT_EQ(PixelAt(t.bitmap, 60, 35) >> 24, 0xFFu) << c.name;
    }
    // No graphics: nothing happens.
    MakeDrawnBox().DrawHandles(nullptr, PointF(), false, true, false, 1, 0, 1, true, true);
}

TEST(SelectionBoxDrawing, IconsForTheRotateHandleAndTheHints)
{
    // Icons of one colour each, 4 x 4 pixels.
    qlmtest::TempFolder folder;
    const std::filesystem::path hints = folder.Path() / "Item Hints";
    std::filesystem::create_directories(hints);
    struct Icon {
        const char* file;
        Gdiplus::ARGB color;
    } icons[] = {{"rotatehandle.png", 0xFF0000FF},
                 {"rotatehandleHot.png", 0xFFFFFF00},
                 {"GroupedItem.png", 0xFFFF0000},
                 {"LockedItem.png", 0xFFFF00FF}};
    for (const Icon& icon : icons) {
        Bitmap image(4, 4, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.SetPixel(x, y, Gdiplus::Color(icon.color));
        ASSERT_EQ(image.Save((hints / icon.file).wstring(), L"image/png"), Gdiplus::Ok);
    }
    ResourceFolderScope scope(wxString(folder.Path().string()));

    // The unturned 100 x 50 box at the origin, outer bottom-right (105, 55):
    // the rotate handle at (135, 25), the group icon at (117, 55) and the
    // lock icon at (135, 55).
    const CSelectionBox box = MakeBox();
    auto draw = [&](bool rotateHot, bool buttonDown, bool locked, bool grouped) {
        auto t = std::make_unique<DrawTarget>();
        box.DrawHandles(&t->graphics, PointF(50, 25), rotateHot, true, buttonDown, 1, 0, 1, locked, grouped);
        return t;
    };
    {
        auto t = draw(false, false, false, false);
        EXPECT_EQ(PixelAt(t->bitmap, 135, 25), 0xFF0000FFu);
        EXPECT_EQ(PixelAt(t->bitmap, 117, 55), 0u);
    }
    {
        auto t = draw(true, true, false, false);
        EXPECT_EQ(PixelAt(t->bitmap, 135, 25), 0xFFFFFF00u);
    }
    {
        auto t = draw(false, true, false, false);  // button down, not hot: no rotate icon
        EXPECT_EQ(PixelAt(t->bitmap, 135, 25), 0u);
    }
    {
        // Locked: no rotate handle; the group and lock icons along the
        // bottom edge.
        auto t = draw(false, false, true, true);
        EXPECT_EQ(PixelAt(t->bitmap, 135, 25), 0u);
        EXPECT_EQ(PixelAt(t->bitmap, 117, 55), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(t->bitmap, 135, 55), 0xFFFF00FFu);
    }
    {
        auto t = draw(false, false, true, false);  // locked alone: the lock takes the first place
        EXPECT_EQ(PixelAt(t->bitmap, 117, 55), 0xFFFF00FFu);
        EXPECT_EQ(PixelAt(t->bitmap, 135, 55), 0u);
    }
    {
        // Turned 90 degrees clockwise the bottom edge runs downwards: the
        // lock icon continues it below the outer bottom-right corner.
        CSelectionBox turned;
        turned.SetRects(PointF(100, 80), RectF(45, 50, 110, 60), RectF(50, 55, 100, 50), 90);
        DrawTarget t;
        turned.DrawLockHints(&t.graphics, true, false, 1, 90, 1);
        const PointF corner = turned.GetOuterPoint(4, 90);
        EXPECT_TRUE(PointNear(corner, PointF(70, 135), 1e-4));
        EXPECT_EQ(PixelAt(t.bitmap, int(corner.X), int(corner.Y) + 12), 0xFFFF00FFu);
    }
}
