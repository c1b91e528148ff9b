// The rulers' record: units, tick steps, hit tests, the drawing of the bands
// and the cursor marks, and its guards against scales read from damaged
// files.
#include "document/MapRuler.h"

#include "support/TestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using Gdiplus::Bitmap;
using Gdiplus::Graphics;
using Gdiplus::Point;
using Gdiplus::PointF;
using qlmtest::PixelAt;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MapRuler, NewRulerIsHiddenPixelsAt300Dpi)
{
    CMapRuler ruler;
    EXPECT_FALSE(ruler.IsShown());
    EXPECT_EQ(int(ruler.GetUnit()), RULER_PIXELS);
    EXPECT_DOUBLE_EQ(ruler.GetResolution(), 300.0);
    EXPECT_EQ(ruler.GetHorzBitmap(), nullptr);
    EXPECT_FLOAT_EQ(ruler.GetHorzMark().X, -1);
    EXPECT_FLOAT_EQ(ruler.GetVertMark().Height, -1);
}

TEST(MapRuler, PixelsPerUnitAndSuffixOfEveryUnit)
{
    struct Case {
        int unit;
        double resolution, mapUnit, worldUnit;
        double perUnit;
        const char* suffix;
    };
    const Case cases[] = {
        {RULER_PIXELS, 300, 100, 1, 1.0, "px"},
        {RULER_INCHES, 300, 100, 1, 300.0, "in"},
        {RULER_CENTIMETERS, 300, 100, 1, 118.11023622047244, "cm"},
        {RULER_MILLIMETERS, 300, 100, 1, 11.811023622047244, "mm"},
        {RULER_WORLD_UNITS, 300, 100, 1, 100.0, "wu"},
        {RULER_WORLD_UNITS, 300, 50, 4, 12.5, "wu"},
        {7, 300, 100, 1, 1.0, "px"},
        {-1, 300, 100, 1, 1.0, "px"},
        // Values from a damaged file count in pixels instead of dividing by
        // zero or going negative.
        {RULER_INCHES, 0, 100, 1, 1.0, "in"},
        {RULER_CENTIMETERS, -300, 100, 1, 1.0, "cm"},
        {RULER_MILLIMETERS, kNaN, 100, 1, 1.0, "mm"},
        {RULER_WORLD_UNITS, 300, 100, 0, 1.0, "wu"},
        {RULER_WORLD_UNITS, 300, 0, 1, 1.0, "wu"},
        {RULER_WORLD_UNITS, 300, kInf, 1, 1.0, "wu"},
    };
    for (const Case& c : cases) {
        CMapRuler ruler;
        ruler.SetUnit(c.unit);
        ruler.SetResolution(c.resolution);
        ruler.SetWorldUnits(c.mapUnit, c.worldUnit);
        EXPECT_NEAR(ruler.GetPixelsPerUnit(), c.perUnit, 1e-9) << "unit " << c.unit << " res " << c.resolution;
        EXPECT_EQ(ruler.GetUnitSuffix(), wxString(c.suffix)) << "unit " << c.unit;
    }
}

TEST(MapRuler, NiceStepIsTheNextOneTwoOrFiveStepNeverBelowOne)
{
    const std::pair<double, double> cases[] = {
        {30, 50},   {50, 50},     {51, 100},   {100, 100}, {101, 200}, {200, 200}, {201, 500},
        {7, 10},    {1.5, 2},     {1, 1},      {0.1, 1},   {0.003, 1}, {3000, 5000},
        {0, 1},     {-5, 1},      {kInf, 1},   {kNaN, 1},
    };
    for (const auto& [x, step] : cases)
        EXPECT_DOUBLE_EQ(CMapRuler::NiceStep(x), step) << "x = " << x;
}

