// What spiral and platform staircases look like: a spiral is a band around
// an open centre cut by tread lines (never one at its start), each tread
// shading the one before it, darkest at the start of the flight, with its
// arrow up the flight; a platform is a stack of rings stepping down from its
// landing, darkening towards the rim. Both draw only their lines while
// dragged, the same picture into their cache, and follow the pointer while
// they are placed.
#include "items/stairs/StairsItem.h"

#include "document/TestFiles.h"
#include "items/base/ViewContext.h"
#include "items/stairs/StairsToolSettings.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "support/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>

using Gdiplus::PointF;
using qlmtest::Canvas;

namespace {

constexpr double kPi = std::numbers::pi;
const PointF kCentre(200, 200);

bool Dark(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 200 && canvas.Red(x, y) < 60 && canvas.Green(x, y) < 60 && canvas.Blue(x, y) < 60;
}

bool DarkNear(const Canvas& canvas, int x, int y, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (Dark(canvas, x + dx, y + dy))
                return true;
    return false;
}

bool Blue(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 200 && canvas.Blue(x, y) > 200 && canvas.Red(x, y) < 60;
}

// The pixel at radius r from the centre in direction a (radians, clockwise
// on the screen from +x).
PointF At(double r, double a)
{
    return PointF(float(kCentre.X + r * std::cos(a)), float(kCentre.Y + r * std::sin(a)));
}

int CountPixels(const Canvas& canvas, const std::function<bool(int, int)>& test)
{
    int count = 0;
    for (int y = 0; y < int(canvas.bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(canvas.bitmap.GetWidth()); ++x)
            count += test(x, y) ? 1 : 0;
    return count;
}

// Art: a blue texture picture "Blue.png" in the folder "Test".
class ArcStairs : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Test");
        qlmtest::WritePng(folder.File("Test/Blue.png"), 8, 8, [](int, int) { return 0xFF0000FFu; });
        library.AddFolder(folder.File("Test"));
    }

    // A staircase of the kind about the centre, its radius point and angles
    // given, its record changed by edit, finished without a cache.
    std::unique_ptr<CStairsItem> Make(int kind, const PointF& radius, double start, double sweep,
                                      const std::function<void(CStairsProperties&)>& edit = nullptr,
                                      int ratioHeight = 1, const PointF& centre = kCentre)
    {
        auto stairs = std::make_unique<CStairsItem>();
        CStairsToolSettings settings;
        settings.StairsKind = kind;
        settings.RatioHeight = ratioHeight;
        stairs->ApplyToolSettings(settings);
        CStairsProperties record = stairs->CopyProperties();
        if (edit)
            edit(record);
        stairs->ApplyProperties(&record);
        stairs->AddDrawingPoint(centre);
        stairs->AddDrawingPoint(radius);
        stairs->SetArc(centre, radius, start, sweep);
        stairs->CompleteCreation({});
        stairs->SetPictureLibraries(nullptr, &library);
        return stairs;
    }
    static void BlueSteps(CStairsProperties& record)
    {
        CTextureProp texture = record.GetStepTexture();
        texture.Set(true, 100, 100, wxS("Blue.png"), wxS("Test"), 0.0, 0xFF000000, false, 1);
        record.SetStepTexture(texture);
    }

    qlmtest::TempFolder folder;
    CPictureLibrary library;
};

// --- Spiral staircases ---------------------------------------------------------

