// The splash screen: where its texts land on the picture, that each status
// replaces the one before, and that an invalid picture draws nothing.
#include "ui/SplashDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

wxBitmap BlackPicture(int w, int h)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 0, 0, 0);
    return wxBitmap(image);
}

// The box of the light pixels inside area; empty when none.
wxRect LightBox(const wxImage& image, const wxRect& area)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            if (image.GetRed(x, y) > 128 && image.GetGreen(x, y) > 128 && image.GetBlue(x, y) > 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return ia.GetSize() == ib.GetSize() &&
           std::equal(ia.GetData(), ia.GetData() + 3 * ia.GetWidth() * ia.GetHeight(), ib.GetData());
}

TEST(SplashDlgGuiTest, TheTextsStartWhereTheScaleSays)
{
    const int w = 480, h = 300;
    const wxBitmap clean = BlackPicture(w, h);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const wxImage drawn = DrawSplashTexts(clean, wxS("Loading textures..."), wxS("1.0.6"), scale).ConvertToImage();
        // The status at (10 s, h - 25 s), the version at (w - 75 s, 5 s):
        // white ink begins at those corners (a glyph's first pixel may lie
        // a little inside its box), and nowhere else.
        const wxRect status = LightBox(drawn, wxRect(0, h / 2, w / 2, h / 2));
        ASSERT_FALSE(status.IsEmpty());
        EXPECT_GE(status.x, 10 * scale);
        EXPECT_LE(status.x, 10 * scale + 3);
        EXPECT_GE(status.y, h - 25 * scale);
        EXPECT_LE(status.y, h - 25 * scale + 8);
        const wxRect version = LightBox(drawn, wxRect(w / 2, 0, w / 2, h / 2));
        ASSERT_FALSE(version.IsEmpty());
        EXPECT_GE(version.x, w - 75 * scale);
        EXPECT_LE(version.x, w - 75 * scale + 3);
        EXPECT_GE(version.y, 5 * scale);
        EXPECT_LE(version.y, 5 * scale + 8);
        EXPECT_TRUE(LightBox(drawn, wxRect(0, 0, w / 2, h / 2)).IsEmpty());
    }
    EXPECT_TRUE(LightBox(clean.ConvertToImage(), wxRect(0, 0, w, h)).IsEmpty()) << "the clean picture stays clean";
}

TEST(SplashDlgGuiTest, EachStatusReplacesTheOneBefore)
{
    const wxBitmap clean = BlackPicture(300, 200);
    auto* splash = new CSplashDlg(clean, wxSPLASH_CENTRE_ON_SCREEN, -1, nullptr);
    splash->UpdateStatus(wxS("Loading features..."), wxS("1.0.6"));
    splash->UpdateStatus(wxS("Loading textures..."), wxS("1.0.6"));
    const int scale = std::max(1, int(splash->GetContentScaleFactor()));
    EXPECT_TRUE(SamePixels(splash->GetShownBitmap(),
                           DrawSplashTexts(clean, wxS("Loading textures..."), wxS("1.0.6"), scale)));
    EXPECT_FALSE(SamePixels(splash->GetShownBitmap(),
                            DrawSplashTexts(clean, wxS("Loading features..."), wxS("1.0.6"), scale)));
    splash->Close();
    qlmtest::Settle();
}

TEST(SplashDlgGuiTest, AnInvalidPictureDrawsNothing)
{
    EXPECT_FALSE(DrawSplashTexts(wxBitmap(), wxS("Loading..."), wxS("1.0.6"), 1).IsOk());
    auto* splash = new CSplashDlg(wxBitmap(), wxSPLASH_CENTRE_ON_SCREEN, -1, nullptr);
    splash->UpdateStatus(wxS("Loading features..."), wxS("1.0.6"));
    EXPECT_FALSE(splash->GetShownBitmap().IsOk());
    splash->Close();
    qlmtest::Settle();
}

}  // namespace
