#include "render/Utilities.h"
#include "render/PathCombine.h"
#include "render/SoftEdge.h"

#include "support/RegularPolygon.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <array>
#include <memory>
#include <random>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kSide = 120;

uint8_t Alpha(const Bitmap& b, int x, int y)
{
    return b.GetOwnedScan0()[y * b.GetOwnedStride() + x * 4 + 3];
}

std::vector<uint8_t> Alphas(const Bitmap& b)
{
    std::vector<uint8_t> alphas;
    for (int y = 0; y < int(b.GetHeight()); ++y)
        for (int x = 0; x < int(b.GetWidth()); ++x)
            alphas.push_back(Alpha(b, x, y));
    return alphas;
}

CShadowStyle Shadow(int size, int opacity = 100, uint32_t colour = 0xFF204080)
{
    return {size, opacity, colour};
}

// The square (30, 30)-(90, 90) casts every shadow here; its area is the
// square itself.
struct ShadowCall {
    int mode = CUtilities::ShadowOuter;
    bool clip = true;
    int size = 8;
    int opacity = 100;
    PointF position{30, 30};
    SizeF area{60, 60};
    bool clipToView = false;
    PointF origin{0, 0};
    bool doubleSpread = false;
};

void Draw(Graphics& g, const ShadowCall& c)
{
    GraphicsPath square;
    square.AddRectangle(RectF(30, 30, 60, 60));
    CUtilities::DrawShadow(&g, &square, c.clip ? &square : nullptr, Shadow(c.size, c.opacity), c.mode, c.position,
                           c.area, 1.0, c.clipToView, c.origin, c.doubleSpread, false);
}

std::unique_ptr<Bitmap> Drawn(const ShadowCall& c)
{
    auto bitmap = std::make_unique<Bitmap>(kSide, kSide, PixelFormat32bppPARGB);
    Graphics g(bitmap.get());
    Draw(g, c);
    return bitmap;
}

// How far (x, y)'s pixel centre lies outside the square (negative inside),
// along the axes: the blur runs along rows and columns, so its reach around
// a corner is square.
double OutsideBy(int x, int y)
{
    const double cx = x + 0.5, cy = y + 0.5;
    return std::max(std::max(30 - cx, cx - 90), std::max(30 - cy, cy - 90));
}

// Beside a side of the square, away from its corners.
bool BesideASide(int x, int y)
{
    return (x >= 40 && x < 80) || (y >= 40 && y < 80);
}

TEST(UtilitiesShadow, TheBlurredBandLiesOnTheSideTheModeAndClipChoose)
{
    // A band 8 wide centred on the outline, blurred with radius 4: it
    // reaches 8 pixels from the outline on either side.
    struct Case {
        const char* what;
        ShadowCall call;
        double from, to;  // shaded between these distances from the outline
    } cases[] = {
        {"outer", {CUtilities::ShadowOuter, true}, 0, 8},
        {"inner", {0, true}, -8, 0},
        {"outer, unclipped", {CUtilities::ShadowOuter, false}, -8, 8},
        // An inner shadow's bitmap covers the area alone.
        {"inner, unclipped", {0, false}, -8, 0},
    };
    for (const Case& c : cases) {
        const auto bitmap = Drawn(c.call);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double d = OutsideBy(x, y);
                const uint8_t* p = bitmap->GetOwnedScan0() + y * bitmap->GetOwnedStride() + x * 4;
                if (d < c.from - 0.6 || d > c.to + 0.6)
                    ASSERT_EQ(p[3], 0) << c.what << " at " << x << "," << y;
                // Near the outline, within the band, it is dark.
                if (BesideASide(x, y) && std::fabs(d) < 2 && d > c.from + 0.6 && d < c.to - 0.6)
                    ASSERT_GT(p[3], 200) << c.what << " at " << x << "," << y;
                // The premultiplied shadow colour at the pixel's coverage.
                ASSERT_EQ(p[2], (p[3] * 0x20 + 128) >> 8) << c.what << " at " << x << "," << y;
                ASSERT_EQ(p[1], (p[3] * 0x40 + 128) >> 8) << c.what << " at " << x << "," << y;
                ASSERT_EQ(p[0], (p[3] * 0x80 + 128) >> 8) << c.what << " at " << x << "," << y;
            }
    }
}