TEST_F(ArcStairs, AWholeSpiralIsABandAroundAnOpenCentreWithTreadLinesButNoneAtItsStart)
{
    auto spiral = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, 2 * kPi, [](CStairsProperties& r) {
        r.SetSize(40);
        r.SetShadowing(false);
    });
    Canvas canvas(400, 400);
    spiral->Draw(&canvas.graphics, false, false, 1.0);
    for (const double a : {0.0, kPi / 2, kPi, 3 * kPi / 2}) {
        const PointF band = At(80, a + 0.02);
        EXPECT_GT(canvas.Alpha(int(band.X), int(band.Y)), 200) << a;
        for (const double empty : {50.0, 105.0}) {
            const PointF q = At(empty, a + 0.02);
            EXPECT_EQ(canvas.Alpha(int(q.X), int(q.Y)), 0) << a << " " << empty;
        }
    }
    // The points lie half a tread apart along the outer ring (about 124 of
    // them): a line from every other one, the first left out.
    const double treadAngle = 2 * 2 * kPi / 124;
    for (const int k : {1, 2, 10, 31, 61}) {
        const PointF q = At(80, k * treadAngle);
        EXPECT_TRUE(DarkNear(canvas, int(std::lround(q.X)), int(std::lround(q.Y)), 2)) << k;
    }
    for (const double r : {65.0, 80.0, 95.0})
        EXPECT_FALSE(DarkNear(canvas, int(200 + r), 200)) << r;
}

TEST_F(ArcStairs, FlightsShorterThanTwoTreadsHaveNoTreadLinesNorShadows)
{
    struct Case {
        const char* what;
        double sweep;  // radians of an outer ring of radius 100
        bool textured;
    };
    // Under one tread along the outer arc no points; under two, the two
    // of one textured tread.
    const Case cases[] = {{"under one tread", 0.08, false}, {"one tread", 0.12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shaded = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, c.sweep, BlueSteps);
        auto plain = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, c.sweep, [](CStairsProperties& r) {
            BlueSteps(r);
            r.SetShadowing(false);
        });
        Canvas a(400, 400);
        Canvas b(400, 400);
        shaded->Draw(&a.graphics, false, false, 1.0);
        plain->Draw(&b.graphics, false, false, 1.0);
        EXPECT_EQ(CountPixels(a, [&](int x, int y) { return Dark(a, x, y); }), 0);
        EXPECT_EQ(CountPixels(a, [&](int x, int y) { return a.At(x, y) != b.At(x, y); }), 0);
        const int blue = CountPixels(a, [&](int x, int y) { return Blue(a, x, y); });
        if (c.textured)
            EXPECT_GT(blue, 100);
        else
            EXPECT_EQ(blue, 0);
        EXPECT_GT(a.Alpha(290, 205), 200) << "the band is filled";
    }
}

TEST_F(ArcStairs, EachSpiralTreadShadesTheOneBeforeIt)
{
    auto plain = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, kPi,
                      [](CStairsProperties& r) { r.SetShadowing(false); });
    auto shaded = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, kPi);
    Canvas a(400, 400);
    Canvas b(400, 400);
    plain->Draw(&a.graphics, false, false, 1.0);
    shaded->Draw(&b.graphics, false, false, 1.0);
    // Tread lines a tenth of a half ring apart (about 31 of them, k = 10
    // lies at 10 pi / 31): just before one the step is darker, just after it
    // as light as unshaded.
    const double edge = 10 * kPi / 31;
    const PointF before = At(80, edge - 0.03);
    const PointF after = At(80, edge + 0.06);
    EXPECT_LT(b.Red(int(before.X), int(before.Y)), a.Red(int(before.X), int(before.Y)) - 20);
    EXPECT_GT(b.Red(int(after.X), int(after.Y)), b.Red(int(before.X), int(before.Y)) + 20);
}

