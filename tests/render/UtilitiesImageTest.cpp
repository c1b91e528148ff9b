#include "render/Utilities.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

using namespace Gdiplus;

namespace {

// Premultiplied bytes of one pixel of one of our PARGB bitmaps, as ARGB.
uint32_t RawPixel(const Bitmap& bitmap, int x, int y)
{
    const BYTE* p = bitmap.GetOwnedScan0() + y * bitmap.GetOwnedStride() + x * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A private resource folder holding the images a test writes.
class UtilitiesImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = GetResourceFolder();
        // The resource folder is named without a trailing slash.
        wxString folder = m_folder.File("");
        if (folder.EndsWith(wxS("/")))
            folder.RemoveLast();
        SetResourceFolder(folder);
    }
    void TearDown() override { SetResourceFolder(m_previous); }

    // Writes a PNG of width x height under the resource folder; pixel (x, y)
    // gets colour(x, y). Returns its name as items give it.
    wxString WriteImage(const std::string& name, int width, int height, std::function<ARGB(int, int)> colour)
    {
        const std::filesystem::path file = m_folder.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        Bitmap image(width, height, PixelFormat32bppARGB);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixel(x, y, Color(colour(x, y)));
        EXPECT_EQ(image.Save(file.wstring(), L"image/png"), Ok);
        return wxS("/") + wxString::FromUTF8(name);
    }

    qlmtest::TempFolder m_folder;
    wxString m_previous;
};

TEST_F(UtilitiesImage, ImageFilesLandScaledAtOrCentredOnThePoint)
{
    const wxString name = WriteImage("Icons/box.png", 16, 8, [](int, int) { return 0xFF2040C0; });
    struct Case {
        bool centre;
        double scale;
        int x0, y0, x1, y1;  // covered pixels, end exclusive
    } cases[] = {
        {true, 2, 84, 92, 116, 108},
        {true, 1, 92, 96, 108, 104},
        {false, 1, 100, 100, 116, 108},
        {false, 2, 100, 100, 132, 116},
        {true, 0.5, 96, 98, 104, 102},
    };
    for (const Case& c : cases) {
        Bitmap target(200, 200, PixelFormat32bppPARGB);
        Graphics g(&target);
        wxString argument = name;
        CUtilities::DrawImageFile(&g, argument, PointF(100, 100), c.centre, c.scale);
        EXPECT_EQ(argument, GetResourceFolder() + name);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(RawPixel(target, x, y), inside ? 0xFF2040C0u : 0u)
                    << "centre " << c.centre << " scale " << c.scale << " at " << x << "," << y;
            }
    }
}

TEST_F(UtilitiesImage, MissingFilesAndBadPlacementsDrawNothing)
{
    const wxString name = WriteImage("Icons/box.png", 4, 4, [](int, int) { return 0xFFFFFFFF; });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        wxString name;
        PointF p;
        double scale;
    } cases[] = {
        {wxS("/Icons/none.png"), PointF(5, 5), 1},
        {wxS("/Icons"), PointF(5, 5), 1},  // a folder
        {name, PointF(float(nan), 5), 1},
        {name, PointF(5, 5), inf},
        {name, PointF(5, 5), nan},
        {name, PointF(5, 5), 0},
        {name, PointF(5, 5), -1},
    };
    Bitmap target(16, 16, PixelFormat32bppPARGB);
    Graphics g(&target);
    for (const Case& c : cases) {
        wxString argument = c.name;
        CUtilities::DrawImageFile(&g, argument, c.p, true, c.scale);
        EXPECT_EQ(argument, GetResourceFolder() + c.name);
    }
    wxString argument = name;
    CUtilities::DrawImageFile(nullptr, argument, PointF(5, 5), true, 1);
    EXPECT_EQ(argument, GetResourceFolder() + name);
    CUtilities::DrawMissingImageHint(&g, wxS("/Icons/none.png"));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(RawPixel(target, x, y), 0u) << x << "," << y;
}

