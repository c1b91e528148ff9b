#include "render/Utilities.h"

#include "document/DataFolders.h"
#include "document/TestFiles.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <limits>

using Gdiplus::Bitmap;
using Gdiplus::Graphics;
using Gdiplus::PointF;
using qlmtest::PixelAt;

TEST(UtilitiesImageFile, DrawsTheResourceImageScaledAtThePoint)
{
    qlmtest::TempFolder folder;
    {
        Bitmap image(16, 8, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                image.SetPixel(x, y, Gdiplus::Color(0xFF0000FFu));
        ASSERT_EQ(image.Save((folder.Path() / "block.png").wstring(), L"image/png"), Gdiplus::Ok);
    }
    const wxString oldFolder = GetResourceFolder();
    SetResourceFolder(wxString(folder.Path().string()));

    struct Case {
        bool centre;
        double scale;
        int left, top, right, bottom;  // the covered pixels, ends excluded
    } cases[] = {
        {true, 2, 84, 92, 116, 108},
        {false, 2, 100, 100, 132, 116},
        {true, 1, 92, 96, 108, 104},
    };
    for (const Case& c : cases) {
        Bitmap target(200, 160, Gdiplus::PixelFormat32bppPARGB);
        Graphics g(&target);
        g.Clear(Gdiplus::Color(0));
        wxString name = wxS("/block.png");
        CUtilities::DrawImageFile(&g, name, PointF(100, 100), c.centre, c.scale);
        EXPECT_EQ(name, wxString(folder.Path().string()) + wxS("/block.png"));
        // Inside a pixel from the ends (the library fades scaled edges), and
        // nothing beyond them.
        EXPECT_EQ(PixelAt(target, c.left + 1, c.top + 1), 0xFF0000FFu) << c.centre << " " << c.scale;
        EXPECT_EQ(PixelAt(target, c.right - 2, c.bottom - 2), 0xFF0000FFu) << c.centre << " " << c.scale;
        EXPECT_EQ(PixelAt(target, c.left - 1, c.top + 2), 0u) << c.centre << " " << c.scale;
        EXPECT_EQ(PixelAt(target, c.right, c.bottom - 2), 0u) << c.centre << " " << c.scale;
        EXPECT_EQ(PixelAt(target, c.left + 2, c.bottom), 0u) << c.centre << " " << c.scale;
    }

    // A missing file, a scale of nothing or NaN, no graphics: nothing drawn,
    // and the name still becomes the full path.
    Bitmap target(200, 160, Gdiplus::PixelFormat32bppPARGB);
    Graphics g(&target);
    g.Clear(Gdiplus::Color(0));
    wxString missing = wxS("/none.png");
    CUtilities::DrawImageFile(&g, missing, PointF(100, 100), true, 1);
    EXPECT_EQ(missing, wxString(folder.Path().string()) + wxS("/none.png"));
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        wxString name = wxS("/block.png");
        CUtilities::DrawImageFile(&g, name, PointF(100, 100), true, scale);
    }
    wxString name = wxS("/block.png");
    CUtilities::DrawImageFile(nullptr, name, PointF(100, 100), true, 1);
    EXPECT_EQ(PixelAt(target, 100, 100), 0u);

    SetResourceFolder(oldFolder);
}