TEST_F(ArcStairs, InvertingASpiralMovesItsArrowAndItsDarkestEndToTheOtherEnd)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        auto spiral = Make(CStairsToolSettings::kSpiral, PointF(300, 300), 0, kPi, [&](CStairsProperties& r) {
            r.SetShadowing(false);
            r.SetDepthShading(true);
            r.SetInvertDirection(inverted);
            COutlineProp arrow = r.GetDirectionArrow();
            arrow.SetShow(true);
            arrow.SetColor(0xFFFF0000);
            r.SetDirectionArrow(arrow);
        });
        Canvas canvas(400, 400);
        spiral->Draw(&canvas.graphics, false, false, 1.0);
        // The half ring runs from +x through the bottom to -x.
        const auto red = [&](int x, int y) {
            return canvas.Alpha(x, y) > 200 && canvas.Red(x, y) > 200 && canvas.Green(x, y) < 60;
        };
        int nearStart = 0;
        int nearEnd = 0;
        for (int y = 200; y < 300; ++y)
            for (int x = 100; x < 300; ++x)
                if (red(x, y))
                    ++(x > 200 ? nearStart : nearEnd);
        EXPECT_GT(inverted ? nearEnd : nearStart, 50);
        EXPECT_EQ(inverted ? nearStart : nearEnd, 0);
        // Between two tread lines near each end.
        const PointF first = At(75, 0.05);
        const PointF last = At(75, kPi - 0.05);
        const int darkFirst = canvas.Red(int(first.X), int(first.Y));
        const int darkLast = canvas.Red(int(last.X), int(last.Y));
        if (inverted)
            EXPECT_LT(darkLast, darkFirst - 30);
        else
            EXPECT_LT(darkFirst, darkLast - 30);
    }
}

// A click selects a spiral or a platform without a landing wherever its
// steps are drawn: within the band from the outer ellipse in by the stair
// width, the inner ellipse keeping the outer one's proportions. Checked over
// the whole picture against that band worked out directly, on round and
// stretched staircases, with a pixel's margin at both rims. A platform's
// steps stop at its innermost ring, a step's share of the width short of
// the band's inner rim.
TEST_F(ArcStairs, AClickSelectsTheStaircaseWhereverItsStepsAreDrawn)
{
    struct Case {
        int kind;
        int ratioHeight;
        double w, h;   // the outer half-axes
        double drawn;  // how far in from the outer rim the steps are drawn
    };
    // Width 20 in treads of 10: a platform of five rings 4 apart.
    for (const Case c : {Case{CStairsToolSettings::kSpiral, 1, 100, 100, 20}, Case{CStairsToolSettings::kSpiral, 2, 50, 100, 20},
                         Case{CStairsToolSettings::kPlatform, 2, 50, 100, 16}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " 1:" << c.ratioHeight);
        constexpr double kSize = 20;
        auto stairs = Make(
            c.kind, PointF(300, 300), 0, 1.5 * kPi,
            [](CStairsProperties& r) {
                r.SetSize(int(kSize));
                r.SetTreadWidth(10);
                r.SetLanding(false);
                r.SetShadowing(false);
                r.SetRailingShow(false);
            },
            c.ratioHeight);
        Canvas canvas(400, 400);
        stairs->Draw(&canvas.graphics, false, false, 1.0);
        // The inner rims of the drawn steps and of the band.
        const double dw = c.w - c.drawn;
        const double dh = c.ratioHeight * dw;
        const double iw = c.w - kSize;
        const double ih = c.ratioHeight * iw;
        int inBand = 0;
        for (int y = 90; y < 310; y += 3) {
            for (int x = 90; x < 310; x += 3) {
                const double dx = x + 0.5 - kCentre.X;
                const double dy = y + 0.5 - kCentre.Y;
                double a = std::atan2(dy, dx);
                if (a < 0)
                    a += 2 * kPi;
                const double outer = std::hypot(dx / c.w, dy / c.h);
                const double inner = std::hypot(dx / iw, dy / ih);
                const double drawnInner = std::hypot(dx / dw, dy / dh);
                const double margin = 1.5 / std::min(iw, ih);
                const bool within = a > 0.05 && a < 1.5 * kPi - 0.05 && outer < 1 - margin && drawnInner > 1 + margin;
                const bool without = a > 1.5 * kPi + 0.05 || a < -0.05 || outer > 1 + margin || inner < 1 - margin;
                if (!within && !without)
                    continue;
                CViewContext at;
                at.CursorPoint = PointF(float(x + 0.5), float(y + 0.5));
                EXPECT_EQ(stairs->HitTestAtCursor(at), within) << x << "," << y;
                if (within) {
                    EXPECT_GT(canvas.Alpha(x, y), 200) << x << "," << y;
                    ++inBand;
                }
            }
        }
        EXPECT_GT(inBand, 100);
    }
}

