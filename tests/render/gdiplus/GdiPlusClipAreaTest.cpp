// Path clips filled alternately as the library draws under them: a ring's
// hole left out whichever way its figures turn, an island in the hole drawn
// in; a large path clip intersected with the clip already set: the
// intersection, the ring's hole left out.
#include "render/gdiplus/GdiPlus.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

}  // namespace
