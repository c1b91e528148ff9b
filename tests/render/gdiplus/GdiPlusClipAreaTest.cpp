// Path clips filled alternately as the library draws under them: a ring's
// hole left out whichever way its figures turn, an island in the hole drawn
// in; a large path clip intersected with the clip already set: the
// intersection, the ring's hole left out; figures that share sides (a tile at
// its map's edge, a part along its tile's side, two equal rectangles) as
// the even-odd rule covers them.
#include "render/gdiplus/GdiPlus.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Gdiplus;

namespace {

TEST(GdiPlusClip, LinesAndFillsStayInsideALargeIntersectedClip)
{
    struct Case {
        const char* what;
        int side;
        CombineMode mode;
    };
    // Past the size of the library's clip masks: it failed to intersect
    // and left the clip as it was.
    const Case cases[] = {{"2000 across", 2000, CombineModeIntersect}, {"3000 across", 3000, CombineModeIntersect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float side = float(c.side);
        Bitmap bitmap(c.side, c.side, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        // A rectangle that cuts off the right quarter, then the ring: its
        // two ellipses turn the same way.
        g.SetClip(RectF(0, 0, side * 0.75f, side));
        GraphicsPath ring(FillModeAlternate);
        ring.AddEllipse(side * 0.05f, side * 0.05f, side * 0.9f, side * 0.9f);
        ring.AddEllipse(side * 0.25f, side * 0.25f, side * 0.5f, side * 0.5f);
        ASSERT_EQ(g.SetClip(&ring, c.mode), Ok);
        Pen pen(Color(0xFFFF0000), 5);
        EXPECT_EQ(g.DrawLine(&pen, 0, side / 2, side, side / 2), Ok);
        SolidBrush blue(Color(0xFF0000FF));
        EXPECT_EQ(g.FillRectangle(&blue, 0, side * 0.6f, side, side * 0.02f), Ok);

        const int middle = c.side / 2;
        const int fill = int(side * 0.61f);
        const int inRing = int(side * 0.15f);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, inRing, middle), 0xFFFF0000u);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, inRing, fill), 0xFF0000FFu);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, middle, middle), 0u) << "the line in the hole";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, middle, fill), 0u) << "the fill in the hole";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 2, middle), 0u) << "outside the ring";
        const int right = int(side * 0.85f);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, right, middle), 0u) << "the line in the cut quarter";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, right, fill), 0u) << "the fill in the cut quarter";
    }
}

// The library filled a path clip by the winding rule: its lines drew in a
// hole that turns the way its ring does.
TEST(GdiPlusClip, LinesAndFillsLeaveOutTheHolesOfAClipFilledAlternately)
{
    struct Case {
        const char* what;
        bool holeTurnsBack;  // the hole turns against its ring
        bool island;         // a square inside the hole, turning as the ring
        CombineMode mode;
    };
    const Case cases[] = {{"hole turning as its ring", false, false, CombineModeReplace},
                          {"hole turning back", true, false, CombineModeReplace},
                          {"island in the hole", false, true, CombineModeReplace},
                          {"intersected", false, false, CombineModeIntersect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap bitmap(200, 200, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        GraphicsPath clip(FillModeAlternate);
        clip.AddRectangle(RectF(10, 10, 180, 180));
        const PointF hole[4] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
        const PointF back[4] = {{50, 50}, {50, 150}, {150, 150}, {150, 50}};
        clip.AddPolygon(c.holeTurnsBack ? back : hole, 4);
        if (c.island)
            clip.AddRectangle(RectF(80, 80, 40, 40));
        ASSERT_EQ(g.SetClip(&clip, c.mode), Ok);
        Pen pen(Color(0xFFFF0000), 6);
        EXPECT_EQ(g.DrawLine(&pen, 0, 100, 200, 100), Ok);
        SolidBrush blue(Color(0xFF0000FF));
        EXPECT_EQ(g.FillRectangle(&blue, 0, 130, 200, 6), Ok);

        EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 100), 0xFFFF0000u) << "the line on the ring";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 133), 0xFF0000FFu) << "the fill on the ring";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 65, 100), 0u) << "the line in the hole";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 65, 133), 0u) << "the fill in the hole";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 100, 100), c.island ? 0xFFFF0000u : 0u) << "the line in the middle";
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 5, 100), 0u) << "outside the ring";
    }
}