// --- Platform staircases ---------------------------------------------------------

TEST_F(ArcStairs, APlatformIsRingsSteppingDownFromItsLanding)
{
    for (const bool landing : {false, true}) {
        SCOPED_TRACE(landing);
        // Size 30 in treads of 10: three steps, seven rings 30 / 7 apart.
        auto platform = Make(CStairsToolSettings::kPlatform, PointF(300, 300), 0, 2 * kPi, [&](CStairsProperties& r) {
            r.SetSize(30);
            r.SetTreadWidth(10);
            r.SetShadowing(false);
            r.SetLanding(landing);
        });
        Canvas canvas(400, 400);
        platform->Draw(&canvas.graphics, false, false, 1.0);
        for (const double r : {100.0, 91.43, 82.86, 74.29})
            EXPECT_TRUE(DarkNear(canvas, int(std::lround(200 + r)), 200)) << r;
        // Between the lines the grey steps.
        for (const double r : {95.7, 87.1, 78.6}) {
            const int x = int(std::lround(200 + r));
            EXPECT_GT(canvas.Alpha(x, 200), 200) << r;
            EXPECT_GT(canvas.Red(x, 200), 150) << r;
        }
        EXPECT_EQ(canvas.Alpha(250, 200) > 200, landing);
        EXPECT_EQ(canvas.Alpha(306, 200), 0);
    }
}

TEST_F(ArcStairs, PlatformStepEdgesShadeTheStepBelowThem)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        const auto make = [&](bool shadowing) {
            return Make(CStairsToolSettings::kPlatform, PointF(300, 300), 0, 2 * kPi, [&](CStairsProperties& r) {
                r.SetSize(30);
                r.SetShadowing(shadowing);
                r.SetInvertDirection(inverted);
            });
        };
        Canvas a(400, 400);
        Canvas b(400, 400);
        make(false)->Draw(&a.graphics, false, false, 1.0);
        make(true)->Draw(&b.graphics, false, false, 1.0);
        // The edge of ring 2 at radius 91.4: outside it (the lower step)
        // shaded unless inverted, inside it shaded when inverted.
        const int outside = 94;
        const int inside = 89;
        const int darkerOutside = a.Red(200 + outside, 200) - b.Red(200 + outside, 200);
        const int darkerInside = a.Red(200 + inside, 200) - b.Red(200 + inside, 200);
        if (inverted) {
            EXPECT_GT(darkerInside, 20);
            EXPECT_LT(darkerOutside, darkerInside - 15);
        } else {
            EXPECT_GT(darkerOutside, 20);
            EXPECT_LT(darkerInside, darkerOutside - 15);
        }
    }
}

TEST_F(ArcStairs, APlatformDarkensTowardsItsRimOrInvertedTowardsItsLanding)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        auto platform = Make(CStairsToolSettings::kPlatform, PointF(300, 300), 0, 2 * kPi, [&](CStairsProperties& r) {
            r.SetSize(30);
            r.SetShadowing(false);
            r.SetDepthShading(true);
            r.SetLanding(true);
            r.SetInvertDirection(inverted);
        });
        Canvas canvas(400, 400);
        platform->Draw(&canvas.graphics, false, false, 1.0);
        // Between the ring lines near the rim and near the landing.
        const int rim = canvas.Red(296, 200);
        const int inner = canvas.Red(278, 200);
        if (inverted) {
            EXPECT_LT(inner, rim - 30);
            EXPECT_LT(canvas.Red(250, 200), 150) << "the landing is dark";
        } else {
            EXPECT_LT(rim, inner - 30);
            EXPECT_GT(canvas.Red(250, 200), 180) << "the landing is not shaded";
        }
        // No darker seam along the rim of the shading.
        EXPECT_EQ(canvas.Alpha(303, 200), 0);
    }
}