// The halves add up to the whole band, but for the blur at the edge of the
// inner shadow's bitmap, which covers the area alone.
TEST(UtilitiesShadow, InnerAndOuterShadowsSplitOneBand)
{
    const auto inner = Drawn({0, true});
    const auto outer = Drawn({CUtilities::ShadowOuter, true});
    const auto whole = Drawn({CUtilities::ShadowOuter, false});
    int shaded = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            ASSERT_TRUE(Alpha(*inner, x, y) == 0 || Alpha(*outer, x, y) == 0) << x << "," << y;
            ASSERT_NEAR(Alpha(*inner, x, y) + Alpha(*outer, x, y), Alpha(*whole, x, y), 4) << x << "," << y;
            shaded += Alpha(*whole, x, y) != 0;
        }
    EXPECT_GT(shaded, 4 * 60 * 8);
}

TEST(UtilitiesShadow, OpacityScalesTheBandBeforeTheBlur)
{
    const auto full = Drawn({CUtilities::ShadowOuter, false, 8, 100});
    const auto half = Drawn({CUtilities::ShadowOuter, false, 8, 50});
    for (int x = 14; x < 46; ++x)
        EXPECT_NEAR(Alpha(*half, x, 60), Alpha(*full, x, 60) * 127 / 255.0, 1) << x;
    const auto none = Drawn({CUtilities::ShadowOuter, false, 8, 0});
    EXPECT_EQ(Alphas(*none), std::vector<uint8_t>(kSide * kSide, 0));
}

TEST(UtilitiesShadow, OuterShadowsGrowTheAreaBySpreadOrTwice)
{
    // An area smaller than the square: only what lies within it, grown,
    // is drawn. The band's inner side reaches x = 38.
    ShadowCall single{CUtilities::ShadowOuter, false};
    single.position = PointF(50, 50);
    single.area = SizeF(20, 20);
    ShadowCall twice = single;
    twice.doubleSpread = true;
    const auto a = Drawn(single);  // covers 42 ... 78
    const auto b = Drawn(twice);   // covers 34 ... 86
    EXPECT_EQ(Alpha(*a, 36, 60), 0);
    EXPECT_GT(Alpha(*b, 36, 60), 0);
    EXPECT_EQ(Alpha(*b, 30, 60), 0);
    // Inside both areas they agree: the band is as wide in both.
    for (int y = 42; y < 78; ++y)
        for (int x = 42; x < 78; ++x)
            ASSERT_EQ(Alpha(*a, x, y), Alpha(*b, x, y)) << x << "," << y;
}

TEST(UtilitiesShadow, ClipToViewWorksOnTheVisiblePartOnly)
{
    // The view shows (40, 20)-(90, 100), narrower than the scaled area.
    const RectF view(40, 20, 50, 80);
    for (int mode : {CUtilities::ShadowOuter, 0}) {
        ShadowCall plain{mode, true};
        ShadowCall viewed = plain;
        viewed.clipToView = true;
        // The path is placed by the destination point of the area's corner.
        viewed.origin = mode == CUtilities::ShadowOuter ? PointF(22, 22) : PointF(30, 30);
        Bitmap a(kSide, kSide, PixelFormat32bppPARGB), b(kSide, kSide, PixelFormat32bppPARGB);
        Graphics ga(&a), gb(&b);
        ga.SetClip(view);
        gb.SetClip(view);
        Draw(ga, plain);
        Draw(gb, viewed);
        // The same shadow, but where the blur meets the edge of the view
        // (the bitmap ends there) and nothing outside the view.
        int shaded = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool inView = x >= 40 && x < 90 && y >= 20 && y < 100;
                const bool nearEdge = x < 45 || x >= 85 || y < 25 || y >= 95;
                if (!inView)
                    ASSERT_EQ(Alpha(b, x, y), 0) << "mode " << mode << " at " << x << "," << y;
                else if (!nearEdge)
                    ASSERT_EQ(Alpha(a, x, y), Alpha(b, x, y)) << "mode " << mode << " at " << x << "," << y;
                shaded += Alpha(b, x, y) != 0;
            }
        EXPECT_GT(shaded, 100) << mode;
    }
}