TEST(MapRuler, SubdivisionsByUnit)
{
    struct Case {
        int unit;
        double x;
        int count;
    };
    const Case cases[] = {
        {RULER_INCHES, 60, 16}, {RULER_INCHES, 15.9, 8}, {RULER_INCHES, 4, 4}, {RULER_INCHES, 2, 2},
        {RULER_INCHES, 1.99, 1}, {RULER_PIXELS, 50, 5},  {RULER_PIXELS, 4, 4}, {RULER_PIXELS, 2, 2},
        {RULER_PIXELS, 1, 1},    {RULER_CENTIMETERS, 10, 10}, {RULER_MILLIMETERS, 5, 5},
        {RULER_WORLD_UNITS, 4, 4}, {RULER_WORLD_UNITS, 2, 2}, {RULER_WORLD_UNITS, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMapRuler::GetSubdivisions(c.unit, c.x), c.count) << "unit " << c.unit << " x " << c.x;
}

TEST(MapRuler, LabelStepOfAWideMapAndOfOnesNarrowerThanThirtyPixels)
{
    CMapRuler ruler;
    // 3000 pixels: 100 pixels per slot, x = 30, step 50.
    EXPECT_DOUBLE_EQ(ruler.GetLabelStep(3000, 1.0), 50.0);
    ruler.SetUnit(RULER_INCHES);
    // x = 0.1 inch, raised to the minimum step of 1.
    EXPECT_DOUBLE_EQ(ruler.GetLabelStep(3000, 1.0), 1.0);
    ruler.SetUnit(RULER_PIXELS);
    // Narrower than 30 pixels: W div 30 is 0, so the map counts as one slot.
    for (int width : {0, 1, 29}) {
        const double step = ruler.GetLabelStep(width, 1.0);
        EXPECT_TRUE(std::isfinite(step)) << width;
        EXPECT_GE(step, 1.0) << width;
    }
    EXPECT_DOUBLE_EQ(ruler.GetLabelStep(29, 1.0), 50.0);
    // A zoom that is not a positive number does not divide by zero either.
    EXPECT_DOUBLE_EQ(ruler.GetLabelStep(3000, 0.0), 50.0);
}

TEST(MapRuler, HitTestCoversBothBandsAndTheCorner)
{
    // A 1000 x 500 map at zoom 1 and scale 1, bands from the origin.
    const PointF o(0, 0);
    struct Case {
        PointF p;
        bool hit;
    };
    const Case cases[] = {
        {{1019, 5}, true},  {{1020, 5}, false}, {{0, 0}, true},     {{19.5f, 19.5f}, true},
        {{5, 519}, true},   {{5, 520}, false},  {{20, 20}, false},  {{500, 19}, true},
        {{19, 300}, true},  {{-1, 5}, false},   {{5, -1}, false},   {{500, 250}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMapRuler::HitTest(1.0, 1.0, 1000, 500, o, c.p), c.hit) << c.p.X << ", " << c.p.Y;
    // The bands scale with the zoom of the map and the content scale.
    EXPECT_TRUE(CMapRuler::HitTest(2.0, 1.0, 1000, 500, o, PointF(2019, 5)));
    EXPECT_TRUE(CMapRuler::HitTest(1.0, 2.0, 1000, 500, o, PointF(30, 39)));
    EXPECT_FALSE(CMapRuler::HitTest(1.0, 2.0, 1000, 500, o, PointF(40, 40)));
    EXPECT_TRUE(CMapRuler::HitTest(1.0, 1.0, 100, 100, PointF(50, 60), PointF(55, 65)));
    EXPECT_FALSE(CMapRuler::HitTest(1.0, 1.0, 100, 100, PointF(50, 60), PointF(45, 65)));
}

TEST(MapRuler, OffsetIsTwentyPixelsTimesTheContentScale)
{
    EXPECT_FLOAT_EQ(CMapRuler::GetOffset(1.0).X, 20.0f);
    EXPECT_FLOAT_EQ(CMapRuler::GetOffset(1.5).Y, 30.0f);
}

// A white canvas that a ruler draws onto.
struct RulerCanvas {
    Bitmap bitmap{400, 300, Gdiplus::PixelFormat32bppARGB};
    Graphics graphics{&bitmap};
    RulerCanvas() { graphics.Clear(Gdiplus::Color(0xFF808080)); }
    static int Grey(Gdiplus::ARGB p) { return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }
    // Ink on the pixel or its left or upper neighbour (a one-pixel line on a
    // pixel edge may land on either side).
    bool IsInked(int x, int y)
    {
        return Grey(PixelAt(bitmap, x, y)) < 160 || Grey(PixelAt(bitmap, x - 1, y)) < 160 ||
               Grey(PixelAt(bitmap, x, y - 1)) < 160;
    }
    bool IsWhite(int x, int y) { return (PixelAt(bitmap, x, y) & 0xFFFFFF) == 0xFFFFFF; }
    bool IsRed(int x, int y) { return PixelAt(bitmap, x, y) == 0xFFFF0000; }
};

TEST(MapRuler, DrawMakesBandsOfTheVisiblePartWithMajorTicksEveryStep)
{
    CMapRuler ruler;
    RulerCanvas canvas;
    // A 3000 x 3000 map in a 380 x 280 canvas: ticks every 50 pixels.
    ruler.Draw(canvas.graphics, 3000, 3000, 0, 0, Point(0, 0), 380, 280, 1.0, 1.0, PointF(), false);
    ASSERT_NE(ruler.GetHorzBitmap(), nullptr);
    EXPECT_EQ(ruler.GetHorzBitmap()->GetWidth(), 400u);
    EXPECT_EQ(ruler.GetHorzBitmap()->GetHeight(), 20u);
    EXPECT_EQ(ruler.GetVertBitmap()->GetWidth(), 20u);
    EXPECT_EQ(ruler.GetVertBitmap()->GetHeight(), 300u);
    // The major tick of 50 (at 20 + 50) runs the lower half of the band; the
    // minor tick of 40 only the lower quarter.
    EXPECT_TRUE(canvas.IsInked(70, 18));
    EXPECT_TRUE(canvas.IsInked(70, 12));
    EXPECT_TRUE(canvas.IsInked(60, 18));
    EXPECT_TRUE(canvas.IsWhite(60, 12));
    EXPECT_TRUE(canvas.IsWhite(59, 12));
    // The vertical band has the same ticks across.
    EXPECT_TRUE(canvas.IsInked(18, 70));
    EXPECT_TRUE(canvas.IsInked(12, 70));
    EXPECT_TRUE(canvas.IsInked(18, 60));
    EXPECT_TRUE(canvas.IsWhite(12, 60));
    EXPECT_TRUE(canvas.IsWhite(12, 59));
    // No tick at the origin of the map: the corner square is white inside.
    EXPECT_TRUE(canvas.IsWhite(10, 10));
    // Outside the bands the canvas is untouched.
    EXPECT_EQ(PixelAt(canvas.bitmap, 200, 150), 0xFF808080u);
}

TEST(MapRuler, DrawSurvivesDegenerateScales)
{
    struct Case {
        int width, height;
        double resolution, mapUnit, worldUnit, zoom;
        int unit;
    };
    const Case cases[] = {
        {0, 0, 300, 100, 1, 1.0, RULER_PIXELS},        {10, 10, 300, 100, 1, 1.0, RULER_PIXELS},
        {29, 500, 300, 100, 1, 1.0, RULER_INCHES},      {1000, 500, 0, 100, 1, 1.0, RULER_CENTIMETERS},
        {1000, 500, 300, 100, 0, 1.0, RULER_WORLD_UNITS}, {1000, 500, 300, 0, 1, 1.0, RULER_WORLD_UNITS},
        {1000, 500, 1e300, 100, 1, 1.0, RULER_INCHES},  {1000, 500, 1e-300, 100, 1, 1.0, RULER_INCHES},
        {1000, 500, 300, 100, 1, 1e-6, RULER_PIXELS},   {1000, 500, 300, 100, 1, 0.0, RULER_PIXELS},
    };
    for (const Case& c : cases) {
        CMapRuler ruler;
        ruler.SetUnit(c.unit);
        ruler.SetResolution(c.resolution);
        ruler.SetWorldUnits(c.mapUnit, c.worldUnit);
        RulerCanvas canvas;
        ruler.Draw(canvas.graphics, c.width, c.height, 0, 0, Point(0, 0), 380, 280, c.zoom, 1.0, PointF(), false);
        // The band is still drawn: the corner is white.
        EXPECT_TRUE(canvas.IsWhite(10, 10)) << c.width << " " << c.resolution << " " << c.worldUnit;
    }
}

TEST(MapRuler, KeptBandsAreDrawnAnewWhenWhatTheyShowChanges)
{
    // The bands are kept from one drawing to the next while nothing they
    // are drawn from changes; each change shows, and a drawing with the
    // same values again looks as the first.
    CMapRuler ruler;
    auto band = [&ruler](const std::function<void(Graphics&)>& draw) {
        RulerCanvas canvas;
        draw(canvas.graphics);
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(PixelAt(canvas.bitmap, x, y));
        return pixels;
    };
    auto at = [&](int scrollX, double zoom) {
        return [&ruler, scrollX, zoom](Graphics& g) {
            ruler.Draw(g, 3000, 3000, scrollX, 0, Point(0, 0), 380, 280, zoom, 1.0, PointF(), false);
        };
    };
    const std::vector<Gdiplus::ARGB> first = band(at(0, 1.0));
    EXPECT_EQ(band(at(0, 1.0)), first);
    EXPECT_NE(band(at(35, 1.0)), first) << "scrolled";
    EXPECT_NE(band(at(0, 2.0)), first) << "zoomed";
    ruler.SetUnit(RULER_INCHES);
    ruler.SetResolution(100);
    EXPECT_NE(band(at(0, 1.0)), first) << "in inches";
    ruler.SetUnit(RULER_PIXELS);
    EXPECT_EQ(band(at(0, 1.0)), first) << "back in pixels";
}

TEST(MapRuler, CursorMarksFollowTheMouseInsideTheMapOnly)
{
    CMapRuler ruler;
    RulerCanvas canvas;
    // The canvas sits at (100, 50) on the screen; the mouse over map pixel
    // (40, 30) is at (100 + 20 + 40, 50 + 20 + 30).
    ruler.SetMousePosition(Point(160, 100));
    ruler.Draw(canvas.graphics, 300, 200, 0, 0, Point(100, 50), 380, 280, 1.0, 1.0, PointF(), true);
    EXPECT_FLOAT_EQ(ruler.GetHorzMark().X, 60.0f);
    EXPECT_FLOAT_EQ(ruler.GetHorzMark().Height, 19.0f);
    EXPECT_FLOAT_EQ(ruler.GetVertMark().Y, 50.0f);
    EXPECT_TRUE(canvas.IsRed(60, 5));
    EXPECT_TRUE(canvas.IsRed(5, 50));

    // Outside the map area nothing is drawn and the stored marks stay.
    ruler.SetMousePosition(Point(100 + 20 + 300, 100));
    RulerCanvas other;
    ruler.DrawCursorMarks(other.graphics, 300, 200, 0, 0, Point(100, 50), 380, 280, 1.0, 1.0, PointF(), true,
                          true);
    EXPECT_FLOAT_EQ(ruler.GetHorzMark().X, 60.0f);
    for (int x = 0; x < 400; ++x)
        ASSERT_FALSE(other.IsRed(x, 5)) << x;
}

}  // namespace