TEST_F(ArcStairs, OddPlatformSizesDraw)
{
    struct Case {
        const char* what;
        int size;
        bool depth;
    };
    // One ring only (smaller than a tread); a flight deeper than the half
    // width (its shading's blend runs past the centre).
    const Case cases[] = {{"one ring", 5, false}, {"deeper than wide", 150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto platform = Make(CStairsToolSettings::kPlatform, PointF(300, 300), 0, 2 * kPi, [&](CStairsProperties& r) {
            r.SetSize(c.size);
            r.SetDepthShading(c.depth);
        });
        Canvas canvas(400, 400);
        platform->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(DarkNear(canvas, 300, 200));
        EXPECT_EQ(canvas.Alpha(310, 200), 0);
    }
}

TEST_F(ArcStairs, PlatformsShortOfAWholeTurnCloseTheirEndsWithRailsOrLines)
{
    for (const bool rails : {false, true}) {
        SCOPED_TRACE(rails);
        // A quarter from +x down to +y.
        auto platform = Make(CStairsToolSettings::kPlatform, PointF(300, 300), 0, kPi / 2, [&](CStairsProperties& r) {
            r.SetSize(30);
            r.SetShadowing(false);
            r.SetRailingShow(rails);
            CSolidFillProp fill = r.GetRailingFill();
            fill.SetColor(0xFF0000FF);
            r.SetRailingFill(fill);
        });
        Canvas canvas(400, 400);
        platform->Draw(&canvas.graphics, false, false, 1.0);
        // The start edge along +x between the inner and the outer ring.
        const auto edge = rails ? Blue(canvas, 285, 200) || Blue(canvas, 285, 201) : DarkNear(canvas, 285, 200);
        EXPECT_TRUE(edge);
        EXPECT_EQ(canvas.Alpha(285, 190), 0) << "nothing outside the quarter";
    }
}

// --- What both kinds share ------------------------------------------------------

TEST_F(ArcStairs, DraggedStaircasesDrawOnlyTheirLinesAndOnlyTheOneBeingDrawnItsMarker)
{
    for (const int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform}) {
        SCOPED_TRACE(kind);
        auto stairs = Make(kind, PointF(300, 300), 0, 2 * kPi, [](CStairsProperties& r) { r.SetLanding(true); });
        const auto grey = [](const Canvas& c, int x, int y) { return c.Alpha(x, y) > 200 && c.Red(x, y) > 150; };
        Canvas full(400, 400);
        stairs->Draw(&full.graphics, false, false, 1.0);
        CViewContext dragging;
        dragging.Moving = true;
        stairs->SetViewState(dragging);
        Canvas lines(400, 400);
        stairs->Draw(&lines.graphics, false, false, 1.0);
        EXPECT_GT(CountPixels(full, [&](int x, int y) { return grey(full, x, y); }), 5000);
        EXPECT_LT(CountPixels(lines, [&](int x, int y) { return grey(lines, x, y); }), 200);
        EXPECT_TRUE(DarkNear(lines, 300, 200, 2));
        // The red point marker at the centre, on the item being drawn only.
        const auto red = [](const Canvas& c) {
            return c.Alpha(200, 200) > 200 && c.Red(200, 200) > 200 && c.Green(200, 200) < 60;
        };
        EXPECT_FALSE(red(full));
        EXPECT_FALSE(red(lines));
        stairs->SetViewState(CViewContext());
        Canvas drawn(400, 400);
        stairs->Draw(&drawn.graphics, true, false, 1.0);
        EXPECT_TRUE(red(drawn));
    }
}