TEST(UtilitiesShadow, NothingIsDrawnWithoutASpreadOrWithBadInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GraphicsPath square, empty;
    square.AddRectangle(RectF(30, 30, 60, 60));
    struct Case {
        const GraphicsPath* path;
        int size;
        double zoom;
    } cases[] = {{&square, 0, 1}, {&square, -6, 1}, {&square, 8, 0}, {&square, 8, -2},
                 {&square, 8, nan}, {&empty, 8, 1},  {nullptr, 8, 1}, {&square, 8, 1e30}};
    for (const Case& c : cases) {
        Bitmap bitmap(kSide, kSide, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        CUtilities::DrawShadow(&g, c.path, c.path, Shadow(c.size), 1, PointF(30, 30), SizeF(60, 60), c.zoom, false,
                               PointF(0, 0), false, true);
        CUtilities::DrawShadow(&g, c.path, nullptr, Shadow(c.size), 0, PointF(30, 30), SizeF(60, 60), c.zoom, true,
                               PointF(0, 0), true, false);
        EXPECT_EQ(Alphas(bitmap), std::vector<uint8_t>(kSide * kSide, 0)) << c.size << " " << c.zoom;
    }
    CUtilities::DrawShadow(nullptr, &square, nullptr, Shadow(8), 1, PointF(30, 30), SizeF(60, 60), 1, false,
                           PointF(0, 0), false, false);
}

TEST(UtilitiesSoftEdge, TheMaskIsOpaqueFromAQuarterSpreadAndTheBlurRadiusInside)
{
    // Spread 20: the area loses 5 pixels all round, then a blur of radius 10.
    GraphicsPath square;
    square.AddRectangle(RectF(20, 20, 60, 60));
    Bitmap mask(100, 100, PixelFormat32bppPARGB);
    {
        Graphics g(&mask);
        CUtilities::ApplySoftEdge(&g, &mask, &square, true, PointF(0, 0), 20);
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const int inset = std::min({x - 25, 74 - x, y - 25, 74 - y});  // pixels inside the pulled-in area
            if (inset >= 10)
                ASSERT_EQ(Alpha(mask, x, y), 255) << x << "," << y;
            else if (inset < -10)
                ASSERT_EQ(Alpha(mask, x, y), 0) << x << "," << y;
            else if ((x >= 35 && x < 65) || (y >= 35 && y < 65))  // beside a side
                ASSERT_TRUE(Alpha(mask, x, y) > 0 && Alpha(mask, x, y) < 255) << x << "," << y;
        }
    // Across the edge the mask rises steadily.
    for (int x = 15; x < 35; ++x)
        EXPECT_LE(Alpha(mask, x, 50), Alpha(mask, x + 1, 50)) << x;

    // A path in map coordinates moved by the offset gives the same mask.
    GraphicsPath far;
    far.AddRectangle(RectF(1020, 2020, 60, 60));
    Bitmap moved(100, 100, PixelFormat32bppPARGB);
    {
        Graphics g(&moved);
        CUtilities::ApplySoftEdge(&g, &moved, &far, false, PointF(1000, 2000), 20);
    }
    EXPECT_EQ(Alphas(moved), Alphas(mask));
}

TEST(UtilitiesSoftEdge, WithoutASpreadTheMaskIsTheAreaItself)
{
    GraphicsPath square;
    square.AddRectangle(RectF(10, 10, 20, 20));
    for (double spread : {0.0, -8.0}) {
        Bitmap mask(40, 40, PixelFormat32bppPARGB);
        Graphics g(&mask);
        CUtilities::ApplySoftEdge(&g, &mask, &square, true, PointF(0, 0), spread);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
                ASSERT_EQ(Alpha(mask, x, y), inside ? 255 : 0) << spread << " at " << x << "," << y;
            }
    }
}

TEST(UtilitiesSoftEdge, AnEmptyPathOnlyBlursWhatTheMaskHeld)
{
    Bitmap held(40, 30, PixelFormat32bppPARGB), reference(40, 30, PixelFormat32bppPARGB);
    for (Bitmap* b : {&held, &reference}) {
        Graphics g(b);
        SolidBrush white(Color(0xFFFFFFFF));
        g.FillRectangle(&white, 10, 10, 15, 8);
    }
    GraphicsPath empty;
    {
        Graphics g(&held);
        CUtilities::ApplySoftEdge(&g, &held, &empty, true, PointF(0, 0), 8);
    }
    CUtilities::BlurAlpha(&reference, 4, 255, 255, 255, false);
    EXPECT_EQ(Alphas(held), Alphas(reference));
}

}  // namespace

