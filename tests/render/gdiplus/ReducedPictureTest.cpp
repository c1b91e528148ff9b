// Pictures read smaller than they are: blocks averaged by their alpha, the
// last blocks of a row and a column holding what is left, a top-left part
// read alone, and straight colours from a TIFF whose alpha libtiff hands
// out premultiplied. (JPEG files: GdiPlusJpegTest.cpp.)
#include "render/gdiplus/ReducedPicture.h"

#include "document/TestFiles.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Gdiplus;
using qlmtest::TempFolder;

namespace {

class ReducedPictureRead : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return m_folder.FileBytes(name); }

    // The file read as ReadReducedPicture reads it; false when it refuses.
    bool Read(const char* name, uint32_t partWidth, uint32_t partHeight, uint32_t factor, ReducedPicture& picture)
    {
        const int fd = open(Path(name).c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << name;
        const bool read = ReadReducedPicture(fd, partWidth, partHeight, factor, picture);
        close(fd);
        return read;
    }

    TempFolder m_folder;
};

// The pixel of the result as 0xAARRGGBB.
uint32_t At(const ReducedPicture& picture, uint32_t x, uint32_t y)
{
    const uint8_t* p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

}  // namespace

TEST_F(ReducedPictureRead, BlocksAreAveragedByTheirAlphaAndTheLastOnesHoldWhatIsLeft)
{
    // 5 x 3: the top row opaque red but for a transparent blue pixel at
    // (1, 0); the rest opaque green but for opaque blue in the last column.
    Bitmap picture(5, 3, PixelFormat32bppARGB);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y, Color(x == 4 ? 0xFF0000FF : y > 0 ? 0xFF00FF00 : x == 1 ? 0x000000FF : 0xFFFF0000));
    ASSERT_EQ(picture.Save(m_folder.File("p.png").ToStdWstring(), L"image/png"), Ok);
    const struct {
        const char* name;
        uint32_t partWidth, partHeight, factor;
        uint32_t width, height;
        std::vector<uint32_t> pixels;  // row by row
    } cases[] = {
        {"as it is", 100, 100, 1, 5, 3,
         {0xFFFF0000, 0x000000FF, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF,  //
          0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF,  //
          0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF}},
        // The transparent pixel adds nothing to its block's colour; the
        // last column and row are blocks of what is left.
        {"halved", 100, 100, 2, 3, 2,
         {0xBF55AA00, 0xFF808000, 0xFF0000FF,  //
          0xFF00FF00, 0xFF00FF00, 0xFF0000FF}},
        {"a top-left part", 2, 1, 1, 2, 1, {0xFFFF0000, 0x000000FF}},
        {"one block", 100, 100, 8, 1, 1, {0xEE379237}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReducedPicture reduced;
        ASSERT_TRUE(Read("p.png", c.partWidth, c.partHeight, c.factor, reduced));
        ASSERT_EQ(reduced.width, c.width);
        ASSERT_EQ(reduced.height, c.height);
        for (uint32_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(At(reduced, i % c.width, i / c.width), c.pixels[i]) << std::hex << "pixel " << i;
    }

    // The same picture as a TIFF, whose translucent pixels libtiff hands
    // out premultiplied: read straight.
    Bitmap translucent(2, 1, PixelFormat32bppARGB);
    translucent.SetPixel(0, 0, Color(0x80FF8040));
    translucent.SetPixel(1, 0, Color(0xFF2040C0));
    ASSERT_EQ(translucent.Save(m_folder.File("t.tif").ToStdWstring(), L"image/tiff"), Ok);
    ReducedPicture reduced;
    ASSERT_TRUE(Read("t.tif", 2, 1, 1, reduced));
    ASSERT_EQ(reduced.width, 2u);
    EXPECT_EQ(At(reduced, 0, 0), 0x80FF8040u);
    EXPECT_EQ(At(reduced, 1, 0), 0xFF2040C0u);
}