TEST_F(ArcStairs, IntoTheCacheTheDrawingIsTheDirectOneShiftedByTheBoundsCorner)
{
    for (const int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform}) {
        SCOPED_TRACE(kind);
        auto stairs = Make(kind, PointF(310, 270), 0.3, 4.0, [](CStairsProperties& r) {
            BlueSteps(r);
            r.SetDepthShading(true);
            r.SetLanding(true);
            r.SetRailingShow(true);
        });
        const Gdiplus::RectF b = stairs->GetBounds(false);
        Canvas direct(400, 400);
        stairs->Draw(&direct.graphics, false, false, 1.0);
        Canvas cached(int(b.Width) + 1, int(b.Height) + 1);
        stairs->Draw(&cached.graphics, false, true, 1.0);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < int(b.Height); ++y)
            for (int x = 0; x < int(b.Width); ++x) {
                const uint32_t p = direct.At(x + int(b.X), y + int(b.Y));
                const uint32_t q = cached.At(x, y);
                inked += p != 0;
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > 2) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_GT(inked, 5000);
        EXPECT_LT(differing, inked / 200);
    }
}

// Far from the map's corner, as on a dungeon map, the staircase drawn afresh
// (as an export draws it) and its picture laid on the map (as the view
// shows it) agree within 2 levels in every pixel: the tread shadows are
// not resampled between pixels in one and not the other.
TEST_F(ArcStairs, DrawnAfreshFarFromTheCornerItMatchesItsPictureOnTheMap)
{
    for (const PointF centre : {PointF(1550, 1230), PointF(2811, 1937)}) {
        SCOPED_TRACE(testing::Message() << centre.X << ", " << centre.Y);
        auto stairs = Make(CStairsToolSettings::kSpiral, PointF(centre.X + 30, centre.Y + 25), 0.3, 4.0, nullptr, 1,
                           centre);
        Gdiplus::Bitmap* cell = nullptr;
        stairs->AttachRenderCache(&cell);
        const Gdiplus::RectF b = stairs->GetBounds(false);
        const int w = int(b.Width) + 4, h = int(b.Height) + 4;
        Canvas fresh(w, h), laid(w, h);
        for (Canvas* canvas : {&fresh, &laid}) {
            CUtilities::SetGraphicsQuality(&canvas->graphics, 2);
            canvas->graphics.TranslateTransform(-std::floor(b.X) + 2, -std::floor(b.Y) + 2);
        }
        stairs->Draw(&fresh.graphics, false, false, 1.0);
        stairs->DrawCached(&laid.graphics);
        int differing = 0, worst = 0, inked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int gap = qlmtest::ChannelGap(fresh.At(x, y), laid.At(x, y));
                differing += gap > 2;
                worst = std::max(worst, gap);
                inked += fresh.At(x, y) != 0;
            }
        EXPECT_GT(inked, 1000);
        EXPECT_EQ(differing, 0) << "at most " << worst << " levels off";
        stairs.reset();
        delete cell;
    }
}

TEST_F(ArcStairs, DamagedArcsDrawNothingAndReturn)
{
    struct Case {
        const char* what;
        PointF radius;
        int treadWidth;
    };
    // An ellipse without width (from a damaged file) and a tread of nothing.
    const Case cases[] = {{"no width", PointF(200, 260), 10}, {"no tread", PointF(300, 300), 0}};
    for (const int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.what);
            auto stairs = Make(kind, c.radius, 0, 2 * kPi, [&](CStairsProperties& r) { r.SetTreadWidth(c.treadWidth); });
            Canvas canvas(400, 400);
            stairs->Draw(&canvas.graphics, false, false, 1.0);
            if (c.treadWidth > 0)
                EXPECT_TRUE(canvas.ClearOutside(199, 139, 202, 262));
        }
    }
}

// --- The preview while placed -----------------------------------------------------

