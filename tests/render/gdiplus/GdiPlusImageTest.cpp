#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

using namespace Gdiplus;

namespace {

class GdiPlusImageSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folderTemplate[] = "/tmp/qlm-image-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        m_folder = folderTemplate;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::wstring File(const char* name) const { return (m_folder / name).wstring(); }

    std::filesystem::path m_folder;
};

TEST_F(GdiPlusImageSave, TranslucentPremultipliedPixelsRoundTripThroughPng)
{
    const struct {
        ARGB colour;
        int tolerance;  // premultiplied bytes hold less precision at low alpha
    } pixels[] = {
        {0x80FF8040, 0}, {0xFF336699, 0}, {0x00000000, 0}, {0x40204080, 2}, {0x01FFFFFF, 0},
    };
    Bitmap bitmap(8, 2, PixelFormat32bppPARGB);
    for (int i = 0; i < int(std::size(pixels)); ++i)
        bitmap.SetPixel(i, 0, Color(pixels[i].colour));
    // A fill drawn through cairo on the same pixels is saved too.
    Graphics g(&bitmap);
    SolidBrush brush(Color(0x80FF8040));
    g.FillRectangle(&brush, 0, 1, 8, 1);

    ASSERT_EQ(bitmap.Save(File("pargb.png"), L"image/png"), Ok);
    Bitmap loaded(File("pargb.png"));
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    for (int i = 0; i < int(std::size(pixels)); ++i) {
        Color want(pixels[i].colour), got(qlmtest::PixelAt(loaded, i, 0));
        EXPECT_EQ(got.GetA(), want.GetA()) << std::hex << pixels[i].colour;
        if (want.GetA() == 0)
            continue;
        EXPECT_NEAR(got.GetR(), want.GetR(), pixels[i].tolerance) << std::hex << pixels[i].colour;
        EXPECT_NEAR(got.GetG(), want.GetG(), pixels[i].tolerance) << std::hex << pixels[i].colour;
        EXPECT_NEAR(got.GetB(), want.GetB(), pixels[i].tolerance) << std::hex << pixels[i].colour;
    }
    EXPECT_EQ(qlmtest::PixelAt(loaded, 3, 1), 0x80FF8040u);

    // Straight-alpha bitmaps are written as they are.
    Bitmap straight(2, 1, PixelFormat32bppARGB);
    straight.SetPixel(0, 0, Color(0x80FF8040));
    ASSERT_EQ(straight.Save(File("argb.png"), L"image/png"), Ok);
    Bitmap reloaded(File("argb.png"));
    EXPECT_EQ(qlmtest::PixelAt(reloaded, 0, 0), 0x80FF8040u);
}

TEST_F(GdiPlusImageSave, UnknownTypesAndUnwritableFilesAreReported)
{
    Bitmap bitmap(4, 4, PixelFormat32bppPARGB);
    EXPECT_EQ(bitmap.Save(File("a.xyz"), L"image/x-none"), UnknownImageFormat);
    EXPECT_NE(bitmap.Save(File("missing-folder/a.png"), L"image/png"), Ok);
    // The bitmap is still whole and can be saved afterwards.
    EXPECT_EQ(bitmap.Save(File("a.png"), L"image/png"), Ok);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "a.png"));
}

}  // namespace
