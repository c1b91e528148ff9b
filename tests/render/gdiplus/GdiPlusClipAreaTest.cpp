// A large path clip intersected with the clip already set, as the library
// draws under it: the intersection, the ring's hole left out.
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

}  // namespace