namespace {

// The mask ApplySoftEdge made of every area before it knew which areas its
// band covers: the area less the band of half the spread along its merged
// outline, in opaque black, blurred.
std::vector<uint8_t> MaskByTheBand(const GraphicsPath& area, double spread, int width, int height, bool* painted)
{
    Bitmap mask(width, height, PixelFormat32bppPARGB);
    std::unique_ptr<GraphicsPath> band(area.Clone());
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(spread * 0.5), UnitWorld);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    CUtilities::BuildStrokeOutline(band.get(), &pen, true, 0.25);
    band->SetFillMode(FillModeWinding);
    const std::unique_ptr<GraphicsPath> inside = CombinePaths(area, *band, kCombineDifference);
    *painted = inside->GetPointCount() > 0;
    {
        Graphics g(&mask);
        SolidBrush black(Color(0xFF000000));
        if (*painted)
            g.FillPath(&black, inside.get());
    }
    CUtilities::BlurAlpha(&mask, static_cast<int>(std::floor(spread * 0.5)), 255, 255, 255, false);
    return Alphas(mask);
}

void AddRing(GraphicsPath& path, PointF centre, double radius, int corners)
{
    const std::vector<PointF> points = qlmtest::RegularPolygon(centre, radius, corners);
    path.AddPolygon(points.data(), static_cast<INT>(points.size()));
}

}  // namespace

