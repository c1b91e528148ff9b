// One picture library shared by the worker threads that build several
// items' pictures at once: its look-ups load, and its pictures keep tiles
// and coloured copies, under their locks.
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include "document/TestFiles.h"
#include "render/BitmapTasks.h"
#include "render/ColorMatrix.h"
#include "render/PictureCanvas.h"

#include <utility>
#include <vector>

using Gdiplus::ARGB;
using qlmtest::Canvas;

// Many tasks on the worker threads look a texture up (the first loads it),
// fill with tile brushes of more sizes than the picture keeps and draw it
// through colour matrices: each fills as the same call made alone on a
// picture read afresh.
TEST(PictureShared, LookupsTilesAndDrawsFromSeveralThreadsFillAsMadeAlone)
{
    qlmtest::TempFolder folder;
    const auto gradient = [](int x, int y) { return 0xFF000000u | ARGB(40 + 50 * x) << 16 | ARGB(30 + 60 * y) << 8; };
    qlmtest::WritePng(folder.File("ramp.png"), 4, 4, gradient);
    CPictureLibrary library;
    library.AddFolder(folder.File(""));
    ASSERT_EQ(library.GetCount(), 1);

    constexpr int kMultiply = static_cast<int>(ColorBlendMode::Multiply);
    constexpr int kCases = 2 * CPicture::kKeptTiles + 1;
    constexpr int kSide = 12;
    // Case c: a tile of 2 + c % 3 pixels, tinted by c (one tint a case, so
    // that the kept tiles and the coloured copy change hands), then the
    // picture drawn over the brush's fill.
    const auto paint = [&](CPicture& picture, int c, Canvas& canvas) {
        const int tile = 2 + c % 3;
        const ARGB tint = 0xFF000000u | ARGB(255 - 20 * c) << 16 | 0x80FF;
        const std::unique_ptr<Gdiplus::TextureBrush> brush =
            picture.MakeTileBrush(tile, tile, tile, tile, tint, kMultiply, 1.0, 0);
        ASSERT_NE(brush, nullptr);
        canvas.graphics.FillRectangle(brush.get(), Gdiplus::RectF(0, 0, kSide, kSide));
        picture.Draw(canvas.graphics, tint, kMultiply, 6, 6, 0.5, 3, 3);
    };
    const auto pixels = [](const Canvas& canvas) {
        std::vector<ARGB> out;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                out.push_back(canvas.At(x, y));
        return out;
    };
    constexpr int kTasks = 12 * kCases;
    std::vector<std::vector<ARGB>> shown(kTasks);
    RunBitmapTasks(kTasks, 8, [&](int task, int /*slot*/) {
        CPicture* picture = nullptr;
        if (!library.Lookup(wxS("ramp.png"), wxString(), wxString(), picture) || !picture)
            return;
        Canvas canvas(kSide, kSide);
        paint(*picture, task % kCases, canvas);
        shown[size_t(task)] = pixels(canvas);
    });
    for (int c = 0; c < kCases; ++c) {
        CPicture alone;
        ASSERT_TRUE(alone.Load(folder.File("ramp.png")));
        Canvas canvas(kSide, kSide);
        paint(alone, c, canvas);
        const std::vector<ARGB> expected = pixels(canvas);
        for (int task = c; task < kTasks; task += kCases)
            ASSERT_EQ(shown[size_t(task)], expected) << "case " << c << ", task " << task;
    }
}

// Large pictures decoded whole or read smaller on the worker threads as
// they are drawn, while the library lets them go (beyond its bound, which holds one, and when
// asked): every draw shows the picture as one drawn alone.
TEST(PictureShared, LargePicturesLetGoWhileOthersDrawThemDrawWhole)
{
    qlmtest::TempFolder folder;
    constexpr int kLarge = 2049;
    const ARGB colours[] = {0xFFC02020, 0xFF2040C0};
    for (int i = 0; i < 2; ++i)
        qlmtest::WritePng(folder.File(i ? "b.png" : "a.png"), kLarge, kLarge,
                          [&, i](int x, int) { return x < kLarge / 2 ? colours[i] : 0xFF20A040u; });
    CPictureLibrary library;
    library.AddFolder(folder.File(""));
    library.SetKeptFullBytes(size_t(kLarge) * kLarge * 8);
    constexpr int kMultiply = static_cast<int>(ColorBlendMode::Multiply);
    constexpr int kTasks = 24;
    std::vector<std::pair<ARGB, ARGB>> shown(kTasks);
    RunBitmapTasks(kTasks, 6, [&](int task, int /*slot*/) {
        if (task % 5 == 4)
            library.ReleaseFullPictures();
        CPicture* picture = nullptr;
        if (!library.Lookup(task % 2 ? wxS("b.png") : wxS("a.png"), wxString(), wxString(), picture) || !picture)
            return;
        // Every third at its own size (decoded whole), the others small (read
        // smaller).
        Canvas canvas(8, 4);
        if (task % 3 == 0)
            picture->Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, kLarge, kLarge, 1.0, 4 - kLarge / 2, 0);
        else
            picture->Draw(canvas.graphics, 0xFFFFFFFF, kMultiply, 8, 4, 1.0, 0, 0);
        shown[size_t(task)] = {canvas.At(1, 2), canvas.At(6, 2)};
    });
    for (int task = 0; task < kTasks; ++task)
        EXPECT_EQ(shown[size_t(task)], std::pair(colours[task % 2], ARGB(0xFF20A040))) << "task " << task;
}
