#include "render/TiledPicture.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::Rect;

namespace {

// Draws one opaque pixel on the tile.
void Dot(Gdiplus::Bitmap& tile, int x, int y)
{
    tile.SetPixel(x, y, Gdiplus::Color(0xFF204080));
}

}  // namespace

// A tile is kept only when it holds something; a tile taken blank and handed
// back with the parts drawn on is looked at there, one that held something
// before is looked at whole.
TEST(TiledPicture, ATileIsKeptOnlyWhileItHoldsSomething)
{
    struct Case {
        const char* what;
        bool heldBefore;           // the tile existed when it was taken
        bool clearIt;              // its old pixels are cleared
        std::vector<Rect> dots;    // pixels drawn (x, y in the tile)
        bool withParts;            // handed back with the parts drawn on
        bool kept;
    };
    const std::vector<Rect> none;
    const Case cases[] = {
        {"blank, nothing drawn", false, false, {}, true, false},
        {"blank, a dot inside the part", false, false, {Rect(100, 200, 1, 1)}, true, true},
        {"blank, a dot on the part's last column", false, false, {Rect(109, 209, 1, 1)}, true, true},
        {"blank, a dot, no parts given", false, false, {Rect(480, 500, 1, 1)}, false, true},
        {"held, untouched", true, false, {}, true, true},
        {"held, cleared", true, true, {}, true, false},
        {"held, cleared, a dot far from the part", true, true, {Rect(400, 30, 1, 1)}, true, true},
    };
    for (const Case& c : cases) {
        CTiledPicture picture;
        picture.SetSize(1000, 700);
        if (c.heldBefore) {
            std::unique_ptr<Gdiplus::Bitmap> first = picture.TakeTile(1, 0);
            ASSERT_NE(first, nullptr) << c.what;
            Dot(*first, 300, 300);
            picture.KeepTile(1, 0, std::move(first));
            ASSERT_NE(picture.GetTile(1, 0), nullptr) << c.what;
        }
        std::unique_ptr<Gdiplus::Bitmap> tile = picture.TakeTile(1, 0);
        ASSERT_NE(tile, nullptr) << c.what;
        if (c.clearIt) {
            Gdiplus::Graphics g(tile.get());
            g.Clear(Gdiplus::Color(0));
        }
        for (const Rect& dot : c.dots)
            Dot(*tile, dot.X, dot.Y);
        // What was drawn lies in (100, 200, 10, 10), the dot far away aside.
        const std::vector<Rect> parts = {Rect(100, 200, 10, 10)};
        picture.KeepTile(1, 0, std::move(tile), c.withParts ? &parts : nullptr);
        EXPECT_EQ(picture.GetTile(1, 0) != nullptr, c.kept) << c.what;
        EXPECT_EQ(picture.GetTileCount(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(TiledPicture, APartIsCutToTheBitmap)
{
    Gdiplus::Bitmap bitmap(20, 10, Gdiplus::PixelFormat32bppPARGB);
    EXPECT_TRUE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 100, 100)));
    Dot(bitmap, 19, 9);
    EXPECT_TRUE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 24, 14)));
    EXPECT_FALSE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 100, 100)));
    EXPECT_FALSE(CTiledPicture::IsBlank(bitmap));
}

// Beyond the bound, the tiles used longest ago are let go first, never one
// meeting the area spared nor a missing (blank) one; a tile let go stays
// let go until taken back, and a clear forgets it.
TEST(TiledPicture, TilesUsedLongestAgoAreLetGoBeyondTheBound)
{
    CTiledPicture picture;
    picture.SetSize(4 * CTiledPicture::kTile, CTiledPicture::kTile);
    // Tiles 0 to 2 hold a dot; tile 3 stays blank.
    for (int column = 0; column < 3; ++column) {
        std::unique_ptr<Gdiplus::Bitmap> tile = picture.TakeTile(column, 0);
        ASSERT_NE(tile, nullptr);
        Dot(*tile, 5, 5);
        picture.KeepTile(column, 0, std::move(tile));
    }
    const auto at = [](int column) {
        return Gdiplus::RectF(float(column * CTiledPicture::kTile + 10), 10, 20, 20);
    };
    // Used in the order 2, 0, 1: 2 longest ago.
    for (int column : {2, 0, 1})
        picture.MarkUsed(at(column));
    EXPECT_TRUE(picture.LetGoBeyond(3, at(1)).empty()) << "within the bound";
    // Two at most, 1 spared: 2 goes.
    EXPECT_EQ(picture.LetGoBeyond(2, at(1)), std::vector<size_t>{2});
    // One at most, 0 spared as well as the tile it touches only at its edge.
    const Gdiplus::RectF edge(0, 0, float(CTiledPicture::kTile), 8);
    EXPECT_TRUE(picture.LetGoBeyond(1, edge).size() == 1 && picture.IsLetGo(1, 0) && !picture.IsLetGo(0, 0));
    EXPECT_EQ(picture.GetTile(1, 0), nullptr);
    EXPECT_FALSE(picture.IsLetGo(3, 0)) << "a blank tile holds nothing to let go";
    EXPECT_TRUE(picture.HasLetGo());
    picture.TakeBack(1, 0);
    EXPECT_FALSE(picture.IsLetGo(1, 0));
    EXPECT_TRUE(picture.IsLetGo(2, 0));
    picture.Clear();
    EXPECT_FALSE(picture.HasLetGo());
    EXPECT_FALSE(picture.IsLetGo(2, 0));
}