// An area the soft edge's band covers whole is known beforehand to leave the
// mask as it was, without the band's offsets and the boolean that used to
// find that out, and a wider one is taken its band without the outer
// offset where that lies beyond it: the mask is the one the whole band and
// the difference make, pixel for pixel, for shapes on both sides of that
// width and wider, and nothing is known to paint nothing where they
// painted.
TEST(UtilitiesSoftEdge, AnAreaTheBandCoversLeavesTheMaskTheBandLeaves)
{
    constexpr int kWidth = 200, kHeight = 120;
    struct Case {
        const char* what;
        std::function<void(GraphicsPath&, double)> make;
        bool known;  // some sizes are known beforehand to paint nothing
    } cases[] = {
        {"a circle of 100 points", [](GraphicsPath& p, double r) { AddRing(p, PointF(60, 60), r, 100); }, true},
        {"a narrow strip", [](GraphicsPath& p, double r) { p.AddRectangle(RectF(5, 40, 180, float(2 * r))); }, true},
        {"an ellipse of curves", [](GraphicsPath& p, double r) { p.AddEllipse(RectF(20, 10, float(2 * r), 90)); },
         true},
        {"a holed circle", [](GraphicsPath& p, double r) {
             AddRing(p, PointF(60, 60), r, 60);
             AddRing(p, PointF(60, 60), r / 2, 30);
         }, true},
        {"two small figures apart", [](GraphicsPath& p, double r) {
             AddRing(p, PointF(30, 60), r, 40);
             AddRing(p, PointF(150, 60), 0.8 * r, 40);
         }, true},
        {"a figure crossing itself", [](GraphicsPath& p, double r) {
             const float h = float(r);
             const PointF bow[] = {{10, 40}, {150, 40 + 2 * h}, {150, 40}, {10, 40 + 2 * h}};
             p.AddPolygon(bow, 4);
         }, true},
        {"a star of ten corners", [](GraphicsPath& p, double r) {
             std::vector<PointF> star;
             for (int i = 0; i < 10; ++i) {
                 const double a = M_PI * i / 5, k = i % 2 ? 0.5 : 1;
                 star.emplace_back(float(60 + k * r * std::cos(a)), float(60 + k * r * std::sin(a)));
             }
             p.AddPolygon(star.data(), 10);
         }, true},
        {"a figure going twice round", [](GraphicsPath& p, double r) {
             std::vector<PointF> spiral;
             for (int i = 0; i < 120; ++i) {
                 const double a = 4 * M_PI * i / 120, k = 1 - 0.4 * i / 120;
                 spiral.emplace_back(float(60 + k * r * std::cos(a)), float(60 + k * r * std::sin(a)));
             }
             p.AddPolygon(spiral.data(), 120);
         }, true},
        // One figure: a circle of many points and, down a channel of no
        // width, a small triangle that the merge drops.
        {"a circle with a small loop down a channel", [](GraphicsPath& p, double r) {
             std::vector<PointF> figure = qlmtest::RegularPolygon(PointF(30, 60), r, 60);
             const float h = float(r);
             for (const PointF& q : {PointF(30 + h, 60), PointF(170, 60), PointF(175, 60 - h), PointF(175, 60 + h),
                                     PointF(170, 60), PointF(30 + h, 60)})
                 figure.push_back(q);
             p.AddPolygon(figure.data(), int(figure.size()));
         }, false},
        // The merge drops a small triangle beside a figure of many points:
        // the band does not reach it.
        {"a speck far from a large figure", [](GraphicsPath& p, double r) {
             AddRing(p, PointF(30, 60), r, 60);
             const float h = float(r);
             const PointF speck[] = {{170, 60 - h}, {175, 60 - h}, {172, 60 + h}};
             p.AddPolygon(speck, 3);
         }, false},
        // Twice over, a figure is nothing to the merge and all to the
        // winding rule.
        {"a figure drawn twice beside a small one, by the winding rule", [](GraphicsPath& p, double r) {
             p.SetFillMode(FillModeWinding);
             AddRing(p, PointF(40, 60), r, 40);
             AddRing(p, PointF(40, 60), r, 40);
             AddRing(p, PointF(150, 60), 0.5 * r, 20);
         }, false},
    };
    for (const Case& c : cases) {
        int knownSizes = 0;
        for (double spread : {8.0, 13.0, 20.0, 40.0}) {
            std::vector<double> halves;
            for (double half = spread / 4 - 3; half <= spread / 4 + 2; half += 0.25)
                if (half > 0.5)
                    halves.push_back(half);
            for (double wider : {6.0, 15.0})
                halves.push_back(spread / 4 + wider);
            halves.push_back(40);
            for (double half : halves) {
                GraphicsPath area;
                c.make(area, half);
                bool painted = false;
                const std::vector<uint8_t> expected = MaskByTheBand(area, spread, kWidth, kHeight, &painted);
                const bool nothing = SoftEdgePaintsNothing(area, spread);
                EXPECT_FALSE(nothing && painted) << c.what << ", spread " << spread << ", " << half;
                knownSizes += nothing;
                Bitmap mask(kWidth, kHeight, PixelFormat32bppPARGB);
                {
                    Graphics g(&mask);
                    CUtilities::ApplySoftEdge(&g, &mask, &area, true, PointF(0, 0), spread);
                }
                ASSERT_TRUE(Alphas(mask) == expected) << c.what << ", spread " << spread << ", " << half;
            }
        }
        EXPECT_EQ(knownSizes > 0, c.known) << c.what;
    }
    // Blobs of random corners about a middle, of every size about the
    // band's width and wider.
    std::mt19937 random(126);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 160; ++k) {
        const double spread = std::array<double, 4>{8, 13, 20, 40}[k % 4];
        const double radius = spread / 8 + unit(random) * (k % 3 == 0 ? 45 : spread / 2);
        const int corners = 5 + int(unit(random) * 120);
        std::vector<PointF> blob;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * i / corners, r = radius * (0.55 + 0.45 * unit(random));
            blob.emplace_back(float(100 + r * std::cos(a)), float(60 + r * std::sin(a)));
        }
        GraphicsPath area;
        area.AddPolygon(blob.data(), corners);
        bool painted = false;
        const std::vector<uint8_t> expected = MaskByTheBand(area, spread, kWidth, kHeight, &painted);
        EXPECT_FALSE(SoftEdgePaintsNothing(area, spread) && painted) << "blob " << k;
        Bitmap mask(kWidth, kHeight, PixelFormat32bppPARGB);
        {
            Graphics g(&mask);
            CUtilities::ApplySoftEdge(&g, &mask, &area, true, PointF(0, 0), spread);
        }
        ASSERT_TRUE(Alphas(mask) == expected) << "blob " << k << ", spread " << spread << ", radius " << radius;
    }
}