class ArcPreview : public ArcStairs {
protected:
    // A spiral being placed: its centre set, the pointer at p.
    std::unique_ptr<CStairsItem> Placing(int steps, const PointF& pointer)
    {
        auto stairs = std::make_unique<CStairsItem>();
        CStairsToolSettings settings;
        settings.StairsKind = CStairsToolSettings::kSpiral;
        stairs->ApplyToolSettings(settings);
        const PointF clicks[3] = {kCentre, PointF(300, 260), PointF(300, 200)};
        for (int i = 0; i < steps; ++i)
            stairs->AddDrawingPoint(clicks[i]);
        stairs->BeginStroke(pointer);
        return stairs;
    }
};

TEST_F(ArcPreview, TheRingFollowsThePointerUntilItsSizeIsSet)
{
    auto stairs = Placing(1, PointF(300, 260));
    Canvas canvas(400, 400);
    stairs->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_FLOAT_EQ(stairs->GetRadiusPoint().X, 300);
    EXPECT_FLOAT_EQ(stairs->GetRadiusPoint().Y, 260);
    // Half-axes (60, 60): the ring's outline, not its fill.
    for (const PointF& q : {PointF(260, 200), PointF(200, 260), PointF(140, 200), PointF(200, 140)})
        EXPECT_TRUE(DarkNear(canvas, int(q.X), int(q.Y), 2)) << q.X << " " << q.Y;
    EXPECT_EQ(canvas.Alpha(300, 200), 0);
    EXPECT_EQ(canvas.Alpha(240, 200), 0) << "no fill while placed";
    const Gdiplus::RectF extent = stairs->GetExtraExtent();
    EXPECT_NEAR(extent.X, 140, 1.5);
    EXPECT_NEAR(extent.GetRight(), 260, 1.5);
}

TEST_F(ArcPreview, WhileAnAngleIsChosenARedGuideRunsFromTheCentreToTheRing)
{
    auto stairs = Placing(2, PointF(200, 400));
    Canvas canvas(400, 400);
    stairs->Draw(&canvas.graphics, true, false, 1.0);
    // Straight down: the start angle a quarter turn on.
    EXPECT_NEAR(std::remainder(stairs->GetStartAngle() - kPi / 2, 2 * kPi), 0, 1e-6);
    const auto red = [&](int x, int y) {
        return canvas.Alpha(x, y) > 200 && canvas.Red(x, y) > 200 && canvas.Green(x, y) < 60;
    };
    for (const int y : {210, 230, 250})
        EXPECT_TRUE(red(200, y) || red(201, y)) << y;
    EXPECT_FALSE(red(200, 275) || red(201, 275));
    // The extent holds the ring and the guide.
    const Gdiplus::RectF extent = stairs->GetExtraExtent();
    EXPECT_TRUE(extent.Contains(PointF(140.5f, 140.5f)) && extent.Contains(PointF(259.5f, 259.5f)));

    // At the centre itself no guide, and nothing that is not a number.
    stairs->BeginStroke(kCentre);
    stairs->Draw(&canvas.graphics, true, false, 1.0);
    const Gdiplus::RectF still = stairs->GetExtraExtent();
    EXPECT_TRUE(std::isfinite(still.X) && std::isfinite(still.Y) && std::isfinite(still.Width) &&
                std::isfinite(still.Height));

    // The sweep follows the pointer from the start angle on, within a turn.
    auto sweeping = Placing(3, PointF(100, 200));
    sweeping->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_NEAR(sweeping->GetSweepAngle(), kPi, 1e-6);
}

TEST_F(ArcPreview, OnlyTheViewsPassForTheItemBeingDrawnMovesIt)
{
    struct Case {
        const char* what;
        bool beingDrawn;
        bool intoCache;
        bool moves;
    };
    const Case cases[] = {{"the view's pass", true, false, true},
                          {"another view or an export", false, false, false},
                          {"the cache", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stairs = Placing(1, PointF(320, 290));
        const PointF before = stairs->GetRadiusPoint();
        Canvas canvas(400, 400);
        stairs->Draw(&canvas.graphics, c.beingDrawn, c.intoCache, 1.0);
        EXPECT_EQ(!stairs->GetRadiusPoint().Equals(before), c.moves);
    }
}

}  // namespace