// The hint tiles its icon from the origin of the coordinate space: an 8 x 8
// icon with one opaque blue pixel at (2, 3) shows blue wherever x = 2 and
// y = 3 modulo 8, over the red hint colour, whatever the shape's corner.
TEST_F(UtilitiesImage, HintIconsLieOnAGridAnchoredAtTheOrigin)
{
    const wxString icon =
        WriteImage("Hints/dot.png", 8, 8, [](int x, int y) { return x == 2 && y == 3 ? 0xFF0000FF : 0x00000000; });
    const uint32_t red = 0xB4B40000;  // 0xB4FF0000 premultiplied
    const uint32_t blue = 0xFF0000FF;

    // Far from the origin: the graphics shows the world from (10000, 20000).
    const REAL ox = 10000, oy = 20000;
    const RectF shape(ox + 3, oy + 5, 40, 30);
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        int x0, y0, x1, y1;  // device pixels covered
        int rim;             // pixels along the edge that are not checked
    } cases[] = {
        {"region",
         [&](Graphics& g) {
             Region region(shape);
             CUtilities::DrawMissingImageHintInRegion(&g, icon, &region);
         },
         3, 5, 43, 35, 0},
        // The library still strokes a one-pixel rim with non-solid path
        // fills.
        {"path",
         [&](Graphics& g) {
             GraphicsPath path;
             path.AddRectangle(shape);
             CUtilities::DrawMissingImageHintInPath(&g, icon, &path);
         },
         3, 5, 43, 35, 1},
        // The rectangle is the icon's own, at the origin of the space.
        {"rectangle",
         [&](Graphics& g) {
             g.TranslateTransform(ox + 16, oy + 24);
             CUtilities::DrawMissingImageHint(&g, icon);
         },
         16, 24, 24, 32, 0},
    };
    for (const Case& c : cases) {
        Bitmap target(64, 48, PixelFormat32bppPARGB);
        Graphics g(&target);
        g.TranslateTransform(-ox, -oy);
        c.draw(g);
        int blues = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                const bool onRim = x >= c.x0 - c.rim && x < c.x1 + c.rim && y >= c.y0 - c.rim && y < c.y1 + c.rim &&
                                   !(x >= c.x0 + c.rim && x < c.x1 - c.rim && y >= c.y0 + c.rim && y < c.y1 - c.rim);
                if (onRim)
                    continue;
                const uint32_t want = !inside ? 0u : (x % 8 == 2 && y % 8 == 3) ? blue : red;
                ASSERT_EQ(RawPixel(target, x, y), want) << c.what << " at " << x << "," << y;
                blues += want == blue;
            }
        EXPECT_GT(blues, 0) << c.what;
    }
}

TEST_F(UtilitiesImage, TheShippedHintIconIsTiledOverTheHintColour)
{
    const std::filesystem::path resources(QLM_SOURCE_RESOURCES);
    SetResourceFolder(wxString::FromUTF8(resources.lexically_normal().string()));
    std::unique_ptr<Bitmap> icon(Bitmap::FromFile(GetResourceFolder().ToStdWstring() + CUtilities::MissingImageHintIcon));
    ASSERT_EQ(icon->GetLastStatus(), Ok);
    const int w = int(icon->GetWidth()), h = int(icon->GetHeight());
    ASSERT_GE(w, 16);
    ASSERT_GE(h, 16);

    Bitmap target(w + 4, h + 4, PixelFormat32bppPARGB);
    Graphics g(&target);
    CUtilities::DrawMissingImageHint(&g, CUtilities::MissingImageHintIcon);
    int plainHint = 0, icons = 0;
    for (int y = 0; y < h + 4; ++y)
        for (int x = 0; x < w + 4; ++x) {
            const uint32_t got = RawPixel(target, x, y);
            if (x >= w || y >= h) {
                ASSERT_EQ(got, 0u) << x << "," << y;
                continue;
            }
            ASSERT_GE(got >> 24, 0xB4u) << x << "," << y;
            (got == 0xB4B40000u ? plainHint : icons)++;
        }
    // Both the icon and the hint colour between its strokes show.
    EXPECT_GT(plainHint, w * h / 4);
    EXPECT_GT(icons, w * h / 10);
}

}  // namespace