// Figures that touch without crossing were all taken as held by one another
// (the point asked about lay on the side they share): nothing was turned
// and the library's lines and images drew where the even-odd rule leaves
// out.
TEST(GdiPlusClip, FiguresSharingSidesCoverWhatTheEvenOddRuleCovers)
{
    struct Case {
        const char* what;
        std::vector<RectF> rects;
        std::vector<Point> out;  // left out by the even-odd rule
        std::vector<Point> in;   // held by it
    };
    const Case cases[] = {
        {"a hole strictly inside", {RectF(25, 10, 50, 40), RectF(0, 0, 100, 100)}, {{50, 30}}, {{50, 75}, {10, 30}}},
        {"a hole along the outer top side", {RectF(25, 0, 50, 50), RectF(0, 0, 100, 100)}, {{50, 25}}, {{50, 75}}},
        {"a hole in the outer corner", {RectF(0, 0, 50, 50), RectF(0, 0, 100, 100)}, {{25, 25}}, {{75, 25}, {25, 75}}},
        {"two equal rectangles", {RectF(0, 0, 100, 100), RectF(0, 0, 100, 100)}, {{50, 50}, {50, 10}}, {}},
        {"a tile, its painted top half, the map",
         {RectF(0, 0, 50, 50), RectF(0, 0, 50, 25), RectF(0, 0, 100, 100)},
         {{25, 40}},
         {{25, 10}, {75, 75}}},
        {"two tiles side by side in the map, the map last",
         {RectF(0, 0, 50, 50), RectF(50, 0, 50, 50), RectF(0, 0, 100, 100)},
         {{25, 25}, {75, 25}},
         {{50, 75}}},
    };
    enum How { kLine, kFill, kImageThroughTheLibrary, kScaledImage };
    const char* const hows[] = {"line", "fill", "image with attributes", "scaled image"};
    // Drawn 1:1 by the library (with attributes), stretched by the layer.
    Bitmap band(100, 4, PixelFormat32bppPARGB);
    Bitmap picture(4, 4, PixelFormat32bppPARGB);
    for (Bitmap* b : {&band, &picture}) {
        Graphics p(b);
        p.Clear(Color(0xFFFF0000));
    }
    const ImageAttributes attributes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int how = kLine; how <= kScaledImage; ++how) {
            SCOPED_TRACE(hows[how]);
            Bitmap bitmap(100, 100, PixelFormat32bppPARGB);
            Graphics g(&bitmap);
            GraphicsPath clip(FillModeAlternate);
            for (const RectF& r : c.rects)
                clip.AddRectangle(r);
            ASSERT_EQ(g.SetClip(&clip, CombineModeReplace), Ok);
            std::vector<Point> rows = c.out;
            rows.insert(rows.end(), c.in.begin(), c.in.end());
            Pen pen(Color(0xFFFF0000), 3);
            SolidBrush red(Color(0xFFFF0000));
            for (const Point& p : rows) {
                const RectF row(0, REAL(p.Y - 2), 100, 4);
                if (how == kLine)
                    EXPECT_EQ(g.DrawLine(&pen, 0.f, REAL(p.Y), 100.f, REAL(p.Y)), Ok);
                else if (how == kFill)
                    EXPECT_EQ(g.FillRectangle(&red, row), Ok);
                else if (how == kImageThroughTheLibrary)
                    EXPECT_EQ(g.DrawImage(&band, row, 0, 0, 100, 4, UnitPixel, &attributes), Ok);
                else
                    EXPECT_EQ(g.DrawImage(&picture, row), Ok);
            }
            for (const Point& p : c.out)
                EXPECT_EQ(qlmtest::PixelAt(bitmap, p.X, p.Y), 0u) << "drawn at " << p.X << "," << p.Y;
            for (const Point& p : c.in)
                EXPECT_EQ(qlmtest::PixelAt(bitmap, p.X, p.Y), 0xFFFF0000u) << "left out at " << p.X << "," << p.Y;
        }
    }
}

}  // namespace
