// The cursor action hint: its labels, when it counts as active, the area it
// reports before drawing and the area it covers after. (It needs the view
// library, not a display.)
#include "view/ActionHint.h"

#include "support/TestSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

TEST(ActionHint, LongLabelsAreCutToFourteenCharactersAndDots)
{
    struct Case {
        const char* label;
        const char* stored;  // what the caller's string becomes
        const char* text;
    };
    const Case cases[] = {
        {"", "", "Click to Start Adding to"},
        {"Isle", "Isle", "Click to Start Adding to Isle"},
        {"Thirteen char", "Thirteen char", "Click to Start Adding to Thirteen char"},
        {"Fourteen chars", "Fourteen chars...", "Click to Start Adding to Fourteen chars..."},
        {"A much longer coast name", "A much longer ...", "Click to Start Adding to A much longer ..."},
    };
    for (const Case& c : cases) {
        CActionHint hint;
        wxString label = wxString::FromUTF8(c.label);
        hint.Set(PointF(5, 5), HINT_START_ADDING, label);
        EXPECT_EQ(label, wxString::FromUTF8(c.stored)) << c.label;
        EXPECT_EQ(hint.GetText(), wxString::FromUTF8(c.text)) << c.label;
    }
    // Modes without a label ignore it; modes 26 and 27 have no text.
    CActionHint hint;
    wxString label = wxS("Isle");
    hint.Set(PointF(5, 5), HINT_MERGE, label);
    EXPECT_EQ(hint.GetText(), wxS("Click to Merge"));
    hint.Set(PointF(5, 5), HINT_NONE, label);
    EXPECT_TRUE(hint.GetText().empty());
}

TEST(ActionHint, ActiveWithAPendingTextOrOutline)
{
    CActionHint hint;
    hint.Reset();
    EXPECT_FALSE(hint.IsActive());
    wxString label;
    hint.Set(PointF(-1, 7), HINT_FINISH, label);
    EXPECT_TRUE(hint.IsActive());  // one coordinate set is enough
    hint.SetOutlineMode();
    EXPECT_FALSE(hint.IsActive());
    hint.SetOutline({PointF(0, 0), PointF(10, 0), PointF(10, 10)});
    EXPECT_TRUE(hint.IsActive());
}

TEST(ActionHint, DrawCoversWhatMeasureBoundsForetoldAndConsumesTheText)
{
    Gdiplus::Bitmap bitmap(400, 300, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    for (double zoom : {1.0, 2.0}) {
        CActionHint hint;
        hint.Reset();
        wxString label = wxS("Isle");
        hint.Set(PointF(60, 50), HINT_START_ADDING, label);
        const RectF foretold = hint.MeasureBounds(PointF(0, 0), 0, 400, zoom, 1.0);
        EXPECT_TRUE(foretold.Contains(PointF(70, 50))) << zoom;
        hint.Draw(g, PointF(0, 0), 0, 400, zoom, 1.0);
        ASSERT_TRUE(hint.HasBounds());
        const RectF drawn = hint.GetBounds();
        EXPECT_NEAR(drawn.X, foretold.X, 0.01) << zoom;
        EXPECT_NEAR(drawn.Width, foretold.Width, 0.01) << zoom;
        EXPECT_FALSE(hint.IsActive());  // the text is shown once
        hint.ClearBounds();
        EXPECT_FALSE(hint.HasBounds());
    }
    // Near the right edge the bubble goes left of the cursor.
    CActionHint hint;
    wxString label;
    hint.Set(PointF(390, 50), HINT_FINISH, label);
    const RectF left = hint.MeasureBounds(PointF(0, 0), 0, 400, 1.0, 1.0);
    EXPECT_LT(left.X + left.Width, 390 + 33);
    hint.Set(PointF(390, 50), HINT_NONE, label);
    const RectF none = hint.MeasureBounds(PointF(0, 0), 0, 400, 1.0, 1.0);
    EXPECT_EQ(none.Width, 0);
}

// What the hint paints (the marker on the cursor point, the bubble) must lie
// within the area it reports, or a trace of it stays on the map once it is
// erased; at scale 2 the marker is twice as large.
TEST(ActionHint, EverythingDrawnLiesWithinTheAreaItReports)
{
    struct Case {
        double zoom, scale;
        PointF at;  // far right: the bubble goes left of the cursor
    };
    const Case cases[] = {
        {1.0, 1.0, PointF(100, 150)}, {1.0, 2.0, PointF(100, 150)}, {0.5, 2.0, PointF(200, 300)},
        {2.0, 2.0, PointF(50, 75)},   {1.0, 2.0, PointF(580, 150)}, {1.0, 1.0, PointF(580, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scale " << c.scale << ", at " << c.at.X);
        const int w = 600, h = 300;
        Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            g.Clear(Gdiplus::Color(0, 0, 0, 0));
            CActionHint hint;
            wxString label;
            hint.Set(c.at, HINT_FINISH, label);
            hint.Draw(g, PointF(0, 0), 0, unsigned(w), c.zoom, c.scale);
            const RectF b = hint.GetBounds();
            // The reported map area on the bitmap's pixels.
            const double x0 = b.X * c.zoom, y0 = b.Y * c.zoom;
            const double x1 = (b.X + b.Width) * c.zoom, y1 = (b.Y + b.Height) * c.zoom;
            int outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((qlmtest::PixelAt(bitmap, x, y) >> 24) != 0 && (x < x0 || x + 1 > x1 || y < y0 || y + 1 > y1))
                        ++outside;
            EXPECT_EQ(outside, 0) << "reported " << x0 << ", " << y0 << " to " << x1 << ", " << y1;
            // The painted area, what is repainted when the hint ends, too.
            const RectF painted = hint.GetPaintedBounds();
            EXPECT_TRUE(painted.X <= b.X && painted.Y <= b.Y && painted.X + painted.Width >= b.X + b.Width &&
                        painted.Y + painted.Height >= b.Y + b.Height);
        }
    }
}

TEST(ActionHint, OutlineBoundsGrowByFourAndTheOutlineIsDrawnOnce)
{
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    CActionHint hint;
    hint.Reset();
    hint.SetOutline({PointF(10, 20), PointF(30, 20), PointF(30, 50)});
    hint.Draw(g, PointF(0, 0), 0, 100, 1.0, 1.0);
    const RectF b = hint.GetBounds();
    EXPECT_TRUE(b.X == 6 && b.Y == 16 && b.Width == 28 && b.Height == 38)
        << b.X << ", " << b.Y << ", " << b.Width << ", " << b.Height;
    EXPECT_TRUE(hint.GetOutlineBounds().Equals(b));
    EXPECT_FALSE(hint.IsActive());
}

TEST(ActionHint, TextFamilyIsOneThatExists)
{
    const Gdiplus::FontFamily& family = CActionHint::TextFamily();
    EXPECT_TRUE(family.IsAvailable());
    EXPECT_EQ(family.GetLastStatus(), Gdiplus::Ok);
    EXPECT_FALSE(family.GetFamilyName().empty());
}
